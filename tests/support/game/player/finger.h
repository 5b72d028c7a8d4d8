#pragma once

#include "support/harness.h"

/// What a player acts on the game with, at a person's pace.
class Hand {
public:
    virtual ~Hand() = default;
    /// Whether it could act on the object now.
    virtual bool CanTap(engine::Object* object) const = 0;
    /// Returns false, and takes no time, when it cannot act on the object. Otherwise it returns when it is ready for
    /// the next.
    virtual bool Tap(engine::Object* object) = 0;
    /// Acts on the one button that the blocker of a lesson lets through.
    virtual void TapException(engine::Object* button) = 0;
    /// Goes on where the screen waits for a tap anywhere.
    virtual void TapAnywhere() = 0;
    /// The moment that it takes to notice that something has changed.
    virtual void Hover() = 0;
    virtual int Taps() const = 0;
};

/// Taps no faster than a person, and only where the screen lets a tap through.
class Finger : public Hand {
public:
    /// `aimsAtMiddle`: taps a thing of the world at its middle, as a person does, where others search it for a spot
    /// that no neighbour covers.
    Finger(Harness& game, float secondsPerTap, bool aimsAtMiddle = false)
        : _game(game), _secondsPerTap(secondsPerTap), _aimsAtMiddle(aimsAtMiddle) {}

    /// A point of the screen at which a tap is meant for the object; none while it is hidden or covered.
    static std::optional<Vec2> AimAt(engine::Object* object, bool atMiddle = false);

    /// Returns false, and takes no time, when there is nowhere to tap it. Otherwise it returns when the finger is
    /// ready for the next tap.
    bool CanTap(engine::Object* object) const override { return AimAt(object, _aimsAtMiddle).has_value(); }
    bool Tap(engine::Object* object) override;
    void TapException(engine::Object* button) override { TapAt(Harness::ScreenPointOf(button)); }
    void TapAt(Vec2 point);
    /// Somewhere that is no control.
    void TapAnywhere() override;
    /// A tap on bare floor, which answers nothing: it only costs the time of a tap.
    void Miss();
    void Hover() override;

    int Taps() const override { return _taps; }

private:
    Harness& _game;
    float _secondsPerTap;
    bool _aimsAtMiddle;
    int _taps = 0;
};
