/*
 * Scrolls by changing the content's anchored position, with limits worked out in the view's space.
 * Drags, the wheel, scroll bars and the glide each compute a shift and hand it to MoveContent;
 * Overshoot tells how far a shift would go too far. LateUpdate glides while no drag is on,
 * measures the speed during one, and then compares the bounds with those of its last pass to
 * decide whether to update the bars and raise the event. The velocity links the two phases: a drag
 * builds it up and Glide uses it up.
 */
#include "engine/widgets/scroll_rect.h"

#include "engine/widgets/layout.h"
#include "engine/widgets/slider.h"

namespace engine {
namespace {

/// The share of the way back that is left after a second of springing.
constexpr float kSpringRemainder = 1e-6f;
// The share of a small pull that the content follows. It falls as the pull grows: in a view of
// 100, a pull of 20 moves it 9.9 and a pull of 100 moves it 35.5.
constexpr float kRubberStiffness = 0.55f;
/// How quickly, per second, the measured speed follows the pointer's.
constexpr float kVelocityResponse = 20;
// Units per second; a slower glide is stopped outright.
constexpr float kRestingSpeed = 1;
// In units. Differences up to this size count as no overshoot and as nothing hidden.
constexpr float kNegligible = 0.01f;
constexpr float kSmallestHandle = 0.12f;

/// How far the content follows a pull beyond its limits: ever less, and never a whole view.
float Rubber(float pull, float viewSize) {
    if (viewSize <= 0) return 0;
    return std::copysign(viewSize * (1 - 1 / (std::abs(pull) * kRubberStiffness / viewSize + 1)), pull);
}

/// Made of local placements only, so that it holds still while a popup around both is scaled or moved.
Affine PlacementWithin(const Object* object, const Object* ancestor) {
    if (!object->IsWithin(ancestor)) return ancestor->LocalToWorld().Inverse() * object->LocalToWorld();
    Affine placement;
    for (; object != ancestor; object = object->Parent()) {
        // The loop walks outwards, so each parent's placement goes on the left and acts after
        // those inside it.
        placement = Affine::From(object->LocalPosition(), object->LocalRotation(), object->LocalScale()) * placement;
    }
    return placement;
}

}  // namespace

void ScrollRect::Describe(Fields& fields) {
    fields("content", content);
    fields("viewport", viewport, optional);
    fields("horizontalScrollbar", horizontalScrollbar, optional);
    fields("verticalScrollbar", verticalScrollbar, optional);
    fields("autoHideScrollbars", autoHideScrollbars);
    fields("horizontal", horizontal);
    fields("vertical", vertical);
    fields("movementType", movementType);
    fields("inertia", inertia);
    fields("decelerationRate", decelerationRate);
    fields("scrollSensitivity", scrollSensitivity);
    fields("onValueChanged", onValueChanged);
}

// The bars are subscribed to here alone, so one assigned later shows the position without driving
// it.
void ScrollRect::OnCreate() {
    if (horizontalScrollbar)
        horizontalScrollbar->onValueChanged.Subscribe(this, &ScrollRect::SetHorizontalNormalizedPosition);
    if (verticalScrollbar)
        verticalScrollbar->onValueChanged.Subscribe(this, &ScrollRect::SetVerticalNormalizedPosition);
}

void ScrollRect::OnDisable() {
    _dragging = false;
    StopMovement();
}

Rect ScrollRect::ContentBounds() const {
    const Rect view = View()->GetRect();
    if (!content) return view;
    const Rect bounds = PlacementWithin(content->GetObject(), View()->GetObject()).Bounds(content->GetRect());
    // Content smaller than the view counts as filling it, so there is nothing to scroll. At 200
    // high in a view of 300 with a pivot of 1, the missing 100 is added below and the content
    // stays at the top.
    const Vec2 lacking = glm::max(view.Size() - bounds.Size(), 0.f);
    return {bounds.min - lacking * content->Pivot(), bounds.max + lacking * (1.f - content->Pivot())};
}

Vec2 ScrollRect::Overshoot(Vec2 shift) const {
    if (movementType == MovementType::Unrestricted) return {0, 0};
    const Rect view = View()->GetRect();
    const Rect bounds = ContentBounds();
    // The first term is a gap at the left or bottom, the second one at the right or top.
    // ContentBounds is at least as large as the view, so an axis has one gap at most. Content
    // flush with the left edge and shifted by 20 gives -20.
    return (glm::min(view.min - bounds.min - shift, 0.f) + glm::max(view.max - bounds.max - shift, 0.f)) * AxisMask();
}

void ScrollRect::MoveContent(Vec2 shift) {
    // A zero shift is dropped, because SetAnchoredPosition would fold the content's margins and
    // default pivot even without a move.
    if (content && shift != Vec2(0)) content->SetAnchoredPosition(content->AnchoredPosition() + shift);
}

Vec2 ScrollRect::NormalizedPosition() const {
    const Rect view = View()->GetRect();
    const Rect bounds = ContentBounds();
    const Vec2 hidden = bounds.Size() - view.Size();
    const Vec2 scrolled = view.min - bounds.min;
    // With nothing hidden, the position reads as left and top. Otherwise, a view of 0 to 100 over
    // content from -30 to 120 hides 50, of which 30 is scrolled: 0.6.
    return {hidden.x > kNegligible ? scrolled.x / hidden.x : 0, hidden.y > kNegligible ? scrolled.y / hidden.y : 1};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    ScrollTo(Axis::Horizontal, position.x);
    ScrollTo(Axis::Vertical, position.y);
}

void ScrollRect::ScrollTo(Axis axis, float position) {
    if (!std::isfinite(position)) return;
    Layout::Flush();
    const Rect view = View()->GetRect();
    const Rect bounds = ContentBounds();
    Vec2 shift(0, 0);
    // Solves NormalizedPosition for the content's lower edge: 0.6 of 50 hidden puts it at -30.
    // Positions outside 0 to 1 are not clamped here.
    shift[Index(axis)] = (view.min - position * (bounds.Size() - view.Size()) - bounds.min)[Index(axis)];
    velocity[Index(axis)] = 0;
    MoveContent(shift);
}

void ScrollRect::OnBeginDrag(PointerEvent& pointer) {
    if (!content) return;
    _dragging = true;
    _dragStart = View()->ScreenToLocal(pointer.pressPosition);
    _contentStart = content->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEvent& pointer) {
    if (!_dragging || !content) return;
    // Measured from the start of the drag and not from the last event, so the damping beyond the
    // limits does not build up from one event to the next.
    const Vec2 wanted = _contentStart + View()->ScreenToLocal(pointer.position) - _dragStart;
    Vec2 shift = (wanted - content->AnchoredPosition()) * AxisMask();
    const Vec2 back = Overshoot(shift);
    // Brings the content fully back to its limit; elastic movement then gives a damped part of the
    // pull back.
    shift += back;
    if (movementType == MovementType::Elastic)
        shift -= Vec2(Rubber(back.x, View()->Width()), Rubber(back.y, View()->Height()));
    MoveContent(shift);
}

void ScrollRect::OnScroll(PointerEvent& pointer) {
    Vec2 notches = -pointer.scrollDelta;
    // A list that scrolls only sideways takes the vertical wheel too: turning it up moves the
    // content right, towards its start.
    if (horizontal && !vertical) notches.x -= notches.y;
    const Vec2 shift = notches * scrollSensitivity * AxisMask();
    StopMovement();
    MoveContent(shift + Overshoot(shift));
}

void ScrollRect::LateUpdate() {
    const float seconds = Time::RealDelta();
    if (!content || seconds <= 0) return;
    Layout::Flush();
    if (!_dragging) Glide(seconds);

    const Rect bounds = ContentBounds();
    const Rect view = View()->GetRect();
    // Comes before the early return, so that a pointer held still brings the speed down and a
    // later release does not fling the content. It also needs _lastContent from the previous pass.
    if (_dragging && inertia) {
        velocity = Lerp(velocity, (bounds.min - _lastContent.min) / seconds * AxisMask(), kVelocityResponse * seconds);
    }
    if (bounds == _lastContent && view == _lastView) return;
    _lastContent = bounds;
    _lastView = view;
    ShowPosition(horizontalScrollbar, Axis::Horizontal);
    ShowPosition(verticalScrollbar, Axis::Vertical);
    onValueChanged.Raise(NormalizedPosition());
}

void ScrollRect::Glide(float seconds) {
    const Vec2 back = Overshoot();
    // The power makes the spring independent of the frame rate. At 60 frames a second, each one
    // covers about 21% of the way back.
    const float sprung = 1 - std::pow(kSpringRemainder, seconds);
    Vec2 shift(0, 0);
    for (const int axis : {0, 1}) {
        const bool isOutside = std::abs(back[axis]) > kNegligible;
        float& speed = velocity[axis];
        speed *= isOutside ? (1 - sprung) * (1 - sprung) : std::pow(decelerationRate, seconds);
        if (!inertia || std::abs(speed) < kRestingSpeed) speed = 0;
        shift[axis] = speed * seconds;
        // The last unit is covered in one step, as a share of the rest would never quite arrive.
        if (isOutside) shift[axis] += std::abs(back[axis]) < 1 ? back[axis] : back[axis] * sprung;
    }
    if (movementType == MovementType::Clamped) {
        const Vec2 beyond = Overshoot(shift);
        if (glm::length(beyond) > kNegligible) {
            shift += beyond;
            // Stops the axis that hit its limit and leaves the other one gliding.
            velocity *= Vec2(beyond.x == 0, beyond.y == 0);
        }
    }
    MoveContent(shift);
}

float ScrollRect::HandleSize(float partInView) const { return std::max(partInView, kSmallestHandle); }

void ScrollRect::ShowPosition(Scrollbar* scrollbar, Axis axis) {
    if (!scrollbar) return;
    const float whole = _lastContent.Size()[Index(axis)];
    const float inView = _lastView.Size()[Index(axis)];
    if (autoHideScrollbars) scrollbar->SetActive(whole - inView > kNegligible);
    scrollbar->SetSize(HandleSize(whole > 0 ? inView / whole : 1));
    // Setting it without notification matters: the bar's event leads to ScrollTo, which would end
    // the glide.
    scrollbar->SetValueWithoutNotify(NormalizedPosition()[Index(axis)]);
}

}  // namespace engine
