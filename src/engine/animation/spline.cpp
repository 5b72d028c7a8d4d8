/*
 * Samples a Catmull-Rom curve once, when it is built, and keeps the running length beside each
 * sample, so that At finds its place by distance instead of by curve parameter.
 */
#include "engine/animation/spline.h"

#include "engine/engine.h"

namespace engine {
namespace {

constexpr int kSamplesPerSegment = 16;

/// The Catmull-Rom curve from `b` to `c`.
Vec3 Between(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t) {
    return b + 0.5f * t * (c - a + t * (2.f * a - 5.f * b + 4.f * c - d + t * (3.f * (b - c) + d - a)));
}

}  // namespace

Spline::Spline(const std::vector<Vec3>& points) {
    const auto point = [&](int index) { return points[Clamp(index, 0, Count(points) - 1)]; };
    for (int i = 0; i + 1 < Count(points); ++i) {
        for (int step = 0; step < kSamplesPerSegment; ++step) {
            Append(Between(point(i - 1), point(i), point(i + 1), point(i + 2), float(step) / kSamplesPerSegment));
        }
    }
    // The loops stop short of the last point. This also gives an empty list one sample, which At
    // needs.
    Append(points.empty() ? Vec3(0) : points.back());
}

void Spline::Append(Vec3 sample) {
    _distances.push_back(_samples.empty() ? 0 : _distances.back() + glm::distance(_samples.back(), sample));
    _samples.push_back(sample);
}

Vec3 Spline::At(float progress) const {
    const float distance = Clamp01(progress) * _distances.back();
    // The first sample strictly farther along, so the distances on its two sides differ and
    // InverseLerp has a span to divide by, even where points coincide.
    const size_t next = std::upper_bound(_distances.begin(), _distances.end(), distance) - _distances.begin();
    if (next == _samples.size()) return _samples.back();
    return Lerp(_samples[next - 1], _samples[next], InverseLerp(_distances[next - 1], _distances[next], distance));
}

}  // namespace engine
