#pragma once

#include "engine/animation/skeleton_player.h"
#include "engine/widgets/graphic.h"

namespace engine {

/// A cut-out figure in a canvas. It stands on its rectangle's pivot, at kPixelsPerUnit canvas units to the world unit.
class SkeletonGraphic final : public Graphic, public SkeletonPlayer {
public:
    void Describe(Fields& fields) override;
    void Draw(DrawList& list, Color shown) override;

    /// The skeleton data's size in canvas units; zero without data.
    Vec2 FigureSize() const;

private:
    void OnCreate() override;
    void Update() override { AdvanceFrame(); }
};

}  // namespace engine
