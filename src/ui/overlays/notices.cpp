/*
 * Drives three small overlays: a dim whose icon turns in steps, a fader that stretches its
 * animation over a drawn time, and a notice that fires a trigger and toggles a label.
 */
#include "ui/overlays/notices.h"

#include "engine/animation/animator.h"
#include "engine/widgets/text.h"

void LoadingDim::Describe(engine::Fields& fields) {
    fields("message", message);
    fields("loadingIcon", loadingIcon);
    fields("rotationPerTick", rotationPerTick);
    fields("tickInterval", tickInterval);
}

void LoadingDim::SetActive(bool active, const std::string& text) {
    Component::SetActive(active);
    if (!active) return;
    loadingIcon->SetLocalRotation(0);
    SetMessage(text);
}

void LoadingDim::SetMessage(const std::string& text) { message->SetText(text); }

void LoadingDim::Update() {
    if (_timer >= tickInterval) {
        loadingIcon->SetLocalRotation(loadingIcon->LocalRotation() - rotationPerTick);
        // Time beyond the interval is dropped: with an interval of 1 and frames of 0.3 s, the icon
        // turns every 1.2 s.
        _timer = 0;
    }
    _timer += engine::Time::Delta();
}

void Fader::Describe(engine::Fields& fields) {
    fields("minTime", minTime);
    fields("maxTime", maxTime);
}

void Fader::Start() {
    const auto animator = GetComponent<engine::Animator>();
    // A duration of 4 gives speed 0.25. DrawDuration returns no zero, so the division holds.
    animator->SetSpeed(1 / DrawDuration());
    animator->SetEnabled(true);
    animator->Rebind();
}

// 2 and 5 draw a time between them; 0 and 3 give 3; 2 and 0 give 2; both 0 give 1.
float Fader::DrawDuration() const {
    if (minTime > 0 && minTime < maxTime) return engine::Random::Range(minTime, maxTime);
    if (maxTime > 0) return maxTime;
    return minTime > 0 ? minTime : 1;
}

void Notification::Describe(engine::Fields& fields) {
    fields("labelGameObject", labelGameObject, engine::optional);
    fields("animator", animator, engine::optional);
}

void Notification::Switch(const char* trigger, bool showLabel) {
    if (animator) animator->SetTrigger(trigger);
    if (labelGameObject) labelGameObject->SetActive(showLabel);
}
