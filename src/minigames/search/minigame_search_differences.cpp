/*
 * Drives the search for spots, from the tap to the win. OnButtonDown maps the pressed button to a
 * spot, which may be found through either picture, and marks it found, scores it and checks for
 * the win; any other press is a miss. Derived games narrow down the spots after this OnStart and
 * lower differencesCount to match, so they must refresh the counter themselves. The self-solver
 * uses the same OnButtonDown.
 */
#include "minigames/search/minigame_search_differences.h"

#include "core/m.h"
#include "level/flow/minigame/minigame_popup.h"
#include "minigames/search/hidden_difference.h"
#include "ui/audio/audio_manager.h"

namespace {

constexpr float kSecondsBetweenFinds = 0.35f;

}  // namespace

void MinigameSearchDifferences::Describe(engine::Fields& fields) {
    MinigameWithMisses::Describe(fields);
    fields("differencesToHide", differencesToHide);
    fields("useCounter", useCounter);
    fields.Method("TriggerAnimationOnActiveDifference", this,
                  &MinigameSearchDifferences::TriggerAnimationOnActiveDifference);
}

void MinigameSearchDifferences::OnStart() {
    Minigame::OnStart();
    points = 0;
    differencesCount = engine::Count(differencesToHide);
    for (const Handle<HiddenDifference>& spot : differencesToHide) spot->InitDifference({});
    if (useCounter && minigamePopup()) minigamePopup()->SetCounterActive(true);
    UpdateCounter();
}

void MinigameSearchDifferences::OnButtonDown(MinigameElementButton* button) {
    const Handle<HiddenDifference> spot = GetHiddenDifferenceByButton(button);
    // A spot that was already found is no longer active, so pressing it again is a miss and not a
    // second point.
    if (!spot || !spot->isActive) return Miss();

    spot->isActive = false;
    spot->DisableOriginalEquivalentButtonCollider();
    spot->ToggleChecks(true);
    // Set before the event is raised, because TriggerAnimationOnActiveDifference is meant to be
    // bound to it and acts on this spot.
    activeDifference = spot;
    onClickEvent.Raise(GetObject());
    M::AM()->PlaySound(MinigameSoundMarker::differenceClick, spot->GetObject());
    AddPoint();
    CheckIfWin();
}

Handle<HiddenDifference> MinigameSearchDifferences::GetHiddenDifferenceByButton(
    const MinigameElementButton* button) const {
    // Without this check, a null button would match the first spot that has no twin, since that
    // handle is null too.
    if (!button) return nullptr;
    for (const Handle<HiddenDifference>& spot : differencesToHide) {
        if (spot.Get() == button || spot->originalEquivalentButton.Get() == button) return spot;
    }
    return nullptr;
}

void MinigameSearchDifferences::AddPoint() {
    ++points;
    UpdateCounter();
}

void MinigameSearchDifferences::TriggerAnimationOnActiveDifference(const std::string& trigger) {
    if (activeDifference) activeDifference->TriggerAnimation(trigger);
}

void MinigameSearchDifferences::CheckIfWin() {
    if (points >= differencesCount) StartRoutine(OnMinigameFinishWithDelay());
}

void MinigameSearchDifferences::OnMinigameRestart() {
    // Restarting a game that is won would hand back the lost stars just before they are paid.
    if (IsActive() && points >= differencesCount) return;
    for (const Handle<HiddenDifference>& spot : differencesToHide) spot->RestartToInitialState();
    points = 0;
    UpdateCounter();
    Minigame::OnMinigameRestart();
}

void MinigameSearchDifferences::OnMinigameFinish(bool interrupted) {
    if (finished) return;
    if (minigamePopup()) minigamePopup()->SetCounterActive(false);
    Minigame::OnMinigameFinish(interrupted);
    OnMinigameRestart();
}

Routine MinigameSearchDifferences::AutoPlayToFinish() {
    // The loop walks the member list across its waits, so the list must not be changed meanwhile.
    for (const Handle<HiddenDifference>& spot : differencesToHide) {
        // A restart also sets isActive on spots that MinigameSearch has hidden, so the object
        // itself has to be showing as well.
        if (!spot->isActive || !spot->GetObject()->IsActive()) continue;
        OnButtonDown(spot);
        co_await engine::Seconds(kSecondsBetweenFinds);
    }
}

void MinigameSearchDifferences::UpdateCounter() {
    if (useCounter && minigamePopup()) minigamePopup()->SetCounterText(fmt::format("{}/{}", points, differencesCount));
}

std::vector<Handle<HiddenDifference>> MinigameSearchDifferences::ShuffledDifferences() const {
    // Shuffles a copy, which leaves differencesToHide in its own order.
    std::vector<Handle<HiddenDifference>> spots = differencesToHide;
    engine::Random::Shuffle(spots);
    return spots;
}
