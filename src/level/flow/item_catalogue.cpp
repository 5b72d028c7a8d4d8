/*
 * Records which of the level manager's makers and cookers put out which item, then answers who can
 * produce a given one. Init fills two lists of output and producer pairs, and the lookups scan
 * them, so they find nothing until it has run.
 */
#include "level/flow/item_catalogue.h"

#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/world/mechanics/item_cooker.h"

namespace {

template <class Producer>
std::vector<Handle<Producer>> ProducersOf(const std::vector<std::pair<Handle<Item>, Handle<Producer>>>& all,
                                          const Item* item) {
    std::vector<Handle<Producer>> producers;
    for (const auto& [output, producer] : all) {
        if (output && output == item) producers.push_back(producer);
    }
    return producers;
}

}  // namespace

ItemCatalogue::ItemCatalogue(bool delayInitialization) {
    if (!delayInitialization) Init();
}

void ItemCatalogue::Init() {
    // The flag is set as it is tested, so a repeated call adds no duplicates, nor any recipes that
    // came later.
    if (std::exchange(_built, true)) return;
    for (const Handle<ItemMaker>& maker : M::LM()->itemMakers) AddMakingRecipes(maker);
    for (const Handle<ItemCooker>& cooker : M::LM()->itemCookers) {
        for (const CookerRecipe& recipe : cooker->cookerRecipes) _cookers.emplace_back(recipe.output, cooker);
        // A cooker's making recipes join the makers' list, so GetItemMakers can return cookers
        // too.
        AddMakingRecipes(cooker);
    }
}

void ItemCatalogue::AddMakingRecipes(ItemMaker* maker) {
    for (const ItemMaker::Recipe& recipe : maker->recipes) _makers.emplace_back(recipe.output, maker);
}

std::vector<Handle<ItemMaker>> ItemCatalogue::GetItemMakers(const Item* item) const {
    return ProducersOf(_makers, item);
}

std::vector<Handle<ItemCooker>> ItemCatalogue::GetItemCookers(const Item* item) const {
    return ProducersOf(_cookers, item);
}
