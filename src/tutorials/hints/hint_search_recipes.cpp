/*
 * Walks a production chain backwards from a wanted item to the station where work can go on now.
 * GetFirstStepItemMaker gets the maker and recipe from StepFor, and FollowStep either stops there
 * or calls it again for the recipe's input. On the way the steps add to `priority`, write
 * `topPriority` and may write compoundItemInAssembly, and points already added stay even when no
 * maker is found in the end. `_chain` holds the items on the current path and must be unwound as
 * each call returns.
 */
#include "core/m.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/world/customers/order_manager.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/item_cooker.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/operatives/operative.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/operative_target.h"
#include "profile/player_profile.h"
#include "tutorials/hints/hint_search.h"

/// One link of a production chain: who makes an item, and from what.
struct HintSearch::Step {
    Handle<ItemMaker> maker;
    MakerRecipe recipe;

    Handle<ItemCooker> Cooker() const { return maker.As<ItemCooker>(); }
    Handle<OperativeTarget> Station() const { return maker->GetComponent<OperativeTarget>(); }
    Handle<Operative> Worker() const { return OperativeOf(Station()); }
    bool HasVirtualInput() const { return recipe.input && recipe.input->IsVirtual(); }

    /// Whether it holds for the station's own operative or for the main one.
    template <class Test>
    bool EitherOperative(Test test) const {
        // The worker is dereferenced unchecked, so a step may be followed only after
        // GetFirstStepItemMaker has seen that it has one. The main operative may be missing.
        const auto main = M::LM()->GetMainOperative();
        return test(*Worker()) || (main && test(*main));
    }
};

namespace {

template <class Recipe>
const Recipe* RecipeFor(const std::vector<Recipe>& recipes, const Item* output) {
    const auto found = std::ranges::find_if(recipes, [=](const Recipe& recipe) { return recipe.output == output; });
    return found == recipes.end() ? nullptr : &*found;
}

/// Nothing while the cooker is busy. An item that lies cooked needs no input any more.
std::optional<MakerRecipe> CookerRecipeFor(const ItemCooker& cooker, Item* item) {
    if (cooker.currentSate != CookerState::Idle && !cooker.HasCookedItem()) return std::nullopt;
    if (cooker.GetCookedItem() == item) return MakerRecipe{nullptr, item};
    const CookerRecipe* recipe = RecipeFor(cooker.cookerRecipes, item);
    // Reached by an idle cooker or one that holds some other cooked item. The recipe it is set to
    // already gives no new step.
    if (!recipe || recipe == cooker.CurrentCookerRecipe()) return std::nullopt;
    return MakerRecipe{recipe->input, recipe->output};
}

/// Of several makers, the others only restock the one that hands the item out.
Handle<ItemMaker> HandingOutMaker(const std::vector<Handle<ItemMaker>>& makers) {
    if (makers.size() == 1) return makers.front();
    // Searched from the back: of makers A, B and C, where A and C have a stocker, C is taken. An
    // empty list gives null, as do several makers without a stocker.
    const auto found = std::find_if(makers.rbegin(), makers.rend(), [](const auto& maker) { return maker->stocker; });
    return found == makers.rend() ? nullptr : *found;
}

bool HasOrExpects(Operative& operative, Item* item) {
    return operative.HasInventoryItem(item) || operative.virtualItem == item || operative.IsGettingItem(item);
}

}  // namespace

Handle<ItemMaker> HintSearch::FirstStepOf(Item* item) {
    // The scores are dropped here, but compoundItemInAssembly may still change on the way.
    int priority = 0;
    bool topPriority = false;
    return GetFirstStepItemMaker(item, priority, topPriority, 1);
}

Handle<ItemMaker> HintSearch::GetFirstStepItemMaker(Item* item, int& priority, bool& topPriority, int allowed) {
    // If A is made from B and B from A, the second visit to A finds it in `_chain` and ends the
    // search with null instead of recursing forever.
    if (!item || engine::Contains(_chain, item)) return nullptr;
    const auto step = StepFor(item);
    if (!step || !step->Worker()) return nullptr;

    _chain.emplace_back(item);
    const auto maker = FollowStep(*step, priority, topPriority, allowed);
    _chain.pop_back();
    return maker;
}

std::optional<HintSearch::Step> HintSearch::StepFor(Item* item) {
    // Cookers come before makers, and just the first one counts: when it is busy the item has no
    // step, even if a plain maker could supply it.
    if (const auto cookers = M::LM()->GetItemCookersForItem(item); !cookers.empty()) {
        const auto recipe = CookerRecipeFor(*cookers.front(), item);
        return recipe ? std::optional(Step{cookers.front(), *recipe}) : std::nullopt;
    }

    const auto makers = M::LM()->GetItemMakersForItem(item);
    if (makers.empty() && !item->NeedsNoTray()) {
        DebugManager::PromptError("Ordered item " + item->Name() + " has no ItemMaker");
    }
    // The error above does not end the call: with no makers this is null, and so the result is
    // empty.
    const auto maker = HandingOutMaker(makers);
    const MakerRecipe* recipe = maker ? RecipeFor(maker->recipes, item) : nullptr;
    return recipe ? std::optional(Step{maker, *recipe}) : std::nullopt;
}

Handle<ItemMaker> HintSearch::FollowStep(const Step& step, int& priority, bool& topPriority, int allowed) {
    const auto cooker = step.Cooker();
    // Tested before IsCovered, so a finished cooker is hinted even when the worker already carries
    // enough of the item.
    if (cooker && cooker->currentSate == CookerState::Done) {
        priority += HINT_SCORE_COOKER_DONE;
        return cooker;
    }

    ScoreCompound(step, priority, topPriority);
    if (IsCovered(step, allowed)) {
        // This assigns the flag instead of adding to it, so what earlier links or ScoreCompound
        // set is replaced: it ends true only if one of the two operatives is interacting with this
        // station now.
        topPriority = step.EitherOperative(
            [&](const Operative& operative) { return operative.currentInteractiontarget == step.Station(); });
        return nullptr;
    }

    Item* input = step.recipe.input;
    if (!input || HasOrExpects(*step.Worker(), input)) return ReadyMaker(step, priority, topPriority);

    priority += GetPriority(step.maker->Name(), topPriority);
    // Whole seconds or parts are cut by the cast: a rawTime of 3.7 adds 3. With 1 for the cooker
    // and 1 for a ready maker of its input, such a chain scores 5, before any compound bonus.
    if (cooker) priority += HINT_SCORE_COOKER_TIME_SCALER * static_cast<int>(cooker->rawTime);
    return GetFirstStepItemMaker(input, priority, topPriority, 1);
}

void HintSearch::ScoreCompound(const Step& step, int& priority, bool& topPriority) {
    const bool continues = step.EitherOperative([&](Operative& operative) {
        return CheckIfRecipeInputIsViableToContinue(&operative, step.Station(), step.recipe);
    });
    if (!continues) return;
    // A virtual input with a virtual output scores 100 and leaves the compound in assembly; with a
    // real output it scores the same but clears the flag, as the compound is finished. A real
    // input with a virtual output only sets the flag. With neither virtual, nothing changes.
    const bool staysVirtual = step.recipe.output->IsVirtual();
    if (step.HasVirtualInput()) {
        priority += HINT_SCORE_VIRTUAL_CONTINUATION;
        topPriority = true;
        compoundItemInAssembly = staysVirtual;
    } else if (staysVirtual) {
        compoundItemInAssembly = true;
    }
}

bool HintSearch::IsCovered(const Step& step, int allowed) {
    Item* item = step.recipe.output;
    Operative& worker = *step.Worker();
    // `allowed` limits only the carried count: with 2 allowed and 1 carried the chain goes on, but
    // a virtual one or one being fetched covers the item at once.
    if (worker.Carrier().GetItemCount(item) >= allowed || worker.virtualItem == item || worker.IsGettingItem(item)) {
        return true;
    }
    // An item that is the key of an order point counts as covered, however few are carried.
    return std::ranges::any_of(M::OM()->orderPoints, [=](const auto& spot) { return spot && spot->key == item; });
}

Handle<ItemMaker> HintSearch::ReadyMaker(const Step& step, int& priority, bool& topPriority) {
    const auto maker = RequireRestock(step.maker) ? RestockingStep(step, priority, topPriority) : step.maker;
    if (!maker) return nullptr;
    // A virtual input reaches its cooker by itself.
    const auto cooker = step.Cooker();
    // `maker` is not null here, so equality also proves that there is a cooker before its state is
    // read.
    if (maker == cooker.Get() && cooker->currentSate == CookerState::Idle && step.HasVirtualInput()) return nullptr;
    priority += GetPriority(maker->Name(), topPriority);
    return maker;
}

Handle<ItemMaker> HintSearch::RestockingStep(const Step& step, int& priority, bool& topPriority) {
    const auto stock = step.maker->GetComponent<Item>();
    // The step's output is already in `_chain`, so following it again would give null. A different
    // stock is followed as an item of its own; the same stock needs another maker, found below.
    if (stock != step.recipe.output) {
        const auto maker = GetFirstStepItemMaker(stock, priority, topPriority, 1);
        return maker && !step.Worker()->HasTargetInSchedule(maker->GetComponent<OperativeTarget>()) ? maker : nullptr;
    }
    const auto restocker = GetRestockingItemMaker(step.maker, stock);
    // GetRestockingItemMaker returns only makers with a recipe for this stock, so RecipeFor cannot
    // be null here.
    const auto input = restocker ? RecipeFor(restocker->recipes, stock)->input : nullptr;
    return input ? GetFirstStepItemMaker(input, priority, topPriority, 1) : restocker;
}

Handle<ItemMaker> HintSearch::GetRestockingItemMaker(ItemMaker* empty, Item* item) {
    for (const auto& maker : M::LM()->itemMakers) {
        if (maker && maker != empty && RecipeFor(maker->recipes, item)) return maker;
    }
    return nullptr;
}

int HintSearch::GetPriority(const std::string& name, bool& topPriority) {
    // The flag is only ever raised here, so one unvisited station marks the chain for the links
    // that follow.
    if (!engine::Contains(M::PP()->GetVisitedOperativeTargetNames(), name)) topPriority = true;
    return HINT_SCORE_STEP;
}

// Operatives and stations

bool HintSearch::CheckIfOperativeHasTargetScheduledOrWorkedOn(Operative* operative, OperativeTarget* station) {
    return operative && (operative->HasTargetInSchedule(station) || operative->currentInteractiontarget == station);
}

bool HintSearch::CheckIfOperativeHasVirtualItemAndWontUseIt(Operative* operative, OperativeTarget* station,
                                                            const MakerRecipe& recipe) {
    return operative->virtualItem == recipe.input && !operative->IsGonnaUseItemElsewhere(recipe.input, station);
}

bool HintSearch::CheckIfOperativeIsGettingItemAndWontUseIt(Operative* operative, OperativeTarget* station,
                                                           const MakerRecipe& recipe) {
    return operative->IsGettingItem(recipe.input) && !operative->IsGonnaUseItemElsewhere(recipe.input, station);
}

bool HintSearch::CheckIfRecipeInputIsViableToContinue(Operative* operative, OperativeTarget* station,
                                                      const MakerRecipe& recipe) {
    // Without the test of the input, a recipe that needs none would match an operative whose
    // virtual item is null. The two helpers do not check the operative themselves.
    return operative && recipe.input &&
           (CheckIfOperativeHasVirtualItemAndWontUseIt(operative, station, recipe) ||
            CheckIfOperativeIsGettingItemAndWontUseIt(operative, station, recipe));
}

bool HintSearch::RequireRestock(ItemMaker* maker) {
    const auto stocker = maker->GetComponent<Stocker>();
    return stocker && stocker->Count() <= 0;
}

Handle<Operative> HintSearch::OperativeOf(OperativeTarget* station) {
    const auto operative = station ? M::LM()->GetOperativeByRole(station->OperativeRole()) : nullptr;
    // Still null when there is no main operative either, which ends the chain in
    // GetFirstStepItemMaker.
    return operative ? operative : M::LM()->GetMainOperative();
}
