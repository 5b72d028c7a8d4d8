#pragma once

#include "level/flow/minigame/minigame.h"

/// Won by releasing any of its buttons. It is never timed.
class MinigameClickButton : public Minigame {
public:
    void OnButtonUp(MinigameElementButton* button) override {
        if (button) onClickEvent.Raise(GetObject());
        OnMinigameFinish(false);
    }
    void OnUpdate(float /*deltaTime*/) override {}
};
