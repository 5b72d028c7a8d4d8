/*
 * Names the fields of combinable items and their recipes, and works out what two items make by
 * searching the recipes of one for the sprite of the other.
 */
#include "level/world/items/item_input.h"

#include "engine/render/sprite.h"

#include "level/world/items/item.h"

void Recipe::Describe(engine::Fields& fields) {
    fields("input", input);
    fields("output", output);
}

void ItemRecipe::Describe(engine::Fields& fields) {
    fields("firstInput", firstInput, engine::optional);
    fields("secondInput", secondInput, engine::optional);
}

void ItemToCreate::Describe(engine::Fields& fields) {
    fields("itemToCreate", itemToCreate);
    fields("ammountToMake", ammountToMake);
}

void ItemInput::Describe(engine::Fields& fields) {
    fields("recipes", recipes);
    fields("howToMake", howToMake);
    fields("inventorySprite", inventorySprite);
}

Asset<engine::Sprite> ItemInput::GetItemSprite() const { return inventorySprite ? inventorySprite : OwnSprite(*this); }

Handle<ItemInput> ItemInput::GetOutputItem(const ItemInput* input) const {
    if (!input) return nullptr;
    for (const Recipe& recipe : recipes) {
        // Comparing sprites lets a different object with the same picture match. The first match
        // wins, and a recipe without an input is skipped. Only this item's recipes are searched,
        // not those of `input`.
        if (recipe.input && recipe.input->GetItemSprite() == input->GetItemSprite()) return recipe.output;
    }
    return nullptr;
}
