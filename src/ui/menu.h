#pragma once

#include "engine/engine.h"

#include "ui/input/input_view.h"

/// A full-screen menu. The UI manager shows one for each content type.
class Menu : public InputView {
public:
    void Init() override;
    virtual void InitCamera();

    /// Activates and initialises it, and gives it the input.
    virtual void Enable();
    /// A menu with an exit animation plays that first.
    virtual void Disable(Action onFinish = {});
};
