#pragma once

#include "level/flow/minigame/minigame.h"

namespace engine {
class Text;
}

/// A slider is moved from end to end a number of times. It is a widget on a canvas of its own, so the popup stays
/// hidden. It is never timed.
class MinigameSlide : public Minigame {
public:
    void Describe(engine::Fields& fields) override;
    void OnStart() override;
    void OnUpdate(float /*deltaTime*/) override {}
    void OnSliderMaxValue(MinigameElementSlider* /*slider*/) override { ReachExtremum(true); }
    void OnSliderMinValue(MinigameElementSlider* /*slider*/) override { ReachExtremum(false); }

    void CheckCounter();
    void UpdateDisplay();

    /// The ends still to be reached: the maximum first, then each in turn.
    int requiredSlides = 1;

private:
    void HidePopup();
    void ReachExtremum(bool isMax);

    Handle<engine::Text> _counterDisplay;
    std::optional<int> _authoredSlides;
    bool _previousExtremumIsMax = false;
};
