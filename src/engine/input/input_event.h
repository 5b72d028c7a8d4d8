#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include <glm/vec2.hpp>

#include "engine/input/controls.h"

/// What a host, or a test, reports to `Input::Post`. Positions are screen pixels from the lower left corner.
namespace engine::input {

struct PointerMove {
    glm::vec2 position;
};
struct PointerButton {
    bool down;
    MouseButton button = MouseButton::Left;
};
/// Notches of the wheel, positive away from the user.
struct Scroll {
    glm::vec2 delta;
};
/// A finger that lands or moves (`down`), or lifts.
struct Finger {
    std::int64_t id;
    glm::vec2 position;
    bool down;
};
/// A key that is reported down while it is held counts as the keyboard's auto-repeat.
struct KeyChange {
    Key key;
    bool down;
};
struct Text {
    std::string utf8;
};
struct PadConnection {
    int pad;
    bool connected;
};
struct PadButtonChange {
    int pad;
    PadButton button;
    bool down;
};
struct PadAxisMove {
    int pad;
    PadAxis axis;
    float value;
};

using Report = std::variant<PointerMove, PointerButton, Scroll, Finger, KeyChange, Text, PadConnection, PadButtonChange,
                            PadAxisMove>;

}  // namespace engine::input
