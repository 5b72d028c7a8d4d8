#pragma once

#include "engine/engine.h"

#include "level/flow/level_types.h"
#include "ui/input/input_view.h"

namespace engine {
class Animator;
class AudioSource;
class Slider;
class Sprite;
}  // namespace engine

class ItemMaker;
class MinigameElement;
class MinigameElementButton;
class MinigameElementSlider;
class MinigamePopup;
class TimelineEvent;
class TimelineSheet;
enum class ActionButtonEventType;
enum class MinigameSoundMarker;

/// A gameplay that the level manager ticks. A minigame nests into the current gameplay, which stands still until it
/// has finished. One launched by a station runs against a draining slider, and the stars left decide its reward.
class Minigame : public InputView {
public:
    using OnClickEvent = Event<engine::Object*>;

    void Describe(engine::Fields& fields) override;

    // Launching
    using InputView::Init;
    /// Prepares the minigame and nests it, which starts it. An override prepares its own state first.
    virtual void Init(TimelineEvent* te, const std::vector<std::string>& actors, const std::string& animaName,
                      const std::string& txt, bool closable, Action OnMinigameFinishFail,
                      Action OnMinigameFinishSuccess, RewardMinigameType rewardMinigameType);
    virtual void Init(Action onFinish, std::shared_ptr<TimelineSheet> gameplaySheet);
    /// An override calls this first and then sets up its playfield.
    virtual void OnStart();
    void SetRestockItemMaker(ItemMaker* itemMaker);
    void SetRestockItemsAfterStars(Asset<engine::Sprite> itemSprites, Asset<engine::Sprite> itemBackgrounds,
                                   Asset<engine::Sprite> itemFrames, engine::Animator* itemAnimators);
    void SetMinigameType(RewardMinigameType minigameType) { gameplayMinigameType = minigameType; }
    void SetFinishDelay(float delay) { finishDelay = delay; }
    void SetMinigameTimeTresholds(int st1Treshold, int st2Treshold, int st3Treshold);
    void SetMinigameScorePerStar(float scoreOfOneStar) { scorePerStar = scoreOfOneStar; }

    // Running
    /// An override that wants the time slider calls this.
    virtual void OnUpdate(float deltaTime);
    virtual void Pause() { _isPaused = true; }
    virtual void Resume() { _isPaused = false; }
    virtual void OnMinigameRestart();
    bool IsActive() const { return _active; }
    bool IsPaused() const { return _isPaused; }
    void SetIsPaused(bool paused) { _isPaused = paused; }
    float LocalTimeScale() const { return _localTimeScale; }
    bool isClosable() const { return _isClosable; }
    int score() const { return _score; }
    void SetScore(int value) { _score = value; }
    virtual int GetScore() const { return _score; }

    // Finishing
    /// Runs once per launch. An override tidies its playfield and calls this.
    virtual void OnMinigameFinish(bool interrupted);
    /// Start this when the player has won.
    Routine OnMinigameFinishWithDelay();
    virtual void OnCloseMiniGameByX() { OnMinigameFinish(true); }
    virtual void OnMinigameSkip();
    /// Makes the minigame solve itself.
    void ShowMinigameResultAndFinish() { StartRoutine(AutoPlayToFinish()); }
    virtual Routine AutoPlayToFinish();
    virtual void Finish(const std::string& levelName, bool interrupted);
    virtual void Clear() {}
    virtual float GetGameplayEndDelay() const { return finishDelay; }
    bool Interrupted() const { return _interrupted; }
    void SetAsInterrupted() { _interrupted = true; }

    // Nesting
    void NestGameplay(Minigame* nested);
    virtual void HandleNestedGameplayFinish();
    virtual void OnFinishNestedGameplay() {}

    // The popup's pads
    virtual void OnPlayButtonMinigame() {}
    virtual void OnRestartButtonMinigame() {}
    virtual void OnRightMiniGame() {}
    virtual void OnLeftMiniGame() {}
    virtual void OnUpMiniGame() {}
    virtual void OnDownMiniGame() {}
    virtual void OnRightRotateMiniGame() {}
    virtual void OnLeftRotateMiniGame() {}

    // The minigame's elements. OnButtonUp also arrives, without a button, when the popup closes itself.
    virtual void OnButtonDown(MinigameElementButton* /*button*/) {}
    virtual void OnButtonUp(MinigameElementButton* /*button*/) {}
    virtual void OnButtonHold(MinigameElementButton* /*button*/) {}
    virtual void OnSliderDown(MinigameElementSlider* /*slider*/) {}
    virtual void OnSliderUp(MinigameElementSlider* /*slider*/) {}
    virtual void OnSliderHold(MinigameElementSlider* /*slider*/) {}
    virtual void OnSliderMaxValue(MinigameElementSlider* /*slider*/) {}
    virtual void OnSliderMinValue(MinigameElementSlider* /*slider*/) {}
    virtual void OnSliderValueChanged(MinigameElementSlider* /*slider*/) {}
    virtual void OnCallMouseEvent(engine::Object* /*go*/, ActionButtonEventType /*mouseEventType*/,
                                  bool /*controlAllowed*/) {}
    void OnMouseEvent(ActionButtonEventType /*mouseEventType*/, Vec2 /*evPos*/) {}

    // The popup
    Handle<MinigamePopup> minigamePopup() const { return _minigamePopup; }
    void ToggleFrame(bool show);
    void ToggleCloseButton(bool show);
    void ToggleScoreGameobject(bool show);
    void TogglePads(bool show);
    void ToggleRotationPads(bool show);
    void TogglePlayPad(bool show);
    void ToggleRestartPad(bool show);

    // The time slider and its stars
    void StopSlider() { sliderStop = true; }
    void ResumeSlider() { sliderStop = false; }
    void DecreaseProgressBar(float value);
    void RefreshStars();

    void PlayMinigameSound(MinigameSoundMarker marker);
    void PlayMinigameSound(engine::AudioSource* audioSource);

    Event<> onRestart;
    Event<> onSuccess;
    Event<> onSkip;
    OnClickEvent onClickEvent;

    /// Scores in the main gameplay; in a timed minigame, the seconds for which each star is held.
    int star1Treshold = 1;
    int star2Treshold = 2;
    int star3Treshold = 3;
    int starsReached = 0;
    float scorePerStar = 0;
    RewardMinigameType gameplayMinigameType = RewardMinigameType::coinBasedMinigame;
    /// Seconds between a win and the finish.
    float finishDelay = 2;
    bool closeOnClick = false;
    bool visibleBeforeStart = false;
    bool minigameWithoutPopup = false;
    bool allowBoosters = true;
    std::string text;
    /// The gameplay last nested into this one; it stays set after that has finished.
    Handle<Minigame> nestedGameplay;
    Handle<ItemMaker> restockItemMaker;

protected:
    void DecreaseSlider();
    void DisplayStar(int starNumber, bool show);
    void ShowAllStars();

    Handle<TimelineEvent> timelineEvent;
    std::vector<Handle<MinigameElement>> minigameElements;
    Handle<engine::Slider> minigameSlider;
    Handle<engine::Object> _levelObject;
    std::shared_ptr<TimelineSheet> _gameplaySheet;
    Action _onFinish;
    float _localTimeScale = 1;
    bool _active = false;
    bool _interrupted = false;
    bool finished = false;
    bool minigameSuccess = false;
    bool basedOnTimeMinigame = false;
    bool sliderStop = false;

private:
    bool IsOfType(RewardMinigameType type) const { return gameplayMinigameType == type; }
    void PreparePopup();
    void ReleasePopup();
    void SettleReward(bool interrupted);
    void ChooseDrainRate();
    void LoseStarsPassed();

    Handle<MinigamePopup> _minigamePopup;
    Action _OnFinishFailAction;
    Action _OnFinishSuccessAction;
    int _score = 0;
    bool _isClosable = false;
    bool _isPaused = false;

    Asset<engine::Sprite> restockItemSprites;
    Asset<engine::Sprite> restockItemBackgrounds;
    Asset<engine::Sprite> restockItemFrames;
    Handle<engine::Animator> restockItemAnimators;

    std::array<float, 3> starProgress{};  // the slider values at which stars 1 to 3 are lost
    int progresIndex = 0;
    float timeSlice = 0;  // slider units drained per second
    float previousSliderValue = 0;
    float initVal = 0;
};
