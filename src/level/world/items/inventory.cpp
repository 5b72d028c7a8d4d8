/*
 * Names the fields of an ingredient slot and of a row of slots, and builds the row with one new
 * object for each slot.
 */
#include "level/world/items/inventory.h"

#include "level/world/items/item.h"

void IngredientSlot::Describe(engine::Fields& fields) {
    fields("item", item, engine::optional);
    fields("counter", counter);
    fields("useCounter", useCounter);
    fields("targetSlot", targetSlot, engine::optional);
    fields("capacity", capacity);
}

void Inventory::Describe(engine::Fields& fields) {
    fields("size", size);
    fields("slots", slots);
}

// With a size of 6 this makes slots 0 to 5; zero or less leaves the row empty.
void Inventory::Init() {
    slots.clear();
    for (int i = 0; i < size; ++i)
        slots.push_back(engine::Object::Create("Slot", GetObject())->AddComponent<IngredientSlot>());
}
