/*
 * Runs a search game that shows a random set of spots whose colliders do not overlap. After the
 * base class has prepared the spots, all are hidden and then tried in shuffled order, and the ones
 * that fit stay visible and findable.
 */
#include "minigames/search/minigame_search.h"

#include "engine/physics/collider.h"

#include "debug/debug_manager.h"
#include "minigames/search/hidden_difference.h"

void MinigameSearch::Describe(engine::Fields& fields) {
    MinigameSearchDifferences::Describe(fields);
    fields("shownDifferencesCount", shownDifferencesCount);
}

void MinigameSearch::OnStart() {
    MinigameSearchDifferences::OnStart();
    ToggleRestartPad(true);
    HideAllDifferences();
    RandomizeDifferencesToBeHidden();
    UpdateCounter();
}

void MinigameSearch::HideAllDifferences() {
    for (const Handle<HiddenDifference>& spot : differencesToHide) {
        spot->isActive = false;
        spot->SetActive(false);
    }
    // The selection counts up from here, so the total equals the spots really shown. If 5 are
    // wanted and 3 fit, 3 finds win.
    differencesCount = 0;
}

void MinigameSearch::RandomizeDifferencesToBeHidden() {
    for (const Handle<HiddenDifference>& spot : ShuffledDifferences()) {
        spot->isActive = !IsColliding(spot);
        spot->SetActive(spot->isActive);
        if (spot->isActive && ++differencesCount == shownDifferencesCount) return;
    }
}

bool MinigameSearch::IsColliding(HiddenDifference* spot) {
    spot->SetActive(true);
    const engine::Rect bounds = spot->GetComponent<engine::Collider>()->Bounds();
    const bool collides = std::ranges::any_of(differencesToHide, [&](const Handle<HiddenDifference>& other) {
        // Hidden spots are passed over, so only those already accepted can block this one.
        return other != spot && other->GetObject()->IsActiveSelf() &&
               other->GetComponent<engine::Collider>()->Bounds().Overlaps(bounds);
    });
    if (collides) DebugManager::Log("Colide");
    return collides;
}
