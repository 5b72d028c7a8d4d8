#pragma once

#include "engine/engine.h"

#include "level/presentation/summary/summary_popup_base.h"

namespace engine {
class AnimatorController;
}

class FlyingObject;
class SummaryStar;
struct LevelRecord;
struct LevelSheetData;
enum class UISoundMarker;

/// The end of a level: its stars, score and rewards, all of which are in the profile already. The edition's animator
/// leads the show, and calls the animation events below in the order that its clips set.
class SummaryPopup : public SummaryPopupBase {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;

    using SummaryPopupBase::Open;
    /// Opens for the level "location_level".
    void Open(const std::string& location, const std::string& level);
    virtual void OpenArt(int difficulty, const std::string& levelId);
    virtual void OpenAnimation(int score, bool critterFound, bool diamondWon);
    /// Leaves for the map.
    void Confirmation() { Leave(GoToMap()); }

    // Animation events: the stars
    void ShowStar1() { ShowStar(kStar1); }
    void ShowStar2() { ShowStar(kStar2); }
    void ShowStar3() { ShowStar(kStar3); }
    /// Notes which triggers "NAME_fill_01" to "NAME_fill_99" the animator has.
    void GetFillTriggers(const std::string& starName);
    /// The fullest of those that the progress reaches, or nothing.
    std::string GetTriggerForProgress(const std::string& starName, float progress) const;
    void AnimateFillStar1() { AnimateFill(kStar1); }
    void AnimateFillStar2() { AnimateFill(kStar2); }
    void AnimateFillStar3() { AnimateFill(kStar3); }
    void SetAmountOfStarsOnSummary(int starsAmount) { StartRoutine(WaitAndHideStars(starsAmount)); }
    void SetCharactersAnimation(int starsAmount) { StartRoutine(WaitAndSetCharactersAnimation(starsAmount)); }
    void StarAnimationFinished(const std::string& name);

    // Animation events: the rest of the result
    void AnimateCritter();
    void AnimateObjective();
    void AnimateDiamond();
    void AnimateLevelComplete();
    void OnCoinsAnimationFinish() { PlayLevelCompleteAnimation(); }
    void PlayLevelCompleteAnimation();

    // Animation events: premium currency
    void CoinStar1() { FillCoinSlot(kStar1); }
    void CoinStar2() { FillCoinSlot(kStar2); }
    void CoinStar3() { FillCoinSlot(kStar3); }
    void CoinCritter() { FillCoinSlot(kCritter); }
    void CoinDiamond() { FillCoinSlot(kObjective); }
    void CollectCoin1() { CollectCoin(1); }
    void CollectCoin2() { CollectCoin(2); }
    void CollectCoin3() { CollectCoin(3); }
    void CollectCoin4() { CollectCoin(4); }
    void CollectCoin5() { CollectCoin(5); }
    void IncrementCoinCountOnLabel();
    void PlayCoinFlashAnimation();
    /// Continues by itself at its end.
    void ShowPremiumCurrencyAnimation() { StartRoutine(PremiumCurrencySequence()); }

    // Animation events: sounds
    void PlaySoundStar1();
    void PlaySoundStar2();
    void PlaySoundStar3();
    void PlaySoundCritter();
    void PlaySoundDiamond();
    void PlaySoundCoin();
    void PlaySoundLevelComplete();

    // Coins, in the free-to-play edition
    void CollectVirtualCurrency();
    void UserOptToWatchAd();
    void RewardForAd();

    Handle<SummaryStar> star1, star2, star3, critter, diamond;
    Handle<engine::Text> scoreCount;
    /// Replay, or in the free-to-play edition double coins.
    Handle<engine::Button> buttonSuccReplay;
    Handle<engine::Object> diamondCounter, diamondContainer;
    Handle<engine::Text> coinsLabel;
    Handle<engine::Text> gatheredDiamondsCounter, gatheredDiamondsCounterML;
    Asset<engine::AnimatorController> premiumAnimatorController, F2PAnimatorController;
    Handle<engine::Object> bonusesPremium, bonusesF2P;
    Handle<engine::Object> crownF2P, critterF2P, premiumCurrencyF2P, premiumCurrencyF2PML;
    std::vector<Handle<engine::Object>> objectsToDeactivateOnF2P_ML, ObjectToActivateOnF2P_ML;
    Handle<engine::Object> premiumCurrencyFlyTarget;
    Handle<FlyingObject> flyingRewardPrefab;
    float timeBetweenSendingRewards = 0.1f;
    float timeDelayForPremiumCoinIncrement = 0.1f;
    Handle<engine::Object> multiplayerPlaceForScore;
    /// Says what the padlocks on the stars mean, while one of them shows.
    Handle<engine::Object> lockMeaning;
    /// Says what the gems beside the stars and prizes and under them stand for, in the edition that pays one for each.
    Handle<engine::Object> gemsMeaning;
    /// Says what the free edition's count of gems under the score is: the shift's reward, for the shop.
    Handle<engine::Object> freeGemsMeaning;
    std::vector<std::string> coinAnimationsTriggersNamesInOrder{"CoinStar1", "CoinStar2", "CoinStar3", "CoinCritter",
                                                                "CoinDiamond"};

private:
    /// In the order of LevelManager::CoinsEarned.
    enum Reward { kStar1, kStar2, kStar3, kCritter, kObjective, kRewardCount };
    static constexpr int kStarCount = 3;

    void DescribeAnimationEvents(engine::Fields& fields);
    void LateUpdate() override;
    void ShowButtonsReady(bool ready) override;
    Routine FadedPlayContentAfterLevel() override;
    Routine OnReplayButtonClicked();
    Routine GoToMap();

    // The level that is summed up
    const LevelSheetData& Row() const;
    bool IsMysteryLocation() const;
    bool IsHeld(int reward) const;
    static int Threshold(int star);
    Handle<SummaryStar> Slot(int reward) const;
    /// The holders of the three star icons, then that of the score.
    std::vector<Handle<engine::Object>> MovableHolders() const;

    // Opening
    Routine LagWorkaround();
    void ShowEditionParts();
    void ShowResultParts(int starCount);
    void InitStars();
    void InitButtons(int starCount, bool isMysteryLocation);
    void InitScore();
    void ShowProperF2pBonuses(bool isReplayingF2pLevel, const std::string& levelId);
    void HideThresholds();

    // Stars
    void ShowStar(int star);
    void AnimateFill(int star);
    Routine WaitAndHideStars(int starsAmount);
    Routine WaitAndSetCharactersAnimation(int starsAmount);
    std::string CharactersState(int starsAmount) const;
    void PlayOnLayer(const std::string& layer, const std::string& state);
    static void PlaySound(UISoundMarker marker);

    // Rewards
    void InitPremiumCurrency();
    void InitDiamondsAnimations();
    void ActivateDiamondMarkers();
    void FillCoinSlot(int reward);
    void CollectCoin(int number);
    Routine PlayRewardAnimationForCoin();
    Routine PremiumCurrencySequence();
    /// The gems and coins that the level has paid have been counted onto their counters.
    bool CountersReachedTheirSums() const;
    Routine LetButtonsAnswerOnceCounted();
    void UpdateCoinsLabel();
    void ShowVirtualCurrency(int amount);
    void CountUpScore();
    Routine ConvertPointsToCoins(float overTime, int startVal, int endVal, Action callback);
    Routine OnCollectVirtualCurrencyEnd();

    Handle<engine::Object> _virtualCurrencyCounter;
    Handle<engine::Animator> _coinAnimator;
    float _coinsConversionOvertime = 2;

    std::string _levelName;
    std::shared_ptr<LevelRecord> _levelData;
    std::vector<Vec2> _singleplayerPlaces;
    Vec2 _star1Position;
    Vec2 _star1Scale{1, 1};
    /// For each star's name, the percentages that it has a trigger for.
    std::map<std::string, std::set<int>> _fillTriggers;
    engine::RoutineHandle _countUp;
    int _currentCoinAnimationIndex = 0;
    int _diamondsCountOnLabel = 0;
    /// What the gems' counter shows once every gem has flown to it.
    int _diamondsCountInTheEnd = 0;
    /// What the coins' counter shows.
    int _coinsShown = 0;
    int _coinsGathered = 0;
    int _rewardedCoinsCounter = 0;
    bool _critterFound = false;
    bool _diamondWon = false;
};
