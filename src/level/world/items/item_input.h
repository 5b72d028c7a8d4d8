#pragma once

#include "engine/engine.h"

#include "core/object_pool.h"

namespace engine {
class Sprite;
}

class ItemInput;

struct Recipe {
    void Describe(engine::Fields& fields);

    Handle<ItemInput> input;
    Handle<ItemInput> output;
};

struct ItemRecipe {
    void Describe(engine::Fields& fields);

    Handle<ItemInput> firstInput;
    Handle<ItemInput> secondInput;
};

struct ItemToCreate {
    void Describe(engine::Fields& fields);

    Handle<ItemInput> itemToCreate;
    int ammountToMake = 0;
};

/// An item of the aiming minigame, which combines with others. Two of them are the same when their sprites are.
class ItemInput : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    Asset<engine::Sprite> GetItemSprite() const;
    /// What this item and `input` make together, or none.
    Handle<ItemInput> GetOutputItem(const ItemInput* input) const;
    bool HowToMakeIsEmpty() const { return !howToMake.firstInput && !howToMake.secondInput; }

    std::vector<Recipe> recipes;
    ItemRecipe howToMake;
    Asset<engine::Sprite> inventorySprite;
};

class ItemInputPool : public ObjectPool<ItemInput> {
private:
    void ClearObject(ItemInput* /*item*/) override {}
};
