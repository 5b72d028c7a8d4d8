/*
 * Scales a shape up by a fixed step per press and down over time, and finishes when it reaches its
 * full scale. OnStart works out both steps, SetFillScale applies them within bounds, and
 * `_complete` shuts out presses and shrinking while FinishMinigame waits.
 */
#include "minigames/simple/minigame_pump.h"

#include "core/m.h"
#include "ui/effects/vfx_manager.h"

namespace {

constexpr float kPercent = 0.01f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kPulseAmount = -0.25f;
constexpr float kPumpFinishDelay = 0.5f;

}  // namespace

void MinigamePUMP::Describe(engine::Fields& fields) {
    Minigame::Describe(fields);
    fields("fillGameObject", fillGameObject);
    fields("fillPercentPerPush", fillPercentPerPush);
    fields("textInstructionsGameObject", textInstructionsGameObject);
    fields("dropPercentPerSecond", dropPercentPerSecond);
}

void MinigamePUMP::OnStart() {
    Minigame::OnStart();
    _complete = false;
    // A later start finds the shape as the last run left it.
    if (!std::exchange(_started, true)) _targetScale = fillGameObject->LocalScale();
    fillGameObject->SetLocalScale({0, 0});
    // Both steps are shares of the full scale: at 10 percent, a full scale of 2 grows by 0.2 a
    // press.
    _increment = _targetScale * fillPercentPerPush * kPercent;
    _drop = _targetScale * -dropPercentPerSecond * kPercent;
    textInstructionsGameObject->SetActive(true);
}

void MinigamePUMP::OnUpdate(float /*deltaTime*/) {
    if (_started && !_complete) SetFillScale(_drop * engine::Time::Delta());
}

void MinigamePUMP::OnButtonDown(MinigameElementButton* /*button*/) {
    if (_complete) return;
    SetFillScale(_increment);
    M::VFX()->DoPulse(textInstructionsGameObject, {}, nullptr, kPulseSeconds, kPulseAmount, kPulseAmount);
    onClickEvent.Raise(GetObject());
    // The clamp yields the full scale itself once a step would pass it, so this exact comparison
    // holds.
    if (fillGameObject->LocalScale() == _targetScale) StartRoutine(FinishMinigame());
}

void MinigamePUMP::SetFillScale(Vec2 increment) {
    fillGameObject->SetLocalScale(glm::clamp(fillGameObject->LocalScale() + increment, Vec2(0), _targetScale));
}

Routine MinigamePUMP::FinishMinigame() {
    textInstructionsGameObject->SetActive(false);
    _complete = true;
    co_await engine::Seconds(kPumpFinishDelay);
    OnMinigameFinish(false);
}
