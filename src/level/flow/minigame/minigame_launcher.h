#pragma once

#include "engine/engine.h"

#include "level/flow/level_types.h"
#include "level/world/mechanics/mechanics.h"

namespace engine {
class Animator;
class Sprite;
}  // namespace engine

class Minigame;

/// A station mechanic that holds the level and starts a timed minigame when an operative comes to work.
class MinigameLauncher : public Mechanics {
public:
    void Describe(engine::Fields& fields) override;

    /// Reads the times and the score of its minigame's class from the master values.
    void Init();
    void OnActionStart(Operative* operative, Action OnActionSuccess, Action OnActionFailed) override;
    void OnMinigameFinished();
    void OnFinish() {}

    Handle<Minigame> minigame;
    RewardMinigameType minigameType = RewardMinigameType::coinBasedMinigame;
    /// Seconds between a win and the minigame's finish.
    float onSuccessDelay = 1;

    // What a restock minigame shows in place of the stars
    Asset<engine::Sprite> restockItemSprite;
    Asset<engine::Sprite> restockItemBackground;
    Asset<engine::Sprite> restockItemFrame;
    Handle<engine::Animator> restockItemAnimator;

private:
    int minigameStar1Treshold = 0;
    int minigameStar2Treshold = 0;
    int minigameStar3Treshold = 0;
    int scorePerStar = 0;
    Action OnOperationSuccess;
    Action OnOperationFail;
};
