/*
 * Declares a panel that is filled by Init and then handles its reward button and chapters button
 * by itself. Init has to run before the other calls mean anything, because they rely on the
 * location name and the click handlers it sets.
 */
#pragma once

#include "engine/engine.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace engine

/// The panel above the level bar: the location's name and stars, the episode's reward and the way to the chapters.
class LocationInfoPanel : public engine::Component {
public:
    int currentLocationNumber = 0;
    // Set by Init. RefreshReward ignores calls for any other location, and OpenChapters uses it to
    // choose the episode to unfold.
    std::string currentLocationName;

    void Describe(engine::Fields& fields) override;
    void Init(int locationNumber, const std::string& locationName, const std::string& episodeName,
              const Asset<engine::Sprite>& sprite, int curStars, int maxStars, bool mlLocation, bool locationUnlocked);

    // The reward for all stars
    void RefreshReward(const std::string& episodeId, const std::string& locationName);
    void OnRewardClickAnimation(const std::string& episodeName);
    // Claims at once, without the press animation that OnRewardClickAnimation waits for.
    void OnRewardClick(const std::string& episodeName);

    void ShowProgressPanel();
    void HideProgressPanel();
    void SetBar(float progress);

private:
    void ShowName(const std::string& locationName, bool mlLocation);
    void ShowReward(const std::string& episodeName, bool earned);
    void ShowCompleted(bool completed);
    void OpenChapters();

    // The three name labels hold the same text; ShowName enables one of them.
    Handle<engine::Text> _locationNameLabel, _locationNamePremiumLabel, _mysteryLocationNameLabel, _progressText;
    Handle<engine::Image> _locationImage;
    Handle<engine::Slider> _progressFill;
    Handle<engine::CanvasGroup> _progressPanel;
    Handle<engine::Button> _rewardButton, _chaptersButton;
    Handle<engine::Object> _completedLabel, _lockedLocationObjects;
};
