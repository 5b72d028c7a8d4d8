#pragma once

#include "engine/render/renderer.h"

namespace engine {

/// A line through points, in the renderer's colour.
class LineRenderer : public Renderer {
public:
    std::vector<Vec2> points;
    float width = 0.05f;
    bool loop = false;
    /// Otherwise the points are relative to the object.
    bool useWorldSpace = true;

    void Describe(Fields& fields) override;
    Rect Bounds() const override;
    void Draw(DrawList& list) override;

private:
    Vec2 WorldPoint(size_t index) const;
};

}  // namespace engine
