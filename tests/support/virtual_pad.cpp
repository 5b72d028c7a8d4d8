/*
 * Turns a test's calls into state changes on a virtual SDL joystick and steps the game until it
 * has seen them. Plug attaches the joystick, Hold and Tilt set its buttons and left stick, and
 * each of them ends in Settle, which runs the harness's frames. In the input phase of those frames
 * SdlEvents empties SDL's queue into the engine's input service.
 */
#include "support/virtual_pad.h"

#include <SDL.h>

#include "engine/host/sdl_input.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"

#include "support/harness.h"

namespace {

using engine::PadButton;

/// Reads SDL's events as the desktop host does, once a frame.
class SdlEvents : public engine::System {
public:
    void OnPhase(engine::Phase phase) override {
        if (phase != engine::Phase::Input) return;
        SDL_Event event;
        while (SDL_PollEvent(&event)) _input.Handle(event, engine::Screen::Size(), engine::Service<engine::Input>());
    }

private:
    engine::SdlInput _input;
};

constexpr std::pair<PadButton, SDL_GameControllerButton> kButtons[] = {
    {PadButton::South, SDL_CONTROLLER_BUTTON_A},
    {PadButton::East, SDL_CONTROLLER_BUTTON_B},
    {PadButton::West, SDL_CONTROLLER_BUTTON_X},
    {PadButton::North, SDL_CONTROLLER_BUTTON_Y},
    {PadButton::LeftBumper, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {PadButton::RightBumper, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {PadButton::Start, SDL_CONTROLLER_BUTTON_START},
    {PadButton::Back, SDL_CONTROLLER_BUTTON_BACK},
    {PadButton::Left, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {PadButton::Right, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {PadButton::Up, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {PadButton::Down, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
};

// A button without a row in the table throws, so a test cannot go on believing that it pressed
// something.
SDL_GameControllerButton SdlButton(PadButton button) {
    for (const auto& [ours, theirs] : kButtons) {
        if (ours == button) return theirs;
    }
    throw std::invalid_argument("SDL has no button for " + engine::EnumName(button));
}

// Clamping comes before the cast, which keeps the result within 16 bits: 1 gives 32767, and -2
// counts as -1 and gives -32767.
Sint16 AxisValue(float value) { return static_cast<Sint16>(engine::Clamp(value, -1, 1) * SDL_JOYSTICK_AXIS_MAX); }

}  // namespace

VirtualPad::VirtualPad(Harness& game) : _game(game) {
    // SDL keeps a pad's events from an application whose window has no focus, and the headless window never has.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) throw std::runtime_error(SDL_GetError());
    engine::Service<SdlEvents>();
    Plug();
}

VirtualPad::~VirtualPad() {
    Unplug();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void VirtualPad::Plug() {
    if (_joystick) return;
    engine::Service<SdlEvents>();
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    // A negative index means that attaching failed; it ends in the same throw as a joystick that
    // does not open.
    _joystick = index < 0 ? nullptr : SDL_JoystickOpen(index);
    if (!_joystick) throw std::runtime_error(SDL_GetError());
    Settle();
}

void VirtualPad::Unplug() {
    if (!_joystick) return;
    // The id is read while the joystick is still open. Device indices can shift as pads come and
    // go, so the loop below finds the device to detach by this id, not by the index that Plug got.
    const SDL_JoystickID id = SDL_JoystickInstanceID(_joystick);
    SDL_JoystickClose(std::exchange(_joystick, nullptr));
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    Settle();
}

void VirtualPad::Press(PadButton button) {
    Hold(button, true);
    Hold(button, false);
    // Counted once the button is up again; a Hold called directly adds nothing.
    ++_presses;
}

void VirtualPad::Hold(PadButton button, bool down) {
    if (!_joystick) throw std::logic_error("the pad is not plugged in");
    SDL_JoystickSetVirtualButton(_joystick, SdlButton(button), down ? 1 : 0);
    Settle();
}

void VirtualPad::Tilt(Vec2 stick) {
    if (!_joystick) throw std::logic_error("the pad is not plugged in");
    SDL_JoystickSetVirtualAxis(_joystick, SDL_CONTROLLER_AXIS_LEFTX, AxisValue(stick.x));
    // SDL's vertical axis grows downwards, so up is negated: a stick of {0, 1} writes -32767.
    SDL_JoystickSetVirtualAxis(_joystick, SDL_CONTROLLER_AXIS_LEFTY, AxisValue(-stick.y));
    Settle();
}

void VirtualPad::Push(Vec2 stick) {
    Tilt(stick);
    Tilt({0, 0});
}

// A frame for SDL's event to be read, one for the game to see its report, and one to act on it.
void VirtualPad::Settle() { _game.RunFrames(3); }
