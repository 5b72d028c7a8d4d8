#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// The shape of a movement between two values.
enum class Ease {
    Linear,
    Step,  ///< Holds the first value, then jumps.
    // clang-format off
    InSine,    OutSine,    InOutSine,
    InQuad,    OutQuad,    InOutQuad,
    InCubic,   OutCubic,   InOutCubic,
    InQuart,   OutQuart,   InOutQuart,
    InExpo,    OutExpo,    InOutExpo,
    InBack,    OutBack,    InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce,  OutBounce,  InOutBounce,
    // clang-format on
};

/// Maps progress to eased progress: exactly 0 at the start and exactly 1 at the end, though some overshoot between.
float Eased(Ease ease, float progress);

/// Reads a name as content files write it: "linear", "outBack".
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
