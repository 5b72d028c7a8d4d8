#pragma once

#include "engine/engine.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

/// An overlay with a message and an icon that turns in steps.
class LoadingDim : public engine::Component {
public:
    Handle<engine::Text> message;
    Handle<engine::Object> loadingIcon;
    float rotationPerTick = 47.5f;
    float tickInterval = 1;

    void Describe(engine::Fields& fields) override;

    void SetActive(bool active, const std::string& text = {});
    void SetMessage(const std::string& text);

private:
    void Update() override;

    float _timer = 0;
};

/// Plays its object's one-second animation over a time drawn from a range.
class Fader : public engine::Component {
public:
    float minTime = 0, maxTime = 0;

    void Describe(engine::Fields& fields) override;

private:
    void Start() override;
    float DrawDuration() const;
};

/// The attention animation and label of a menu button.
class Notification : public engine::Component {
public:
    Handle<engine::Object> labelGameObject;
    Handle<engine::Animator> animator;

    void Describe(engine::Fields& fields) override;

    void StartNotification() { Switch("notify", true); }
    void StopNotification() { Switch("stop", false); }

private:
    void Switch(const char* trigger, bool showLabel);
};
