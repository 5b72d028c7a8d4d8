/*
 * Joins a skeleton player to a renderer on the same object; the renderer looks the player up on
 * each call and, without one, draws nothing and takes its bounds from an empty rectangle.
 */
#include "engine/animation/skeleton_animation.h"

namespace engine {

void SkeletonAnimation::OnCreate() {
    // Called for its side effect, so that a renderer is requested before the starting animation
    // raises Started.
    GetRenderer();
    PlayStartingAnimation();
}

Handle<Renderer> SkeletonAnimation::GetRenderer() {
    const Handle<SkeletonRenderer> renderer = GetComponent<SkeletonRenderer>();
    return renderer ? renderer : GetObject()->AddComponent<SkeletonRenderer>();
}

Rect SkeletonRenderer::Bounds() const {
    const Handle<SkeletonAnimation> skeleton = GetComponent<SkeletonAnimation>();
    return GetObject()->LocalToWorld().Bounds(skeleton ? skeleton->PoseBounds() : Rect{});
}

void SkeletonRenderer::Draw(DrawList& list) {
    if (const Handle<SkeletonAnimation> skeleton = GetComponent<SkeletonAnimation>()) {
        skeleton->DrawPose(list, GetObject()->LocalToWorld(), color);
    }
}

}  // namespace engine
