#pragma once

#include "engine/engine.h"
#include "engine/input/controls.h"
#include "engine/widgets/pointer_event.h"

namespace engine {

/// Keeps the selection and, before each frame's updates, runs the enabled input modules.
class EventSystem : public Component {
public:
    void Describe(Fields& fields) override;

    /// The one enabled last, or null.
    static Handle<EventSystem> Current();

    Handle<Object> Selected() const { return _selected; }
    void SetSelected(Object* object);

    /// The widgets at a screen point, front first.
    static std::vector<Handle<Object>> RaycastAll(Vec2 screenPoint);
    static Handle<Object> Raycast(Vec2 screenPoint);

    /// How many pixels a pointer must travel before a press becomes a drag.
    float DragThreshold() const;

private:
    void OnEnable() override;
    void OnDisable() override;

    /// On a screen 720 pixels high.
    float _dragThreshold = 10;
    Handle<Object> _selected;
};

/// Turns pointers into events for the widgets, while it is enabled.
class PointerInputModule : public Component {
public:
    virtual void Process() = 0;

protected:
    void OnEnable() override;
    /// Lets go of all that its pointers hold.
    void OnDisable() override;

    /// Made on first use.
    PointerEvent& Pointer(int id);
    /// Updates its position and what it hits.
    static void MoveTo(PointerEvent& pointer, Vec2 position);

    void ProcessPress(PointerEvent& pointer);
    void ProcessRelease(PointerEvent& pointer);
    /// Sends exits and enters for what it hits now.
    virtual void ProcessMove(PointerEvent& pointer);
    virtual void ProcessDrag(PointerEvent& pointer);

private:
    std::map<int, PointerEvent> _pointers;
};

/// The mouse with its wheel, and every finger.
class StandardInputModule : public PointerInputModule {
public:
    void Process() override;

private:
    void ProcessPointer(PointerEvent& pointer, Vec2 position, ButtonState button, bool hovers);
    void ProcessOtherFingers();

    /// The fingers beyond the first, each with its pointer's id.
    std::map<std::int64_t, int> _fingers;
};

}  // namespace engine
