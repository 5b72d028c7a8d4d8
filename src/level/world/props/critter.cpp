/*
 * Decides whether a critter shows at its place and keeps its object, hole and tap collider in
 * step. Show either sets an animator trigger and leaves the change of visibility to the animation
 * callbacks, or makes the change at once through SetVisible. Init must run before Show, since it
 * looks up the animator and the collider, either of which may be absent.
 */
#include "level/world/props/critter.h"

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"

#include "core/event_manager.h"
#include "core/m.h"

void Critter::Describe(engine::Fields& fields) {
    fields("critter", critter);
    fields("hole", hole, engine::optional);
    fields("showHole", showHole);
    fields.Method("OnShowAnimationStart", this, &Critter::OnShowAnimationStart);
    fields.Method("OnHideAnimationEnd", this, &Critter::OnHideAnimationEnd);
    fields.Method("TurnOffInput", this, &Critter::TurnOffInput);
}

void Critter::Init() {
    _animator = GetComponent<engine::Animator>();
    _collider = GetComponent<engine::Collider>();
    Show(false, false, false);
}

void Critter::Show(bool show, bool animate, bool instantShow) {
    // A blocked show counts as a hide: with showBlocked set, Show(true, true, false) sets the hide
    // trigger and reports nothing.
    const bool appears = instantShow || (show && !showBlocked);
    if (appears) M::EM()->OnCritterShowed(this);
    if (animate && _animator) {
        _hiding = !appears;
        _animator->SetTrigger(appears ? "critter_show_trigger" : "critter_hide_trigger");
    } else {
        // Shown or hidden at once: a change that the animator has yet to begin would undo it.
        if (_animator) {
            _animator->ResetTrigger("critter_show_trigger");
            _animator->ResetTrigger("critter_hide_trigger");
        }
        SetVisible(appears);
    }
}

void Critter::SetVisible(bool shown) {
    _hiding = false;
    critter->SetActive(shown);
    if (hole) hole->SetActive(shown && showHole);
    visible = shown;
    if (_collider) _collider->SetEnabled(shown);
}

bool Critter::TakesTaps() const { return _collider && _collider->IsEnabled(); }

bool CritterShownSelectableActivationCondition::ConditionIsMet() {
    const auto critter = GetComponent<Critter>();
    return critter && critter->TakesTaps();
}

// Ends taps but leaves `visible` alone, so the critter stays drawn; the next SetVisible(true)
// takes taps again.
void Critter::TurnOffInput() {
    if (_collider) _collider->SetEnabled(false);
}
