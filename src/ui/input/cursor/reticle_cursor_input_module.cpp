/*
 * Turns cursor objects into widget pointers. Process takes the pointers in turn: it moves each to
 * its cursor's screen position, runs the drag and move steps, and then reads the submit button.
 * Press records in `dragged` which object took the press, ProcessDrag works on that object, and
 * Release sends the closing events and clears it. The pointer event carries this state from one
 * pass to the next.
 */
#include "ui/input/cursor/reticle_cursor_input_module.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"

#include "debug/debug_manager.h"

void ReticleCursorInputModule::Describe(engine::Fields& fields) {
    fields("eventSystem", eventSystem, engine::optional);
    fields("eventCamera", eventCamera, engine::optional);
    fields("cursorObjects", cursorObjects);
    fields("submitButtons", submitButtons);
    fields("multipleClicksTimeout", multipleClicksTimeout);
}

void ReticleCursorInputModule::Start() {
    if (cursorObjects.empty() || !eventSystem) {
        DebugManager::PromptError("Set the game objects in the cursor module.");
        return engine::Destroy(GetObject());
    }
    if (!eventCamera) {
        DebugManager::PromptWarning("The event camera is unassigned, so the main camera will be used instead.");
        eventCamera = engine::Camera::Main();
    }
}

void ReticleCursorInputModule::Process() {
    if (!eventSystem || !eventCamera) return;
    // Capped at kMaxPlayers, the size of submitButtons.
    for (int id = 0; id < std::min(engine::Count(cursorObjects), kMaxPlayers); ++id) {
        engine::PointerEvent& pointer = Pointer(id);
        MoveTo(pointer, eventCamera->WorldToScreenPoint(cursorObjects[id]->Position()));
        // Runs before the button is read, so a drag begins at the earliest in the pass after its
        // press.
        ProcessDrag(pointer);
        ProcessMove(pointer);

        const engine::ButtonState submit = engine::Service<engine::Input>().Button(submitButtons[id]);
        if (submit.held) {
            Press(pointer);
        } else if (submit.released) {
            Release(pointer);
        }
    }
}

void ReticleCursorInputModule::Press(engine::PointerEvent& pointer) {
    const double now = engine::Time::RealNow();
    if (now - pointer.clickTime > multipleClicksTimeout) pointer.clickCount = 0;
    ++pointer.clickCount;
    pointer.clickTime = now;
    pointer.pressPosition = pointer.position;
    pointer.eligibleForClick = true;
    pointer.pressed = pointer.pressHit = pointer.hit;

    eventSystem->SetSelected(pointer.hit);
    // Over empty space the previous taker stays in `dragged` and gets its OnPointerUp on release.
    if (!pointer.hit) return;
    const auto taker = engine::SendUpwards(pointer.hit, &engine::PointerHandler::OnPointerDown, pointer);
    // What the cursor has slid off would otherwise stay pressed.
    if (taker != pointer.dragged) engine::Send(pointer.dragged, &engine::PointerHandler::OnPointerUp, pointer);
    pointer.dragged = taker;
}

void ReticleCursorInputModule::Release(engine::PointerEvent& pointer) {
    // The pointer-up goes to what took the press, the submit to what lies under the cursor now;
    // the two may differ.
    engine::Send(pointer.dragged, &engine::PointerHandler::OnPointerUp, pointer);
    engine::SendUpwards(pointer.hit, &engine::SelectionHandler::OnSubmit);
    pointer.pressed = pointer.dragged = nullptr;
    pointer.dragging = pointer.eligibleForClick = false;
}

void ReticleCursorInputModule::ProcessDrag(engine::PointerEvent& pointer) {
    if (!pointer.dragged) return;
    if (!pointer.dragging) {
        const float threshold = eventSystem->DragThreshold();
        if (!ShouldStartDrag(pointer.pressPosition, pointer.position, threshold, pointer.useDragThreshold)) return;
        engine::Send(pointer.dragged, &engine::DragHandler::OnBeginDrag, pointer);
        pointer.dragging = true;
    }
    // The object hit and the one that took the press can differ, as when a parent handled it.
    // Dragging then ends the press on the hit object and gives up its click.
    if (pointer.pressed != pointer.dragged) {
        engine::Send(pointer.pressed, &engine::PointerHandler::OnPointerUp, pointer);
        pointer.eligibleForClick = false;
        pointer.pressed = nullptr;
    }
    engine::Send(pointer.dragged, &engine::DragHandler::OnDrag, pointer);
}

bool ReticleCursorInputModule::ShouldStartDrag(Vec2 pressPos, Vec2 currentPos, float threshold, bool useDragThreshold) {
    // With a threshold of 10, moving from (0, 0) to (6, 8) covers a distance of 10 and starts the
    // drag.
    return !useDragThreshold || glm::distance(pressPos, currentPos) >= threshold;
}
