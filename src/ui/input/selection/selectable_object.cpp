/*
 * Gives selection targets their default behaviour: activity and visibility checks, selecting the
 * wrapped widget, and world geometry for the selection frame. The collider and renderer are looked
 * up once on creation, and the later queries rely on those handles. An object without a widget
 * ignores Select and OnDeselect, but still raises its hover event.
 */
#include "ui/input/selection/selectable_object.h"

#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/selectable.h"

#include "core/extensions.h"
#include "debug/debug_manager.h"

void SelectableObject::Describe(engine::Fields& fields) {
    fields("FrameTargetRect", FrameTargetRect, engine::optional);
    fields("DontRequireVisibility", DontRequireVisibility);
    fields("AutoSelect", AutoSelect);
    fields("DontRequireSelect", DontRequireSelect);
    fields("HiddenIfUseController", HiddenIfUseController);
    fields("DeactivateOnTutorial", DeactivateOnTutorial);
    fields("onHover", onHover);
}

void SelectableObject::OnCreate() {
    _frameTarget = GetComponent<engine::Collider>();
    _renderer = GetComponent<engine::Renderer>();
}

bool SelectableObject::CheckIfActive() { return GetObject()->IsActive(); }

bool SelectableObject::IsActive() { return IsActiveAndEnabled() && IsVisible(); }

// IsVisible is asked again because IsActive is virtual and an override may leave visibility out,
// as the raycast accessor's does.
bool SelectableObject::CanBeSelected() { return !DontRequireSelect && !AutoSelect && IsActive() && IsVisible(); }

bool SelectableObject::IsVisible() const { return !_renderer || _renderer->IsVisible(); }

bool SelectableObject::IsSelected() const {
    const auto events = engine::EventSystem::Current();
    return events && events->Selected() == GetObject();
}

void SelectableObject::Hide() { SetActive(false); }

void SelectableObject::Select(int /*playerId*/) {
    if (!Selectable()) return;
    // Dropping the pending routine first means that several calls within a frame leave only one
    // selection to run.
    _delayedSelectCoroutine.Stop();
    _delayedSelectCoroutine = StartRoutine(DelayedSelect());
}

Routine SelectableObject::DelayedSelect() {
    co_await engine::NextFrame();
    DebugManager::Log(Name() + " selected from script");
    // The widget is fetched again after the wait, since it may have gone in the meantime.
    if (const auto widget = Selectable()) widget->Select();
}

void SelectableObject::OnHover(int /*playerId*/) {
    onHover.Raise();
    if (const auto widget = Selectable()) widget->Select();
}

void SelectableObject::OnDeselect(int /*playerId*/) {
    // Clears the selection only while this object still holds it, so a late deselect can't wipe
    // out one that has moved elsewhere. IsSelected also proves that an event system exists.
    if (Selectable() && IsSelected()) engine::EventSystem::Current()->SetSelected(nullptr);
}

bool SelectableObject::TryHandleButtonEvent(ActionButtonType, ActionButtonEventType) { return false; }

bool SelectableObject::TryHandleDirection(AxisDirection, AxisDirection, ActionButtonEventType) { return false; }

Handle<engine::Object> SelectableObject::GetInteractionGameObject(ActionButtonType buttonType) {
    return buttonType == ActionButtonType::ButtonDown ? nullptr : GetObject();
}

Vec3 SelectableObject::GetPosition() const {
    // Without a collider this is the world origin, not the object's own position, so GetCenter
    // checks for the collider before calling it.
    return _frameTarget ? Vec3(_frameTarget->Bounds().Center(), Position().z) : Vec3(0);
}

Vec3 SelectableObject::GetSize() const {
    // The collider comes first here, whereas GetCenter and GetCorners try the rectangle first.
    if (_frameTarget) return {_frameTarget->Bounds().Size(), 0};
    return FrameTargetRect ? Vec3(FrameTargetRect->Size(), 0) : Vec3(0);
}

Vec3 SelectableObject::GetCenter() const {
    if (FrameTargetRect) return FrameTargetRect->GetObject()->TransformPoint({FrameTargetRect->GetRect().Center(), 0});
    return _frameTarget ? GetPosition() : Position();
}

std::vector<Vec2> SelectableObject::GetCorners() const {
    const auto asList = [](const auto& corners) { return std::vector<Vec2>(corners.begin(), corners.end()); };
    if (FrameTargetRect) return asList(FrameTargetRect->WorldCorners());
    return _frameTarget ? asList(Extensions::GetCorners(_frameTarget->Bounds())) : std::vector<Vec2>();
}
