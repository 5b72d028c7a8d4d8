/*
 * Moves a cursor object over the level and tracks which receiver it is on. The receivers do the
 * searching: in Update each one measures its own distance and registers or unregisters itself, and
 * GetReceiver hands out the one that registered last. The cursor therefore needs no list of
 * receivers.
 */
#include "ui/input/cursor/controller_cursor.h"

#include "engine/physics/collider.h"
#include "engine/render/camera.h"

#include "core/m.h"
#include "ui/camera/camera_manager.h"
#include "ui/input/cursor/reticle_cursor_input_module.h"
#include "ui/input/input_manager.h"

void ControllerCursor::Describe(engine::Fields& fields) {
    fields("interactionRange", interactionRange);
    fields("speed", speed);
}

void ControllerCursor::SetActive(bool value) {
    if (const auto standard = M::IN()->standaloneInputModule) standard->SetEnabled(!value);
    if (const auto reticle = M::IN()->reticleCursorInputModule) reticle->SetEnabled(value);
    _isActive = value;
    GetObject()->SetActive(value);
}

void ControllerCursor::Move(Vec2 axisVector) {
    // Half deflection at speed 5 moves the cursor 0.05 units in a frame of 0.02 seconds.
    GetObject()->SetPositionXY(Vec2(Position()) + axisVector * speed * engine::Time::RealDelta());
    M::CM()->ClampToBoundaries(GetObject(), M::CM()->gameplayCamera);
}

void ControllerCursor::SetPosition(engine::Object* selectedObject) {
    GetObject()->SetPositionXY(selectedObject->Position());
}

Vec2 ControllerCursor::ScreenPosition() const { return M::CM()->gameplayCamera->WorldToScreenPoint(Position()); }

void ControllerCursor::SetScreenPosition(Vec2 screenPoint) {
    GetObject()->SetPositionXY(M::CM()->gameplayCamera->ScreenToWorldPoint(screenPoint));
}

void ControllerCursor::RegisterReceiver(CursorReceiver* receiver) { _currentReceiver = receiver; }

// Active receivers out of reach call this in every Update, so one must not clear another's
// registration.
void ControllerCursor::UnregisterReceiver(CursorReceiver* receiver) {
    if (_currentReceiver == receiver) _currentReceiver = nullptr;
}

Handle<engine::Object> ControllerCursor::GetReceiver() {
    // A receiver that has turned inactive skips its range check and so does not unregister itself;
    // it is dropped here instead.
    if (_currentReceiver && !_currentReceiver->IsActive()) _currentReceiver = nullptr;
    return _currentReceiver ? _currentReceiver->GetObject() : nullptr;
}

void CursorReceiver::Start() {
    if (const auto input = M::IN()) _cursor = input->controllerCursor;
    _collider = GetComponent<engine::Collider>();
}

void CursorReceiver::Update() {
    if (!_cursor || !IsActive()) return;
    CheckIfInCursorRange() ? _cursor->RegisterReceiver(this) : _cursor->UnregisterReceiver(this);
}

bool CursorReceiver::IsActive() const { return GetObject()->IsActive() && _collider && _collider->IsEnabled(); }

bool CursorReceiver::CheckIfInCursorRange() const {
    // Depth is ignored, and a distance of exactly interactionRange still counts.
    return glm::distance(Vec2(Position()), Vec2(_cursor->Position())) <= _cursor->interactionRange;
}
