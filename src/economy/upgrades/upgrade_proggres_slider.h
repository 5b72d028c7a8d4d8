#pragma once

#include "engine/engine.h"

namespace engine {
class Animator;
class Button;
class Slider;
class Text;
}  // namespace engine

/// Counts one episode's upgrade stars, and offers a reward, once, when all are bought.
class UpgradeProggresSlider : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    // The count
    void Init(float maxValue);
    /// Only the text; UpdateProgressBar moves the bar as well.
    void SetProgress(float currValue);
    void UpdateProgressBar(float progress);
    bool ValueIsFull() const { return _currValue >= _maxValue; }
    float GetCurrentStarsQuantity() const { return _currValue; }
    float GetMaxValue() const { return _maxValue; }
    /// Congratulates the player, if the upgrades panel has a message for it.
    void OnUpgradesComplete();

    // The reward
    /// Locks, offers or hides it, as the count and the profile say.
    void RefreshReward();
    void InitReward(const std::string& currentEpisodeName);
    void LockReward();
    void ResetReward();
    void ToggleCurrentReward(bool show);
    /// Moves the reward to the button that leaves room for a further slider.
    void ChangeCurrentRewardButtonOnChange();
    void OnRewardClickAnimation(const std::string& currentEpisodeName);
    void OnRewardClick(const std::string& currentEpisodeName);

    /// The episode whose stars it counts.
    std::string episode;

private:
    Handle<engine::Animator> RewardAnimator() const;
    Routine PayAfterClickAnimation(std::string episodeName);

    Handle<engine::Slider> _progressSlider;
    Handle<engine::Button> _mainRewardButton, _additionalRewardButton;
    Handle<engine::Text> _sliderText;
    Handle<engine::Button> _currentRewardButton;
    float _currValue = 0;
    float _maxValue = 0;
};
