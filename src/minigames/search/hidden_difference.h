#pragma once

#include "level/flow/minigame/minigame_element.h"

namespace engine {
class Animator;
}

/// A spot to be found in a search minigame.
class HiddenDifference : public MinigameElementButton {
public:
    void Describe(engine::Fields& fields) override;

    virtual void InitDifference(Action action);
    /// Makes a spot that was found one to be found again.
    virtual void RestartToInitialState();
    /// On its twin too.
    virtual void TriggerAnimation(const std::string& trigger);
    void ToggleChecks(bool show);
    void DisableOriginalEquivalentButtonCollider() { EnableTwin(false); }

    /// Shown once it is found.
    std::vector<Handle<engine::Object>> checkImages;
    /// Its twin: the same place on the other picture.
    Handle<MinigameElementButton> originalEquivalentButton;
    /// It is still to be found.
    bool isActive = false;

protected:
    Handle<engine::Animator> animator;

private:
    void EnableTwin(bool enabled);
};

/// A spot that grows through the states of its animator, and can be pressed only when it is fully grown.
class GrowingObject : public HiddenDifference {
public:
    /// `parameter` is the animator's integer that holds the state, from 1.
    void InitGrowingObject(Action onGrown, const std::string& parameter, float timeToGrow, int stateCount);
    void DivideTimeOnStates(int count);
    void SetState(int state);
    void StartGrowing() { _growth = StartRoutine(Grow()); }
    void SetFinalState();
    void EnableObjectCollider();

    void RestartToInitialState() override;
    void TriggerAnimation(const std::string& trigger) override;

    float TimeToGrow = 0;
    int stateIndex = 1;

private:
    Routine Grow();
    void ShowState(int state);

    Action _onGrown;
    engine::RoutineHandle _growth;
    std::string onGrowTrigger;
    int ammountOfStates = 0;
    /// Seconds for each state.
    float growTreshold = 0;
    /// The age at which the next state begins.
    float currentTimeState = 0;
};
