#pragma once

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/widgets/event_system.h"

#include "ui/input/input_types.h"

namespace engine {
class Camera;
}

/// Drives the widgets from cursor objects that gamepads steer; a submit button for each acts as its click.
class ReticleCursorInputModule : public engine::PointerInputModule {
public:
    Handle<engine::EventSystem> eventSystem;
    Handle<engine::Camera> eventCamera;
    /// These two go by pointer id.
    std::vector<Handle<engine::Object>> cursorObjects;
    std::array<engine::ClickButtonName, kMaxPlayers> submitButtons{
        {{"JoystickButton0"}, {"P2Click"}, {"P3Click"}, {"P4Click"}}};
    /// Clicks closer together than this many seconds count as one multiple click.
    float multipleClicksTimeout = 0.5f;

    void Describe(engine::Fields& fields) override;
    void Process() override;

    static bool ShouldStartDrag(Vec2 pressPos, Vec2 currentPos, float threshold, bool useDragThreshold);

private:
    void Start() override;
    void ProcessDrag(engine::PointerEvent& pointer) override;

    void Press(engine::PointerEvent& pointer);
    static void Release(engine::PointerEvent& pointer);
};
