/*
 * Answers overlap and ray queries by testing each enabled collider on the wanted layers in turn,
 * without a spatial index, so the cost grows with their number. Point and circle queries are
 * overlaps with a circle.
 */
#include "engine/physics/physics.h"

#include "engine/engine.h"

namespace engine::Physics {
namespace {

std::vector<Handle<Collider>> CollidersOn(uint32_t layers) {
    std::vector<Handle<Collider>> colliders = FindAllOfType<Collider>();
    std::erase_if(colliders, [layers](const Collider* collider) {
        return !collider->IsEnabled() || !(layers & Layers::Mask(collider->GetObject()->Layer()));
    });
    return colliders;
}

}  // namespace

std::vector<Handle<Collider>> Overlap(const Shape& shape, uint32_t layers) {
    std::vector<Handle<Collider>> hits = CollidersOn(layers);
    std::erase_if(hits, [&](const Collider* collider) { return !collider->WorldShape().Overlaps(shape); });
    // Stable, so that colliders at equal depth keep the order in which they were found.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Collider* a, const Collider* b) { return a->Position().z < b->Position().z; });
    return hits;
}

std::vector<Handle<Collider>> OverlapCircle(Vec2 center, float radius, uint32_t layers) {
    return Overlap(Shape::Circle(center, radius), layers);
}

std::vector<Handle<Collider>> OverlapPoint(Vec2 point, uint32_t layers) { return OverlapCircle(point, 0, layers); }

RayHit Raycast(Vec2 origin, Vec2 direction, float maxDistance, uint32_t layers) {
    RayHit nearest;
    // The shape's ray test needs a unit direction, and only then is maxDistance in world units.
    direction = Normalized(direction);
    // Without a direction there is no hit, not even from inside a collider.
    if (direction == Vec2(0)) return nearest;
    for (const Handle<Collider>& collider : CollidersOn(layers)) {
        const std::optional<float> distance = collider->WorldShape().RayDistance(origin, direction);
        // A hit at exactly maxDistance counts, and of two equally near the first found stays.
        if (!distance || *distance > maxDistance || (nearest && *distance >= nearest.distance)) continue;
        nearest = {collider, origin + direction * *distance, *distance};
    }
    return nearest;
}

}  // namespace engine::Physics
