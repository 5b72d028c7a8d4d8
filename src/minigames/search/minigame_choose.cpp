/*
 * Runs a search game in which a random selection of growing spots has to be picked. OnStart lets
 * the base class prepare every spot, switches them all off, and then switches the chosen ones back
 * on with their growth settings. These start either fully grown or at a random state from which
 * they grow. Taps, points and winning stay with the base class, which works with the reduced
 * differencesCount set here.
 */
#include "minigames/search/minigame_choose.h"

#include "engine/animation/animator.h"

#include "debug/debug_manager.h"
#include "minigames/search/hidden_difference.h"

void MinigameChoose::Describe(engine::Fields& fields) {
    MinigameSearchDifferences::Describe(fields);
    fields("allGrowingObjectsShownMode", allGrowingObjectsShownMode);
    fields("blockReturningToIdle", blockReturningToIdle);
    fields("goToIdleTriggerName", goToIdleTriggerName);
    fields("growingAnimationTrigger", growingAnimationTrigger);
    fields("shownDifferencesCount", shownDifferencesCount);
    fields("timeToGrow", timeToGrow);
    fields("ammountOfStatesToGrow", ammountOfStatesToGrow);
    fields("onGrowEvent", onGrowEvent);
    fields("feedbackAnimator", feedbackAnimator, engine::optional);
}

void MinigameChoose::OnStart() {
    MinigameSearchDifferences::OnStart();
    // Must come between the base class, which makes every spot active, and the choice, which
    // reactivates its own through InitGrowingObject.
    for (const Handle<HiddenDifference>& spot : differencesToHide) spot->isActive = false;
    RandomizeDifferencesToBeHidden();
    UpdateCounter();
    allGrowingObjectsShownMode ? ShowGrowingObjectsOnFinalState() : RandomizeGrowingObjectsStates();
}

void MinigameChoose::RandomizeDifferencesToBeHidden() {
    _chosen.clear();
    for (const Handle<HiddenDifference>& spot : ShuffledDifferences()) {
        const Handle<GrowingObject> flower = _chosen.emplace_back(spot.As<GrowingObject>());
        flower->InitGrowingObject({this, &MinigameChoose::InvokeEvent}, growingAnimationTrigger, timeToGrow,
                                  ammountOfStatesToGrow);
        // Tested after a spot is added, so a count of 0, or one above the number of spots, chooses
        // all of them.
        if (engine::Count(_chosen) == shownDifferencesCount) break;
    }
    differencesCount = engine::Count(_chosen);
}

void MinigameChoose::RandomizeGrowingObjectsStates() {
    for (const Handle<GrowingObject>& flower : _chosen) {
        const int state = engine::Random::Range(1, ammountOfStatesToGrow);
        DebugManager::Log(fmt::format("Flower  {} state num  {}", flower->Name(), state));
        // Has to precede StartGrowing, because Grow works out its starting age from what this
        // sets.
        flower->SetState(state);
        flower->StartGrowing();
    }
}

void MinigameChoose::ShowGrowingObjectsOnFinalState() {
    for (const Handle<GrowingObject>& flower : _chosen) flower->SetFinalState();
}

void MinigameChoose::AddPoint() {
    MinigameSearchDifferences::AddPoint();
    if (feedbackAnimator) feedbackAnimator->SetTrigger("Feedback");
}

void MinigameChoose::TriggerAnimationOnActiveDifference(const std::string& trigger) {
    MinigameSearchDifferences::TriggerAnimationOnActiveDifference(trigger);
    // The override would call itself without end if the base class were not named here.
    if (!blockReturningToIdle) MinigameSearchDifferences::TriggerAnimationOnActiveDifference(goToIdleTriggerName);
}
