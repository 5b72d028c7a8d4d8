#pragma once

#include "engine/engine.h"

namespace engine {
class LineRenderer;
}

/// One straight line in the world, for debugging.
class LineDrawer : public engine::Tracked {
public:
    static constexpr float kDefaultWidth = 0.2f;

    /// Makes its line when it first draws.
    LineDrawer() = default;
    explicit LineDrawer(float lineSize) { init(lineSize); }

    void init(float lineSize);
    void DrawLineInGameView(Vec3 start, Vec3 end, Color color);
    void Destroy();

private:
    Handle<engine::LineRenderer> _lineRenderer;
    float _lineSize = kDefaultWidth;
};
