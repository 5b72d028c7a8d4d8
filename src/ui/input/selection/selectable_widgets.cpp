/*
 * Turns face buttons and stick pushes into clicks, flips, scrolling and slider steps on the
 * widgets that the selectables wrap. Each handler returns whether it took the event, so false
 * leaves the input to the caller. The button, the checkbox and the slider count as active only
 * while their widget can be used, which normally includes being fully on screen. The button group
 * also borrows the player's controller hints: it takes them on hover, refits them every frame
 * through Update and lets go of them on deselect.
 */
#include "ui/input/selection/selectable_widgets.h"

#include "core/extensions.h"
#include "core/m.h"
#include "ui/input/selection/controller_hints.h"
#include "ui/ui_manager.h"
#include "ui/widgets/widgets.h"

namespace {

constexpr float kUnavailableHintAlpha = 0.85f;

// A null widget gives false, so callers may pass an empty handle.
bool IsUsable(const engine::Selectable* widget) { return widget && widget->IsEnabled() && widget->Interactable(); }

template <class Widget>
bool IsUsableOnScreen(const Handle<Widget>& widget) {
    // IsUsable has to come first, because it rejects an empty handle before the widget is
    // dereferenced.
    return IsUsable(widget) && widget->GetObject()->IsActive() && widget->IsFullyVisible();
}

bool IsHorizontal(engine::SliderDirection direction) {
    return direction == engine::SliderDirection::LeftToRight || direction == engine::SliderDirection::RightToLeft;
}

/// 1 for a push straight right or up along the track, -1 for the opposite, 0 for any other.
float PushAlong(engine::SliderDirection track, AxisDirection push) {
    // E gives 1 on a horizontal track and 0 on a vertical one, and NE gives 0 on both. The sign
    // follows the screen and not the track, so E is 1 on a RightToLeft track too.
    const Vec2 axis = SelectableSlider::DirectionToNormalizedAxis(push);
    if (axis.x != 0 && axis.y != 0) return 0;
    return IsHorizontal(track) ? axis.x : axis.y;
}

}  // namespace

// SelectableButton

void SelectableButton::Describe(engine::Fields& fields) {
    SelectableObject::Describe(fields);
    fields("button", _button, engine::optional);
    fields("interactionButtons", interactionButtons);
    fields("directionButtons", directionButtons);
}

// An assigned button wins over one on the same object. The result can be empty, which
// CheckIfActive turns into false; both handlers check that before FireAction dereferences it.
Handle<Root::Button> SelectableButton::Button() const { return _button ? _button : GetComponent<Root::Button>(); }

Handle<engine::Selectable> SelectableButton::Selectable() { return Button(); }

void SelectableButton::FireAction() { Button()->onClick.Raise(); }

bool SelectableButton::CheckIfActive() {
    // Here an enabled, interactable button counts even when it is off screen or its object is
    // inactive.
    if (DontRequireVisibility) return IsUsable(Button());
    // Both objects are tested, since the assigned button may sit on another object than this
    // component.
    return GetObject()->IsActive() && IsUsableOnScreen(Button());
}

bool SelectableButton::TryHandleButtonEvent(ActionButtonType buttonType, ActionButtonEventType eventType) {
    const bool clicks = eventType == ActionButtonEventType::ButtonDown &&
                        engine::Contains(interactionButtons, buttonType) && CheckIfActive();
    if (clicks) FireAction();
    return clicks;
}

bool SelectableButton::TryHandleDirection(AxisDirection direction, AxisDirection prevDirection, ActionButtonEventType) {
    // Only a change of direction clicks: going from N to E does, while E followed by E does not,
    // so a held stick clicks once.
    const bool clicks = direction != prevDirection && engine::Contains(directionButtons, direction) && CheckIfActive();
    if (clicks) FireAction();
    return clicks;
}

// SelectableButtonGroup

void SelectableButtonGroup::ButtonGroupElement::Describe(engine::Fields& fields) {
    fields("interactionButton", interactionButton);
    fields("actionType", actionType);
    fields("hintMatch", hintMatch, engine::optional);
}

// Visibility on screen is not asked for, unlike for a single button, so a button scrolled out of
// view can still fire.
bool SelectableButtonGroup::ButtonGroupElement::IsInteratable() const {
    return IsUsable(interactionButton) && interactionButton->GetObject()->IsActive();
}

void SelectableButtonGroup::Describe(engine::Fields& fields) {
    SelectableObject::Describe(fields);
    fields("interactions", _interactions);
    fields("showHints", showHints);
}

// The first match wins, so of two elements with the same actionType only the first can fire. The
// pointer leads into _interactions and lasts only until that vector changes.
const SelectableButtonGroup::ButtonGroupElement* SelectableButtonGroup::Find(ActionButtonType buttonType) const {
    const auto found = std::ranges::find(_interactions, buttonType, &ButtonGroupElement::actionType);
    return found == _interactions.end() ? nullptr : &*found;
}

void SelectableButtonGroup::FireAction(ActionButtonType buttonType) {
    const ButtonGroupElement* element = Find(buttonType);
    if (element && element->IsInteratable()) element->interactionButton->onClick.Raise();
}

bool SelectableButtonGroup::TryHandleButtonEvent(ActionButtonType buttonType, ActionButtonEventType eventType) {
    // The press is taken even if the matching button cannot be used at the moment; FireAction
    // tests that itself and then does nothing.
    const bool taken = eventType == ActionButtonEventType::ButtonDown && Find(buttonType) && CheckIfActive();
    if (taken) FireAction(buttonType);
    return taken;
}

Handle<engine::RectTransform> SelectableButtonGroup::GetHintByActionType(ActionButtonType type, int playerId) {
    return ControllerHints::Find(type, playerId);
}

void SelectableButtonGroup::OnHover(int playerId) {
    SelectableObject::OnHover(playerId);
    if (!showHints) return;
    for (ButtonGroupElement& element : _interactions) {
        const auto& button = element.interactionButton;
        if (!button || !button->GetObject()->IsActive()) continue;
        element.CurrHint = GetHintByActionType(element.actionType, playerId);
        if (!element.CurrHint) continue;
        ControllerHints::Show(*element.CurrHint, playerId, button->Interactable(), kUnavailableHintAlpha);
    }
    // Fitting at once, rather than at the next Update, puts the hints in place as soon as they are
    // shown.
    FitHints();
}

void SelectableButtonGroup::OnDeselect(int playerId) {
    SelectableObject::OnDeselect(playerId);
    if (!showHints) return;
    // Hints are looked up by button and player and do not belong to the group. Without this,
    // Update would go on moving them after the selection has left.
    for (ButtonGroupElement& element : _interactions) element.CurrHint = nullptr;
    M::UI()->HideAllHintsForPlayer(playerId);
}

void SelectableButtonGroup::FitHints() {
    for (ButtonGroupElement& element : _interactions) {
        if (!element.CurrHint) continue;
        // A button that has gone, such as a reward's once it is claimed, takes its hint with it.
        if (!element.interactionButton || !element.interactionButton->GetObject()->IsActive()) {
            element.CurrHint->SetActive(false);
            element.CurrHint = nullptr;
            continue;
        }
        // A hint without a rectangle to match stays where it is.
        if (!element.hintMatch) continue;
        Extensions::MatchOther(element.CurrHint, element.hintMatch);
        // The hints have a canvas of their own, scaled otherwise than the row's: the hint takes the place's size on
        // screen rather than its scale within the row.
        engine::Object& hint = *element.CurrHint->GetObject();
        const auto parent = hint.Parent();
        // World scale is the parent's times the local one. For a place at 0.5 and a hint parent at
        // 2, the local scale becomes 0.25, which multiplies back to 0.5.
        hint.SetLocalScale(element.hintMatch->GetObject()->WorldScale() / (parent ? parent->WorldScale() : Vec2(1)));
        element.CurrHint->SetPosition(element.hintMatch->Position());
    }
}

// SelectableCheckbox

Handle<Root::Checkbox> SelectableCheckbox::Toggle() const { return GetComponent<Root::Checkbox>(); }

Handle<engine::Selectable> SelectableCheckbox::Selectable() { return Toggle(); }

bool SelectableCheckbox::CheckIfActive() { return IsUsableOnScreen(Toggle()); }

bool SelectableCheckbox::TryHandleButtonEvent(ActionButtonType buttonType, ActionButtonEventType eventType) {
    const bool flips = buttonType == ActionButtonType::ButtonRight && eventType == ActionButtonEventType::ButtonDown;
    if (flips) Toggle()->SetIsOn(!Toggle()->IsOn());
    return flips;
}

// SelectableScrollRect

void SelectableScrollRect::Describe(engine::Fields& fields) {
    SelectableObject::Describe(fields);
    fields("scrollSpeed", _scrollSpeed);
}

void SelectableScrollRect::ChangeValue(float speed) {
    const auto bar = GetComponent<engine::Scrollbar>();
    // Scaling by the frame's duration makes the pace independent of the frame rate: at speed 0.1,
    // a frame of 0.02 seconds moves the value by 0.002.
    bar->SetValue(bar->Value() + speed * engine::Time::RealDelta());
}

// The previous direction is ignored on purpose of holding: each call with the stick along the
// track scrolls further.
bool SelectableScrollRect::TryHandleDirection(AxisDirection direction, AxisDirection, ActionButtonEventType) {
    const engine::SliderDirection track = GetComponent<engine::Scrollbar>()->GetDirection();
    const float push = PushAlong(track, direction);
    if (push == 0) return false;
    // On these tracks the value grows leftwards or downwards. A push N on a TopToBottom bar gives
    // 1, which is flipped to -1, so the value falls and the bar moves up.
    const bool reversed =
        track == engine::SliderDirection::RightToLeft || track == engine::SliderDirection::TopToBottom;
    ChangeValue((reversed ? -push : push) * _scrollSpeed);
    return true;
}

// SelectableSlider

void SelectableSlider::Describe(engine::Fields& fields) {
    SelectableObject::Describe(fields);
    fields("numberOfSteps", numberOfSteps);
}

// Diagonals keep both parts at 1 or -1 and are not scaled to length 1. PushAlong relies on both
// being non-zero to recognise them.
Vec2 SelectableSlider::DirectionToNormalizedAxis(AxisDirection direction) {
    switch (direction) {
        case AxisDirection::N: return {0, 1};
        case AxisDirection::NE: return {1, 1};
        case AxisDirection::E: return {1, 0};
        case AxisDirection::SE: return {1, -1};
        case AxisDirection::S: return {0, -1};
        case AxisDirection::SW: return {-1, -1};
        case AxisDirection::W: return {-1, 0};
        case AxisDirection::NW: return {-1, 1};
        default: return {0, 0};
    }
}

Handle<engine::Selectable> SelectableSlider::Selectable() { return GetComponent<Root::Slider>(); }

bool SelectableSlider::CheckIfActive() { return IsUsableOnScreen(GetComponent<Root::Slider>()); }

bool SelectableSlider::TryHandleDirection(AxisDirection direction, AxisDirection prevDirection, ActionButtonEventType) {
    // A held direction counts as taken but moves nothing, which limits each push to one step.
    if (direction == prevDirection) return true;
    const auto slider = GetComponent<Root::Slider>();
    const float push = PushAlong(slider->GetDirection(), direction);
    if (push == 0) return false;
    // With 6 steps a push changes the value by 1/6, about 0.167. A setting of 0 or less is treated
    // as 1, which avoids dividing by zero.
    slider->SetValue(slider->Value() + push / static_cast<float>(std::max(numberOfSteps, 1)));
    return true;
}
