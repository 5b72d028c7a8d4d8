#pragma once

#include "minigames/search/minigame_with_misses.h"

class HiddenDifference;

/// Won by tapping every spot that is hidden in a picture.
class MinigameSearchDifferences : public MinigameWithMisses {
public:
    void Describe(engine::Fields& fields) override;
    void OnStart() override;
    void OnButtonDown(MinigameElementButton* button) override;
    void OnMinigameRestart() override;
    void OnMinigameFinish(bool interrupted) override;
    Routine AutoPlayToFinish() override;

    /// The spot that is this button, or whose twin it is.
    Handle<HiddenDifference> GetHiddenDifferenceByButton(const MinigameElementButton* button) const;
    virtual void AddPoint();
    /// For the scene to bind to `onClickEvent`.
    virtual void TriggerAnimationOnActiveDifference(const std::string& trigger);
    void CheckIfWin();

    std::vector<Handle<HiddenDifference>> differencesToHide;
    bool useCounter = false;
    /// The spot found last.
    Handle<HiddenDifference> activeDifference;
    /// How many have been found in this run, and how many there are to find.
    int points = 0;
    int differencesCount = 0;

protected:
    void UpdateCounter();
    std::vector<Handle<HiddenDifference>> ShuffledDifferences() const;
};
