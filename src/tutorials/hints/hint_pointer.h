#pragma once

#include "engine/engine.h"

class Customer;

namespace engine {
class RectTransform;
}

/// The mark on the object that the player should tap next. It shows exactly while its object is active.
class HintPointer : public engine::Component {
public:
    Handle<engine::Component> currentHintTarget;
    /// Whom the hint is for.
    Handle<Customer> customer;

    void DisplayHint(engine::Component* target, Customer* forCustomer, bool show);
    void Show();
    void Hide();
    bool IsActive() const { return GetObject()->IsActiveSelf(); }
    /// What stands in for the hand beside an element of the interface; none while the hand shows.
    Handle<engine::Object> Arrow() const { return _arrow; }

    /// Taps the target on the player's behalf.
    void Autoplay();

    /// Where the hand stands on a thing of the room, and how far it is turned from pointing down, in degrees.
    struct Place {
        Vec3 tip;
        float turn = 0;
    };
    /// At its hint point, else on the top of its pictures, so that the hand leaves what it points at in sight, the
    /// stock of a stand and all, and at least a little above its foot. At a guest's place, whoever is served there,
    /// the hand keeps off the faces in the room: it points at the guest's body from the side, or down at her from
    /// over her head, whichever lies on no face and stays on the screen.
    static Place PlaceOn(engine::Object& target);
    /// The hand on the top of the target's pictures, pointing down, where it stands unless that hides something.
    static Place OnTopOf(engine::Object& target);
    static Vec3 TipOn(engine::Object& target) { return PlaceOn(target).tip; }
    /// What the hand covers, in world units, placed so; its bob included.
    static engine::Rect HandBounds(const Place& place);

private:
    void OnDestroy() override;
    /// False when there is no arrow to show.
    bool ShowArrowBeside(const engine::RectTransform& element);
    void ShowHand(bool shown);
    void TakeArrowAway();

    /// As the template had it.
    std::optional<float> _restRotation;
    /// Shown in place of the hand on an element of the interface.
    Handle<engine::Object> _arrow;
};

/// Marks a better place for the pointer than its target's own position.
class HintPoint : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Register();
    /// Degrees that the hand is turned by here, so that it can come from the side of a thing that stands under
    /// another, such as a basket under the rail it refills, whose hand from above would cover the rail.
    float Turn() const { return _turn; }

private:
    void Update() override;

    Handle<engine::Object> _target;
    bool _isRegistered = false;
    float _turn = 0;
};
