/*
 * Works out bounds, overlaps and ray hits for closed outlines grown by a radius. Overlaps goes
 * from cheap to costly: bounds, then enclosure, then the distance between each pair of edges.
 * RayDistance first uses it to see whether the ray starts inside. A shape without points touches
 * nothing.
 */
#include "engine/physics/shape.h"

#include <cmath>

namespace engine {
namespace {

struct Edge {
    Vec2 from, to;
};

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

/// A single point has one edge, of no length.
Edge EdgeOf(const Shape& shape, size_t index) {
    return {shape.points[index], shape.points[(index + 1) % shape.points.size()]};
}

float Distance(Vec2 point, const Edge& edge) {
    const Vec2 along = edge.to - edge.from;
    const float lengthSquared = glm::dot(along, along);
    // How far along the edge the nearest place lies, kept between its ends. For the edge (0,0) to
    // (4,0) and the point (6,3) it is 24/16, cut to 1, so the distance is taken from (4,0). An
    // edge of no length would divide by zero.
    const float part = lengthSquared > 0 ? Clamp01(glm::dot(point - edge.from, along) / lengthSquared) : 0;
    return glm::distance(point, edge.from + along * part);
}

bool Straddles(const Edge& edge, const Edge& line) {
    // Opposite signs mean that the ends lie on different sides of the line. A mere touch gives 0
    // and does not count here, but the distances from the ends find it.
    const Vec2 along = line.to - line.from;
    return Cross(along, edge.from - line.from) * Cross(along, edge.to - line.from) < 0;
}

float Distance(const Edge& a, const Edge& b) {
    if (Straddles(a, b) && Straddles(b, a)) return 0;
    // Edges that do not cross are closest at an end of one of them.
    return std::min({Distance(a.from, b), Distance(a.to, b), Distance(b.from, a), Distance(b.to, a)});
}

/// By the even-odd rule.
bool Encloses(const Shape& shape, Vec2 point) {
    bool inside = false;
    for (size_t i = 0; i < shape.points.size(); ++i) {
        const auto [from, to] = EdgeOf(shape, i);
        // Passes over edges that do not cross the point's height, level ones included, which would
        // divide by zero. The uneven comparison makes a corner shared by two edges count rightly.
        if ((from.y > point.y) == (to.y > point.y)) continue;
        inside ^= point.x < from.x + (point.y - from.y) / (to.y - from.y) * (to.x - from.x);
    }
    return inside;
}

std::optional<float> RayToCircle(Vec2 origin, Vec2 direction, Vec2 center, float radius) {
    const float ahead = glm::dot(center - origin, direction);
    // How far the ray's line passes from the center. With the center 10 ahead and 3 aside, a
    // radius of 5 is hit at 10 - sqrt(25 - 9) = 6.
    const float aside = Cross(center - origin, direction);
    // The origin is already known to be outside, so a center behind it is a miss.
    if (ahead < 0 || std::abs(aside) > radius) return std::nullopt;
    return ahead - std::sqrt(radius * radius - aside * aside);
}

std::optional<float> RayToEdge(Vec2 origin, Vec2 direction, const Edge& edge) {
    const Vec2 along = edge.to - edge.from;
    const float skew = Cross(direction, along);
    if (skew == 0) return std::nullopt;
    // Solves origin + direction * distance = from + along * part. Both divide by the skew, which
    // is 0 for parallel lines.
    const float distance = Cross(edge.from - origin, along) / skew;
    const float part = Cross(edge.from - origin, direction) / skew;
    if (distance < 0 || part < 0 || part > 1) return std::nullopt;
    return distance;
}

}  // namespace

Rect Shape::Bounds() const {
    if (points.empty()) return {};
    Rect bounds{points.front(), points.front()};
    for (Vec2 point : points) bounds = bounds.Including(point);
    return {bounds.min - radius, bounds.max + radius};
}

bool Shape::Overlaps(const Shape& other) const {
    if (points.empty() || other.points.empty() || !Bounds().Overlaps(other.Bounds())) return false;
    // One point of each is enough: if the outlines do not meet, one holds the other entirely or
    // not at all.
    if (Encloses(*this, other.points.front()) || Encloses(other, points.front())) return true;
    for (size_t i = 0; i < points.size(); ++i) {
        for (size_t k = 0; k < other.points.size(); ++k) {
            if (Distance(EdgeOf(*this, i), EdgeOf(other, k)) <= radius + other.radius) return true;
        }
    }
    return false;
}

std::optional<float> Shape::RayDistance(Vec2 origin, Vec2 direction) const {
    if (Overlaps(Circle(origin, 0))) return 0.f;
    if (points.size() == 1) return RayToCircle(origin, direction, points.front(), radius);
    std::optional<float> nearest;
    for (size_t i = 0; i < points.size(); ++i) {
        const std::optional<float> distance = RayToEdge(origin, direction, EdgeOf(*this, i));
        if (distance && (!nearest || *distance < *nearest)) nearest = distance;
    }
    return nearest;
}

}  // namespace engine
