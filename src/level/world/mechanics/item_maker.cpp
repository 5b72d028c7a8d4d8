// Choosing what a visit makes.

#include "level/world/mechanics/item_maker.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame/minigame_launcher.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/customers/order_manager.h"
#include "level/world/items/inventory_view.h"
#include "level/world/items/item.h"
#include "level/world/items/item_view.h"
#include "level/world/mechanics/item_cooker.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/operatives/operative.h"
#include "level/world/stations/operative_target.h"
#include "level/world/surroundings.h"
#include "ui/input/input_manager.h"

namespace {

bool IsVirtual(const Item* item) { return item && item->IsVirtual(); }

// Finds the first cooker with a recipe that takes this item as input; a maker's output is thus a
// cooker's input.
Handle<ItemCooker> CookerFor(const Item* input) {
    for (const auto& cooker : M::LM()->itemCookers) {
        if (!cooker) continue;
        for (const CookerRecipe& recipe : cooker->cookerRecipes) {
            if (recipe.input == input) return cooker;
        }
    }
    return nullptr;
}

// The first match in the customer list wins. Customers without an order, or with an inactive one,
// are passed over.
Handle<Customer> CustomerWaitingFor(const Item* item) {
    for (const auto& customer : M::OM()->customers) {
        const Order* order = customer ? customer->order.get() : nullptr;
        if (order && order->Active() && engine::Contains(order->virtualItemsLeft, item)) return customer;
    }
    return nullptr;
}

/// An item that is being thrown away counts as gone.
int FreeSlots(const Operative& carrier) {
    const Handle<InventoryView> tray = world::Tray();
    // With three slots and three items carried, one of them on its way out, the result is 3 - 3 +
    // 1 = 1.
    return carrier.InventorySize() - carrier.InventoryCount() + (tray && tray->GetItemViewIsRemovingItem() ? 1 : 0);
}

}  // namespace

void MakerRecipe::Describe(engine::Fields& fields) {
    fields("input", input, engine::optional);
    fields("output", output);
}

void ItemMaker::Describe(engine::Fields& fields) {
    fields("recipes", recipes);
    fields("getLastOutputOfOutput", getLastOutputOfOutput);
}

void ItemMaker::Init() {
    stocker = GetComponent<Stocker>();
    _item = GetComponent<Item>();
    operativeTarget = GetComponent<OperativeTarget>();
    minigameLauncher = GetComponent<MinigameLauncher>();
    thisIsStocker = stocker != nullptr;
    // Judged by the first recipe alone, so the recipes have to be filled in before Init runs.
    isStockerInCompound =
        thisIsStocker && !recipes.empty() && (IsVirtual(recipes.front().output) || IsVirtual(recipes.front().input));
}

void ItemMaker::SetItemMakerAsMinigameRestock() {
    thisISMinigameStocker = true;
    minigameIncrementValue = 0;
}

// The callbacks are not used here: whether the visit will succeed is read from the prepared
// actions, through PredictSuccess.
void ItemMaker::OnActionStart(Operative* operative, Action /*onSuccess*/, Action /*onFailure*/) {
    SetActions(operative, nullptr, nullptr);
}

void ItemMaker::OnActionEnd(Operative* operative) {
    if (minigameLauncher && minigameLauncher->minigameType == RewardMinigameType::restockBasedMinigame) {
        // The prepared actions are handed to the minigame as its first callback instead of being
        // carried out at once.
        minigameLauncher->OnActionStart(operative, {this, &ItemMaker::PerformMakerActions}, nullptr);
    } else {
        PerformMakerActions();
    }
}

// Drops whatever an earlier visit prepared but did not carry out. A null operative keeps the
// previous one, and the scan over the recipes needs one to be set.
void ItemMaker::SetActions(Operative* operative, Item* inputItem, Item* outputItem) {
    if (operative) _operative = operative;
    _makerActions.clear();
    _slotsPromised = 0;

    if (outputItem) return Prepare(inputItem, outputItem);
    for (const Recipe& recipe : GetCurrentRecipes(_operative)) Prepare(recipe.input, recipe.output);
}

void ItemMaker::Prepare(Item* inputItem, Item* outputItem) {
    if (const Action action = GetActionForItems(inputItem, outputItem)) {
        _makerActions.push_back(action);
        // Stock is taken at preparation, so the next recipe of the same visit sees the lower
        // count: with one piece left, the second recipe is refused. A compound's ingredient is
        // left out here because FinishCompound takes it through DecrementStockers.
        if (thisIsStocker && !isStockerInCompound && !stocker->IsDestock()) stocker->Decrement(1);
    } else if (thisIsStocker && stocker->Count() == 0) {
        PlayAnimationForEmptyStocker();
    }
}

void ItemMaker::PerformMakerActions() {
    if (!_operative) return;
    // Cleared before the actions run, because StartCompound and AddCompound set the new virtual
    // item; clearing it afterwards would lose the compound.
    _operative->SetVirtualItem(nullptr);
    _slotsPromised = 0;
    // The list is moved out first, so an action that leads to new preparations does not change the
    // list being walked, and none is carried out twice.
    for (const Action& action : std::exchange(_makerActions, {})) action();
}

// A virtual input that matches the last ghost goes first, whatever its place in the list. The
// second pass stops at its first success, so one ghost at most is claimed. The pointer leads into
// recipes and is good only while that vector is unchanged.
const ItemMaker::Recipe* ItemMaker::GetScheduledRecipe(Operative* operative) {
    const Handle<Item> lastGhost = operative->GetLastGhost();
    for (const Recipe& recipe : recipes) {
        if (IsVirtual(recipe.input) && recipe.input == lastGhost) return &recipe;
    }
    for (const Recipe& recipe : recipes) {
        if (!recipe.input || operative->TryUseGhostItem(recipe.input)) return &recipe;
    }
    return nullptr;
}

bool ItemMaker::OperativeHasInputItem(Operative* operative, Item* item) {
    // An empty stocker refuses even a recipe without input, unless it is a destock, whose count
    // does not matter here.
    if (thisIsStocker && stocker->Count() <= 0 && !stocker->IsDestock()) return false;
    return !item || operative->HasInventoryItem(item) || operative->virtualItem == item;
}

// A recipe that continues the virtual item in hand shuts out all the others, so a begun compound
// goes on before anything new starts.
std::vector<ItemMaker::Recipe> ItemMaker::GetCurrentRecipes(Operative* operative) const {
    std::vector<Recipe> usable;
    for (const Recipe& recipe : recipes) {
        if (IsVirtual(recipe.input) && recipe.input == operative->virtualItem) usable.push_back(recipe);
    }
    if (!usable.empty()) return usable;

    for (const Recipe& recipe : recipes) {
        if (!recipe.input || operative->HasInventoryItem(recipe.input)) usable.push_back(recipe);
    }
    return usable;
}

// Null gives false, although a recipe without input would otherwise match it.
bool ItemMaker::HasRecipeWithInput(Item* item) const {
    return item && std::any_of(recipes.begin(), recipes.end(), [item](const Recipe& r) { return r.input == item; });
}

// If dough leads to a loaf and the loaf to toast, and both makers allow the lookup, dough gives
// toast. An item without such a maker is its own result. The list of passed items ends a chain
// that runs in a circle, and a maker with several recipes gives null.
Handle<Item> ItemMaker::GetOutputOfItem(Item* currentItem) {
    std::vector<Item*> passed;
    while (currentItem && !engine::Contains(passed, currentItem)) {
        const Handle<ItemMaker> maker = currentItem->GetComponent<ItemMaker>();
        if (!maker || !maker->getLastOutputOfOutput || maker->recipes.empty()) break;
        if (maker->recipes.size() > 1) {
            DebugManager::Log("Method is for use only on chain of one-recipe items");
            return nullptr;
        }
        passed.push_back(currentItem);
        currentItem = maker->recipes.front().output;
    }
    return currentItem;
}

// The order of the tests matters: a virtual output that some cooker takes goes there before it can
// count as an ingredient or an auto-serve item. The output must not be null.
Action ItemMaker::GetActionForItems(Item* inputItem, Item* outputItem) {
    if (!OperativeHasInputItem(_operative, inputItem)) return nullptr;

    if (const auto cooker = outputItem->IsVirtual() ? CookerFor(outputItem) : nullptr) {
        return CookingAction(cooker, inputItem, outputItem);
    }
    // An output that carries this station's own stocker is not a restock, or the station would
    // fill itself; a destock is the exception.
    if (const auto target = outputItem->GetComponent<Stocker>(); target && (target != stocker || target->IsDestock())) {
        return RestockAction(target, outputItem);
    }
    if (outputItem->IsReal()) return TrayAction(inputItem, outputItem);
    if (outputItem->type == Item::Type::AutoServe) return AutoServeAction(inputItem, outputItem);
    return CompoundAction(inputItem, outputItem);
}

Action ItemMaker::CookingAction(Handle<ItemCooker> cooker, Handle<Item> input, Handle<Item> output) {
    cooker->TriggerOfCurrentCooker = GetObject();
    // A busy cooker gives no action, but has by then been told which object triggered it.
    if (cooker->currentSate != CookerState::Idle) return nullptr;
    return {this, [this, cooker, input, output] {
                StartCooker(cooker, output);
                FinishCooking(_item, input, output, nullptr);
            }};
}

Action ItemMaker::RestockAction(Handle<Stocker> target, Handle<Item> output) {
    if (target->Count() >= target->MaxCount()) return nullptr;
    return {this, [this, target, output] { RestockStocker(target, output); }};
}

// Without an input the compound begins here; with one it grows and stays open, as closing it is
// left to FinishCompound.
Action ItemMaker::CompoundAction(Handle<Item> input, Handle<Item> output) {
    if (!output->IsVirtual() && !IsVirtual(input)) return nullptr;
    if (!input) return {this, [this, output] { StartCompound(_item, output); }};
    return {this, [this, output] { AddCompound(_item, output, false); }};
}

// The customer is picked at preparation and kept for the action. A real input is refused, since an
// auto-serve item comes from nothing or from a virtual item.
Action ItemMaker::AutoServeAction(Handle<Item> input, Handle<Item> output) {
    const Handle<Customer> customer = CustomerWaitingFor(output);
    if (!customer) return nullptr;
    if (!input) return {this, [this, output, customer] { SendAutoServeItem(output, customer); }};
    if (!input->IsVirtual()) return nullptr;
    return {this, [this, input, output, customer] { FinishCompound(_item, input, output, customer); }};
}

Action ItemMaker::TrayAction(Handle<Item> input, Handle<Item> output) {
    const bool replacesInput = input && !input->IsVirtual();
    // Counts the slots that earlier recipes of this visit were promised. With one slot free, the
    // first recipe passes (0 >= 1 fails) and raises the promise to 1, so the second is refused (1
    // >= 1). A real input gives up its own slot and needs no free one.
    if (!replacesInput && _slotsPromised >= FreeSlots(_operative->Carrier())) {
        DebugManager::Log("There is no room in inventory");
        M::EM()->OnInventoryFull();
        // When a lesson on the full tray opened just now, its bubble says it; a second text would lie across it.
        if (!M::IN()->TutorialBlockActive()) world::ShowWarning(_operative->bubbleSpeaker, "inventory_full");
        return nullptr;
    }
    if (!replacesInput) ++_slotsPromised;

    if (IsVirtual(input)) return {this, [this, input, output] { FinishCompound(_item, input, output, nullptr); }};
    return {this, [this, input, output] { AddItemToInventory(output, input); }};
}
