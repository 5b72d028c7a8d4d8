#pragma once

#include "engine/engine.h"

namespace engine {

/// The state of one pointer: the mouse, a finger or a cursor. Positions are screen pixels from the lower left.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0, 0};
    Vec2 delta{0, 0};
    Vec2 pressPosition{0, 0};
    Vec2 scrollDelta{0, 0};

    /// The frontmost widget under it, now and when it was pressed.
    Handle<Object> hit, pressHit;
    /// The objects that it is over, innermost first.
    std::vector<Handle<Object>> hovered;
    /// The object that took the press, and the one that takes the drag.
    Handle<Object> pressed, dragged;

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;
};

// A component takes events by also deriving from these. An event goes to the nearest object, from the one that was hit
// upwards, that has an enabled handler of its kind, and there to every such handler.

class PointerHandler {
public:
    virtual void OnPointerDown(PointerEvent&) {}
    virtual void OnPointerUp(PointerEvent&) {}
    /// After a release over the object that was pressed.
    virtual void OnPointerClick(PointerEvent&) {}
    /// These two reach every object above the one that is hit.
    virtual void OnPointerEnter(PointerEvent&) {}
    virtual void OnPointerExit(PointerEvent&) {}

protected:
    ~PointerHandler() = default;
};

class DragHandler {
public:
    /// At the press, before it is known whether a drag follows.
    virtual void OnPotentialDrag(PointerEvent&) {}
    virtual void OnBeginDrag(PointerEvent&) {}
    virtual void OnDrag(PointerEvent&) {}
    virtual void OnEndDrag(PointerEvent&) {}

protected:
    ~DragHandler() = default;
};

class ScrollHandler {
public:
    virtual void OnScroll(PointerEvent&) = 0;

protected:
    ~ScrollHandler() = default;
};

class SelectionHandler {
public:
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual void OnSubmit() {}

protected:
    ~SelectionHandler() = default;
};

namespace detail {
template <class Handler>
Component* Running(const Handle<Handler>& handler) {
    Component* component = dynamic_cast<Component*>(handler.Get());
    return component && component->IsActiveAndEnabled() ? component : nullptr;
}
}  // namespace detail

/// The nearest object, from this one upwards, with an enabled handler of that kind.
template <class Handler>
Handle<Object> FindHandler(Object* object) {
    for (; object; object = object->Parent()) {
        if (std::ranges::any_of(object->GetComponents<Handler>(), &detail::Running<Handler>)) return object;
    }
    return nullptr;
}

/// Calls the method on the object's enabled handlers. A null object is ignored.
template <class Handler, class... Arguments>
void Send(Object* object, void (Handler::*method)(Arguments&...), Arguments&... arguments) {
    if (!object) return;
    for (const Handle<Handler>& handler : object->GetComponents<Handler>()) {
        if (Component* component = detail::Running(handler)) {
            Guarded(component, "an interface event", [&] { (handler.Get()->*method)(arguments...); });
        }
    }
}

/// Sends to the nearest handler upwards, and gives its object.
template <class Handler, class... Arguments>
Handle<Object> SendUpwards(Object* object, void (Handler::*method)(Arguments&...), Arguments&... arguments) {
    const Handle<Object> receiver = FindHandler<Handler>(object);
    Send(receiver, method, arguments...);
    return receiver;
}

}  // namespace engine
