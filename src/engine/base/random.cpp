/*
 * Draws all numbers from one 64-bit Mersenne Twister, seeded from the system's random device until
 * Seed is called.
 */
#include "engine/base/random.h"

#include <random>

#include "engine/base/math.h"
#include "engine/base/service.h"

namespace engine {
namespace {

struct Source {
    std::mt19937_64 bits{std::random_device()()};
};

}  // namespace

void Random::Seed(uint64_t seed) { Service<Source>().bits.seed(seed); }

float Random::Value() {
    constexpr uint64_t kLargest = (1 << 24) - 1;  // all that a float holds exactly
    return static_cast<float>(Service<Source>().bits() & kLargest) / kLargest;
}

float Random::Range(float min, float max) { return Lerp(min, max, Value()); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The subtraction is done in 64 bits, since a range from INT_MIN to INT_MAX would overflow an
    // int.
    return static_cast<int>(min + static_cast<int64_t>(Service<Source>().bits() % (int64_t{max} - min)));
}

}  // namespace engine
