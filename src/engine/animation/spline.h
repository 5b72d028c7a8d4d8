#pragma once

#include <vector>

#include "engine/base/math.h"

namespace engine {

/// A smooth curve through points, walked at an even pace.
class Spline {
public:
    explicit Spline(const std::vector<Vec3>& points);

    /// Exactly the first point at 0 and the last at 1.
    Vec3 At(float progress) const;

private:
    void Append(Vec3 sample);

    std::vector<Vec3> _samples;
    /// How far along the curve each sample lies.
    std::vector<float> _distances;
};

}  // namespace engine
