/*
 * Gathers the recipes of the makers and cookers in the level, joins those with the same output and
 * reports what is left unclear. For each item one recipe is recorded as handing it out, and its
 * `source` names the one that supplies it. A second pass then looks for stockers without a supply,
 * so it relies on the links of the first. Nothing is kept afterwards but the log messages.
 */
#include "tutorials/hints/recipe_check.h"

#include "debug/debug_manager.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/item_cooker.h"
#include "level/world/mechanics/stocker.h"

namespace {

/// One recipe of one maker.
struct HintReceipt {
    ItemMaker* target;
    const MakerRecipe* recipe;
    bool isCooked;
    /// The recipe that stocks or cooks what this one hands out.
    const HintReceipt* source = nullptr;

    Handle<Stocker> GetStocker() const { return target->GetComponent<Stocker>(); }
    std::string ToString() const {
        // A recipe without input reads as "Fryer( , Fries)", one with input as "Fryer(Potato,
        // Fries)".
        return fmt::format("{}({}, {})", target->Name(), recipe->input ? recipe->input->Name() : " ",
                           recipe->output ? recipe->output->Name() : "");
    }
};

std::vector<HintReceipt> CollectReceipts() {
    std::vector<HintReceipt> receipts;
    for (const auto& maker : engine::FindAllOfType<ItemMaker>()) {
        for (const MakerRecipe& recipe : maker->recipes) receipts.push_back({maker, &recipe, false});
    }
    for (const auto& cooker : engine::FindAllOfType<ItemCooker>()) {
        for (const CookerRecipe& recipe : cooker->cookerRecipes) receipts.push_back({cooker, &recipe, true});
    }
    return receipts;
}

void WarnOfConflict(const std::string& advice, const HintReceipt& one, const HintReceipt& other) {
    DebugManager::PromptWarning(advice + one.ToString() + " <-> " + other.ToString());
}

// Each of these takes two recipes with one output, and returns the one that hands it out.

HintReceipt* JoinPlain(HintReceipt& recorded, HintReceipt& added) {
    // A stocker marks the recipe that hands the item out. A shelf with one and a crate without one
    // end up as shelf, supplied by crate, whichever comes first; two alike are a conflict, and the
    // recorded one stays.
    if (recorded.GetStocker() && added.GetStocker()) {
        WarnOfConflict("Concurent cooking recipes(hint fixates on one of them) ", added,
                       recorded.source ? *recorded.source : recorded);
    } else if (recorded.GetStocker()) {
        recorded.source = &added;
    } else if (added.GetStocker()) {
        added.source = &recorded;
        return &added;
    } else {
        WarnOfConflict("Remove one of concurent recipes ", added, recorded);
    }
    return &recorded;
}

HintReceipt* JoinCooked(HintReceipt& recorded, HintReceipt& cooked) {
    // The rival may also be a plain recipe that already supplies the recorded one. The recorded
    // recipe stays in front either way.
    if (const HintReceipt* rival = recorded.isCooked ? &recorded : recorded.source) {
        WarnOfConflict("Remove one of concurent cooking recipes ", cooked, *rival);
    } else {
        recorded.source = &cooked;
    }
    return &recorded;
}

}  // namespace

void CreateReceiptTree() {
    // The map and the `source` links point into this vector, so it must not grow or be reordered
    // from here on.
    std::vector<HintReceipt> receipts = CollectReceipts();
    std::map<const Item*, HintReceipt*> itemSources;
    for (HintReceipt& receipt : receipts) {
        if (!receipt.recipe->output) {
            // Left out of the map, where recipes without output would otherwise all meet under the
            // null key.
            DebugManager::PromptWarning(receipt.ToString() + " output is empty. Check if ItemMaker is needed.");
        } else if (HintReceipt*& recorded = itemSources[receipt.recipe->output]; !recorded) {
            recorded = &receipt;
        } else {
            // Cooked recipes come last, so a plain one never meets one.
            recorded = receipt.isCooked ? JoinCooked(*recorded, receipt) : JoinPlain(*recorded, receipt);
        }
    }

    for (const HintReceipt& receipt : receipts) {
        const auto stocker = receipt.GetStocker();
        // Needs the finished links, since a source may come from a recipe later in the list.
        if (!stocker || stocker->autoRestockType != Stocker::AutoRestockType::None || receipt.source) continue;
        const auto stock = stocker->GetComponent<Item>();
        if (!itemSources.contains(stock)) DebugManager::PromptError("There is no way to restock " + stocker->Name());
    }
}
