#pragma once

#include "level/flow/minigame/minigame.h"

/// A slider's handle is worked to its end in short strokes, and slides back between them. It is never timed.
/// Distances are in the units of the handle's click events, which inside the popup are world units.
class MinigameSTRUGGLE : public Minigame {
public:
    void Describe(engine::Fields& fields) override;
    void ReportBrokenFields() const override;
    void OnStart() override;
    void OnUpdate(float deltaTime) override;
    void OnSliderDown(MinigameElementSlider* slider) override;
    void OnSliderHold(MinigameElementSlider* slider) override;
    void OnSliderUp(MinigameElementSlider* slider) override;

    Routine FinishMinigame();

    bool complete = false;
    /// The product of these two is lost in each frame without a hold. Below the first, nothing is.
    float dropPerSecond = 0.005f;
    float dropTimeInterval = 0.25f;
    /// How far the pointer travels for the slider's whole range.
    float targetDistance = 3500;
    /// How far it may travel in one stroke.
    float dragRange = 200;

private:
    void EndStroke();

    Handle<MinigameElementSlider> _activeSlider;
    /// The active slider's value before it was first touched.
    float _authoredValue = 0;
    float _valueAtDragStart = 0;
    float _dragStartCoord = 0;
    float _originalColliderRadius = 0;
    bool _inStroke = false;
    bool drop = false;
};
