/*
 * Turns pointer state into handler calls on the objects under each pointer, and keeps the selected
 * object. In a frame each pointer is moved and raycast, then goes through hover, press, drag and
 * release in that order, sharing one PointerEvent that remembers what it hit, pressed, dragged and
 * hovered. Event systems and input modules are listed with the widget system while enabled. A
 * handler may change the selection or disable the module in the middle of this, so state is
 * updated before the calls that could disturb it.
 */
#include "engine/widgets/event_system.h"

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/widgets/widget_system.h"

namespace engine {
namespace {

constexpr float kReferenceScreenHeight = 720;
constexpr double kMultipleClickSeconds = 0.3;
constexpr int kMousePointerId = -1;

}  // namespace

void EventSystem::Describe(Fields& fields) { fields("dragThreshold", _dragThreshold); }

// Disabling the newest system makes the one enabled before it current again.
Handle<EventSystem> EventSystem::Current() {
    const auto& systems = Service<WidgetSystem>().eventSystems;
    return systems.empty() ? nullptr : systems.back();
}

void EventSystem::OnEnable() { Service<WidgetSystem>().eventSystems.push_back(this); }

void EventSystem::OnDisable() { RemoveFirst(Service<WidgetSystem>().eventSystems, this); }

void EventSystem::SetSelected(Object* object) {
    if (object == _selected) return;
    const Handle<Object> wanted = object;
    Send(std::exchange(_selected, wanted), &SelectionHandler::OnDeselect);
    // An OnDeselect handler may have selected something else. That inner call has then sent its
    // own OnSelect, and this older choice must not get one.
    if (_selected == wanted) Send(wanted, &SelectionHandler::OnSelect);
}

std::vector<Handle<Object>> EventSystem::RaycastAll(Vec2 screenPoint) {
    return Service<WidgetSystem>().Raycast(screenPoint);
}

Handle<Object> EventSystem::Raycast(Vec2 screenPoint) {
    const auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

// On a screen 1440 pixels high the default of 10 becomes 20.
float EventSystem::DragThreshold() const { return _dragThreshold * Screen::Size().y / kReferenceScreenHeight; }

void PointerInputModule::OnEnable() { Service<WidgetSystem>().modules.push_back(this); }

void PointerInputModule::OnDisable() {
    RemoveFirst(Service<WidgetSystem>().modules, this);
    // The entries stay, since a handler may be disabling this module in the middle of an event.
    for (auto& [id, pointer] : _pointers) {
        // Without a hit the release sends OnPointerUp but no click, and the move sends exits to
        // all that was hovered. The qualified call bypasses a subclass's override.
        pointer.hit = nullptr;
        ProcessRelease(pointer);
        PointerInputModule::ProcessMove(pointer);
    }
}

// A std::map keeps references to its entries valid while others are added, so the result can be
// held across handler calls.
PointerEvent& PointerInputModule::Pointer(int id) {
    PointerEvent& pointer = _pointers[id];
    pointer.pointerId = id;
    return pointer;
}

void PointerInputModule::MoveTo(PointerEvent& pointer, Vec2 position) {
    // Needs the old position, so it precedes the assignment.
    pointer.delta = position - pointer.position;
    pointer.position = position;
    pointer.hit = EventSystem::Raycast(position);
}

void PointerInputModule::ProcessPress(PointerEvent& pointer) {
    // Compares with the previous press, whose hit and time are overwritten just below. Three
    // presses on one object, each within 0.3 seconds of the last, count 1, 2, 3.
    const bool isRepeat =
        pointer.hit == pointer.pressHit && Time::RealNow() - pointer.clickTime < kMultipleClickSeconds;
    pointer.clickCount = isRepeat ? pointer.clickCount + 1 : 1;
    pointer.clickTime = Time::RealNow();
    pointer.pressPosition = pointer.position;
    pointer.pressHit = pointer.hit;
    pointer.delta = {0, 0};
    pointer.eligibleForClick = pointer.useDragThreshold = true;
    pointer.dragging = false;

    const Handle<EventSystem> system = EventSystem::Current();
    // A press away from the selected object clears the selection. This happens before
    // OnPointerDown, so a handler that selects its object there is not undone.
    if (system && system->Selected() != FindHandler<SelectionHandler>(pointer.hit)) system->SetSelected(nullptr);
    pointer.pressed = SendUpwards(pointer.hit, &PointerHandler::OnPointerDown, pointer);
    pointer.dragged = SendUpwards(pointer.hit, &DragHandler::OnPotentialDrag, pointer);
}

// What was held is taken out before anything is sent, so if a handler disables the module, the
// nested release finds nothing left to let go of. A click also needs the handler under the pointer
// to be the one that was pressed.
void PointerInputModule::ProcessRelease(PointerEvent& pointer) {
    const Handle<Object> pressed = std::exchange(pointer.pressed, nullptr);
    const Handle<Object> dragged = std::exchange(pointer.dragged, nullptr);
    const bool wasDragging = std::exchange(pointer.dragging, false);
    Send(pressed, &PointerHandler::OnPointerUp, pointer);
    if (std::exchange(pointer.eligibleForClick, false) && pressed == FindHandler<PointerHandler>(pointer.hit)) {
        Send(pressed, &PointerHandler::OnPointerClick, pointer);
    }
    if (wasDragging) Send(dragged, &DragHandler::OnEndDrag, pointer);
}

void PointerInputModule::ProcessMove(PointerEvent& pointer) {
    // The front of the hovered list is the object last hit, so an unchanged hit needs no work.
    if (pointer.hovered.empty() ? !pointer.hit : pointer.hit && pointer.hovered.front() == pointer.hit) return;
    std::vector<Handle<Object>> now;
    for (Object* object = pointer.hit; object; object = object->Parent()) now.push_back(object);
    // Each list runs from the hit object up to its root. Moving between two buttons of one panel
    // sends an exit to the first and an enter to the second, while the panel, in both lists, gets
    // neither.
    const std::vector<Handle<Object>> before = std::exchange(pointer.hovered, now);
    for (const Handle<Object>& object : before) {
        if (!Contains(now, object)) Send(object, &PointerHandler::OnPointerExit, pointer);
    }
    for (const Handle<Object>& object : now) {
        if (!Contains(before, object)) Send(object, &PointerHandler::OnPointerEnter, pointer);
    }
}

void PointerInputModule::ProcessDrag(PointerEvent& pointer) {
    if (!pointer.dragged || pointer.delta == Vec2(0)) return;
    if (!pointer.dragging) {
        const Handle<EventSystem> system = EventSystem::Current();
        // Without a threshold the first movement starts the drag. ProcessPress turns the threshold
        // on before OnPotentialDrag, so a handler can turn it off there.
        const float threshold = pointer.useDragThreshold && system ? system->DragThreshold() : 0;
        if (glm::distance(pointer.pressPosition, pointer.position) < threshold) return;
        pointer.dragging = true;
        Send(pointer.dragged, &DragHandler::OnBeginDrag, pointer);
    }
    // A button in a list that starts to scroll must not be clicked.
    if (pointer.pressed && pointer.pressed != pointer.dragged) {
        pointer.eligibleForClick = false;
        Send(std::exchange(pointer.pressed, nullptr), &PointerHandler::OnPointerUp, pointer);
    }
    Send(pointer.dragged, &DragHandler::OnDrag, pointer);
}

void StandardInputModule::Process() {
    const Input& input = Service<Input>();
    PointerEvent& mouse = Pointer(kMousePointerId);
    ProcessPointer(mouse, input.PointerPosition(), input.Mouse(), !input.PointerIsFinger());
    mouse.scrollDelta = input.ScrollDelta();
    // Scrolling comes after the move, so it goes to what is under the pointer now.
    if (mouse.scrollDelta != Vec2(0)) SendUpwards(mouse.hit, &ScrollHandler::OnScroll, mouse);
    ProcessOtherFingers();
}

void StandardInputModule::ProcessPointer(PointerEvent& pointer, Vec2 position, ButtonState button, bool hovers) {
    // An idle finger that hovers over nothing is skipped, which saves its raycast.
    if (!hovers && !button.held && !button.released && pointer.hovered.empty()) return;
    MoveTo(pointer, position);
    ProcessMove(pointer);
    if (button.pressed) ProcessPress(pointer);
    ProcessDrag(pointer);
    if (button.released) ProcessRelease(pointer);
    // A lifted finger is no longer anywhere, so its hover ends. This must follow the release,
    // which needs the hit to decide on a click.
    if (!hovers && !button.held) {
        pointer.hit = nullptr;
        ProcessMove(pointer);
    }
}

void StandardInputModule::ProcessOtherFingers() {
    const Input& input = Service<Input>();
    // A copy is walked because lifted fingers are erased on the way.
    for (const auto& [finger, id] : Snapshot(_fingers)) {
        const auto touch = std::ranges::find(input.Touches(), finger, &Input::Touch::id);
        const bool isDown = touch != input.Touches().end();
        PointerEvent& pointer = Pointer(id);
        // A finger missing from the touches has been lifted, and is released where it was last
        // seen.
        ProcessPointer(pointer, isDown ? touch->position : pointer.position, {false, isDown, !isDown}, false);
        if (!isDown) _fingers.erase(finger);
    }
    for (const Input::Touch& touch : input.Touches()) {
        // The pointer finger is already handled as the mouse pointer.
        if (touch.id == input.PointerFinger() || _fingers.contains(touch.id)) continue;
        // Takes the lowest free id: with 0 and 2 in use, the next finger gets 1. Ids from 0 up
        // cannot clash with the mouse's -1.
        int id = 0;
        while (std::ranges::any_of(_fingers, [id](const auto& finger) { return finger.second == id; })) ++id;
        _fingers[touch.id] = id;
        ProcessPointer(Pointer(id), touch.position, {true, true, false}, false);
    }
}

}  // namespace engine
