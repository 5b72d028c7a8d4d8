#pragma once

#include "engine/engine.h"

namespace engine {
class Collider;
}

class CursorReceiver;

/// The free cursor that a gamepad player steers across the level while holding the right bumper.
class ControllerCursor : public engine::Component {
public:
    /// How near a receiver must be, in world units.
    float interactionRange = 0.3f;
    /// World units per second at full deflection.
    float speed = 5;

    void Describe(engine::Fields& fields) override;

    /// While the cursor is on, widgets take their pointer from it instead of from mouse and touch.
    void SetActive(bool value);
    void ToggleActive() { SetActive(!_isActive); }
    bool IsActive() const { return _isActive; }

    void Move(Vec2 axisVector);
    void SetPosition(engine::Object* selectedObject);
    void ResetCursorPosition() { GetObject()->SetPositionXY({0, 0}); }
    /// Where the cursor points, in screen pixels: what widgets and minigame popups take in place of the pointer.
    Vec2 ScreenPosition() const;
    void SetScreenPosition(Vec2 screenPoint);

    void RegisterReceiver(CursorReceiver* receiver);
    void UnregisterReceiver(CursorReceiver* receiver);
    /// The object that a face button acts on.
    Handle<engine::Object> GetReceiver();

private:
    bool _isActive = false;
    Handle<CursorReceiver> _currentReceiver;
};

/// Offers its object to the controller cursor while that is within reach.
class CursorReceiver : public engine::Component {
public:
    bool IsActive() const;
    bool CheckIfInCursorRange() const;

private:
    void Start() override;
    void Update() override;

    Handle<ControllerCursor> _cursor;
    Handle<engine::Collider> _collider;
};
