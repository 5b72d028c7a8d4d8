/*
 * Translates SDL events into posts to Input. Handle deals with mouse, touch, keyboard and text,
 * and passes the rest to HandlePad. Codes are looked up in tables or shifted within runs of
 * consecutive values, and those without a counterpart are dropped. Positions become pixels counted
 * from the bottom left corner. Open gamepads stay in _pads under their instance id until they are
 * unplugged or this object goes. SyncTextEntry works the other way, from Input's state to SDL.
 */
#include "engine/host/sdl_input.h"

namespace engine {
namespace {

// Several codes may lead to one Key: both Shift keys are Key::Shift, and Android's back button
// acts as Escape.
constexpr std::pair<SDL_Keycode, Key> kNamedKeys[] = {
    {SDLK_LEFT, Key::Left},           {SDLK_RIGHT, Key::Right},    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},           {SDLK_HOME, Key::Home},      {SDLK_END, Key::End},
    {SDLK_ESCAPE, Key::Escape},       {SDLK_AC_BACK, Key::Escape}, {SDLK_RETURN, Key::Return},
    {SDLK_KP_ENTER, Key::Return},     {SDLK_SPACE, Key::Space},    {SDLK_TAB, Key::Tab},
    {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete},  {SDLK_BACKQUOTE, Key::BackQuote},
    {SDLK_LSHIFT, Key::Shift},        {SDLK_RSHIFT, Key::Shift},   {SDLK_LCTRL, Key::Control},
    {SDLK_RCTRL, Key::Control},       {SDLK_LALT, Key::Alt},       {SDLK_RALT, Key::Alt},
};

constexpr std::pair<int, MouseButton> kMouseButtons[] = {
    {SDL_BUTTON_LEFT, MouseButton::Left},
    {SDL_BUTTON_RIGHT, MouseButton::Right},
    {SDL_BUTTON_MIDDLE, MouseButton::Middle},
};

// Buttons are matched by place, not label: SDL's A is the lower one of the four.
constexpr std::pair<int, PadButton> kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::South},
    {SDL_CONTROLLER_BUTTON_B, PadButton::East},
    {SDL_CONTROLLER_BUTTON_X, PadButton::West},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::North},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftBumper},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightBumper},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::Right},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::Down},
};

// Returns the first match, or nothing for a code not in the table. SDL_Keycode is an int, so the
// key table fits too.
template <class Ours, size_t N>
std::optional<Ours> Translate(const std::pair<int, Ours> (&table)[N], int code) {
    for (const auto& [theirs, ours] : table) {
        if (theirs == code) return ours;
    }
    return std::nullopt;
}

std::optional<Key> KeyOfCode(SDL_Keycode code) {
    // Works only while Key keeps letters, digits and function keys in the same unbroken order as
    // SDL: SDLK_c is 2 past SDLK_a and gives the Key 2 past Key::A.
    const auto inRun = [code](Key first, SDL_Keycode firstCode) {
        return static_cast<Key>(static_cast<int>(first) + (code - firstCode));
    };
    if (code >= SDLK_a && code <= SDLK_z) return inRun(Key::A, SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9) return inRun(Key::Digit0, SDLK_0);
    if (code >= SDLK_F1 && code <= SDLK_F12) return inRun(Key::F1, SDLK_F1);
    return Translate(kNamedKeys, code);
}

/// SDL measures from the top left corner; `fraction` is a share of the window's size.
Vec2 ToScreen(Vec2 fraction, Vec2 pixelSize) { return Vec2(fraction.x, 1 - fraction.y) * pixelSize; }

/// The mouse is reported in window units, which on a dense display are larger than pixels.
Vec2 MouseToScreen(Uint32 windowId, int x, int y, Vec2 pixelSize) {
    // If the window can no longer be found, its units are taken to be pixels.
    Vec2 windowSize = pixelSize;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        windowSize = {width, height};
    }
    // In a window of 800x600 units drawn with 1600x1200 pixels, the mouse at (200, 150) has the
    // fraction (0.25, 0.25) and lands at (400, 900). The lower limit of 1 avoids dividing by zero.
    return ToScreen(Vec2(x, y) / glm::max(windowSize, 1.f), pixelSize);
}

void HandleMouseButton(const SDL_MouseButtonEvent& event, Vec2 pixelSize, Input& input) {
    const auto button = Translate(kMouseButtons, event.button);
    if (!button) return;
    // The move goes first, so that the press or release counts at the place where it happened.
    input.Post(input::PointerMove{MouseToScreen(event.windowID, event.x, event.y, pixelSize)});
    input.Post(input::PointerButton{event.state == SDL_PRESSED, *button});
}

void HandlePadAxis(const SDL_ControllerAxisEvent& event, Input& input) {
    // The axis runs from -32768 to 32767, so its lowest value would come out just below -1 without
    // the clamp.
    const float value = Clamp(static_cast<float>(event.value) / SDL_JOYSTICK_AXIS_MAX, -1, 1);
    if (event.axis == SDL_CONTROLLER_AXIS_LEFTX)
        input.Post(input::PadAxisMove{event.which, PadAxis::Horizontal, value});
    // SDL counts a stick pushed down as positive; the sign is turned so that up is positive, as on
    // the screen.
    if (event.axis == SDL_CONTROLLER_AXIS_LEFTY) input.Post(input::PadAxisMove{event.which, PadAxis::Vertical, -value});
}

}  // namespace

SdlInput::SdlInput() {
    // Input itself makes the first finger the pointer, and knows buttons by where they are.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Keeps SDL_CONTROLLER_BUTTON_A on the lower button even for pads that print another letter
    // there, as kPadButtons assumes.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(fmt::format("Playing without gamepads: {}", SDL_GetError()));
    }
}

SdlInput::~SdlInput() {
    // The pads must be closed while the gamepad subsystem is still running.
    for (const auto& [id, pad] : _pads) SDL_GameControllerClose(pad);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::Handle(const SDL_Event& event, Vec2 pixelSize, Input& input) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            input.Post(
                input::PointerMove{MouseToScreen(event.motion.windowID, event.motion.x, event.motion.y, pixelSize)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: HandleMouseButton(event.button, pixelSize, input); break;
        case SDL_MOUSEWHEEL: input.Post(input::Scroll{{event.wheel.preciseX, event.wheel.preciseY}}); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // A laptop's touchpad reports fingers too, but they are not on the screen.
            if (SDL_GetTouchDeviceType(event.tfinger.touchId) > SDL_TOUCH_DEVICE_DIRECT) break;
            input.Post(input::Finger{event.tfinger.fingerId, ToScreen({event.tfinger.x, event.tfinger.y}, pixelSize),
                                     event.type != SDL_FINGERUP});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (const auto key = KeyOfCode(event.key.keysym.sym)) {
                // A held key sends further SDL_KEYDOWN events, and these repeats are posted as
                // well.
                input.Post(input::KeyChange{*key, event.type == SDL_KEYDOWN});
            }
            break;
        case SDL_TEXTINPUT: input.Post(input::Text{event.text.text}); break;
        default: HandlePad(event, input);
    }
}

void SdlInput::HandlePad(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // Only in this event is `which` a device index, and indices shift as pads come and go.
            // The other pad events carry the instance id, so that is the key of _pads.
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(event.cdevice.which);
            // A pad that is already open is not opened again, because SDL counts openings and each
            // entry is closed just once. A pad that fails to open is never reported as connected.
            SDL_GameController* pad = _pads.contains(id) ? nullptr : SDL_GameControllerOpen(event.cdevice.which);
            if (!pad) break;
            _pads[id] = pad;
            input.Post(input::PadConnection{id, true});
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            // extract takes the entry out and hands it over, or gives an empty node if the pad was
            // never opened. The disconnection is posted either way.
            if (const auto removed = _pads.extract(event.cdevice.which)) SDL_GameControllerClose(removed.mapped());
            input.Post(input::PadConnection{event.cdevice.which, false});
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const auto button = Translate(kPadButtons, event.cbutton.button)) {
                input.Post(input::PadButtonChange{event.cbutton.which, *button, event.cbutton.state == SDL_PRESSED});
            }
            break;
        case SDL_CONTROLLERAXISMOTION: HandlePadAxis(event.caxis, input); break;
        default: break;
    }
}

void SdlInput::SyncTextEntry(const Input& input) {
    // SDL is called only when its state differs from Input's, so a text entry in progress is not
    // restarted every frame.
    if (input.TextEntry() == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    input.TextEntry() ? SDL_StartTextInput() : SDL_StopTextInput();
}

}  // namespace engine
