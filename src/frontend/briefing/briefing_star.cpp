/*
 * Shows, moves and resets the stars and goal icons of the briefing. A star records its rest
 * position, scale and slot row once, and Init puts them back, so that moves made for one level do
 * not carry over to the next. SetGoalPanel switches on slots and places the goals on them over two
 * frames.
 */
#include "frontend/briefing/briefing_star.h"

#include "engine/widgets/image.h"

#include "core/m.h"
#include "debug/debug_manager.h"
#include "frontend/screen_helpers.h"
#include "ui/ui_manager.h"

using frontend::SetShown;

namespace {

// Without a place the object stays where it is, which lets the scene leave out the places bound as
// optional.
void MoveTo(engine::Object* object, const engine::Object* place) {
    if (place) object->SetPosition(place->Position());
}

}  // namespace

void BriefingBonus::Describe(engine::Fields& fields) {
    fields("icon", _icon, engine::optional);
    fields("lockedImage", _lockedImage, engine::optional);
    fields("placeForUnlockerIndicator", placeForUnlockerIndicator, engine::optional);
}

void BriefingBonus::SetUnlockerIndicator(engine::Object* indicator) const {
    MoveTo(indicator, placeForUnlockerIndicator);
}

void BriefingStar::Describe(engine::Fields& fields) {
    fields("icon", icon);
    fields("lockIcon", lockIcon, engine::optional);
    fields("goalPanel", goalPanel, engine::optional);
    fields("placeOnMultiplayer", placeOnMultiplayer, engine::optional);
    fields("placeForUnlockerIndicator", placeForUnlockerIndicator, engine::optional);
    fields("bonusesOccupied", bonusesOccupied);
}

void BriefingStar::RememberStart() {
    // Start and Init both come here, in either order. Only the first call may record, or a star
    // already moved would take its new position for its rest one.
    if (_startPosition) return;
    _startPosition = engine::RectTransform::Of(GetObject())->AnchoredPosition();
    _startScale = GetObject()->LocalScale();
    if (engine::Object* row = SlotRow()) _slotsStart = engine::RectTransform::Of(row)->AnchoredPosition();
}

engine::Object* BriefingStar::SlotRow() const {
    return bonusesOccupied.empty() || !bonusesOccupied.front() ? nullptr : bonusesOccupied.front()->Parent();
}

void BriefingStar::Init() {
    RememberStart();
    SetActive(true);
    engine::RectTransform::Of(GetObject())->SetAnchoredPosition(*_startPosition);
    GetObject()->SetLocalScale(_startScale);
    if (_slotsStart) engine::RectTransform::Of(SlotRow())->SetAnchoredPosition(*_slotsStart);
    SetShown(goalPanel, false);
    RefreshBonusesOccupied();
}

void BriefingStar::RefreshBonusesOccupied() {
    // Counting starts at 1, so the first slot keeps its state: of three slots, the second and
    // third go off.
    for (size_t i = 1; i < bonusesOccupied.size(); ++i) bonusesOccupied[i]->SetActive(false);
}

void BriefingStar::SetLock(bool locked) { SetShown(lockIcon, locked); }

void BriefingStar::SetCompleted(bool completed, int difficulty) {
    icon->SetActive(completed);
    if (completed) icon->sprite = M::UI()->GetDifficultyStarSprite(difficulty, false);
}

void BriefingStar::SetUnlockerIndicator(engine::Object* indicator) const {
    MoveTo(indicator, placeForUnlockerIndicator);
}

void BriefingStar::MoveToMultiplayerPlace() { MoveTo(GetObject(), placeOnMultiplayer); }

void BriefingStar::PlaceSlotsLike(const BriefingStar& other) {
    if (engine::Object* row = SlotRow()) MoveTo(row, other.SlotRow());
}

// The goals are taken by value because they are read again two frames later, when the caller's
// list may be gone.
Routine BriefingStar::SetGoalPanel(bool panelVisible, std::vector<Handle<engine::Object>> goals) {
    currentGoals = goals;
    // Shown even if panelVisible is false, so that the slots can be laid out before the panel
    // takes its final state.
    SetShown(goalPanel, true);
    for (size_t i = 0; i < std::min(goals.size(), bonusesOccupied.size()); ++i) bonusesOccupied[i]->SetActive(true);
    // Frames, not game time, which the briefing may be holding still.
    co_await engine::NextFrame();
    SetShown(goalPanel, panelVisible);
    co_await engine::NextFrame();

    for (size_t i = 0; i < goals.size(); ++i) {
        // With three goals and two slots, the first two are placed and the third is logged.
        if (goals[i] && i < bonusesOccupied.size()) {
            MoveTo(goals[i], bonusesOccupied[i]);
        } else {
            DebugManager::LogError("Trying to add a null goal object or index is out of bounds");
        }
    }
}
