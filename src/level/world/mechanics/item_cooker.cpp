// Putting items in and taking them out.

#include "level/world/mechanics/item_cooker.h"

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/slider.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/operatives/operative.h"
#include "level/world/stations/operative_target.h"
#include "level/world/surroundings.h"
#include "profile/player_profile.h"

namespace {

/// Items that only show how far the cooking is must not pass for something that can be made.
void StripMaker(const Item* item) {
    const auto maker = item ? item->GetComponent<ItemMaker>() : nullptr;
    if (!maker) return;
    DebugManager::PromptWarning("Remove component ItemMaker from item " + item->Name());
    engine::Destroy(maker.Get());
}

// The order of the recipes is their priority. The result points into the container, so it is valid
// only while that is not changed; null means no match.
template <class Recipes, class Predicate>
const typename Recipes::value_type* FirstRecipe(const Recipes& recipes, Predicate matches) {
    const auto found = std::find_if(recipes.begin(), recipes.end(), matches);
    return found == recipes.end() ? nullptr : &*found;
}

/// What the cooked item's own maker turns it into.
Handle<Item> ProductOf(const ItemMaker* maker, const Item* cooked) {
    if (!maker) return nullptr;
    // A recipe that yields the cooked item itself is preferred, and the item then goes out
    // unchanged. With raw to cooked and cooked to plated, the product is the cooked item; with the
    // second recipe alone it is the plated one.
    const MakerRecipe* recipe = FirstRecipe(maker->recipes, [cooked](const auto& r) { return r.output == cooked; });
    if (!recipe) recipe = FirstRecipe(maker->recipes, [cooked](const auto& r) { return r.input == cooked; });
    return recipe ? recipe->output : nullptr;
}

}  // namespace

void CookerRecipe::Describe(engine::Fields& fields) {
    MakerRecipe::Describe(fields);
    fields("raw", raw, engine::optional);
    fields("stages", stages);
    fields("burned", burned, engine::optional);
}

void ItemCooker::Describe(engine::Fields& fields) {
    ItemMaker::Describe(fields);
    fields("cookerRecipes", cookerRecipes);
    fields("rawTime", rawTime);
    fields("doneTime", doneTime);
    fields("burnedTime", burnedTime);
    fields("unburnable", unburnable);
    fields("holdOperativeForCooking", holdOperativeForCooking);
    fields("useItemGhostWhileCooking", useItemGhostWhileCooking);
    fields("useTimerDisplay", useTimerDisplay);
    fields("showRawItem", showRawItem);
    fields("hideTriggerOnCook", hideTriggerOnCook);
    fields("timeSlider", timeSlider, engine::optional);
    fields("items", items);
    fields("useColliderSwap", useColliderSwap);
}

void ItemCooker::Start() {
    Init();
    _animator = GetComponent<engine::Animator>();
    if (useTimerDisplay) {
        _timerDisplay = GetObject()->Child(0);
        // Without a dial the arrow stays null too.
        _timerDisplayArrow = _timerDisplay ? _timerDisplay->Child(0) : nullptr;
    }
    ShowDisplay(false);
    if (timeSlider) timeSlider->SetActive(false);
    ShowItem(nullptr);

    for (const CookerRecipe& recipe : cookerRecipes) {
        StripMaker(recipe.raw);
        StripMaker(recipe.burned);
        for (const auto& stage : recipe.stages) StripMaker(stage);
    }
}

void ItemCooker::Update() {
    KeepReadoutsOutOfTheStory();
    if (!_animator) return;
    // The animator has one bool per state, named like the enumerator, and exactly one of them is
    // true at a time.
    for (const State state : engine::EnumValues<State>())
        _animator->SetBool(engine::EnumName(state), state == currentSate);
}

void ItemCooker::SetTimesFromMasterValues() {
    const int location = M::PP()->GetLocationFromLevelName(M::LM()->LevelID());
    const auto timeOf = [&](const char* phase) {
        // At location 3 the raw time is read from "timerRawTime@location_3" with a timer display
        // and from "cookerRawTime@location_3" without. beforeBurnedTime is not among the values
        // read.
        return world::MasterValue(
            fmt::format("{}{}Time@location_{}", useTimerDisplay ? "timer" : "cooker", phase, location));
    };
    rawTime = timeOf("Raw");
    doneTime = timeOf("Done");
    burnedTime = timeOf("Burned");
}

void ItemCooker::OnActionStart(Operative* operative, Action /*onSuccess*/, Action /*onFailure*/) {
    // PredictSuccess has no parameter for the operative, so it is remembered here. Neither
    // callback is used.
    _operative = operative;
}

// An idle cooker needs a recipe that the operative can start. Otherwise there must be a finished
// item and a free slot on the tray, so a visit while it is cooking or burned is predicted to fail.
bool ItemCooker::PredictSuccess() {
    if (!_operative) return false;
    if (currentSate == State::Idle) return GetCurrentCookerRecipe(cookerRecipes, _operative) != nullptr;
    const Operative& carrier = _operative->Carrier();
    return HasCookedItem() && carrier.InventoryCount() < carrier.InventorySize();
}

// Plans with the ghosts on the tray, not with what is carried. A recipe without an input matches
// at once.
const ItemMaker::Recipe* ItemCooker::GetScheduledRecipe(Operative* operative) {
    const CookerRecipe* recipe = FirstRecipe(
        cookerRecipes, [operative](const auto& r) { return !r.input || operative->TryUseGhostItem(r.input); });
    // With no match, a busy cooker answers with the recipe it is working on and an idle one with
    // null.
    return recipe || currentSate == State::Idle ? recipe : _currentCookerRecipe;
}

// More than a question: a handed-over item is used up by the first successful call, and a second
// call for it falls back on ItemMaker.
bool ItemCooker::OperativeHasInputItem(Operative* operative, Item* item) {
    if (!item || item != receivedItem) return ItemMaker::OperativeHasInputItem(operative, item);
    receivedItem = nullptr;
    return true;
}

// Looks for an input in a fixed order: the item handed over by a maker, the operative's virtual
// item, then the tray. A recipe that needs no input comes last, so it never displaces one whose
// input is at hand.
const CookerRecipe* ItemCooker::GetCurrentCookerRecipe(const std::vector<CookerRecipe>& recipeList,
                                                       Operative* operative) const {
    const auto withInput = [&recipeList](const Item* input) {
        return FirstRecipe(recipeList, [input](const auto& r) { return r.input == input; });
    };
    for (const Handle<Item>& handedOver : {receivedItem, operative->virtualItem}) {
        if (const CookerRecipe* recipe = handedOver ? withInput(handedOver) : nullptr) return recipe;
    }

    const CookerRecipe* best = nullptr;
    // One past the last slot, so any carried input beats it.
    int bestSlot = operative->InventorySize();
    for (const CookerRecipe& recipe : recipeList) {
        const int slot = operative->GetItemIndexInInventory(recipe.input);
        // The lowest slot wins, not the first recipe: with inputs in slots 0 and 2, the recipe for
        // slot 0 is chosen even if it is listed later. Between recipes with the same input the
        // earlier one stays. A negative slot means that the input is not carried.
        if (slot < 0 || slot >= bestSlot) continue;
        best = &recipe;
        bestSlot = slot;
    }
    return best ? best : withInput(nullptr);
}

Handle<Item> ItemCooker::GetCookedItem() const {
    return HasCookedItem() && _currentCookerRecipe ? _currentCookerRecipe->output : nullptr;
}

void ItemCooker::OnActionEnd(Operative* operative, engine::SpriteRenderer* trigger) {
    Init();
    // Cleared before either branch; TakeOut sets it again if the cooked item is virtual.
    operative->SetVirtualItem(nullptr);
    if (useColliderSwap) {
        // Looked up on every visit, because TriggerOfCurrentCooker can change between visits.
        colliderOfCooker = GetComponent<engine::Collider>();
        colliderOfTrigger = TriggerOfCurrentCooker ? TriggerOfCurrentCooker->GetComponent<engine::Collider>() : nullptr;
    }

    // While the item is cooking or burned, neither branch applies and nothing is moved.
    if (currentSate == State::Idle) {
        PutIn(*operative, trigger);
    } else if (HasCookedItem()) {
        TakeOut(*operative);
    }
}

void ItemCooker::PutIn(Operative& operative, engine::SpriteRenderer* trigger) {
    stopped = false;
    SwapColliders();
    _currentCookerRecipe = GetCurrentCookerRecipe(cookerRecipes, &operative);
    if (!_currentCookerRecipe) {
        return DebugManager::Log("There is no cooker recipe that can be made from possessed ingredients");
    }
    const Handle<Item> input = _currentCookerRecipe->input;
    if (!OperativeHasInputItem(&operative, input) || (stocker && stocker->Count() <= 0)) return;

    // Reached only with the input at hand and at least one in stock, so the count does not drop
    // below zero here.
    if (stocker) stocker->Decrement(1);
    operative.RemoveInventoryItem(input);
    _triggerSR = trigger;
    // The routine gets a pointer into cookerRecipes, as does _currentCookerRecipe, so that vector
    // must not change during a cycle.
    _cycle = StartRoutine(Cook(&operative, _currentCookerRecipe));
    if (useItemGhostWhileCooking && operativeTarget)
        operative.AddTarget(operativeTarget, true, true, false, true, false);
}

// Needs a finished item, which OnActionEnd checks first. The item is fetched at the start because
// GetCookedItem gives none once the state is Idle.
void ItemCooker::TakeOut(Operative& operative) {
    const Handle<Item> cooked = GetCookedItem();
    const Handle<ItemMaker> maker = cooked->GetComponent<ItemMaker>();
    // A virtual item takes no slot on the tray, so it is handed over through the operative.
    if (cooked->IsVirtual()) operative.SetVirtualItem(cooked);

    // Without a maker there is no product, so the maker is used only inside this block.
    if (const Handle<Item> product = ProductOf(maker, cooked)) {
        maker->SetActions(&operative, nullptr, product);
        // With no room on the tray the item stays where it is.
        if (product->IsReal() && !maker->PredictSuccess()) return operative.SetVirtualItem(nullptr);
        maker->OnActionEnd(&operative);
    }

    // Undoes the swap made when the item was put in. It comes after the early return, so a refused
    // visit leaves the colliders and the cycle as they are.
    SwapColliders();
    StopCooker();
    world::StopPulse(GetObject());
    currentSate = State::Idle;
    // Listeners are told when the cooker is already Idle but not yet emptied.
    M::EM()->OnCookerItemPicked(this, cooked);
    Empty();
}

// Each call flips both colliders, so the swap in PutIn and the one in TakeOut form a pair: a
// cooker collider that starts enabled is off during the cycle and on again afterwards.
void ItemCooker::SwapColliders() {
    if (!useColliderSwap) return;
    SwitchStateOfCollider(colliderOfCooker);
    SwitchStateOfCollider(colliderOfTrigger);
}

void ItemCooker::SwitchStateOfCollider(engine::Collider* collider) {
    if (collider) collider->SetEnabled(!collider->IsEnabled());
}
