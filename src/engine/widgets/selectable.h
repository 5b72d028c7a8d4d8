#pragma once

#include "engine/engine.h"
#include "engine/widgets/pointer_event.h"
#include "engine/widgets/rect_transform.h"

namespace engine {

class Graphic;

/// The tint of a control in each state.
struct ColorBlock {
    Color normalColor;
    Color highlightedColor;
    Color pressedColor{0.88f, 0.86f, 0.84f, 1};
    Color selectedColor;
    Color disabledColor{0.7f, 0.68f, 0.66f, 0.75f};
    float colorMultiplier = 1;
    /// In real seconds.
    float fadeDuration = 0.08f;

    void Describe(Fields& fields);
};

/// The base of the controls. Being interactable is separate from being enabled: a control that is not interactable
/// still takes the pointer's events, and does nothing with them.
class Selectable : public Widget, public PointerHandler, public SelectionHandler {
public:
    /// Tinted by the state.
    Handle<Graphic> targetGraphic;
    /// Moved by `pressOffset` while the control is pressed, and scaled by `hoverScale` under the pointer.
    Handle<Object> face;
    Vec2 pressOffset{0, -4};
    float hoverScale = 1;

    void Describe(Fields& fields) override;
    void OnFieldsChanged() override { ShowState(); }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    /// Also asks the canvas groups around it.
    bool IsInteractable() const;
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    /// Makes it the event system's selection.
    void Select();

    void OnPointerDown(PointerEvent& pointer) override;
    void OnPointerUp(PointerEvent& pointer) override;
    void OnPointerEnter(PointerEvent& pointer) override;
    void OnPointerExit(PointerEvent& pointer) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    bool AcceptsInput() const { return IsActiveAndEnabled() && IsInteractable(); }

private:
    void SetFlag(bool& flag, bool value);
    Color StateTint() const;
    void ShowState();
    void PoseFace(bool sunk, bool raised);
    Routine FadeTint(Color target);

    ColorBlock _colors;
    bool _interactable = true;
    bool _pressed = false;
    bool _hovered = false;
    bool _selected = false;
    bool _sunk = false;
    bool _raised = false;
    RoutineHandle _fade;
};

}  // namespace engine
