#pragma once

#include <optional>
#include <vector>

#include "engine/base/math.h"

namespace engine {

/// A filled outline, convex or not, grown by a radius: one point with a radius is a circle.
struct Shape {
    std::vector<Vec2> points;
    float radius = 0;

    static Shape Circle(Vec2 center, float radius) { return {{center}, radius}; }

    Rect Bounds() const;
    /// Touching counts.
    bool Overlaps(const Shape& other) const;
    /// How far a ray with a unit direction travels to a circle or an outline: 0 from inside, nothing for a miss.
    std::optional<float> RayDistance(Vec2 origin, Vec2 direction) const;
};

}  // namespace engine
