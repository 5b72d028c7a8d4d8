/*
 * Turns a collider's local outline into a world-space shape, worked out anew on each call from the
 * object's transform. Boxes and polygons send their corners through the whole transform, while a
 * circle stays a circle whatever the scale.
 */
#include "engine/physics/collider.h"

#include "engine/engine.h"
#include "engine/physics/trigger_system.h"

namespace engine {
namespace {

Shape Outline(const Collider& collider, std::vector<Vec2> points) {
    const Affine& toWorld = collider.GetObject()->LocalToWorld();
    for (Vec2& point : points) point = toWorld.Point(point + collider.offset);
    return {std::move(points)};
}

}  // namespace

void Collider::Describe(Fields& fields) {
    fields("offset", offset);
    fields("isTrigger", _isTrigger);
}

void Collider::SetTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    // Watch ignores a collider it already has, so enabling may repeat this. Clearing the flag
    // needs no call, as the trigger system drops the collider in its next physics phase.
    if (_isTrigger && IsEnabled()) Service<TriggerSystem>().Watch(this);
}

void CircleCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields("radius", radius);
}

Shape CircleCollider::WorldShape() const {
    // A mirrored object has a negative scale: with (-2, 1) a radius of 0.5 becomes 1.
    const Vec2 scale = glm::abs(GetObject()->WorldScale());
    return Shape::Circle(GetObject()->LocalToWorld().Point(offset), radius * std::max(scale.x, scale.y));
}

void BoxCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields("size", size);
}

Shape BoxCollider::WorldShape() const {
    const Vec2 half = size * 0.5f;
    // The corners go around the box, since neighbouring points form its edges.
    return Outline(*this, {-half, {-half.x, half.y}, half, {half.x, -half.y}});
}

void PolygonCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields("points", points);
}

Shape PolygonCollider::WorldShape() const { return Outline(*this, points); }

}  // namespace engine
