#pragma once

#include "engine/engine.h"

#include "goals/achievements/achievements_config.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

/// The star of one stage in an achievement's row.
class AchievementStar : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Unlock(bool instant);
    /// Puts it back to its unlit look.
    void Lock();
    void OnUnlockAnimationEnd();
    bool IsAnimating() const { return _isAnimating; }

private:
    bool _isAnimating = false;
};

/// Shows one achievement, in the list or in the unlock message: its icon, progress, stars and reward.
class AchievementsPopupRow : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void ReportBrokenFields() const override;

    // Setting up
    void Init(Achievement* achievement, bool showCurrentStageGoalAsTarget);
    void InitAchievemntUnlockNotification(Achievement* achievement, const std::string& rowTittle);
    /// A row looks locked until its unlock has been presented, unless that is forced.
    void UpdateState(bool forceUnlocked);
    void UpdateIcons();
    /// Lets go of the icons.
    void OnRowClose();

    Handle<Achievement> GetAchievement() const { return _achievement; }
    bool Unlocked() const { return _unlocked; }
    bool Seen() const { return _achievement->Seen(); }
    int NextRewardIndex() const { return _currentStageIndex + (_unlocked ? 1 : 0); }

    // Presenting an unlock, at the end of which the achievement counts as seen
    Routine HandleUnlock();
    /// Does not wait for the star.
    void HandleUnlockAchievement();
    void OnUnlockAnimationEnd();

    // The free-to-play edition's rewards
    void OnClaimButtonClick();
    void OnReceiveAnimationWhenInvisible() { ShowRewardForCurrentStage(); }

    Handle<engine::Image> previousStageIcon, currentStageIcon, rewardCurrencyImage, coinRewardImage;
    Handle<engine::Text> title, nameText, description, progressText, rewardText, coinRewardText;
    Handle<engine::Slider> progressSlider;
    Handle<AchievementStar> star1, star2, star3;
    Handle<engine::Button> claimButton;
    Color transparentColor{1, 1, 1, 0};

private:
    using Stage = Achievement::AchievementStage;

    void TakeStages(Achievement* achievement, bool showCurrentStageGoalAsTarget);
    void InitStars();
    void UnlockStars(int currentStageIndex, bool forceInstant, bool updateOnlyToCurrentStage);
    void BeginUnlock();
    void FinishUnlock();
    void ShowCurrentIcon();
    void ShowRewardForCurrentStage();
    void ShowClaimButton();
    void RewardPlayer(const AchievementsConfig::Rewards& rewards, const std::string& achievementId);

    Handle<Achievement> _achievement;
    const Stage *_previousStage = nullptr, *_currentStage = nullptr, *_nextStage = nullptr;
    /// Those in use; none for an achievement of one stage.
    std::vector<Handle<AchievementStar>> _stars;
    int _currentStageIndex = 0;
    bool _unlocked = false;
    bool _hasPreviousStage = false;
    bool _showCurrentStageGoalAsTarget = false;
};
