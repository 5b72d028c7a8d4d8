/*
 * Passes pointer input and slider changes from a minigame's child objects to the minigame above
 * them. Init looks up the minigame and a click callback, then ListenToPointer hooks up the press,
 * hold and release handlers, which forward the event with the element itself as argument.
 * RadialSliderHandle stands apart from this path: it subscribes to its slider directly and turns
 * its object.
 */
#include "level/flow/minigame/minigame_element.h"

#include "engine/widgets/slider.h"

#include "level/flow/minigame/minigame.h"
#include "ui/input/click_callback.h"

void MinigameElement::Init() {
    minigame = GetMinigame(GetObject());
    clickCallback = GetComponent<ClickCallback>();
}

Handle<Minigame> MinigameElement::GetMinigame(engine::Object* parent) {
    return parent ? parent->GetComponentInParent<Minigame>() : nullptr;
}

void MinigameElement::ListenToPointer(Action onPress, Action onHold, Action onRelease) {
    // The callback is tested first, so a launch that finds none leaves the flag unset and a later
    // launch can still register.
    if (!clickCallback || std::exchange(initialized, true)) return;
    clickCallback->AddAction(ActionButtonEventType::ButtonDown, std::move(onPress));
    clickCallback->AddAction(ActionButtonEventType::ButtonHold, std::move(onHold));
    clickCallback->AddAction(ActionButtonEventType::ButtonUp, std::move(onRelease));
}

void MinigameElementButton::Init() {
    MinigameElement::Init();
    ListenToPointer({this, &MinigameElementButton::OnButtonDown}, {this, &MinigameElementButton::OnButtonHold},
                    {this, &MinigameElementButton::OnButtonUp});
}

void MinigameElementButton::OnButtonDown() { minigame->OnButtonDown(this); }

void MinigameElementButton::OnButtonHold() { minigame->OnButtonHold(this); }

void MinigameElementButton::OnButtonUp() { minigame->OnButtonUp(this); }

void MinigameElementSlider::Describe(engine::Fields& fields) {
    MinigameElement::Describe(fields);
    fields("handle", handle);
    fields.Method("OnValueChanged", this, &MinigameElementSlider::OnValueChanged);
}

// The base Init is not called, because the click callback sits on the handle and not on this
// object. The handle must be set before the first launch.
void MinigameElementSlider::Init() {
    minigame = GetMinigame(GetObject());
    clickCallback = handle->GetComponent<ClickCallback>();
    slider = GetComponent<engine::Slider>();
    ListenToPointer({this, &MinigameElementSlider::OnSliderDown}, {this, &MinigameElementSlider::OnSliderHold},
                    {this, &MinigameElementSlider::OnSliderUp});
}

void MinigameElementSlider::OnSliderDown() { minigame->OnSliderDown(this); }

void MinigameElementSlider::OnSliderHold() { minigame->OnSliderHold(this); }

void MinigameElementSlider::OnSliderUp() { minigame->OnSliderUp(this); }

void MinigameElementSlider::OnValueChanged() {
    if (!minigame) return;  // the slider may be set before the first launch
    // The ends are matched exactly, so a value just short of one counts as an ordinary change. If
    // both ends are equal, the maximum is reported.
    if (slider->Value() == slider->MaxValue()) {
        minigame->OnSliderMaxValue(this);
    } else if (slider->Value() == slider->MinValue()) {
        minigame->OnSliderMinValue(this);
    } else {
        minigame->OnSliderValueChanged(this);
    }
}

void RadialSliderHandle::Describe(engine::Fields& fields) { fields("slider", slider); }

void RadialSliderHandle::OnCreate() { slider->onValueChanged.Subscribe(this, &RadialSliderHandle::OnSliderUpgrade); }

void RadialSliderHandle::OnSliderUpgrade(float value) {
    constexpr float kClockwiseTurn = -360;
    // A value of 0.25 gives -90, a quarter turn clockwise.
    GetObject()->SetRotation(value * kClockwiseTurn);
}
