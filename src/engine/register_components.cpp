#include "engine/animation/animator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"

namespace engine {

void RegisterEngineComponents(Registry& registry) {
    registry.Add<Animator>("Animator");
    registry.Add<SkeletonAnimation>("SkeletonAnimation");
    registry.Add<SkeletonRenderer>("SkeletonRenderer");
    registry.Add<SkeletonGraphic>("SkeletonGraphic");
    registry.Add<CircleCollider>("CircleCollider");
    registry.Add<BoxCollider>("BoxCollider");
    registry.Add<PolygonCollider>("PolygonCollider");
}

}  // namespace engine
