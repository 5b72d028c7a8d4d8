#pragma once

#include "ui/input/selection/selectable_object.h"

namespace engine {
class BoxCollider;
}

class RaycastAccessorsGroup;
class SelectableSlotRaycastAccessor;

/// One place on a plane; the first of its objects that is active stands for it.
class SelectableSlot : public engine::Component {
public:
    /// In order of priority.
    std::vector<Handle<SelectableObject>> selectableObjects;
    Handle<SelectableSlotRaycastAccessor> accessor;

    void Describe(engine::Fields& fields) override;

    bool IsActive() const;
    Handle<SelectableObject> GetActiveStation() const;

    void Select(int playerId);
    void Deselect(int playerId);

    bool TryHandleDirection(AxisDirection direction, AxisDirection prevDirection, ActionButtonEventType eventType);
    bool TryHandleButtonEvent(ActionButtonType buttonType, ActionButtonEventType eventType);
    Handle<engine::Object> GetInteractionGameObject(ActionButtonType buttonType) const;

private:
    /// What stood for the slot when it was last selected.
    Handle<SelectableObject> _activeSelectableObject;
};

/// The collider by which gamepad navigation finds a slot.
class SelectableSlotRaycastAccessor : public SelectableObject {
public:
    void Describe(engine::Fields& fields) override;
    void Init();

    /// Logs an error when there is none.
    Handle<SelectableSlot> GetSelectableSlot() const;
    Handle<engine::BoxCollider> AssociatedCollider() const { return _associatedCollider; }
    Vec2 FrameSize() const;
    Vec2 ColliderSize() const;

    void SetGroup(RaycastAccessorsGroup* group);
    Handle<RaycastAccessorsGroup> GetGroup() const { return _group; }
    bool IfBelongsToGroup(RaycastAccessorsGroup* group) const;

    bool IsActive() override;
    void OnHover(int playerId) override;
    void OnDeselect(int playerId) override;
    Handle<engine::Object> GetInteractionGameObject(ActionButtonType buttonType) override;

private:
    void Start() override { Init(); }

    Handle<SelectableSlot> _associatedSlot;
    Handle<engine::RectTransform> _selectionFrameSizeTransform;
    Handle<RaycastAccessorsGroup> _group;
    Handle<engine::BoxCollider> _associatedCollider;
    float _colliderScaleFactor = 1;
};

/// Accessors that navigation moves between without leaving them.
class RaycastAccessorsGroup : public engine::Component {
public:
    std::vector<Handle<SelectableSlotRaycastAccessor>> accessorsWithinGroup;

    void Describe(engine::Fields& fields) override;
    void Init();

    // Hooks without behaviour.
    void ActivateGroup() {}
    void DeactivateGroup() {}
    void ChangeGroupActivation(bool) {}
};

/// Names the accessors that a screen starts with.
class AccessorsActivatorScript : public engine::Component {
public:
    Handle<RaycastAccessorsGroup> accessorsRoot;
    std::vector<Handle<SelectableSlotRaycastAccessor>> initialSlotsToActivate;

    void Describe(engine::Fields& fields) override;
    const auto& GetInitialSlotsToActivate() const { return initialSlotsToActivate; }
};

class LevelAccessorsActivatorScript : public AccessorsActivatorScript {};
