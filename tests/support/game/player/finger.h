#pragma once

#include "support/harness.h"

/// Taps no faster than a person, and only where the screen lets a tap through.
class Finger {
public:
    Finger(Harness& game, float secondsPerTap) : _game(game), _secondsPerTap(secondsPerTap) {}

    /// A point of the screen at which a tap is meant for the object; none while it is hidden or covered.
    static std::optional<Vec2> AimAt(engine::Object* object);

    /// Returns false, and takes no time, when there is nowhere to tap it. Otherwise it returns when the finger is
    /// ready for the next tap.
    bool Tap(engine::Object* object);
    void TapAt(Vec2 point);
    /// Somewhere that is no control.
    void TapAnywhere();
    /// The moment that it takes to notice that something has changed.
    void Hover();

    int Taps() const { return _taps; }

private:
    Harness& _game;
    float _secondsPerTap;
    int _taps = 0;
};
