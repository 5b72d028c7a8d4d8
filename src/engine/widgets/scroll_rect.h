#pragma once

#include "engine/engine.h"
#include "engine/widgets/pointer_event.h"
#include "engine/widgets/rect_transform.h"

namespace engine {

class Scrollbar;

/// Moves a content rectangle behind a viewport by drag, wheel and scroll bars, and lets it glide on in real time.
class ScrollRect : public Widget, public DragHandler, public ScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<RectTransform> content;
    /// Without one, the scroll area's own rectangle is the view.
    Handle<RectTransform> viewport;
    Handle<Scrollbar> horizontalScrollbar, verticalScrollbar;
    /// Deactivates a scroll bar while everything is in view.
    bool autoHideScrollbars = true;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    bool inertia = true;
    /// The part of its speed that is left after a second.
    float decelerationRate = 0.135f;
    /// Units for each notch of the wheel.
    float scrollSensitivity = 60;
    /// The content's, in units per second.
    Vec2 velocity{0, 0};
    /// With the normalised position, late in a frame in which the content moved or changed its size.
    Event<Vec2> onValueChanged;

    void Describe(Fields& fields) override;

    // 0 is the left or the bottom; 1 the right or the top. Setting one stops the movement along its axis.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float position) { ScrollTo(Axis::Horizontal, position); }
    void SetVerticalNormalizedPosition(float position) { ScrollTo(Axis::Vertical, position); }

    Handle<RectTransform> View() const { return viewport ? viewport : GetRectTransform(); }
    void StopMovement() { velocity = {0, 0}; }
    bool IsDragging() const { return _dragging; }

    void OnPotentialDrag(PointerEvent&) override { StopMovement(); }
    void OnBeginDrag(PointerEvent& pointer) override;
    void OnDrag(PointerEvent& pointer) override;
    void OnEndDrag(PointerEvent&) override { _dragging = false; }
    void OnScroll(PointerEvent& pointer) override;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void LateUpdate() override;

    /// The size of a scroll bar's handle when that part of the content is in view.
    virtual float HandleSize(float partInView) const;

private:
    Vec2 AxisMask() const { return {horizontal ? 1 : 0, vertical ? 1 : 0}; }
    /// In the view's space, and grown around its pivot to at least the view's size.
    Rect ContentBounds() const;
    /// The move that would bring the content back within its limits if it were shifted by `shift`.
    Vec2 Overshoot(Vec2 shift = {0, 0}) const;
    void MoveContent(Vec2 shift);
    void ScrollTo(Axis axis, float position);
    void Glide(float seconds);
    void ShowPosition(Scrollbar* scrollbar, Axis axis);

    bool _dragging = false;
    Vec2 _dragStart{0, 0};
    Vec2 _contentStart{0, 0};
    Rect _lastContent, _lastView;
};

}  // namespace engine
