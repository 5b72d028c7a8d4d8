#pragma once

#include "engine/engine.h"

#include "level/world/operatives/operative_role.h"

class Item;
class ItemView;
class Operative;

/// The tray in the HUD: the items that the operative carries, then the ghosts of those that it is going to fetch.
class InventoryView : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    // Showing the bar.
    /// Hides every slot until the next `Activate`.
    void Init();
    void Clear();
    void Activate();
    void SetUp();
    void PlayActivateAnimations();
    void SetOrientation(bool vertical) { inventoryVertical = vertical; }
    static Routine SetUIScale(Handle<engine::Object> UIObject, Vec3 destination, float overtime);

    void Refresh();
    /// Stops every throw-away countdown. The next refresh restarts them in the slots that their items have moved to.
    void RefreshItemViewsCoroutines();

    // Finding slots. Each gives none when there is no such slot.
    Handle<ItemView> GetSlot(int index) const;
    Handle<ItemView> GetFreeSlotForItem(Item* it);
    Handle<ItemView> GetSlotWithItem(Item* slotItem) const;
    Handle<ItemView> GetItemViewIsRemovingItem() const;

    OperativeRole operativeRole = OperativeRole::Main;
    Handle<Operative> operative;
    bool showCritter = false;
    int inventorySize = 0;
    bool activated = false;
    bool inventoryVertical = false;
    std::vector<Handle<ItemView>> itemViews;

private:
    void Update() override;

    std::span<const Handle<ItemView>> UsedSlots() const;
    void ShowUsedSlots();

    Handle<engine::Object> _critterParent;
};
