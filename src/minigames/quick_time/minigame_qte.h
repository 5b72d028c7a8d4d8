#pragma once

#include "level/flow/minigame/minigame.h"
#include "ui/widgets/skin_types.h"

namespace Root {
class Image;
class SkinableButton;
class SkinableSlider;
}  // namespace Root

class Actor;

/// A quick-time event over the level: pressing the highlighted button raises a sinking bar, and the highlight moves on
/// as the bar climbs. It cannot be lost and earns no reward.
class MinigameQTE : public Minigame {
public:
    MinigameQTE() { minigameWithoutPopup = true; }

    void Describe(engine::Fields& fields) override;
    /// The actors play the animation, faster the higher the bar stands.
    void Init(TimelineEvent* te, const std::vector<std::string>& actors, const std::string& animaName,
              const std::string& txt, bool closable, Action onFail, Action onWin,
              RewardMinigameType rewardMinigameType) override;
    void OnStart() override;

    void UpdateButtons();
    void UpdateProgress(float change);
    void PressRightButton();
    void PressWrongButton() {}
    Routine FinishMinigame();

    Handle<Root::SkinableSlider> progressBar;
    std::vector<Handle<Root::SkinableButton>> buttons;
    std::vector<Handle<Root::Image>> buttonHints;
    Root::ButtonSkinType rightButtonSkin = Root::ButtonSkinType::buttonGreen;
    Root::ButtonSkinType wrongButtonSkin = Root::ButtonSkinType::buttonBrown;
    /// One for each run, the last repeating. Each digit is an index of `buttons`.
    std::vector<std::string> sequences;
    float secondsToCompleteFall = 60;
    /// Where the bar starts; it never sinks below.
    float minimalValue = 0.2f;
    float maximumAnimationSpeed = 1;

    std::string currentSequence = "0";
    bool complete = false;

private:
    void Update() override;
    void Highlight(Root::SkinableButton& button, bool isRight);
    void StandOnTheHud();

    std::vector<Handle<Actor>> _actors;
    /// Where the buttons' panel stands with no HUD under it, along the foot of the screen.
    std::optional<float> _panelFoot;
    std::string _animName;
    float increment = 0;
    int currentSequenceIx = 0;
    int currentSegmentIx = 0;
    /// The highest segment reached.
    int previousSegmentIx = 0;
};
