#pragma once

#include "level/flow/minigame/minigame.h"

/// Each press makes a shape grow, which shrinks back meanwhile; won at its full size. It is never timed.
class MinigamePUMP : public Minigame {
public:
    void Describe(engine::Fields& fields) override;
    void OnStart() override;
    void OnUpdate(float deltaTime) override;
    void OnButtonDown(MinigameElementButton* button) override;

    void SetFillScale(Vec2 increment);
    Routine FinishMinigame();

    /// Its authored scale is the full size.
    Handle<engine::Object> fillGameObject;
    Handle<engine::Object> textInstructionsGameObject;
    float fillPercentPerPush = 0;
    float dropPercentPerSecond = 0;

private:
    Vec2 _targetScale{0, 0};
    Vec2 _increment{0, 0};
    Vec2 _drop{0, 0};
    bool _started = false;
    bool _complete = false;
};
