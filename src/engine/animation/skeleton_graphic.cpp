/*
 * Shows a skeleton player as a canvas graphic, converting its world units to canvas units both
 * when drawing and when giving its size.
 */
#include "engine/animation/skeleton_graphic.h"

#include "engine/render/sprite.h"

namespace engine {

void SkeletonGraphic::Describe(Fields& fields) {
    Graphic::Describe(fields);
    DescribePlayer(fields);
}

void SkeletonGraphic::OnCreate() {
    Graphic::OnCreate();
    PlayStartingAnimation();
}

void SkeletonGraphic::Draw(DrawList& list, Color shown) {
    // The scale stands on the right, so it enlarges the pose before the object's own transform
    // applies.
    DrawPose(list, GetObject()->LocalToWorld() * Affine::From({0, 0}, 0, Vec2(kPixelsPerUnit)), shown);
}

Vec2 SkeletonGraphic::FigureSize() const { return Data() ? Data()->size * kPixelsPerUnit : Vec2(0); }

}  // namespace engine
