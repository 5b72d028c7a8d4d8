#pragma once

#include <map>

#include <SDL.h>

#include "engine/input/input.h"

namespace engine {

/// Turns SDL's mouse, touch, keyboard and gamepad events into reports to `Input`.
class SdlInput {
public:
    /// Starts SDL's gamepad support; pads already plugged in arrive as events.
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Takes any event and ignores those that are not input. `pixelSize` is the size of what is drawn to the window.
    void Handle(const SDL_Event& event, Vec2 pixelSize, Input& input);
    /// Once a frame: turns the system's input method on and off as text entry begins and ends.
    void SyncTextEntry(const Input& input);

private:
    void HandlePad(const SDL_Event& event, Input& input);

    std::map<SDL_JoystickID, SDL_GameController*> _pads;
};

}  // namespace engine
