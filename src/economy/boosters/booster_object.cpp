/*
 * Drives a booster's button, from its icon and count to the timing of its effect in a level. Init
 * ties it to a booster id, and Refresh rereads the count from the profile. Activate asks the
 * booster manager to start the effect, FillDuration runs the clock, and OnBoosterDurationEnd ends
 * the effect and leads either to CoolDown or to the booster's removal. The active and cooldown
 * states live in the manager, not here, so whatever else reads them there sees the same state.
 */
#include "economy/boosters/booster_object.h"

#include "engine/animation/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

#include "core/m.h"
#include "data/config/config_manager.h"
#include "debug/debug_manager.h"
#include "economy/boosters/booster_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/timeline/timeline.h"
#include "profile/player_profile.h"
#include "ui/widgets/ui_config.h"

void BoosterObject::Describe(engine::Fields& fields) {
    fields("countPanel", _countPanel);
    fields("countText", _countText);
    fields("mainText", _mainText);
    fields("checkMarker", _checkMarker);
    fields("icon", _icon);
    fields("button", _button);
    fields("quantityAnimator", _quantityAnimator, engine::optional);
    fields("fill", _fill);
    fields.Method("Activate", this, &BoosterObject::Activate);
}

// Remembers the icon's scale as laid out, so that SetDefaultSize can undo later scaling.
void BoosterObject::OnCreate() { _defaultIconScale = _icon->GetObject()->LocalScale(); }

void BoosterObject::Init(const std::string& boosterId, Action onBoosterIconClickCallback, bool toogleCountBox,
                         bool showPlus, bool useAnimator) {
    animator = GetComponent<engine::Animator>();
    if (animator) {
        animator->SetEnabled(useAnimator);
    } else if (useAnimator) {
        DebugManager::LogError("Tried to use animator on BoosterObject, but animator is null.");
    }
    // The id and the plus flag must be set before the calls below: ShowBoosterIcon looks the
    // booster up by id, and Deselect ends in Refresh, which returns at once on an empty id.
    BoosterId = boosterId;
    _showPlus = showPlus;
    ShowBoosterIcon();
    _countPanel->SetActive(toogleCountBox);
    _mainText->SetText("");
    if (onBoosterIconClickCallback) _button->SetOnClick(std::move(onBoosterIconClickCallback));
    Deselect();
}

void BoosterObject::Refresh() {
    if (BoosterId.empty()) return;
    const int count = M::PP()->GetBoosterCount(BoosterId);
    // With none held, a button made with `showPlus` reads "+", and any other reads "0".
    _countText->SetText(count == 0 && _showPlus ? "+" : std::to_string(count));
}

void BoosterObject::Hide() {
    StopAllRoutines();
    _fill->fillAmount = 0;
    SetActive(false);
}

void BoosterObject::SetLock(bool isLocked) {
    // Unlocking looks the icon up again by BoosterId, so nothing has to be saved while the lock
    // sprite is shown.
    isLocked ? SetDefaultImage() : ShowBoosterIcon();
    SetButtonInteractable(!isLocked);
    _countPanel->SetActive(!isLocked);
}

void BoosterObject::ShowBoosterIcon() {
    if (const auto booster = BoosterManager::GetBoosterData(BoosterId)) SetIcon(booster->Icon());
}

void BoosterObject::SetDefaultImage() { SetIcon(M::CFG()->UIConfig->GetBoosterDefaultLockSprite()); }
void BoosterObject::SetIcon(Asset<engine::Sprite> icon) { _icon->sprite = std::move(icon); }
void BoosterObject::SetDefaultSize() { _icon->GetObject()->SetLocalScale(_defaultIconScale); }
void BoosterObject::SetButtonInteractable(bool interactable) { _button->SetInteractable(interactable); }
void BoosterObject::Select() { _checkMarker->SetActive(true); }

void BoosterObject::Deselect() {
    _checkMarker->SetActive(false);
    Refresh();
}

void BoosterObject::SplashQuantity() {
    if (_quantityAnimator) _quantityAnimator->SetTrigger("playSplash");
}

void BoosterObject::Animate(const std::string& trigger) {
    if (animator) animator->SetTrigger(trigger);
}

void BoosterObject::Activate() {
    BoosterManager& boosters = *M::BoosterManager();
    const Handle<Timeline> timeline = M::LM()->currentTimeline;
    if (boosters.BoosterActivated || boosters.BoosterOnCooldown || (timeline && timeline->LevelEventsFinished()))
        return;
    boosters.ActivateCurrentBooster();
    // ActivateCurrentBooster returns nothing, so the flag is read again to learn whether it took
    // effect; with none held it stays false and the button doesn't react.
    if (!boosters.BoosterActivated) return;

    Refresh();
    if (animator) animator->Rebind();
    Animate("Click");
    // A booster without a duration acts once: its end is handled within this same call, and the
    // fill never runs.
    if (const float duration = boosters.CurrentBooster->Duration(); duration > 0) {
        _duration = StartRoutine(FillDuration(duration));
    } else {
        OnBoosterDurationEnd();
    }
}

Routine BoosterObject::FillDuration(float duration) {
    _fill->SetEnabled(true);
    _fill->fillClockwise = true;
    for (float elapsed = 0; elapsed < duration;) {
        // The share of the time that has passed: 2 seconds into a duration of 8 gives 0.25.
        _fill->fillAmount = elapsed / duration;
        co_await engine::NextFrame();
        // Time spent while the main gameplay is paused isn't counted, so a pause doesn't use up
        // the booster.
        if (!M::LM()->MainGameplay()->IsPaused()) elapsed += engine::Time::Delta();
    }
    _fill->fillAmount = 1;
    // The handle is cleared before the end is handled, so a ForceDurationEnd from then on finds
    // nothing running and can't end the booster twice.
    _duration = {};
    OnBoosterDurationEnd();
}

void BoosterObject::ForceDurationEnd() {
    // Without a running duration there is nothing to cut short, and the end must not be handled a
    // second time.
    if (!_duration.IsRunning()) return;
    _duration.Stop();
    OnBoosterDurationEnd();
}

void BoosterObject::OnBoosterDurationEnd() {
    BoosterManager& boosters = *M::BoosterManager();
    // The effects stop first, whatever follows. A booster with a cooldown then stays in its slot
    // to be used again; one without is removed and its slot offers the choice again.
    boosters.DeactivateCurrentBooster();
    Animate("OnCooldown");
    if (boosters.CurrentBooster && boosters.CurrentBooster->Cooldown() > 0) {
        StartRoutine(CoolDown(boosters.CurrentBooster->Cooldown()));
        return;
    }
    _fill->SetEnabled(false);
    boosters.RemoveBoosterFromGame(true);
    Animate("OnActive");
}

Routine BoosterObject::CoolDown(float cooldown) {
    M::BoosterManager()->BoosterOnCooldown = true;
    _fill->fillClockwise = false;
    for (float left = cooldown; left > 0; left -= engine::Time::Delta()) {
        // Rounded up, so 2.3 seconds left reads "3" and the last fraction still reads "1"; the
        // text is emptied rather than showing "0".
        _mainText->SetText(std::to_string(engine::CeilToInt(left)));
        co_await engine::NextFrame();
    }
    _mainText->SetText("");
    M::BoosterManager()->BoosterOnCooldown = false;
    _fill->SetEnabled(false);
    Animate("OnActive");
}
