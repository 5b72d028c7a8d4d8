/*
 * Implements sliders and scroll bars on a common base that converts between a pointer on the track
 * and a share of its length. A part's parent object is its track, and a part is placed by its
 * anchors alone, so it follows the track's size without further work. Pointer events become a
 * value, Set limits and stores it, and ShowValue moves the parts before listeners hear of the
 * change.
 */
#include "engine/widgets/slider.h"

#include "engine/widgets/image.h"

namespace engine {

void TrackControl::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields("direction", _direction);
    fields("handleRect", handleRect, optional);
    fields("onValueChanged", onValueChanged);
}

void TrackControl::OnFieldsChanged() {
    Selectable::OnFieldsChanged();
    ShowValue();
}

void TrackControl::OnEnable() {
    Selectable::OnEnable();
    ShowValue();
}

void TrackControl::SetDirection(Direction direction) {
    _direction = direction;
    ShowValue();
}

float TrackControl::TrackPosition(const RectTransform& part, const PointerEvent& pointer) const {
    const Handle<RectTransform> track = RectTransform::Of(part.GetObject()->Parent());
    const Rect rect = track->GetRect();
    const float length = rect.Size()[AxisIndex()];
    // Local coordinates start at the track's pivot, hence the subtraction. The result is not
    // clamped: a pointer beyond the ends gives less than 0 or more than 1.
    const float along = length > 0 ? (track->ScreenToLocal(pointer.position) - rect.min)[AxisIndex()] / length : 0;
    return IsReversed() ? 1 - along : along;
}

void TrackControl::Span(RectTransform& part, float from, float to) const {
    Vec2 min(0, 0), max(1, 1);
    // Reversing swaps the ends as well: 0.2 to 0.5 becomes 0.5 to 0.8. Across the track, the part
    // keeps the full 0 to 1.
    min[AxisIndex()] = IsReversed() ? 1 - to : from;
    max[AxisIndex()] = IsReversed() ? 1 - from : to;
    part.SetAnchors(min, max);
}

void Slider::Describe(Fields& fields) {
    TrackControl::Describe(fields);
    fields("fillRect", fillRect, optional);
    fields("value", _value);
    fields("minValue", _minValue);
    fields("maxValue", _maxValue);
    fields("wholeNumbers", wholeNumbers);
    fields.Method("SetValue", this, &Slider::SetValue);
}

// The upper end is given exactly, free of rounding in the interpolation.
void Slider::SetNormalizedValue(float part) { SetValue(part >= 1 ? _maxValue : Lerp(_minValue, _maxValue, part)); }

void Slider::SetMinValue(float value) {
    _minValue = value;
    // Setting the value again fits it into the new range and moves the parts, whose place depends
    // on both limits.
    SetValue(_value);
}

void Slider::SetMaxValue(float value) {
    _maxValue = value;
    SetValue(_value);
}

void Slider::OnPointerDown(PointerEvent& pointer) {
    TrackControl::OnPointerDown(pointer);
    OnDrag(pointer);
}

void Slider::OnDrag(PointerEvent& pointer) {
    // A slider without a handle is dragged along the track of its fill.
    const RectTransform* part = handleRect ? handleRect : fillRect;
    if (part && AcceptsInput()) SetNormalizedValue(TrackPosition(*part, pointer));
}

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) value = _minValue;
    // Rounding comes before clamping, so the limits hold even if they are fractions: with a
    // maximum of 2.5, 2.9 rounds to 3 and ends at 2.5.
    value = Clamp(wholeNumbers ? static_cast<float>(RoundToInt(value)) : value, _minValue, _maxValue);
    const bool changed = std::exchange(_value, value) != value;
    // Needed even for an unchanged value, as a new limit changes its share of the track.
    ShowValue();
    if (changed && notify) onValueChanged.Raise(value);
}

void Slider::ShowValue() {
    const float part = NormalizedValue();
    if (handleRect) Span(*handleRect, part, part);
    if (!fillRect) return;
    const Handle<Image> image = fillRect->GetComponent<Image>();
    const bool isFilled = image && image->type == ImageType::Filled;
    if (isFilled) image->fillAmount = part;
    // A filled image spans the whole track and is cut by fillAmount; other fills are resized
    // instead.
    Span(*fillRect, 0, isFilled ? 1 : part);
}

void Scrollbar::Describe(Fields& fields) {
    TrackControl::Describe(fields);
    fields("value", _value);
    fields("size", _size);
}

void Scrollbar::SetSize(float size) {
    if (std::exchange(_size, Clamp01(size)) != Clamp01(size)) ShowValue();
}

void Scrollbar::OnPointerDown(PointerEvent& pointer) {
    TrackControl::OnPointerDown(pointer);
    if (!handleRect) return;
    // Where the handle was gripped, from its start. At size 0.2 and value 0.5 it starts at 0.4, so
    // a press at 0.45 gives 0.05, and OnDrag gets (0.45 - 0.05) / 0.8 = 0.5 back without a jump.
    _grip = TrackPosition(*handleRect, pointer) - _value * (1 - _size);
    // A press beside the handle centres it on the pointer.
    if (_grip < 0 || _grip > _size) _grip = _size / 2;
    OnDrag(pointer);
}

void Scrollbar::OnDrag(PointerEvent& pointer) {
    // A handle that fills the track has no room to move, and the division would be by zero.
    if (handleRect && _size < 1 && AcceptsInput())
        SetValue((TrackPosition(*handleRect, pointer) - _grip) / (1 - _size));
}

void Scrollbar::Set(float value, bool notify) {
    value = Clamp01(value);
    if (std::exchange(_value, value) == value) return;
    ShowValue();
    if (notify) onValueChanged.Raise(value);
}

void Scrollbar::ShowValue() {
    // The value covers only the track left free by the handle, so at 1 the handle ends flush with
    // the track.
    const float start = _value * (1 - _size);
    if (handleRect) Span(*handleRect, start, start + _size);
}

}  // namespace engine
