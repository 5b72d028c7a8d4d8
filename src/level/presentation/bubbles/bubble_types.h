#pragma once

#include <variant>

#include "engine/engine.h"

namespace engine {
class Sprite;
}

enum class BubbleType {
    Simple,
    Hearts,
    Fill,
    Thought,
    Compound,
    Mind,
    SimpleNoTip,
    TutorialQuestion,
    TutorialQuestionNoTip,
};

enum class BubbleTipType { Simple, SimpleLong, SimpleCentered, Mind, Jagged, Tilt };

/// The side of the body that the tip is on. `Up` hangs the body below its point, from a tip on its upper edge.
enum class BubbleTipPlace { Down, Left, Right, Up };

using BubbleSprites = std::vector<Asset<engine::Sprite>>;
/// Nothing, a text, one icon or several.
using BubbleContent = std::variant<std::monostate, std::string, Asset<engine::Sprite>, BubbleSprites>;
