#pragma once

#include "ui/input/selection/selectable_map.h"

// Where a gamepad's selection starts on the map and on the level bar.

/// The marker of the level to play next.
class CurrentLocationMarkerSelectableSlotGetter : public ISelectableSlotGetter {
public:
    Handle<SelectableSlot> GetSlot(SelectableMap* map) override;
};

class CurrentLocationMarkerSelectableSlotSelector : public SelectableSlotSelector {
protected:
    void GetSlotGetter() override { slotGetter = std::make_unique<CurrentLocationMarkerSelectableSlotGetter>(); }
};

/// The button of the level to play next, or else the first unlocked one.
class CurrentLevelButtonSelectableSlotGetter : public ISelectableSlotGetter {
public:
    Handle<SelectableSlot> GetSlot(SelectableMap* map) override;
};

class CurrentLevelButtonSelectableSlotSelector : public SelectableSlotSelector {
protected:
    void GetSlotGetter() override { slotGetter = std::make_unique<CurrentLevelButtonSelectableSlotGetter>(); }
};
