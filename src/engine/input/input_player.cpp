/*
 * Resolves an action or axis name against two constant tables and merges the gamepad's state with
 * the keyboard's. The pad's side lies in arrays held by the player, the keyboard's side is asked
 * of the shared input object on each call. Names must match exactly, and an unknown one falls
 * through to the idle result.
 */
#include "engine/input/input_player.h"

#include "engine/input/input.h"

namespace engine {
namespace {

struct ButtonBinding {
    std::string_view action;
    PadButton button;
    Key key;
};

constexpr ButtonBinding kButtonBindings[] = {
    {"Action Down", PadButton::South, Key::X},       {"Action Right", PadButton::East, Key::Return},
    {"Action Left", PadButton::West, Key::Z},        {"Action Up", PadButton::North, Key::Y},
    {"Attack", PadButton::East, Key::Space},         {"Show Cursor", PadButton::RightBumper, Key::E},
    {"Activate Map", PadButton::LeftBumper, Key::Q}, {"Escape", PadButton::Start, Key::Escape},
};

/// The directional pad and the arrow keys push an axis all the way.
struct AxisBinding {
    std::string_view action;
    PadAxis axis;
    PadButton lessButton, moreButton;
    Key lessKey, moreKey;
};

constexpr AxisBinding kAxisBindings[] = {
    {"Move Horizontal", PadAxis::Horizontal, PadButton::Left, PadButton::Right, Key::Left, Key::Right},
    {"Move Vertical", PadAxis::Vertical, PadButton::Down, PadButton::Up, Key::Down, Key::Up},
};

/// A stick at rest never reads exactly 0.
constexpr float kStickNoise = 0.1f;

// Held before is rebuilt from the flags: released, or held without being pressed. If a key is
// already down when the pad button goes down, before and now are both true, so no second press is
// reported, and letting go of just one gives no release.
ButtonState Either(ButtonState a, ButtonState b) {
    const auto wasHeld = [](ButtonState state) { return state.released || (state.held && !state.pressed); };
    const bool before = wasHeld(a) || wasHeld(b);
    const bool now = a.held || b.held;
    return {.pressed = now && !before, .held = now, .released = before && !now};
}

}  // namespace

ButtonState InputPlayer::Button(std::string_view action) const {
    for (const ButtonBinding& binding : kButtonBindings) {
        if (binding.action == action) return Either(Button(binding.button), Keyboard(binding.key));
    }
    return {};
}

float InputPlayer::Axis(std::string_view action) const {
    for (const AxisBinding& binding : kAxisBindings) {
        if (binding.action != action) continue;
        const bool less = Button(binding.lessButton).held || Keyboard(binding.lessKey).held;
        const bool more = Button(binding.moreButton).held || Keyboard(binding.moreKey).held;
        // Opposite directions held together cancel out, and the stick decides.
        if (less != more) return more ? 1 : -1;
        const float stick = _axes[static_cast<size_t>(binding.axis)];
        return std::abs(stick) < kStickNoise ? 0 : stick;
    }
    return 0;
}

ButtonState InputPlayer::Keyboard(Key key) const {
    // While text is being entered each key but Escape reads as idle.
    const bool isTyping = _input.TextEntry() && key != Key::Escape;
    return _id == 0 && !isTyping ? _input.Keyboard(key) : ButtonState{};
}

}  // namespace engine
