#pragma once

#include "engine/engine.h"

class Item;
class OrderTarget;
class OrderTargetSlot;

/// Makes the spot that belongs to a key, in a free slot. The order target on its own object holds the queue.
class OrderTargetVariantSwitch : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// The first free slot, or none.
    Handle<OrderTargetSlot> GetSlot() const;
    void SetKey(Vec3 setterPosition, Item* key, OrderTargetSlot* slot);

    std::vector<Handle<Item>> keys;
    /// One template per key, in the same order.
    std::vector<Handle<OrderTarget>> orderTargetPrefabs;
    std::vector<Handle<OrderTargetSlot>> orderTargetSlots;

private:
    void AddCleaningItems(OrderTarget& spot) const;
};
