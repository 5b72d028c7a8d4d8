/*
 * Drives a marker on the map through its states. `Activate`, `Select`, `Unlock` and
 * `ReturnToPreviousState` all pass through `ShowState`, which sets the animation, icon, button and
 * skin. `_prevState` keeps the state to fall back to, so a selection can be undone. `Init` comes
 * first, since it finds the animator and the button and records the starting state and type. Apart
 * from this, `Update` keeps the animator's covered flag in step with the popups and lessons.
 */
#include "frontend/map/location_marker.h"

#include "engine/animation/animator.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "frontend/briefing/briefing_popup.h"
#include "frontend/level_bar/navbar_popup.h"
#include "frontend/map/map_manager.h"
#include "frontend/screen_helpers.h"
#include "profile/player_profile.h"
#include "ui/overlays/button_blocker.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_widgets.h"

using frontend::SetClickAction;

namespace {

// `Animate` resets these before it sets one, so any trigger that `TriggerFor` can return belongs
// in this list. One left out could stay pending and fire after a later state was chosen.
constexpr const char* kStateTriggers[] = {"show_small", "show_big",  "show_current",
                                          "show_lock",  "show_flag", "show_disabled"};
/// Whether the level bar or a briefing is up, which a tap on a marker opens: its pointing hand has done its work. The
/// hand also steps aside while a lesson holds the buttons, so that one guide shows at a time.
constexpr const char* kCovered = "covered";

}  // namespace

void LocationMarker::Describe(engine::Fields& fields) {
    fields("location", location);
    fields("type", type);
    fields("locationPreviewSprite", locationPreviewSprite);
    fields("state", state);
    fields("levelName", _levelName);
    fields("lockedPicture", lockedPicture, engine::optional);
    fields("unlockedPicture", unlockedPicture, engine::optional);
    fields("MLIcon", MLIcon, engine::optional);
    fields("unlockPopupOffset", unlockPopupOffset);
}

void LocationMarker::Init(Action onClickCallback, Action onLockedClickCallBack, Action onUnlockedClickCallBack) {
    _animator = GetComponent<engine::Animator>();
    Rebind();
    _prevState = state;
    _initialType = type;
    // Inactive buttons count too, because `ShowState` switches the button off for some states and
    // a later `Init` still has to find it.
    _locationButton = GetComponentInChildren<Root::SkinableButton>(engine::Inactive::Include);
    if (!_locationButton) ReportBrokenFields();
    SetClickAction(_locationButton, this, std::move(onClickCallback));
    SetClickAction(lockedPicture, this, std::move(onLockedClickCallBack));
    SetClickAction(unlockedPicture, this, std::move(onUnlockedClickCallBack));
}

void LocationMarker::Update() {
    // A marker whose animator lacks the parameter has no hand to cover.
    if (!_animator || !_animator->HasParameter(kCovered)) return;
    const Handle<UIManager> ui = M::UI();
    const auto isOpen = [](const auto& popup) { return popup && popup->isOpen; };
    // A lesson over the map covers the hand, unless it is the lesson on this very place, which lets only its tap
    // through: the hand then beckons with it.
    const bool lessonShows = ui->buttonBlocker && ui->buttonBlocker->blockerShown;
    const bool lessonHere =
        lessonShows && _locationButton && ui->buttonBlocker->GetExceptionButton() == _locationButton;
    _animator->SetBool(kCovered, isOpen(ui->navbarPopup) || isOpen(ui->briefingPopup) || (lessonShows && !lessonHere));
}

void LocationMarker::ReportBrokenFields() const {
    // The button is looked up afresh, not read from `_locationButton`, so the check also works
    // before `Init`.
    if (!GetComponentInChildren<Root::SkinableButton>(engine::Inactive::Include))
        engine::ReportBrokenField(*this, "locationButton", "is missing: no SkinableButton below it");
}

void LocationMarker::Rebind() {
    if (_animator) _animator->Rebind();
}

void LocationMarker::ShowState(State newState) {
    // Until the last line `state` holds the remembered state, so whatever runs during this call,
    // such as a handler of the event below, does not yet read the new one there.
    state = _prevState;
    SetActive(true);
    if (_animator) Animate(newState);
    DisplayMLIcon(_levelName);
    M::EM()->OnLocationMarkerStateShown(this);

    // With an animator the button is off while the marker is locked or visited. Without one it
    // stays on in every state.
    if (_locationButton)
        _locationButton->SetActive(!_animator || (newState != State::Locked && newState != State::Visited));
    // The skin's name is joined from type and state: a selected mystery location asks for
    // "locationMarkerMysterySelected".
    SetButtonSkin((type == Type::mysteryLocation ? "locationMarkerMystery" : "locationMarker") +
                  engine::EnumName(newState));
    state = newState;
}

void LocationMarker::Animate(State newState) {
    const std::string chosen = TriggerFor(newState);
    for (const char* trigger : kStateTriggers) {
        if (_animator->HasTrigger(trigger)) _animator->ResetTrigger(trigger);
    }
    // A locked marker without a locked picture has no trigger, and the animator is then only
    // cleared of pending ones.
    if (!chosen.empty()) _animator->SetTrigger(chosen);
    _animator->SetBool("current", newState == State::Current);
}

std::string LocationMarker::TriggerFor(State newState) const {
    switch (newState) {
        case State::Locked: return lockedPicture ? "show_lock" : "";
        case State::Unlocked: return "show_small";
        case State::Selected: return "show_big";
        case State::Disabled: return "show_disabled";
        case State::Visited: return "show_flag";
        case State::Current: break;
    }
    // A current marker that does not stand out looks like an unlocked one.
    if (!StandsOutAsCurrent()) return "show_small";
    const auto isCurrentClip = [](const std::string& clip) {
        return engine::HasText(engine::ToLower(clip), "show_current");
    };
    // An animator without a clip for the current state borrows the big look. Case is ignored, and
    // the text may stand anywhere in the clip's name.
    return std::ranges::any_of(_animator->ClipNames(), isCurrentClip) ? "show_current" : "show_big";
}

// The marker selected under an open bar always stands out. Any other does so, without free to
// play, only while the bar is closed; with it, when the current episode takes place on its
// location, bar open or not.
bool LocationMarker::StandsOutAsCurrent() const {
    const bool barOpen = M::UI()->navbarPopup->isOpen;
    if (barOpen && M::UI()->mapManager->SelectedLocationMarker() == this) return true;
    if (!C::IF_ENABLE_FREE_TO_PLAY) return !barOpen;
    return engine::Contains(PlayerProfile::GetEpisodesOnLocation(location), M::PP()->GetCurrentEpisodeId());
}

void LocationMarker::Activate() {
    M::PP()->DiscoverLocation(location);
    // `_prevState` is left alone, so `ReturnToPreviousState` can still take the marker back from
    // here.
    ShowState(State::Current);
}

void LocationMarker::Select(bool onChapterChange) {
    if (state == State::Selected) return;
    ShowState(State::Selected);
    // Normally the state from before the selection stays remembered. After a change of chapter the
    // marker falls back to unlocked instead.
    if (onChapterChange) _prevState = State::Unlocked;
}

void LocationMarker::Unlock(bool onSameEpisode) {
    if (onSameEpisode && state == State::Unlocked) return;
    // The remembered state changes along with the shown one, so `ReturnToPreviousState` finds
    // nothing to undo afterwards.
    _prevState = onSameEpisode ? State::Unlocked : State::Visited;
    ShowState(_prevState);
}

void LocationMarker::ReturnToPreviousState() {
    if (state == _prevState) return;
    // A marker never goes back to its lock: it becomes current or unlocked. `_prevState` stays
    // locked, so the next call makes this choice anew.
    if (_prevState == State::Locked) return ShowState(IsCurrent() ? State::Current : State::Unlocked);
    // The type is put back before the state is shown, since `ShowState` picks the skin by it.
    type = _initialType;
    ShowState(_prevState);
}

void LocationMarker::DisplayMLIcon(const std::string& levelName) {
    if (!MLIcon) return;
    const bool mystery = !levelName.empty() && PlayerProfile::GetLevelType(levelName) == "ML";
    MLIcon->SetActive(mystery);
    // The button's own icon gives way to the mystery icon, so that the two never show together.
    if (_locationButton) frontend::SetShown(_locationButton->icon, !mystery);
}

void LocationMarker::SetButtonSkin(const std::string& skinName) {
    if (!_locationButton) return;
    _locationButton->skinType = UIManager::GetButtonSkinType(skinName);
    _locationButton->UIGameSkin();
}
