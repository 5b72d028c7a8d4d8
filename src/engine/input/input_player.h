#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/input/controls.h"

namespace engine {

class Input;

/// One player's controls by name: a gamepad, and for player 0 the keyboard as well.
///
/// Buttons: "Action Down", "Action Right", "Action Left", "Action Up", "Attack", "Show Cursor", "Activate Map",
/// "Escape". Axes: "Move Horizontal", "Move Vertical". Any other name is never pressed and reads 0.
class InputPlayer {
public:
    InputPlayer(const Input& input, int id) : _input(input), _id(id) {}

    int Id() const { return _id; }
    bool HasPad() const { return _pad.has_value(); }

    ButtonState Button(std::string_view action) const;
    ButtonState Button(PadButton button) const { return _buttons[static_cast<size_t>(button)]; }
    float Axis(std::string_view action) const;

private:
    friend class Input;

    ButtonState Keyboard(Key key) const;

    const Input& _input;
    int _id;
    std::optional<int> _pad;
    std::array<ButtonState, static_cast<size_t>(PadButton::Count)> _buttons{};
    std::array<float, static_cast<size_t>(PadAxis::Count)> _axes{};
};

}  // namespace engine
