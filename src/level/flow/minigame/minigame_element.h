#pragma once

#include "engine/engine.h"

namespace engine {
class Slider;
}

class ClickCallback;
class Minigame;

/// An interactive child of a minigame.
class MinigameElement : public engine::Component {
public:
    /// Called at every launch of the minigame.
    virtual void Init();
    /// Called when the minigame finishes.
    virtual void OnClose() {}
    /// The minigame on `parent` or the nearest object above it.
    static Handle<Minigame> GetMinigame(engine::Object* parent);

    Handle<ClickCallback> clickCallback;
    Handle<Minigame> minigame;

protected:
    /// Registers the three with the click callback, once however often the minigame is launched.
    void ListenToPointer(Action onPress, Action onHold, Action onRelease);

private:
    bool initialized = false;
};

/// Tells its minigame when it is pressed, held and released.
class MinigameElementButton : public MinigameElement {
public:
    void Init() override;

    void OnButtonDown();
    void OnButtonHold();
    void OnButtonUp();
};

/// Tells its minigame about its slider's handle and value.
class MinigameElementSlider : public MinigameElement {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;

    void OnSliderDown();
    void OnSliderHold();
    void OnSliderUp();
    /// The scene binds this to the slider's value change.
    void OnValueChanged();

    Handle<engine::Slider> slider;
    /// Carries the click callback and its collider.
    Handle<engine::Object> handle;
};

/// Turns its object clockwise with a slider: once round at the value 1.
class RadialSliderHandle : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void OnSliderUpgrade(float value);

    Handle<engine::Slider> slider;

private:
    void OnCreate() override;
};
