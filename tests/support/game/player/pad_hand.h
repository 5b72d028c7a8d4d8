#pragma once

#include "support/game/player/finger.h"
#include "ui/input/input_types.h"

class SelectableObject;
class VirtualPad;

/// Works the game by a pad alone, as its player would: it moves the selection with the stick, one push at a time,
/// towards what it wants, and presses the face button that acts on it.
class PadHand : public Hand {
public:
    PadHand(Harness& game, VirtualPad& pad, float secondsPerPress = 0.4f)
        : _game(game), _pad(pad), _secondsPerPress(secondsPerPress) {}

    /// The first player's selection; null when nothing is framed.
    static Handle<SelectableObject> Selected();
    /// What the selection stands on: the object that a face button would act on.
    static std::string SelectedName();
    /// What, of the screen that takes the pad's input, a face button makes act on the object, and that button.
    static std::pair<Handle<SelectableObject>, ActionButtonType> WayTo(engine::Object* object);

    /// Moves the selection onto it by the stick. False when the stick cannot get there.
    bool Reach(SelectableObject* target);
    /// Reaches whatever acts on the object and presses its button. False, having pressed nothing, when nothing acts
    /// on it or the stick cannot get there.
    bool Press(engine::Object* object);
    bool Press(const engine::Component* component) { return Press(component ? component->GetObject() : nullptr); }
    bool Press(const std::string& name) { return Press(Harness::Find(name)); }
    /// Presses a face button for whatever is selected, or for the screen when nothing is.
    void Press(ActionButtonType button);
    /// The back button.
    void Back();

    // As a hand of a player.
    bool CanTap(engine::Object* object) const override { return WayTo(object).first; }
    bool Tap(engine::Object* object) override;
    void TapException(engine::Object* button) override;
    /// The press that goes on, in a level, from a line of the story or a lesson that waits for a tap.
    void TapAnywhere() override;
    void Hover() override;
    int Taps() const override { return _presses; }

private:
    void Wait(double readyAt);

    Harness& _game;
    VirtualPad& _pad;
    float _secondsPerPress;
    int _presses = 0;
};
