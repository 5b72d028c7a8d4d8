#pragma once

#include "level/flow/minigame/minigame.h"

/// A tap sends an item flying to its slot. One that is tapped out of turn brings them all back. It earns no reward.
class MinigameSORTITEMS : public Minigame {
public:
    struct Element {
        Handle<MinigameElementButton> button;
        Vec3 originPosition;
        Vec3 targetPosition;
        bool placed = false;
    };

    void Describe(engine::Fields& fields) override;
    void Init(TimelineEvent* te, const std::vector<std::string>& actors, const std::string& animaName,
              const std::string& txt, bool closable, Action onFail, Action onWin,
              RewardMinigameType rewardMinigameType) override;
    void OnButtonUp(MinigameElementButton* button) override;

    void CheckButtons();
    void ResetGame();
    void OnItemReset() { LockInput(false); }
    void LockInput(bool locked) { inputLocked = locked; }
    Routine FinishMinigame();

    /// In the order in which they must be tapped; each goes to the slot of its index.
    std::vector<Handle<MinigameElementButton>> elementButtons;
    std::vector<Handle<engine::Object>> slots;
    std::vector<Element> elements;
    bool inputLocked = false;

private:
    void OnDisable() override;
    void RecordElements();
};
