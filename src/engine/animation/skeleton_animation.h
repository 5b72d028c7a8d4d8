#pragma once

#include "engine/animation/skeleton_player.h"
#include "engine/render/renderer.h"

namespace engine {

/// A cut-out figure in the world. Disabling it holds the pose; the SkeletonRenderer beside it goes on drawing that.
class SkeletonAnimation final : public Component, public SkeletonPlayer {
public:
    void Describe(Fields& fields) override { DescribePlayer(fields); }

    /// The renderer on the same object; one is added if there is none.
    Handle<Renderer> GetRenderer();

private:
    void OnCreate() override;
    void Update() override { AdvanceFrame(); }
};

/// Draws the SkeletonAnimation on its object.
class SkeletonRenderer final : public Renderer {
public:
    Rect Bounds() const override;
    void Draw(DrawList& list) override;
};

}  // namespace engine
