/*
 * Finds the slot that belongs to the next level by matching the widget for that level against the
 * components on the map's slots. The location getter returns null without a match, the level
 * button getter falls back.
 */
#include "frontend/start_slots.h"

#include "core/m.h"
#include "frontend/level_bar/navbar_popup.h"
#include "frontend/map/location_marker.h"
#include "frontend/map/map_manager.h"
#include "profile/player_profile.h"
#include "ui/input/selection/selectable_slot.h"
#include "ui/ui_manager.h"

Handle<SelectableSlot> CurrentLocationMarkerSelectableSlotGetter::GetSlot(SelectableMap* map) {
    const Handle<LocationMarker> wanted = M::UI()->mapManager->GetLocationByLevelBySheet(M::PP()->GetNextLevel());
    // Searching from the back lets the last matching slot win. Testing `wanted` stops a null
    // marker from matching slots that have none.
    const auto found = std::find_if(map->slots.rbegin(), map->slots.rend(), [&](const SelectableSlot* slot) {
        return wanted && slot && slot->GetComponent<LocationMarker>() == wanted;
    });
    return found == map->slots.rend() ? nullptr : *found;
}

Handle<SelectableSlot> CurrentLevelButtonSelectableSlotGetter::GetSlot(SelectableMap* map) {
    const Handle<LevelButton> wanted = M::UI()->navbarPopup->GetLevelButton(M::PP()->GetNextLevel());
    Handle<SelectableSlot> firstUnlocked;
    for (const Handle<SelectableSlot>& slot : map->slots) {
        const Handle<LevelButton> button = slot ? slot->GetComponent<LevelButton>() : nullptr;
        // Without this skip, a null `wanted` would match the first slot that has no button.
        if (!button) continue;
        if (button == wanted) return slot;
        if (!firstUnlocked && button->Unlocked()) firstUnlocked = slot;
    }
    return firstUnlocked;
}
