/*
 * Links a slot to the objects that can stand for it and to the accessor through which navigation
 * reaches it. Hovering over an accessor selects its slot, which picks its first active object,
 * remembers it and selects it. Button events, interaction queries and deselection then go to that
 * remembered object until the next selection. A group registers itself with its accessors in Init,
 * so membership tests depend on that having run.
 */
#include "ui/input/selection/selectable_slot.h"

#include "engine/physics/collider.h"
#include "engine/widgets/rect_transform.h"

#include "core/c.h"
#include "debug/debug_manager.h"

// SelectableSlot

void SelectableSlot::Describe(engine::Fields& fields) {
    fields("selectableObjects", selectableObjects);
    fields("accessor", accessor, engine::optional);
}

bool SelectableSlot::IsActive() const { return GetActiveStation(); }

Handle<SelectableObject> SelectableSlot::GetActiveStation() const {
    for (const auto& selectable : selectableObjects) {
        // List order decides: if the second and third objects are both active, the second is
        // returned. Empty entries are skipped.
        if (selectable && selectable->CheckIfActive()) return selectable;
    }
    return nullptr;
}

void SelectableSlot::Select(int playerId) {
    // Overwritten even when nothing is active, so button events then find no target. The object
    // remembered before isn't told, so Deselect has to run first if it should be.
    _activeSelectableObject = GetActiveStation();
    if (!_activeSelectableObject) return;
    _activeSelectableObject->Select(playerId);
    if (accessor) accessor->SetActive(true);
}

void SelectableSlot::Deselect(int playerId) {
    if (_activeSelectableObject) _activeSelectableObject->OnDeselect(playerId);
}

bool SelectableSlot::TryHandleDirection(AxisDirection direction, AxisDirection prevDirection,
                                        ActionButtonEventType eventType) {
    // Unlike buttons, directions don't depend on the remembered object: each entry is offered the
    // direction in turn until one takes it, and the rest never see it.
    return std::ranges::any_of(selectableObjects, [=](const auto& selectable) {
        return selectable && selectable->TryHandleDirection(direction, prevDirection, eventType);
    });
}

bool SelectableSlot::TryHandleButtonEvent(ActionButtonType buttonType, ActionButtonEventType eventType) {
    return _activeSelectableObject && _activeSelectableObject->TryHandleButtonEvent(buttonType, eventType);
}

Handle<engine::Object> SelectableSlot::GetInteractionGameObject(ActionButtonType buttonType) const {
    return _activeSelectableObject ? _activeSelectableObject->GetInteractionGameObject(buttonType) : nullptr;
}

// SelectableSlotRaycastAccessor

void SelectableSlotRaycastAccessor::Describe(engine::Fields& fields) {
    SelectableObject::Describe(fields);
    fields("associatedSlot", _associatedSlot, engine::optional);
    fields("selectionFrameSizeTransform", _selectionFrameSizeTransform, engine::optional);
}

void SelectableSlotRaycastAccessor::Init() {
    // On a rect transform the collider's size is in pixels and is scaled to world units: at 100
    // pixels per unit, a width of 250 would become 2.5. Other objects keep their size as it is.
    _colliderScaleFactor = GetComponent<engine::RectTransform>() ? 1.f / C::PIXEL_PER_UNIT : 1;
    _associatedCollider = GetComponent<engine::BoxCollider>();
    OnDeselect(0);
    GetObject()->SetLayer(C::RAYCAST_ACCESSOR_LAYER_INDEX);
}

Handle<SelectableSlot> SelectableSlotRaycastAccessor::GetSelectableSlot() const {
    if (!_associatedSlot) DebugManager::LogError(Name() + ": Associated selectable slot not assigned");
    return _associatedSlot;
}

Vec2 SelectableSlotRaycastAccessor::FrameSize() const {
    const auto& rectangle = _selectionFrameSizeTransform;
    // The rectangle's own size leaves out scaling, so the world scale is applied here.
    return rectangle ? rectangle->Size() * rectangle->GetObject()->WorldScale() : ColliderSize();
}

// Init must have found a box collider before this is called, as the handle is used unchecked.
Vec2 SelectableSlotRaycastAccessor::ColliderSize() const { return _associatedCollider->size * _colliderScaleFactor; }

void SelectableSlotRaycastAccessor::SetGroup(RaycastAccessorsGroup* group) { _group = group; }

bool SelectableSlotRaycastAccessor::IfBelongsToGroup(RaycastAccessorsGroup* group) const { return _group == group; }

// Depends only on the slot having an active object; the accessor's own visibility and enabled
// state play no part.
bool SelectableSlotRaycastAccessor::IsActive() { return _associatedSlot && _associatedSlot->IsActive(); }

void SelectableSlotRaycastAccessor::OnHover(int playerId) {
    if (_associatedSlot) _associatedSlot->Select(playerId);
}

void SelectableSlotRaycastAccessor::OnDeselect(int playerId) {
    if (_associatedSlot) _associatedSlot->Deselect(playerId);
}

Handle<engine::Object> SelectableSlotRaycastAccessor::GetInteractionGameObject(ActionButtonType buttonType) {
    return _associatedSlot ? _associatedSlot->GetInteractionGameObject(buttonType) : nullptr;
}

// Groups

void RaycastAccessorsGroup::Describe(engine::Fields& fields) { fields("accessorsWithinGroup", accessorsWithinGroup); }

void RaycastAccessorsGroup::Init() {
    for (const auto& accessor : accessorsWithinGroup) {
        if (accessor) {
            // An accessor holds one group, so if it is listed in two, the one initialised last
            // wins.
            accessor->SetGroup(this);
        } else {
            DebugManager::LogWarning("Raycast accessor group: " + Name() + " contains null");
        }
    }
}

void AccessorsActivatorScript::Describe(engine::Fields& fields) {
    fields("accessorsRoot", accessorsRoot, engine::optional);
    fields("initialSlotsToActivate", initialSlotsToActivate);
}
