/*
 * Turns linear progress into eased progress and finds eases by name. Both functions rest on one
 * shared order: after Linear and Step, the enum runs through the families as kFamilies lists them,
 * with in, out and inOut side by side, so a single number yields family and direction. A change to
 * the enum or to either table needs the matching change in the others.
 */
#include "engine/animation/ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

float OutBounce(float t) {
    constexpr float kGravity = 7.5625f;
    constexpr float kSpan = 2.75f;
    // kGravity is kSpan squared, so the first arc reaches 1 at t = 1 / 2.75 and the second starts
    // there without a jump.
    const auto arc = [t](float peak, float height) { return kGravity * std::pow(t - peak / kSpan, 2.f) + height; };
    if (t < 1 / kSpan) return arc(0, 0);
    if (t < 2 / kSpan) return arc(1.5f, 0.75f);
    if (t < 2.5f / kSpan) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

/// A family of eases is given by its "in" curve; "out" and "inOut" are mirrored from it.
struct Family {
    const char* name;
    float (*in)(float);
};

constexpr std::array<Family, 8> kFamilies{{
    {"Sine", [](float t) { return 1 - std::cos(t * kPi / 2); }},
    {"Quad", [](float t) { return t * t; }},
    {"Cubic", [](float t) { return t * t * t; }},
    {"Quart", [](float t) { return t * t * t * t; }},
    {"Expo", [](float t) { return std::exp2(10 * (t - 1)); }},
    {"Back", [](float t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }},
    {"Elastic", [](float t) { return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / kElasticPeriod); }},
    {"Bounce", [](float t) { return 1 - OutBounce(1 - t); }},
}};

constexpr std::array<const char*, 3> kDirections{"in", "out", "inOut"};
constexpr size_t kFirstCurve = static_cast<size_t>(Ease::InSine);

}  // namespace

float Eased(Ease ease, float progress) {
    // The ends are answered here because the curves can miss them: Expo gives 2^-10 at 0.
    if (progress <= 0) return 0;
    if (progress >= 1) return 1;
    if (ease == Ease::Linear) return progress;
    if (ease == Ease::Step) return 0;

    // InOutQuad is 7, so curve is 5: 5 / 3 picks Quad and 5 % 3 picks inOut.
    const size_t curve = static_cast<size_t>(ease) - kFirstCurve;
    const auto in = kFamilies[curve / kDirections.size()].in;
    switch (curve % kDirections.size()) {
        case 0: return in(progress);
        case 1: return 1 - in(1 - progress);
        // The two halves meet at 0.5, where in(1) / 2 is 0.5.
        default: return progress < 0.5f ? in(2 * progress) / 2 : 1 - in(2 - 2 * progress) / 2;
    }
}

std::optional<Ease> ParseEase(std::string_view name) {
    if (name == "linear") return Ease::Linear;
    if (name == "step") return Ease::Step;
    // Counts along in enum order: "inQuad" is the fourth name tried, so 2 + 3 = 5.
    size_t value = kFirstCurve;
    for (const Family& family : kFamilies) {
        for (const char* direction : kDirections) {
            if (name == std::string(direction) + family.name) return static_cast<Ease>(value);
            ++value;
        }
    }
    return std::nullopt;
}

}  // namespace engine
