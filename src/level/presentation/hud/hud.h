#pragma once

#include "engine/engine.h"

namespace engine {
class Animator;
class Button;
class Image;
class ParticleSystem;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace Root {
class SkinableImage;
}

class Clock;
class InventoryView;
class SideObjective;

/// The strip that shows how a level is going: score, stars, clock, marks and the tray. It only displays.
class HUD : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    /// Once for each level.
    void Init();
    /// Slides it in.
    void Show() { StartRoutine(SlideOut()); }
    /// Carries on the clock, the tray and the frost of the HUD that it replaces. Both must be active.
    void TakeOverFrom(const HUD& other);

    // Score and stars
    /// Counts that many more points up.
    void UpdateScoreLabel(int score) { StartRoutine(UpdateScore(score, _countingRound)); }
    /// Shows the whole score at once, ending the counting, which stands still with the game's time: before a question
    /// about the score, the player sees the score that it is about.
    void CatchUpScore();
    void UpdateProgressBar(int targetScore);
    /// Where the bar stands for a score, given the three thresholds.
    float ProgressFor(int score, const std::array<int, 3>& thresholds) const;
    void DisplayStar(int starNumber);

    // The marks
    void toggleCritter(bool state);
    void OnCritterFound(const std::string& levelName);
    void OnSideObjectiveComplete(SideObjective* objective, bool success);

    // The freeze booster
    void AnimateClockParticle();
    void ChangeFreezeImageAlpha(float targetAlpha);

    // Where things fly to, in the world
    Vec3 GetProgressBarEndPosition() const;
    Vec3 GetCritterPosition() const;

    void SetInventoryAnimationOrientation(bool vertical);
    /// Empty when it has none of the configured type.
    Handle<::Clock> Clock() const { return _clock; }
    Handle<engine::RectTransform> RectTransform() const;
    float OriginalWidth() const { return _originalSize.x; }
    float OriginalHeight() const { return _originalSize.y; }

    Handle<engine::Button> menuButton;
    Handle<InventoryView> inventory;
    Handle<engine::Image> critterRawImage;
    Handle<engine::Image> diamondRawImage;
    Handle<engine::Image> star1Image, star2Image, star3Image;
    Handle<engine::Animator> star1Animator, star2Animator, star3Animator;
    Handle<engine::Slider> progressSlider;
    Handle<engine::Object> plusMinusSwitchIcon;
    /// Where on the bar the stars sit.
    float star1Progress = 0.5f, star2Progress = 0.7f, star3Progress = 0.9f;
    Handle<engine::Text> scoreLabel;
    Handle<engine::Text> levelLabel;

private:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void ChooseClock();
    void ShowScore(int score);

    Routine UpdateScore(int score, int round);
    Routine SlideOut();
    Routine ChangeFreezeObjectAlpha(float alpha, float overtime);

    float _slideOutOvertime = 0.7f;
    Vec3 _startPositionForAnimation;
    Vec3 _targetPosition;
    Handle<Root::SkinableImage> _freezeImage;
    Handle<engine::ParticleSystem> _clockParticle;
    float _scoreUpdateTime = 2;

    Handle<::Clock> _clock;
    float _freezeAlphaTarget = 0;
    Vec2 _originalSize;
    int _displayedScore = 0;
    /// Counting that began in an earlier round has been overtaken.
    int _countingRound = 0;
    bool _initialized = false;
};
