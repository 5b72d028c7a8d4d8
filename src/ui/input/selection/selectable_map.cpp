/*
 * Passes a screen's button events and interaction queries to its current slot, and supplies the
 * default way to find a starting slot. The selector asks a getter for that slot, and the default
 * getter returns whatever the map holds as current, which may be empty.
 */
#include "ui/input/selection/selectable_map.h"

#include "engine/widgets/button.h"

#include "ui/input/selection/selectable_slot.h"

Handle<SelectableSlot> CurrentSelectableSlotGetter::GetSlot(SelectableMap* map) { return map->currentSlot; }

Handle<SelectableSlot> SelectableSlotSelector::GetSlotFromMap(SelectableMap* map) {
    // Built on first use through a virtual call, so an override has to fill `slotGetter`: the next
    // line uses it unchecked.
    if (!slotGetter) GetSlotGetter();
    return slotGetter->GetSlot(map);
}

void SelectableSlotSelector::GetSlotGetter() { slotGetter = std::make_unique<CurrentSelectableSlotGetter>(); }

void SelectableMap::Describe(engine::Fields& fields) {
    fields("initialSlot", initialSlot, engine::optional);
    fields("gameplayMap", gameplayMap);
    fields("mainGameplayMap", mainGameplayMap);
    fields("slots", slots);
    fields("allowSelectionOutsideMap", _allowSelectionOutsideMap);
    fields("onCloseAction", onCloseAction);
    fields("onCloseButton", onCloseButton, engine::optional);
    fields("onCloseTargetContentType", onCloseTargetContentType);
}

Handle<engine::Object> SelectableMap::GetInteractionGameObject(ActionButtonType buttonType) const {
    return currentSlot ? currentSlot->GetInteractionGameObject(buttonType) : nullptr;
}

void SelectableMap::HandleButtonEvent(ActionButtonType buttonType, ActionButtonEventType eventType) {
    if (currentSlot) currentSlot->TryHandleButtonEvent(buttonType, eventType);
}
