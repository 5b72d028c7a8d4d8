/*
 * Shows the popups that follow a minigame. The reward popup works back from the credited balance
 * to the amount before the win, starts the star animations and closes after a fixed time.
 * Meanwhile the animations call IncrementCoinCountOnLabel, which raises the label star by star.
 */
#include "level/flow/minigame/minigame_reward_popups.h"

#include "engine/animation/animator.h"
#include "engine/widgets/text.h"

#include "core/m.h"
#include "profile/player_profile.h"
#include "ui/audio/audio_manager.h"

namespace {

// The popup closes after this many seconds whether or not the animations are done, so longer ones
// need a larger value.
constexpr float kCountingTime = 1.75f;

}  // namespace

void MinigameGameplayRewardPopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("premiumCurrencyCounter", _premiumCurrencyCounter, engine::optional);
    fields("premiumCurrencyContainer", _premiumCurrencyContainer, engine::optional);
    fields("coinsLabel", coinsLabel);
    fields("animationNames", animationNames);
    fields.Method("IncrementCoinCountOnLabel", this, &MinigameGameplayRewardPopup::IncrementCoinCountOnLabel);
}

void MinigameGameplayRewardPopup::Open(int premiumCurrencyEarned, int starsReached) {
    Popup::Open();
    // With 9 earned for 3 stars and a balance of 59, the label starts at 50 and goes through 53
    // and 56 to 59. Without stars the share is 0, which avoids a division by zero.
    _scorePerStar = starsReached > 0 ? premiumCurrencyEarned / starsReached : 0;
    _premiumCurrencyCountOnLabel = M::PP()->GetPremiumCurrency() - premiumCurrencyEarned;
    coinsLabel->SetText(std::to_string(_premiumCurrencyCountOnLabel));
    StartRoutine(ShowPremiumCurrencyAnimation(starsReached));
}

Routine MinigameGameplayRewardPopup::ShowPremiumCurrencyAnimation(int starsReached) {
    if (starsReached > 0) {
        const Handle<engine::Animator> animator = GetComponent<engine::Animator>();
        // Stars beyond the number of animation names get no trigger.
        for (int star = 0; star < std::min(starsReached, engine::Count(animationNames)); ++star) {
            animator->SetTrigger(animationNames[star]);
        }
        co_await engine::RealSeconds(kCountingTime);
    }
    Close();
}

void MinigameGameplayRewardPopup::IncrementCoinCountOnLabel() {
    _premiumCurrencyCountOnLabel += _scorePerStar;
    M::AM()->PlaySound(UISoundMarker::summaryDiamond, GetObject());
    coinsLabel->SetText(std::to_string(_premiumCurrencyCountOnLabel));
}

void MinigameCompletePopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields.Method("PlayLastCustomerSound", this, &MinigameCompletePopup::PlayLastCustomerSound);
}

void MinigameCompletePopup::PlayLastCustomerSound() {
    M::AM()->PlaySound(GameSoundMarker::sideObjectiveSuccess, M::AM()->GetObject());
}
