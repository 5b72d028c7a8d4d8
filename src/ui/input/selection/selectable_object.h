#pragma once

#include "engine/engine.h"

#include "ui/input/input_types.h"

namespace engine {
class Collider;
class RectTransform;
class Renderer;
class Selectable;
}  // namespace engine

/// Anything that a player's gamepad selection can land on.
class SelectableObject : public engine::Component {
public:
    /// The rectangle that the selection frame fits; world objects use their collider instead.
    Handle<engine::RectTransform> FrameTargetRect;
    /// A button counts as active without being fully on screen.
    bool DontRequireVisibility = false;
    /// Never chosen by navigation.
    bool AutoSelect = false;
    /// Takes buttons and directions without being selected, and is never chosen by navigation.
    bool DontRequireSelect = false;
    bool HiddenIfUseController = false;
    bool DeactivateOnTutorial = false;
    /// Raised when a player's selection arrives.
    Event<> onHover;

    void Describe(engine::Fields& fields) override;

    // State.
    virtual bool CheckIfActive();
    virtual bool IsActive();
    virtual bool CanBeHovered() { return true; }
    virtual bool IsHidden() { return false; }
    bool CanBeSelected();
    bool IsVisible() const;
    /// Whether the widgets' event system has this object selected.
    bool IsSelected() const;
    void Hide();

    // Selection.
    /// The widget that the object wraps, if any.
    virtual Handle<engine::Selectable> Selectable() { return {}; }
    virtual void Select(int playerId);
    virtual void OnHover(int playerId);
    virtual void OnDeselect(int playerId);

    // Input. The handlers return whether they took it.
    virtual bool TryHandleButtonEvent(ActionButtonType buttonType, ActionButtonEventType eventType);
    virtual bool TryHandleDirection(AxisDirection direction, AxisDirection prevDirection,
                                    ActionButtonEventType eventType);
    /// The object in the level that the face button acts on.
    virtual Handle<engine::Object> GetInteractionGameObject(ActionButtonType buttonType);

    // Geometry, in world space.
    Handle<engine::Collider> FrameTarget() const { return _frameTarget; }
    Handle<engine::RectTransform> GetFrameTarget() const { return FrameTargetRect; }
    Vec3 GetPosition() const;
    Vec3 GetSize() const;
    Vec3 GetCenter() const;
    /// Four corners, or none for an object with neither rectangle nor collider.
    std::vector<Vec2> GetCorners() const;

protected:
    void OnCreate() override;

private:
    Routine DelayedSelect();

    Handle<engine::Collider> _frameTarget;
    Handle<engine::Renderer> _renderer;
    engine::RoutineHandle _delayedSelectCoroutine;
};
