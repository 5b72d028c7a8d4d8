/*
 * Turns pointer strokes on a handle into slider progress, and lets the progress slip while no
 * stroke is held. OnSliderDown records where the pointer and the value begin, OnSliderHold sets
 * the value from those two, and EndStroke closes the stroke. OnUpdate and OnSliderHold share
 * `drop`: an update sets it and a hold clears it, so there is a loss only when no hold came since
 * the update before.
 */
#include "minigames/simple/minigame_struggle.h"

#include "engine/physics/collider.h"
#include "engine/widgets/slider.h"

#include "level/flow/minigame/minigame_element.h"
#include "ui/input/click_callback.h"

namespace {

using engine::SliderDirection;

constexpr float kStruggleFinishDelay = 0.5f;

float PointerCoordinate(const MinigameElementSlider& element) {
    const SliderDirection direction = element.slider->GetDirection();
    const bool isHorizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    return isHorizontal ? element.clickCallback->eventPosition.x : element.clickCallback->eventPosition.y;
}

// Gives 1 where the coordinate grows towards the slider's maximum and -1 where it falls, so that
// forward travel comes out positive.
float SignOf(SliderDirection direction) {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::BottomToTop ? 1 : -1;
}

/// The circle in which the handle takes touches; null when the scene gives the handle none.
Handle<engine::CircleCollider> TouchArea(const MinigameElementSlider& element) {
    return element.handle ? element.handle->GetComponent<engine::CircleCollider>() : nullptr;
}

}  // namespace

void MinigameSTRUGGLE::Describe(engine::Fields& fields) {
    Minigame::Describe(fields);
    fields("dropPerSecond", dropPerSecond);
    fields("dropTimeInterval", dropTimeInterval);
    fields("targetDistance", targetDistance);
    fields("dragRange", dragRange);
}

void MinigameSTRUGGLE::ReportBrokenFields() const {
    for (const Handle<MinigameElementSlider>& slider :
         GetComponentsInChildren<MinigameElementSlider>(engine::Inactive::Include)) {
        if (!TouchArea(*slider))
            engine::ReportBrokenField(*slider, "handle", "has no CircleCollider to grow under the pointer");
    }
}

void MinigameSTRUGGLE::OnStart() {
    Minigame::OnStart();
    // EndStroke reads the active slider, so it must come before that is cleared.
    EndStroke();
    if (const auto moved = std::exchange(_activeSlider, nullptr)) moved->slider->SetValue(_authoredValue);
    complete = false;
}

void MinigameSTRUGGLE::OnSliderDown(MinigameElementSlider* slider) {
    if (complete) return;
    // An open stroke must end first: otherwise the radius saved below could be the enlarged one,
    // and the handle would stay large.
    EndStroke();
    // Taken only when the slider changes, so later strokes on the same one don't overwrite the
    // value that OnStart puts back.
    if (_activeSlider != slider) _authoredValue = slider->slider->Value();
    _activeSlider = slider;
    _inStroke = true;
    // Nothing captures the pointer, so the handle grows to stay under it.
    if (const Handle<engine::CircleCollider> area = TouchArea(*slider))
        _originalColliderRadius = std::exchange(area->radius, targetDistance);
    else
        engine::ReportBrokenField(*slider, "handle", "has no CircleCollider to grow under the pointer");
    _dragStartCoord = PointerCoordinate(*slider);
    _valueAtDragStart = slider->slider->Value();
    onClickEvent.Raise(GetObject());
}

void MinigameSTRUGGLE::OnSliderUp(MinigameElementSlider* /*slider*/) { EndStroke(); }

void MinigameSTRUGGLE::EndStroke() {
    // Lets the release that follows a stroke already ended by dragRange pass without effect.
    if (!std::exchange(_inStroke, false)) return;
    if (const Handle<engine::CircleCollider> area = TouchArea(*_activeSlider)) area->radius = _originalColliderRadius;
}

void MinigameSTRUGGLE::OnSliderHold(MinigameElementSlider* slider) {
    drop = false;
    if (!_inStroke || complete) return;
    const float travel = PointerCoordinate(*slider) - _dragStartCoord;
    if (travel > dragRange) return OnSliderUp(slider);

    engine::Slider& widget = *slider->slider;
    // With a targetDistance of 3500, a forward travel of 175 adds 0.05 to the value at the start
    // of the stroke. Travel backwards adds 0, so a stroke can't take the value below its start.
    widget.SetValue(_valueAtDragStart + std::max(SignOf(widget.GetDirection()) * travel / targetDistance, 0.f));
    if (widget.Value() >= 1) StartRoutine(FinishMinigame());
}

void MinigameSTRUGGLE::OnUpdate(float /*deltaTime*/) {
    if (!std::exchange(drop, true) || complete || !_activeSlider) return;
    engine::Slider& widget = *_activeSlider->slider;
    if (widget.Value() >= dropPerSecond) widget.SetValue(widget.Value() - dropPerSecond * dropTimeInterval);
}

Routine MinigameSTRUGGLE::FinishMinigame() {
    complete = true;
    co_await engine::Seconds(kStruggleFinishDelay);
    OnMinigameFinish(false);
}
