#pragma once

#include "engine/engine.h"
#include "engine/widgets/selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// What sliders and scroll bars share: a handle that travels along its parent's rectangle.
class TrackControl : public Selectable, public DragHandler {
public:
    using Direction = SliderDirection;

    /// Raised only when the value really changes.
    Event<float> onValueChanged;
    Handle<RectTransform> handleRect;

    void Describe(Fields& fields) override;
    void OnFieldsChanged() override;

    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction);

    void OnPotentialDrag(PointerEvent& pointer) override { pointer.useDragThreshold = false; }

protected:
    void OnEnable() override;
    virtual void ShowValue() = 0;

    /// How far along the track of `part`, in the direction of rising values, the pointer is. Not clamped.
    float TrackPosition(const RectTransform& part, const PointerEvent& pointer) const;
    /// Anchors a part between two places on its track.
    void Span(RectTransform& part, float from, float to) const;

private:
    int AxisIndex() const {
        return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
    }
    bool IsReversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }

    Direction _direction = Direction::LeftToRight;
};

/// A value between two limits, which it never leaves. One that is not interactable serves as a progress bar.
class Slider : public TrackControl {
public:
    /// Stretched up to the value; if it holds a filled image, that is filled instead.
    Handle<RectTransform> fillRect;
    bool wholeNumbers = false;

    void Describe(Fields& fields) override;

    float Value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const { return InverseLerp(_minValue, _maxValue, _value); }
    void SetNormalizedValue(float part);
    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    void SetMinValue(float value);
    void SetMaxValue(float value);

    void OnPointerDown(PointerEvent& pointer) override;
    void OnDrag(PointerEvent& pointer) override;

protected:
    void ShowValue() override;

private:
    void Set(float value, bool notify);

    float _value = 0;
    float _minValue = 0;
    float _maxValue = 1;
};

/// A value from 0 to 1 with a handle that shows how much of the whole is in view.
class Scrollbar : public TrackControl {
public:
    void Describe(Fields& fields) override;

    float Value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// The handle's part of the track.
    float Size() const { return _size; }
    void SetSize(float size);

    void OnPointerDown(PointerEvent& pointer) override;
    void OnDrag(PointerEvent& pointer) override;

protected:
    void ShowValue() override;

private:
    void Set(float value, bool notify);

    float _value = 0;
    float _size = 0.2f;
    /// From the handle's start to where the pointer holds it, as a part of the track.
    float _grip = 0;
};

}  // namespace engine
