#pragma once

#include <limits>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

struct RayHit {
    Handle<Collider> collider;
    Vec2 point{0, 0};
    float distance = 0;

    explicit operator bool() const { return collider != nullptr; }
};

/// Queries over the enabled colliders as they are right now. `layers` is a mask, see Layers::Mask. Lists come front
/// first, that is by rising z, and oldest first at equal depth.
namespace Physics {

std::vector<Handle<Collider>> OverlapCircle(Vec2 center, float radius, uint32_t layers = Layers::kAll);
std::vector<Handle<Collider>> OverlapPoint(Vec2 point, uint32_t layers = Layers::kAll);
std::vector<Handle<Collider>> Overlap(const Shape& shape, uint32_t layers = Layers::kAll);

/// The nearest hit. A collider around the origin is hit at distance 0.
RayHit Raycast(Vec2 origin, Vec2 direction, float maxDistance = std::numeric_limits<float>::infinity(),
               uint32_t layers = Layers::kAll);

}  // namespace Physics
}  // namespace engine
