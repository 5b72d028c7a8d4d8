#pragma once

#include "engine/engine.h"

#include "frontend/chapters/episode_progress.h"

namespace engine {
class Animator;
class Button;
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace engine

class Notification;

/// An episode's page in the chapter popup: its picture, its stars and reward, its lock and the crowns that open it.
class EpisodePanel : public engine::Component {
public:
    struct Setup {
        /// Empty for the page of the previous game.
        std::string id;
        /// The key of the title, which follows the language.
        std::string displayName;
        frontend::Tally stars;
        bool unlocked = false;
        bool comingSoon = false;
        Asset<engine::Sprite> sprite;
        Action onClickCallback;
        bool isNormalEpisode = true;
        bool disableAnimatorsOnInit = false;
        Action onUnlockAction;

        static Setup For(const EpisodeData& episode);
    };

    /// The real seconds in which it grows or shrinks, and the scale of a chosen page.
    float overTime = 2;
    float bigScale = 1.1f;

    void Describe(engine::Fields& fields) override;
    void Init(const Setup& setup);
    const std::string& GetId() const { return _id; }
    /// The page's own button, the one that chooses its episode.
    Handle<engine::Button> ChapterButton() const { return _chapterButton; }
    Handle<engine::Button> UnlockButton() const { return _unlockButton; }
    Handle<engine::Button> LockedButton() const { return _lockedButton; }
    bool isFirstComingSoon() const;

    // Being chosen
    void Select();
    void Deselect();
    void AnimateSelect();
    void AnimateDeselect(Action callback = {});

    // The lock and the crowns
    void Unlock();
    void OnUnlock();
    void CheckIfAlreadyUnlocked();
    void OnLockedEpisodeClick();
    void ToggleLockIcon(bool toggle);
    void ToggleComingSoonLabel(bool shown);
    /// Offers the unlock button when all are there.
    void SetCrownProgressPanel(int currCrowns, int maxCrowns);
    void ToggleCrownProgress(bool enable);
    void ShowCrownProgress();
    void HideCrownProgress();

    // The reward for all stars
    void CheckReward();
    void RefreshReward(const std::string& episodeId);
    void OnRewardClickAnimation();
    void OnRewardClick(const std::string& episodeId);
    void UpdateProgressBar(float progress);

    void ToggleAnimators(bool show);
    void HandleEpisodeNotification(bool toggle);
    bool IsNotificationActive() const;

private:
    void OnCreate() override;
    void OnEnable() override;
    Handle<engine::Animator> LockAnimator() const;
    void ShowLocation();
    void ShowUnlocked(const Setup& setup);
    void ShowLockSkin(bool comingSoon);
    void ShowCompleted(bool completed);
    void InitCrownPanel(Action onUnlockAction);
    void AnimateScale(float from, float to, Action callback);
    bool IsRewardDue() const;
    Handle<Notification> GetNotification() const;

    Handle<engine::Image> _main, _locationImage;
    Handle<engine::Text> _title, _locationNameLabel, _progressBarText, _sideProgressCountText;
    Handle<engine::Slider> _progressBar;
    Handle<engine::Object> _titleContainer, _progressBarContainer, _complete, _coomingSoonLabel;
    Handle<engine::Object> _lock, _iconLock, _crownRibbon, _crownProgressPanel;
    Handle<engine::Button> _chapterButton, _rewardButton, _scenePreviewButton, _lockedButton, _unlockButton;
    Handle<engine::Animator> _crownAnimator, _crownProgressAnimator;
    /// For a panel that a scene places by itself.
    bool _initOnActivate = false;
    std::string _episodeIdOnActivate;
    bool _unlockedOnActivate = false;

    Vec2 _startScale{1, 1};
    std::string _id;
    bool _isUnlocked = false;
    bool _comingSoon = false;
    frontend::Tally _stars;
    bool animatedPicture = false;
};
