#pragma once

#include "minigames/search/minigame_search_differences.h"

class GrowingObject;

/// The spots are `GrowingObject`s. A random few of them grow in each run, and are picked when they are fully grown.
class MinigameChoose : public MinigameSearchDifferences {
public:
    using OnGrowEvent = Event<>;

    void Describe(engine::Fields& fields) override;
    void OnStart() override;
    void AddPoint() override;
    void TriggerAnimationOnActiveDifference(const std::string& trigger) override;

    void RandomizeDifferencesToBeHidden();
    void RandomizeGrowingObjectsStates();
    void ShowGrowingObjectsOnFinalState();
    void InvokeEvent() { onGrowEvent.Raise(); }

    /// Raised whenever one has grown fully.
    OnGrowEvent onGrowEvent;
    int shownDifferencesCount = 0;
    float timeToGrow = 0;
    int ammountOfStatesToGrow = 1;
    /// The chosen ones start fully grown.
    bool allGrowingObjectsShownMode = false;
    /// The integer of a spot's animator that holds its state.
    std::string growingAnimationTrigger;
    std::string goToIdleTriggerName;
    bool blockReturningToIdle = false;
    Handle<engine::Animator> feedbackAnimator;

private:
    std::vector<Handle<GrowingObject>> _chosen;
};
