/*
 * Searches the level's recipes backwards from an item or a stock until it meets a station that can
 * be visited now. Make picks a recipe and hands it to Cook or Follow, which turn to Restock when
 * the station's own stock runs low and back to Make when an input is absent. The depth is passed
 * along through all of them, so that circular recipes come to an end. An empty step means that no
 * visit helps at present.
 */
#include "support/game/player/supply.h"

#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/item_cooker.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/operatives/operative.h"
#include "level/world/stations/operative_target.h"
#include "support/game/player/tactics.h"

namespace {

/// Ends the search in recipes that go round in a circle.
constexpr int kLongestRecipe = 8;

using MakerAndRecipe = std::pair<ItemMaker*, const MakerRecipe*>;

/// The recipes of the level with this output, those of cookers first.
std::vector<MakerAndRecipe> RecipesFor(const Item* output) {
    std::vector<MakerAndRecipe> found;
    const auto collect = [&](ItemMaker* maker, const auto& recipes) {
        for (const MakerRecipe& recipe : recipes) {
            if (recipe.output == output && maker->GetObject()->IsActive()) found.emplace_back(maker, &recipe);
        }
    };
    for (const auto& cooker : M::LM()->itemCookers) {
        if (cooker) collect(cooker, cooker->cookerRecipes);
    }
    for (const auto& maker : M::LM()->itemMakers) {
        // Cookers are skipped here because their recipes were collected above.
        if (maker && !maker.As<ItemCooker>()) collect(maker, maker->recipes);
    }
    return found;
}

// True when the output goes into a stock instead of to the operative: the stock of another
// station, or a pile to be cleared. Output that belongs to the maker's own ordinary stock is being
// handed out.
bool Restocks(const ItemMaker& maker, const MakerRecipe& recipe) {
    const auto target = recipe.output->GetComponent<Stocker>();
    return target && (target != maker.stocker || target->IsDestock());
}

bool IsAtHand(Item* item) {
    // A recipe without an input has nothing to wait for.
    return !item || std::ranges::any_of(M::LM()->operatives, [item](const Handle<Operative>& worker) {
        return worker && (worker->virtualItem == item || worker->HasInventoryItem(item));
    });
}

}  // namespace

Supply::Step Supply::Make(Item* item, int depth) const {
    if (depth > kLongestRecipe) return {};
    for (const auto& [maker, recipe] : RecipesFor(item)) {
        auto* cooker = dynamic_cast<ItemCooker*>(maker);
        // Such a recipe fills a stock and leaves nothing in hand; Restock is what follows it.
        if (!cooker && Restocks(*maker, *recipe)) continue;
        if (const Step step = cooker ? Cook(*cooker, *recipe, depth) : Follow(*maker, *recipe, depth)) return step;
    }
    return {};
}

Supply::Step Supply::Cook(ItemCooker& cooker, const MakerRecipe& recipe, int depth) const {
    if (const Handle<Item> done = cooker.GetCookedItem()) return {cooker.operativeTarget, done->IsReal()};
    // Neither finished nor idle, so a visit would bring nothing yet.
    if (cooker.currentSate != CookerState::Idle) return {};
    if (IsRunningOut(cooker.stocker)) return Restock(*cooker.stocker, depth + 1);
    if (IsAtHand(recipe.input)) return {.station = cooker.operativeTarget, .startsCooking = true};
    Step step = Make(recipe.input, depth + 1);
    // A step towards the input that takes no slot can be made as early as starting the cooker
    // itself. If the step is empty the flag does no harm, as the step still tests false.
    step.startsCooking = !step.needsRoom;
    return step;
}

Supply::Step Supply::Follow(ItemMaker& maker, const MakerRecipe& recipe, int depth) const {
    if (IsRunningOut(maker.stocker)) return Restock(*maker.stocker, depth + 1);
    if (!IsAtHand(recipe.input)) return Make(recipe.input, depth + 1);
    // A real input gives up its slot to the output, so the swap works even with a full tray.
    const bool replacesInput = recipe.input && recipe.input->IsReal();
    return {maker.operativeTarget, recipe.output->IsReal() && !replacesInput && !Restocks(maker, recipe)};
}

Supply::Step Supply::Restock(const Stocker& stocker, int depth) const {
    if (!stocker.IsDestock() && stocker.Count() >= stocker.MaxCount()) return {};
    // With 2 in stock, a refill of 3 and room for 4, the result is 4. Under a limit of 3 that is
    // too many, so no step is given.
    const bool overfills =
        std::min(stocker.Count() + stocker.incrementValue, stocker.MaxCount()) > _tactics.MostIn(stocker);
    if (depth > kLongestRecipe || (overfills && !stocker.IsDestock())) return {};
    for (const auto& [maker, recipe] : RecipesFor(stocker.GetComponent<Item>())) {
        if (auto* cooker = dynamic_cast<ItemCooker*>(maker)) return Cook(*cooker, *recipe, depth);
        if (!Restocks(*maker, *recipe)) continue;
        if (const Step step = Follow(*maker, *recipe, depth)) return step;
    }
    return {};
}

bool Supply::IsRunningOut(const Stocker* stocker) const {
    // With a lower limit of 0 this is true only for an empty stock; with 2, already at two.
    return stocker && !stocker->IsDestock() && stocker->Count() <= _tactics.FewestIn(*stocker);
}

bool Supply::GoesInto(const Item* part, const Item* item, int depth) {
    if (!item || depth > kLongestRecipe) return false;
    return std::ranges::any_of(RecipesFor(item), [&](const MakerAndRecipe& source) {
        return source.second->input == part || GoesInto(part, source.second->input, depth + 1);
    });
}
