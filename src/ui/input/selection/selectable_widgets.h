#pragma once

#include "ui/input/selection/selectable_object.h"

namespace engine {
class Button;
class Scrollbar;
}  // namespace engine

namespace Root {
class Button;
class Checkbox;
class Slider;
}  // namespace Root

/// A button that face buttons, or pushes of the stick, click.
class SelectableButton : public SelectableObject {
public:
    std::vector<ActionButtonType> interactionButtons{ActionButtonType::ButtonRight, ActionButtonType::ButtonLeft,
                                                     ActionButtonType::ButtonUp};
    std::vector<AxisDirection> directionButtons;

    void Describe(engine::Fields& fields) override;
    void FireAction();

    Handle<engine::Selectable> Selectable() override;
    bool CheckIfActive() override;
    bool TryHandleButtonEvent(ActionButtonType buttonType, ActionButtonEventType eventType) override;
    bool TryHandleDirection(AxisDirection direction, AxisDirection prevDirection, ActionButtonEventType) override;
    Handle<engine::Object> GetInteractionGameObject(ActionButtonType) override { return GetObject(); }

private:
    Handle<Root::Button> Button() const;

    Handle<Root::Button> _button;
};

/// Several buttons that are selected together, each with a face button of its own and a hint that shows it.
class SelectableButtonGroup : public SelectableObject {
public:
    struct ButtonGroupElement {
        Handle<engine::Button> interactionButton;
        ActionButtonType actionType = ActionButtonType::None;
        /// The rectangle that the hint is fitted onto.
        Handle<engine::RectTransform> hintMatch;
        Handle<engine::RectTransform> CurrHint;

        void Describe(engine::Fields& fields);
        bool IsInteratable() const;
    };

    bool showHints = true;

    void Describe(engine::Fields& fields) override;
    void FireAction(ActionButtonType buttonType);
    static Handle<engine::RectTransform> GetHintByActionType(ActionButtonType type, int playerId);

    bool TryHandleButtonEvent(ActionButtonType buttonType, ActionButtonEventType eventType) override;
    void OnHover(int playerId) override;
    void OnDeselect(int playerId) override;

private:
    void Update() override { FitHints(); }
    void FitHints();
    const ButtonGroupElement* Find(ActionButtonType buttonType) const;

    std::vector<ButtonGroupElement> _interactions;
};

/// A checkbox that the right face button flips.
class SelectableCheckbox : public SelectableObject {
public:
    Handle<Root::Checkbox> Toggle() const;

    Handle<engine::Selectable> Selectable() override;
    bool CheckIfActive() override;
    bool TryHandleButtonEvent(ActionButtonType buttonType, ActionButtonEventType eventType) override;
};

/// A scroll bar that scrolls for as long as the stick is held along it.
class SelectableScrollRect : public SelectableObject {
public:
    void Describe(engine::Fields& fields) override;
    /// Scrolls at `speed` for one frame.
    void ChangeValue(float speed);

    bool TryHandleDirection(AxisDirection direction, AxisDirection, ActionButtonEventType) override;

private:
    /// Lengths of the bar per second.
    float _scrollSpeed = 0.1f;
};

/// A slider that moves one step for each push of the stick.
class SelectableSlider : public SelectableObject {
public:
    int numberOfSteps = 6;

    void Describe(engine::Fields& fields) override;
    static Vec2 DirectionToNormalizedAxis(AxisDirection direction);
    void ChangeValue(AxisDirection) {}

    Handle<engine::Selectable> Selectable() override;
    bool CheckIfActive() override;
    bool TryHandleDirection(AxisDirection direction, AxisDirection prevDirection, ActionButtonEventType) override;
};
