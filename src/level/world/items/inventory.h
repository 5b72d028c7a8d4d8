#pragma once

#include "engine/engine.h"

class Item;

/// A place for some of one ingredient.
class IngredientSlot : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    Handle<Item> item;
    int counter = 0;
    bool useCounter = false;
    Handle<IngredientSlot> targetSlot;
    int capacity = 0;
};

/// A row of ingredient slots.
class Inventory : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Replaces the slots with `size` empty ones.
    void Init();

    int size = 6;
    std::vector<Handle<IngredientSlot>> slots;
};
