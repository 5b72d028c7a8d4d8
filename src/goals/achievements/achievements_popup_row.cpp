/*
 * Shows one achievement as a card, in the list or in the unlock message, and pays out its stage
 * rewards when they are claimed. Init or InitAchievemntUnlockNotification must come first, because
 * the other methods work from the achievement and the stages taken there; UpdateState and
 * UpdateIcons then fill in the texts and pictures. An unlock runs from BeginUnlock through the
 * star's animation to FinishUnlock, and is recorded as seen in OnUnlockAnimationEnd. Text, star
 * and button fields are optional, so the same code serves cards with different parts.
 */
#include "goals/achievements/achievements_popup_row.h"

#include "engine/animation/animator.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/m.h"
#include "data/config/config_manager.h"
#include "data/download/streaming_assets_manager.h"
#include "economy/purchase_manager.h"
#include "frontend/menus/currency_canvas.h"
#include "frontend/screen_helpers.h"
#include "goals/achievements/achievements_popup.h"
#include "profile/player_profile.h"
#include "ui/ui_manager.h"

namespace {

constexpr int kMostCoinsFlown = 5;

}  // namespace

void AchievementStar::Describe(engine::Fields& fields) {
    fields.Method("OnUnlockAnimationEnd", this, &AchievementStar::OnUnlockAnimationEnd);
}

void AchievementStar::Unlock(bool instant) {
    // Without an animator nothing would report the end of the animation, so the final state is set
    // directly.
    if (instant || !GetComponent<engine::Animator>()) return OnUnlockAnimationEnd();
    // The row's HandleUnlock waits on this state until OnUnlockAnimationEnd clears it.
    _isAnimating = true;
    frontend::FireTrigger(this, "unlock");
}

void AchievementStar::Lock() {
    // Activation restarts the animator.
    SetActive(false);
    SetActive(true);
}

void AchievementStar::OnUnlockAnimationEnd() {
    frontend::FireTrigger(this, "unlocked");
    _isAnimating = false;
}

void AchievementsPopupRow::Describe(engine::Fields& fields) {
    fields("previousStageIcon", previousStageIcon);
    fields("currentStageIcon", currentStageIcon);
    fields("title", title, engine::optional);
    fields("nameText", nameText, engine::optional);
    fields("description", description, engine::optional);
    fields("progressText", progressText, engine::optional);
    fields("progressSlider", progressSlider, engine::optional);
    fields("star1", star1, engine::optional);
    fields("star2", star2, engine::optional);
    fields("star3", star3, engine::optional);
    fields("claimButton", claimButton, engine::optional);
    fields("rewardText", rewardText, engine::optional);
    fields("rewardCurrencyImage", rewardCurrencyImage, engine::optional);
    fields("coinRewardText", coinRewardText, engine::optional);
    fields("coinRewardImage", coinRewardImage, engine::optional);
    fields("transparentColor", transparentColor);
    // These are registered by name, so a rename here must be matched wherever the names are used.
    fields.Method("OnUnlockAnimationEnd", this, &AchievementsPopupRow::OnUnlockAnimationEnd);
    fields.Method("OnReceiveAnimationWhenInvisible", this, &AchievementsPopupRow::OnReceiveAnimationWhenInvisible);
}

void AchievementsPopupRow::Init(Achievement* achievement, bool showCurrentStageGoalAsTarget) {
    // The stages come first: the stars, the reward and the button all read the achievement stored
    // there.
    TakeStages(achievement, showCurrentStageGoalAsTarget);
    InitStars();
    // The button starts hidden, and ShowClaimButton brings it up only where there is a reward to
    // claim.
    frontend::SetShown(claimButton, false);
    ShowRewardForCurrentStage();
    ShowClaimButton();
}

// A message has no stars, reward or claim button to set up. An empty heading leaves the card's
// present title as it is.
void AchievementsPopupRow::InitAchievemntUnlockNotification(Achievement* achievement, const std::string& rowTittle) {
    if (title && !rowTittle.empty()) title->SetText(rowTittle);
    TakeStages(achievement, true);
}

void AchievementsPopupRow::TakeStages(Achievement* achievement, bool showCurrentStageGoalAsTarget) {
    _achievement = achievement;
    _showCurrentStageGoalAsTarget = showCurrentStageGoalAsTarget;
    // With goals 10, 50 and 100 and a count of 60, the stage reached is 50, the previous one 10
    // and the target 100.
    const Stage* reached = achievement->GetHighestUnlockedStageByProgress();
    const Stage* previous = achievement->GetPreviousUnlockedStage();
    const Stage* target = achievement->GetTargetStageByProgress();
    _unlocked = reached;
    _hasPreviousStage = previous;
    // The fallbacks keep the three pointers usable while the achievement has at least one stage.
    // Before the first goal, current, previous and next are all the first stage; after the last,
    // next is the current one. The pointers lead into the achievement's own stages, so that list
    // must not change while the row is in use.
    _currentStage = reached ? reached : target;
    _previousStage = previous ? previous : _currentStage;
    _nextStage = target ? target : _currentStage;
    _currentStageIndex = achievement->GetStageIndex(_currentStage);
}

void AchievementsPopupRow::InitStars() {
    // An achievement of a single stage shows no stars, and the empty list makes the star loops and
    // waits below pass over it.
    const bool staged = _achievement->stages.size() > 1;
    _stars.clear();
    for (const auto& star : {star1, star2, star3}) {
        frontend::SetShown(star, staged);
        if (star && staged) _stars.push_back(star);
    }
}

void AchievementsPopupRow::UpdateState(bool forceUnlocked) {
    const int count = _achievement->Count();
    // With goals 10, 50 and 100 and a count of 50, the list shows "50 / 100", progress toward the
    // next stage, while the message shows "50 / 50", the goal just reached.
    const int goal = (_showCurrentStageGoalAsTarget ? _currentStage : _nextStage)->Goal();
    if (nameText) nameText->SetText(frontend::Translate(_achievement->Title()));
    if (description) description->SetText(frontend::Translate(_achievement->description));
    if (progressText) progressText->SetText(fmt::format("{} / {}", count, goal));
    if (progressSlider) progressSlider->SetValue(frontend::ProgressFraction(count, goal));

    // Only a forced call, or an unlock already seen, goes straight to the final look. Anything
    // else stops early, so that HandleUnlock can still present it.
    if (!forceUnlocked && !(_unlocked && Seen())) {
        // An earned medal shows its picture from the start, its unlock still to be presented: a dark one would read
        // as a picture that failed to load.
        if (_unlocked) {
            ShowCurrentIcon();
        } else {
            currentStageIcon->color = transparentColor;
        }
        return;
    }
    // The stars are set for every stage, without animation: reached ones lit, later ones locked.
    UnlockStars(_currentStageIndex, true, false);
    frontend::FireTrigger(this, "unlocked");
    // On a card with an animator the trigger above governs the look; without one the picture is
    // revealed here.
    if (!GetComponent<engine::Animator>()) ShowCurrentIcon();
}

void AchievementsPopupRow::UpdateIcons() {
    for (const auto& [stage, icon] :
         {std::pair(_currentStage, currentStageIcon), std::pair(_previousStage, previousStageIcon)}) {
        // The pictures load in routines of the row, so they may appear some time after this
        // returns.
        StartRoutine(M::StreamingAssetsManager()->SetSpriteOnImage(
            Stage::AchievementsIconsDirectory(), stage->IconFileName(), Stage::AchievementIconSize, icon));
    }
    // Without an earlier stage the back picture is the current stage's own, painted opaque black
    // as a silhouette.
    previousStageIcon->color = _hasPreviousStage ? Color::White() : Color{0, 0, 0, 1};
}

// The pictures are let go with the popup; the next opening creates new rows and loads them again.
void AchievementsPopupRow::OnRowClose() { currentStageIcon->sprite = previousStageIcon->sprite = nullptr; }

void AchievementsPopupRow::ShowCurrentIcon() {
    currentStageIcon->color = Color::White();
    previousStageIcon->color = transparentColor;
}

void AchievementsPopupRow::UnlockStars(int currentStageIndex, bool forceInstant, bool updateOnlyToCurrentStage) {
    // With three stages and a current index of 1, the limited form touches the first two stars and
    // the full form all three.
    const int stages = updateOnlyToCurrentStage ? currentStageIndex + 1 : engine::Count(_achievement->stages);
    for (int index = 0; index < std::min(stages, engine::Count(_stars)); ++index) {
        if (_achievement->Count() < _achievement->stages[index].Goal()) {
            _stars[index]->Lock();
        } else {
            // Only the star of the current stage may animate; those before it were earned earlier
            // and light up at once.
            _stars[index]->Unlock(forceInstant || index != currentStageIndex);
        }
    }
}

Routine AchievementsPopupRow::HandleUnlock() {
    BeginUnlock();
    // The index is checked before the star is read, so a row without stars, or without a star for
    // this stage, goes on at once.
    co_await engine::While(
        [this] { return engine::IsIndexOf(_stars, _currentStageIndex) && _stars[_currentStageIndex]->IsAnimating(); });
    FinishUnlock();
}

// The same steps as HandleUnlock without the wait, for a popup that is closing and has no time for
// the star.
void AchievementsPopupRow::HandleUnlockAchievement() {
    BeginUnlock();
    FinishUnlock();
}

void AchievementsPopupRow::BeginUnlock() {
    ShowClaimButton();
    // In the free-to-play edition the stars beyond the current stage are left as they are;
    // otherwise they are locked here.
    UnlockStars(_currentStageIndex, false, C::IF_ENABLE_FREE_TO_PLAY);
}

void AchievementsPopupRow::FinishUnlock() {
    frontend::FireTrigger(this, "unlock");
    // A card without an animator still has to be marked as seen, so the end is called directly.
    if (!GetComponent<engine::Animator>()) OnUnlockAnimationEnd();
}

void AchievementsPopupRow::OnUnlockAnimationEnd() {
    // Both records are needed: the achievement's flag keeps UnseenRows from offering the row
    // again, and the profile files the same fact under the achievement's key.
    _achievement->SetSeen(true);
    M::PP()->OnAchievementSeen(_achievement->Type());
    ShowCurrentIcon();
}

void AchievementsPopupRow::ReportBrokenFields() const {
    // The free-to-play edition shows a reward wherever there is its text.
    if (rewardText && !rewardCurrencyImage)
        engine::ReportBrokenField(*this, "rewardCurrencyImage", "is not set, so the reward has no icon");
    if (coinRewardText && !coinRewardImage)
        engine::ReportBrokenField(*this, "coinRewardImage", "is not set, so the reward has no icon");
}

// The reward shows whole: the gems, and the coins that come with them.
void AchievementsPopupRow::ShowRewardForCurrentStage() {
    if (!rewardText) return;
    PurchaseManager& purchases = *M::PurchaseManager();
    const Asset<engine::Sprite> gem = purchases.GetSpriteForCurrency(PriceCurrency::Premium);
    const Asset<engine::Sprite> coin = purchases.GetSpriteForCurrency(PriceCurrency::Virtual);
    const int stage = _achievement->FirstUnclaimedStageIndex();
    // Once all rewards are claimed the index lies past the last stage, for instance 3 of three
    // stages. The rewards are then empty, both amounts are 0 and the fields are hidden.
    const bool rewarded = C::IF_ENABLE_FREE_TO_PLAY && engine::IsIndexOf(_achievement->stages, stage);
    const AchievementsConfig::Rewards rewards =
        rewarded ? M::CFG()->achievementConfig->GetAchievementRewards(stage) : AchievementsConfig::Rewards{};
    const auto show = [this](engine::Text* text, engine::Image* image, const Asset<engine::Sprite>& sprite, int amount,
                             const char* imageField) {
        if (!text) return;
        text->SetText(std::to_string(amount));
        text->SetActive(amount > 0);
        if (!image) {
            // A missing image is reported only when there is an amount that it should accompany.
            if (amount > 0) engine::ReportBrokenField(*this, imageField, "is not set, so the reward has no icon");
            return;
        }
        image->sprite = sprite;
        image->SetActive(amount > 0);
    };
    // Rewards are keyed by icon, and the config takes its currency icons from the same call as
    // above, so they can be looked up by sprite.
    show(rewardText, rewardCurrencyImage, gem, rewards.ValueOr(gem, 0), "rewardCurrencyImage");
    show(coinRewardText, coinRewardImage, coin, rewards.ValueOr(coin, 0), "coinRewardImage");
}

void AchievementsPopupRow::ShowClaimButton() {
    // The premium edition, a card without a button and an achievement with nothing to claim all
    // leave the button hidden.
    if (!C::IF_ENABLE_FREE_TO_PLAY || !claimButton || !_achievement->HasRewardToClaim()) return;
    claimButton->SetActive(true);
    claimButton->SetOnClick({this, &AchievementsPopupRow::OnClaimButtonClick});
    // The progress bar gives way to the button until the reward is claimed.
    frontend::SetShown(progressSlider, false);
}

void AchievementsPopupRow::OnClaimButtonClick() {
    // A click that arrives after the reward has gone must not pay a second time.
    if (!_achievement->HasRewardToClaim()) return;
    // The index is read before the profile counts the claim, because that moves it on: with one
    // reward taken it is 1 here and would be 2 afterwards, paying for the wrong stage.
    const int claimed = _achievement->FirstUnclaimedStageIndex();
    M::PP()->IncreaseStageRewardTakenOfAchievement(_achievement->Type());
    const int target = _achievement->GetStageIndex(_achievement->GetTargetStageByProgress());
    RewardPlayer(M::CFG()->achievementConfig->GetAchievementRewards(claimed),
                 fmt::format("{}_stage_{}", _achievement->MessageTitle(), target));
    frontend::SetShown(progressSlider, true);
    frontend::SetShown(claimButton, false);
    // Saving comes last, so the claim and the currency it paid are stored together.
    M::PP()->Save();
}

void AchievementsPopupRow::RewardPlayer(const AchievementsConfig::Rewards& rewards, const std::string& achievementId) {
    PurchaseManager& purchases = *M::PurchaseManager();
    const Asset<engine::Sprite> coin = purchases.GetSpriteForCurrency(PriceCurrency::Virtual);
    int gems = 0, coins = 0;
    for (const auto& [icon, amount] : rewards) {
        // The icon tells which currency to credit. The sums are kept only for the animation below.
        if (icon == coin) {
            M::PP()->AddVirtualCurrency(amount, "Achievement", achievementId);
            coins += amount;
        } else if (icon == purchases.GetSpriteForCurrency(PriceCurrency::Premium)) {
            M::PP()->AddPremiumCurrency(amount, "Achievement", achievementId);
            gems += amount;
        }
    }
    frontend::FireTrigger(this, "receiveReward");
    CurrencyCanvas& bar = *M::UI()->currencyCanvas;
    AchievementsPopup& popup = *M::UI()->achievementsPopup;
    // The gems start from their icon on the card, or from the card itself where it has none.
    const Vec3 from = rewardCurrencyImage ? rewardCurrencyImage->Position() : Position();
    // The callback is empty because the amounts are already credited; the flight is only for show.
    popup.PlayRewardAnimation(gems, from, bar.GetPremiumCurrencyObjectPosition(), {});
    // The coins fly to theirs as well, a few of them for any amount.
    if (coins > 0) {
        const Vec3 coinsFrom = coinRewardImage ? coinRewardImage->Position() : from;
        // One coin flies for every ten, up to five: 35 coins send 3 and 500 send 5.
        popup.PlayRewardAnimation(std::min(coins / 10, kMostCoinsFlown), coinsFrom, bar.GetVirtualCurrencyPosition(),
                                  {}, coin);
    }
    // The bar is refreshed after the credits above, so it can show the new balance.
    bar.Refresh();
}
