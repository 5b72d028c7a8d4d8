/*
 * Lets a station run a minigame as its work. Init loads the star times and the score from the
 * master values and must come before the first OnActionStart, or they are still 0. OnActionStart
 * pauses the level, keeps the station's two outcome actions, configures the minigame and launches
 * it with them.
 */
#include "level/flow/minigame/minigame_launcher.h"

#include "engine/animation/animator.h"
#include "engine/render/sprite.h"

#include "core/m.h"
#include "core/main_manager.h"
#include "data/tables/balance_sheet.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame/minigame.h"
#include "level/world/mechanics/item_maker.h"

void MinigameLauncher::Describe(engine::Fields& fields) {
    Mechanics::Describe(fields);
    fields("minigame", minigame, engine::optional);
    fields("minigameType", minigameType);
    fields("onSuccessDelay", onSuccessDelay);
    fields("restockItemSprite", restockItemSprite);
    fields("restockItemBackground", restockItemBackground);
    fields("restockItemFrame", restockItemFrame);
    fields("restockItemAnimator", restockItemAnimator, engine::optional);
    fields.Method("OnMinigameFinished", this, &MinigameLauncher::OnMinigameFinished);
    fields.Method("OnFinish", this, &MinigameLauncher::OnFinish);
}

void MinigameLauncher::Init() {
    if (!minigame) return;
    const auto masterValue = [this](const std::string& name) {
        // The key joins the value's name and the minigame's type name with an @, so each minigame
        // class has its own row. The cast drops any fraction.
        return static_cast<int>(M::MM()->MasterValuesSheet()->GetValue(name + "@" + minigame->TypeName()));
    };
    minigameStar1Treshold = masterValue("star1Time");
    minigameStar2Treshold = masterValue("star2Time");
    minigameStar3Treshold = masterValue("star3Time");
    scorePerStar = masterValue("scorePerStar");
}

void MinigameLauncher::OnActionStart(Operative* operative, Action OnActionSuccess, Action OnActionFailed) {
    // The base gets empty actions, because the outcome is known only when the minigame ends.
    Mechanics::OnActionStart(operative, {}, {});
    if (!minigame) return;

    // MinigameTimeManagement::HandleNestedGameplayFinish resumes the level.
    M::LM()->Pause();
    OnOperationSuccess = std::move(OnActionSuccess);
    OnOperationFail = std::move(OnActionFailed);
    actionFinished = false;

    minigame->SetFinishDelay(onSuccessDelay);
    if (minigameType != RewardMinigameType::storyBasedMinigame) {
        minigame->SetMinigameTimeTresholds(minigameStar1Treshold, minigameStar2Treshold, minigameStar3Treshold);
    }
    if (minigameType == RewardMinigameType::restockBasedMinigame) {
        // A restock minigame works on the item maker of this same station and shows items for
        // stars, so it gets no score per star.
        minigame->SetRestockItemMaker(GetComponent<ItemMaker>());
        minigame->SetRestockItemsAfterStars(restockItemSprite, restockItemBackground, restockItemFrame,
                                            restockItemAnimator);
    } else {
        minigame->SetMinigameScorePerStar(static_cast<float>(scorePerStar));
    }
    // The launch comes last, after the times and rewards are set. The failure action goes before
    // the success one, the reverse of this method's own parameters.
    minigame->Init(nullptr, {}, "", "", false, OnOperationFail, OnOperationSuccess, minigameType);
}

void MinigameLauncher::OnMinigameFinished() {
    // Set first, so that whatever the success action runs already sees the work as finished.
    actionFinished = true;
    OnOperationSuccess();
}
