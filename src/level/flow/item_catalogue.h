#pragma once

#include "engine/engine.h"

class Item;
class ItemCooker;
class ItemMaker;

/// Which of the level's makers and cookers produce an item.
class ItemCatalogue {
public:
    explicit ItemCatalogue(bool delayInitialization = false);

    /// Reads the recipes of the level manager's makers and cookers, unless that has been done.
    void Init();

    std::vector<Handle<ItemMaker>> GetItemMakers(const Item* item) const;
    std::vector<Handle<ItemCooker>> GetItemCookers(const Item* item) const;

private:
    template <class Producer>
    using Producers = std::vector<std::pair<Handle<Item>, Handle<Producer>>>;

    void AddMakingRecipes(ItemMaker* maker);

    bool _built = false;
    Producers<ItemMaker> _makers;
    Producers<ItemCooker> _cookers;
};
