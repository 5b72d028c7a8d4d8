// How the summary presents the currencies that a level has paid.

#include "engine/animation/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/extensions.h"
#include "core/m.h"
#include "core/routine_util.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/presentation/summary/summary_popup.h"
#include "level/presentation/summary/summary_star.h"
#include "profile/player_profile.h"
#include "ui/effects/flying_object.h"

namespace {

constexpr const char* kCounterLayer = "CoinDiamond";
/// By reward.
constexpr std::array kCollectedTriggers{"CoinStar1_complete", "CoinStar2_complete", "CoinStar3_complete",
                                        "CoinCritter_complete", "CoinDiamond_complete"};
// Taken by position and not by reward: two new rewards play CoinStar1 and CoinStar2, whichever two
// they are.
constexpr std::array kClosingTriggers{"CoinStar1", "CoinStar2", "CoinStar3", "CoinDiamond", "CoinCritter"};
constexpr float kSecondsPerClosingCoin = 0.3f;
constexpr float kSecondsBeforeContinuing = 2;
constexpr float kSecondsBeforeCounterFlash = 1;

int CountNewRewards() { return int(std::ranges::count(M::LM()->CoinsEarned(), true)); }

// Relies on the profile already containing the score. With 1200 in the profile and a score of 200,
// the count starts at 1000.
int VirtualCurrencyBeforeScore() { return M::PP()->GetVirtualCurrency() - M::LM()->MainGameplay()->GetScore(); }

}  // namespace

void SummaryPopup::InitPremiumCurrency() {
    if (C::IF_ENABLE_FREE_TO_PLAY) {
        // In free-to-play the amount comes from the row for the current difficulty; otherwise each
        // newly earned reward brings one coin.
        _coinsGathered = Row().GetPremiumCurrencyForDifficulty(M::PP()->GetCurrentDifficulty());
    } else {
        ActivateDiamondMarkers();
        _coinsGathered = CountNewRewards();
    }
    for (engine::Text* counter : {gatheredDiamondsCounter, gatheredDiamondsCounterML}) {
        if (counter) counter->SetText(fmt::format("X{}", _coinsGathered));
    }
    // The profile already holds the gathered coins, so the label steps back by them and is counted
    // up again. With 25 in the profile and 3 gathered it starts at 22, and three increments bring
    // it to 25, the sum that CountersReachedTheirSums waits for.
    _diamondsCountInTheEnd = M::PP()->GetPremiumCurrency();
    _diamondsCountOnLabel = _diamondsCountInTheEnd - _coinsGathered;
    coinsLabel->SetText(std::to_string(_diamondsCountOnLabel));
    _currentCoinAnimationIndex = 0;
}

void SummaryPopup::InitDiamondsAnimations() {
    for (int reward = 0; reward < kRewardCount; ++reward) {
        // A reward held from an earlier win goes straight to its collected look; one earned just
        // now is left for FillCoinSlot to present.
        if (IsHeld(reward) && !M::LM()->CoinsEarned()[reward]) PlayAnimation(kCollectedTriggers[reward]);
    }
}

void SummaryPopup::ActivateDiamondMarkers() {
    for (int reward = 0; reward < kRewardCount; ++reward) Slot(reward)->DiamonMarkerIcon()->SetActive(IsHeld(reward));
}

void SummaryPopup::FillCoinSlot(int reward) {
    if (C::IF_ENABLE_FREE_TO_PLAY || !M::LM()->CoinsEarned()[reward]) return;
    // Triggers are used up in order of arrival, not by reward. If star 1 was held before and stars
    // 2 and 3 are new, star 2 takes entry 0 and star 3 entry 1. Once the list is used up, no
    // trigger plays.
    if (engine::IsIndexOf(coinAnimationsTriggersNamesInOrder, _currentCoinAnimationIndex)) {
        PlayAnimation(coinAnimationsTriggersNamesInOrder[_currentCoinAnimationIndex++]);
    }
    if (reward >= kCritter) PlaySoundCoin();
}

void SummaryPopup::CollectCoin(int number) {
    if (!C::IF_ENABLE_FREE_TO_PLAY) {
        // Here the number picks the clip. In free-to-play it is ignored, and the calls are merely
        // counted.
        PlayAnimation(fmt::format("CollectCoin{}", number));
    } else if (isOpen && _rewardedCoinsCounter < _coinsGathered) {
        // The count caps the flights: with 2 coins gathered, a third call from the clips does
        // nothing, and the label cannot run past its sum this way.
        ++_rewardedCoinsCounter;
        StartRoutine(PlayRewardAnimationForCoin());
    }
}

Routine SummaryPopup::PlayRewardAnimationForCoin() {
    const Vec3 from = (IsMysteryLocation() ? premiumCurrencyF2PML : premiumCurrencyF2P)->Position();
    // The flight runs as its own routine, so the label goes up after a set delay from the launch
    // and does not wait for the flight to end.
    StartRoutine(Extensions::PlayRewardAnimation(
        flyingRewardPrefab, 1, timeBetweenSendingRewards, from, premiumCurrencyFlyTarget->Position(),
        {this, &SummaryPopup::PlayCoinFlashAnimation}, nullptr, true, FadeType::None, FlyingAnimationType::NONE));
    co_await engine::RealSeconds(timeDelayForPremiumCoinIncrement);
    IncrementCoinCountOnLabel();
}

void SummaryPopup::IncrementCoinCountOnLabel() { coinsLabel->SetText(std::to_string(++_diamondsCountOnLabel)); }

void SummaryPopup::PlayCoinFlashAnimation() { PlayOnLayer(kCounterLayer, "Summary_popup_CoinsCounter"); }

Routine SummaryPopup::PremiumCurrencySequence() {
    // Three new rewards outside free-to-play take 0.3 + 3 × 0.3 + 2 = 3.2 seconds before
    // continuing; in free-to-play the loop is skipped and it takes 2.3. With no new reward it
    // continues at once.
    if (const int count = CountNewRewards(); count > 0) {
        co_await engine::RealSeconds(kSecondsPerClosingCoin);
        for (int i = 0; i < count && !C::IF_ENABLE_FREE_TO_PLAY; ++i) {
            PlayAnimation(kClosingTriggers[i]);
            co_await engine::RealSeconds(kSecondsPerClosingCoin);
        }
        co_await engine::RealSeconds(kSecondsBeforeContinuing);
    }
    Continue();
}

void SummaryPopup::ShowVirtualCurrency(int amount) {
    // Kept as a number beside the label's text, for CountersReachedTheirSums to compare with the
    // profile.
    _coinsShown = amount;
    _virtualCurrencyCounter->GetComponentInChildren<engine::Text>()->SetText(std::to_string(amount));
}

void SummaryPopup::UpdateCoinsLabel() { ShowVirtualCurrency(VirtualCurrencyBeforeScore()); }

void SummaryPopup::CountUpScore() {
    // The ad reward can start a count while the first still runs; two at once would write
    // different amounts to the same label.
    _countUp.Stop();
    _countUp = StartRoutine(ConvertPointsToCoins(_coinsConversionOvertime, VirtualCurrencyBeforeScore(),
                                                 M::PP()->GetVirtualCurrency(), {}));
}

Routine SummaryPopup::ConvertPointsToCoins(float overTime, int startVal, int endVal, Action callback) {
    // The fraction is cut off: from 1000 to 1200, a part of 0.25 shows 1050 and a part of 0.999
    // shows 1199. The end value appears when the part reaches 1.
    co_await RoutineUtil::OverRealSeconds(
        overTime, [=, this](float part) { ShowVirtualCurrency(startVal + int(float(endVal - startVal) * part)); });
    callback();
}

void SummaryPopup::CollectVirtualCurrency() {
    CountUpScore();
    _coinAnimator->SetTrigger("Play");
    StartRoutine(OnCollectVirtualCurrencyEnd());
}

Routine SummaryPopup::OnCollectVirtualCurrencyEnd() {
    // The trigger need not change the state at once, so the flash is timed from the moment the
    // coin clip is seen in Collect.
    co_await engine::Until([this] { return _coinAnimator->CurrentState().name == "Collect"; });
    co_await engine::RealSeconds(kSecondsBeforeCounterFlash);
    PlayOnLayer(kCounterLayer, "Summary_popup_VirtualCurrencyCounter");
}

bool SummaryPopup::CountersReachedTheirSums() const {
    // Multiplayer does not wait for the gems, and a hidden coin counter is not waited for either.
    // The coin sum is read from the profile at each check, so currency added during the count
    // raises the target.
    const bool gems = IsMultiplayer() || _diamondsCountOnLabel >= _diamondsCountInTheEnd;
    const bool coins = !_virtualCurrencyCounter->IsActiveSelf() || _coinsShown >= M::PP()->GetVirtualCurrency();
    return gems && coins;
}

Routine SummaryPopup::LetButtonsAnswerOnceCounted() {
    // Should a counter never reach its sum, the time limit that Open starts lets the buttons
    // answer instead.
    co_await engine::Until([this] { return CountersReachedTheirSums(); });
    LetButtonsAnswer();
}

void SummaryPopup::UserOptToWatchAd() {
    M::EM()->OnUserOptToWatchAd({this, &SummaryPopup::RewardForAd}, "DoubleCoins");
}

void SummaryPopup::RewardForAd() {
    DebugManager::Log("Watch ad and 2x coins");
    buttonSuccReplay->SetActive(false);
    M::PP()->AddDoubleCoinsAdToday();
    // Must come before CountUpScore, which derives both ends from the profile. A total of 1200
    // with a score of 200 becomes 1400, so the new count runs from 1200, where the first one
    // ended, to 1400.
    M::PP()->AddVirtualCurrency(M::LM()->MainGameplay()->GetScore(), "Ad", "DoubleCoins_" + _levelName);
    CountUpScore();
}
