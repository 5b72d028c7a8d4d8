/*
 * Does the geometry, blending and rounding of the engine. The scalar and vector overloads share
 * the templates Blend, StepTowards and Unit, so their edge cases agree, and the conversions to int
 * share Saturate.
 */
#include "engine/base/math.h"

#include <climits>
#include <cmath>

namespace engine {
namespace {

constexpr float kTiny = 1e-6f;

// NaN is tested first because it fails both comparisons in Clamp and would reach the cast, which
// is undefined for it. 3e9 becomes INT_MAX.
int Saturate(double whole) { return std::isnan(whole) ? 0 : static_cast<int>(Clamp<double>(whole, INT_MIN, INT_MAX)); }

template <class T>
T Blend(T from, T to, float t) {
    // The end is returned as it is, since rounding in the sum could miss it slightly.
    return t >= 1 ? to : from + (to - from) * Clamp01(t);
}

template <class T>
T StepTowards(T from, T to, float step) {
    const float distance = glm::distance(from, to);
    // From 2 to 10 with step 3 gives 2 + 8 / 8 * 3 = 5; from 9 the distance 1 is within the step,
    // so the result is 10.
    return distance <= step || distance == 0 ? to : from + (to - from) / distance * step;
}

template <class T>
T Unit(T v) {
    const float length = glm::length(v);
    return length > kTiny ? v / length : T();
}

}  // namespace

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
    if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
    const float cosine = std::cos(degrees * kDegToRad), sine = std::sin(degrees * kDegToRad);
    return {{cosine * scale.x, sine * scale.x}, {-sine * scale.y, cosine * scale.y}, position};
}

Rect Affine::Bounds(const Rect& rect) const {
    const Vec2 extents = rect.Extents();
    const Vec2 center = Point(rect.Center());
    // Absolute values keep the reach positive under turns and mirroring. A 2 by 4 rectangle turned
    // by 90 degrees has extents (1, 2) and gets the reach (2, 1).
    const Vec2 reach = glm::abs(x * extents.x) + glm::abs(y * extents.y);
    return {center - reach, center + reach};
}

Affine Affine::Inverse() const {
    const float determinant = x.x * y.y - y.x * x.y;
    if (determinant == 0) return {{}, {}, {}};
    Affine inverse{Vec2(y.y, -x.y) / determinant, Vec2(-y.x, x.x) / determinant, {}};
    // Direction uses the inverted axes, so they must be set first. For a scale of 2 with origin
    // (6, 0), the axes become 0.5 and the origin (-3, 0).
    inverse.origin = -inverse.Direction(origin);
    return inverse;
}

float Lerp(float from, float to, float t) { return Blend(from, to, t); }
Vec2 Lerp(Vec2 from, Vec2 to, float t) { return Blend(from, to, t); }
Vec3 Lerp(Vec3 from, Vec3 to, float t) { return Blend(from, to, t); }

Color Lerp(Color from, Color to, float t) {
    return {Blend(from.r, to.r, t), Blend(from.g, to.g, t), Blend(from.b, to.b, t), Blend(from.a, to.a, t)};
}

float InverseLerp(float from, float to, float value) { return from == to ? 0 : Clamp01((value - from) / (to - from)); }

Vec3 Slerp(Vec3 from, Vec3 to, float t) {
    if (t <= 0 || t >= 1) return Blend(from, to, t);
    const Vec3 start = Unit(from), end = Unit(to);
    // Rounding can push the product just past 1, where acos gives NaN.
    const float cosine = Clamp(glm::dot(start, end), -1, 1);
    // The part of `end` at right angles to `start`. It vanishes when the two are parallel or
    // opposite, which leaves no plane to turn in, hence the straight blend below.
    const Vec3 sideways = end - start * cosine;
    if (start == Vec3() || end == Vec3() || glm::length(sideways) < 1e-3f) return Blend(from, to, t);
    const float angle = std::acos(cosine) * t;
    return (start * std::cos(angle) + Unit(sideways) * std::sin(angle)) * Blend(glm::length(from), glm::length(to), t);
}

float MoveTowards(float from, float to, float step) { return StepTowards(from, to, step); }
Vec2 MoveTowards(Vec2 from, Vec2 to, float step) { return StepTowards(from, to, step); }
Vec3 MoveTowards(Vec3 from, Vec3 to, float step) { return StepTowards(from, to, step); }

Vec2 Normalized(Vec2 v) { return Unit(v); }
Vec3 Normalized(Vec3 v) { return Unit(v); }
Vec2 Rotated(Vec2 v, float degrees) { return Affine::From({}, degrees, {1, 1}).Direction(v); }

float Angle(Vec2 a, Vec2 b) {
    if (a == Vec2() || b == Vec2()) return 0;
    // The cross and dot products carry the same factor of both lengths, so the vectors need not be
    // normalized.
    return std::abs(std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b))) * kRadToDeg;
}

float Repeat(float value, float length) {
    const float wrapped = value - std::floor(value / length) * length;
    // Repeat(-1, 5) is -1 + 5 = 4. Rounding can lift a tiny negative value to `length` itself, and
    // a zero length gives NaN; both end as 0.
    return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

// The tolerance grows with the larger value, so around 1000 it is 0.001, while 0 matches only 0.
bool Approximately(float a, float b) { return std::abs(a - b) <= kTiny * std::max(std::abs(a), std::abs(b)); }

int RoundToInt(double value) { return Saturate(std::nearbyint(value)); }
int FloorToInt(double value) { return Saturate(std::floor(value)); }
int CeilToInt(double value) { return Saturate(std::ceil(value)); }

}  // namespace engine
