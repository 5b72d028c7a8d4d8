#pragma once

#include "engine/engine.h"
#include "engine/input/controls.h"

class Harness;
struct _SDL_Joystick;

/// One of SDL's virtual controllers, plugged in while this lives. What it does reaches the game as a desktop's pad
/// does: as SDL's events, which the host's `SdlInput` turns into reports once a frame.
///
/// A restart of the game forgets the pads that were plugged in before it, so plug it in again after one.
class VirtualPad {
public:
    explicit VirtualPad(Harness& game);
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void Plug();
    void Unplug();
    bool IsPlugged() const { return _joystick != nullptr; }

    /// Down and up again, each for the few frames that the game needs to see it.
    void Press(engine::PadButton button);
    void Hold(engine::PadButton button, bool down);
    /// Right and up are positive.
    void Tilt(Vec2 stick);
    /// Out in that direction and back to the middle.
    void Push(Vec2 stick);

    int Presses() const { return _presses; }

private:
    void Settle();

    Harness& _game;
    _SDL_Joystick* _joystick = nullptr;
    int _presses = 0;
};
