/*
 * Shows the state of a control through a tint and a pose of its face. Pointer and selection events
 * set flags, and each change goes through ShowState, which poses the face and fades the graphic
 * from its present tint to the one that StateTint picks. The pose is applied as relative steps
 * that are later taken back, so _sunk and _raised must match what the face has received.
 */
#include "engine/widgets/selectable.h"

#include "engine/widgets/canvas.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/graphic.h"

namespace engine {

void ColorBlock::Describe(Fields& fields) {
    fields("normalColor", normalColor);
    fields("highlightedColor", highlightedColor);
    fields("pressedColor", pressedColor);
    fields("selectedColor", selectedColor);
    fields("disabledColor", disabledColor);
    fields("colorMultiplier", colorMultiplier);
    fields("fadeDuration", fadeDuration);
}

void Selectable::Describe(Fields& fields) {
    fields("interactable", _interactable);
    fields("targetGraphic", targetGraphic, optional);
    fields("colors", _colors);
    fields("face", face, optional);
    fields("pressOffset", pressOffset);
    fields("hoverScale", hoverScale);
    fields.Method("SetInteractable", this, &Selectable::SetInteractable);
}

void Selectable::SetInteractable(bool interactable) {
    if (std::exchange(_interactable, interactable) != interactable) ShowState();
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::AllowInteraction(GetObject()); }

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    ShowState();
}

void Selectable::Select() {
    if (const Handle<EventSystem> system = EventSystem::Current()) system->SetSelected(GetObject());
}

// A press counts only if the control is interactable at that moment, whereas hovering is recorded
// regardless and shows once the control becomes interactable.
void Selectable::OnPointerDown(PointerEvent&) { SetFlag(_pressed, IsInteractable()); }

void Selectable::OnPointerUp(PointerEvent&) { SetFlag(_pressed, false); }

void Selectable::OnPointerEnter(PointerEvent&) { SetFlag(_hovered, true); }

void Selectable::OnPointerExit(PointerEvent&) { SetFlag(_hovered, false); }

void Selectable::OnSelect() { SetFlag(_selected, true); }

void Selectable::OnDeselect() { SetFlag(_selected, false); }

void Selectable::OnEnable() {
    if (targetGraphic) targetGraphic->SetTint(StateTint());
}

void Selectable::OnDisable() {
    // A disabled control forgets its state, and ShowState then takes any offset and scale back off
    // the face.
    _pressed = _hovered = _selected = false;
    ShowState();
}

void Selectable::SetFlag(bool& flag, bool value) {
    flag = value;
    ShowState();
}

Color Selectable::StateTint() const {
    // The first match wins, so a selected control shows no highlight under the pointer. Canvas
    // groups are not asked here: a control that only they block keeps its usual tint.
    const Color tint = !_interactable ? _colors.disabledColor
                       : _pressed     ? _colors.pressedColor
                       : _selected    ? _colors.selectedColor
                       : _hovered     ? _colors.highlightedColor
                                      : _colors.normalColor;
    const float gain = _colors.colorMultiplier;
    // The multiplier leaves alpha alone.
    return tint * Color{gain, gain, gain, 1};
}

void Selectable::ShowState() {
    // Sinking needs the pointer on the control. Dragging off while pressed lifts the face, but the
    // pressed tint stays.
    PoseFace(_interactable && _pressed && _hovered, _interactable && _hovered);
    // Stopped before the comparison below, or an older fade could run on towards a tint that no
    // longer applies.
    _fade.Stop();
    if (!targetGraphic || targetGraphic->Tint() == StateTint()) return;
    if (IsActiveAndEnabled() && GetObject()->IsActive() && _colors.fadeDuration > 0) {
        _fade = StartRoutine(FadeTint(StateTint()));
    } else {
        targetGraphic->SetTint(StateTint());
    }
}

// Relative changes leave the face free to be placed and animated by others.
void Selectable::PoseFace(bool sunk, bool raised) {
    if (!face) return;
    // The exchange lets each step through once per change, so repeated calls do not add up. The
    // way back uses the current pressOffset, which must therefore be the same as when the face
    // sank.
    if (std::exchange(_sunk, sunk) != sunk) {
        face->SetLocalPositionXY(Vec2(face->LocalPosition()) + (sunk ? pressOffset : -pressOffset));
    }
    // A scale of zero could not be divided out again.
    if (std::exchange(_raised, raised) != raised && hoverScale > 0) {
        face->SetLocalScale(raised ? face->LocalScale() * hoverScale : face->LocalScale() / hoverScale);
    }
}

Routine Selectable::FadeTint(Color target) {
    const Color from = targetGraphic->Tint();
    // The graphic is tested after each wait, as it may be gone by then. The last step sets the
    // exact target, since time rarely lands on the duration.
    for (float time = 0; time < _colors.fadeDuration && targetGraphic; time += Time::RealDelta()) {
        targetGraphic->SetTint(Lerp(from, target, time / _colors.fadeDuration));
        co_await NextFrame();
    }
    if (targetGraphic) targetGraphic->SetTint(target);
}

}  // namespace engine
