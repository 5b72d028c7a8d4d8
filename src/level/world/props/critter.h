#pragma once

#include "engine/engine.h"

#include "ui/input/selection/selectable_station.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

/// One of the places where the level's critter may peek out. It takes taps only while the critter shows.
class Critter : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Init();
    /// `instantShow` shows the critter even where that is blocked.
    void Show(bool show, bool animate, bool instantShow);

    // Called by the animations.
    void OnShowAnimationStart() { SetVisible(true); }
    void OnHideAnimationEnd() { SetVisible(false); }
    void TurnOffInput();
    /// Whether a tap would find it now: not once it has been found or has gone back in.
    bool TakesTaps() const;
    /// Going back in: still drawn, and a tap still catches it until it has shrunk away.
    bool Hiding() const { return visible && _hiding; }

    bool visible = false;
    bool showHole = true;
    Handle<engine::Object> critter;
    Handle<engine::Object> hole;
    bool showBlocked = false;

private:
    void SetVisible(bool shown);

    Handle<engine::Collider> _collider;
    Handle<engine::Animator> _animator;
    bool _hiding = false;
};

/// Lets a gamepad select the critter's place only while the critter there takes taps.
class CritterShownSelectableActivationCondition : public engine::Component, public ISelectableActivationCondition {
public:
    bool ConditionIsMet() override;
};
