/*
 * Turns a category word of a script into the one order target where a group is to go. A static
 * table maps each word to a function that gathers the candidates from the scene as it is at that
 * moment. The choice then sets aside the unready ones and goes through a ranked list of tests,
 * taking the first candidate that passes. When none passes, or the word is not in the table, an
 * object tagged with that word and holding a variant switch is the last resort.
 */
#include "level/flow/events/order_target_choice.h"

#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/world/customers/customer.h"
#include "level/world/spots/order_target_boat.h"
#include "level/world/spots/order_target_changing_room.h"
#include "level/world/spots/order_target_simple.h"
#include "level/world/spots/order_target_variant_switch.h"
#include "level/world/stations/checkout_register.h"

namespace {

using Targets = std::vector<Handle<OrderTarget>>;
using Test = std::function<bool(OrderTarget&)>;

// Without a type the whole class is taken. The type matters where categories share a class:
// CLOTHES, HOTEL and FUNERAL are all changing rooms and differ in nothing else here.
template <class Kind>
Targets AllOf(std::optional<OrderTargetType> type = {}) {
    Targets targets;
    for (const Handle<Kind>& target : engine::FindAllOfType<Kind>()) {
        if (!type || target->type == *type) targets.push_back(target);
    }
    return targets;
}

Targets TablesByDistanceFromEntrance() {
    Targets tables = AllOf<OrderTargetTable>();
    // Visit tables are of the same class but have the category VISIT, so they must not turn up
    // under TABLE.
    std::erase_if(tables, [](const Handle<OrderTarget>& table) { return table->type == OrderTargetType::Visit; });
    if (const Handle<CustomerTarget> entrance = M::LM()->globalSpawn) {
        // Tables to which no distance is known count as the farthest and go last. Equal distances
        // keep the order in which the tables were found, and so does the whole list when there is
        // no entrance.
        std::ranges::stable_sort(tables, {}, [&](const Handle<OrderTarget>& table) {
            return table->GuideDistance(entrance->node).value_or(std::numeric_limits<float>::max());
        });
    }
    return tables;
}

// The desk is only the way to the lines: each of its queue places counts if it has an order target
// of its own on an active object. No checkout, or one without an order target, gives an empty
// list.
Targets CheckoutLines() {
    const Handle<CheckoutRegister> checkout = M::LM()->CheckoutRegister();
    const Handle<OrderTarget> desk = checkout ? checkout->GetComponent<OrderTarget>() : nullptr;
    if (!desk) return {};
    Targets lines;
    for (const Handle<QueueTarget>& place : desk->queueTargets) {
        const Handle<OrderTarget> line = place ? place->GetComponent<OrderTarget>() : nullptr;
        if (line && line->GetObject()->IsActive()) lines.push_back(line);
    }
    return lines;
}

Handle<OrderTarget> FindVariantSwitch(const std::string& tag) {
    for (const auto& variantSwitch : engine::FindAllOfType<OrderTargetVariantSwitch>()) {
        const Handle<OrderTarget> target = variantSwitch->GetComponent<OrderTarget>();
        if (target && target->GetObject()->Tag() == tag) return target;
    }
    return nullptr;
}

// The table is built once, but holds functions and not targets, so a later call sees the targets
// of the current scene.
const std::map<std::string_view, Targets (*)()>& Categories() {
    static const std::map<std::string_view, Targets (*)()> kCategories = {
        {"TABLE", [] { return TablesByDistanceFromEntrance(); }},
        {"VISIT", [] { return AllOf<OrderTargetTable>(OrderTargetType::Visit); }},
        {"CLOTHES", [] { return AllOf<OrderTargetChangingRoom>(OrderTargetType::ChangingRoom); }},
        {"HOTEL", [] { return AllOf<OrderTargetChangingRoom>(OrderTargetType::HotelRoom); }},
        {"FUNERAL", [] { return AllOf<OrderTargetChangingRoom>(OrderTargetType::Funeral); }},
        {"MEASURE_SPOT", [] { return AllOf<OrderTarget>(OrderTargetType::MeasureSpot); }},
        {"BOAT", [] { return AllOf<OrderTargetBoat>(); }},
        {"SIMPLE_SERVICE", [] { return AllOf<OrderTargetSimple>(); }},
        {"CASH", [] { return CheckoutLines(); }},
    };
    return kCategories;
}

}  // namespace

bool IsOrderTargetCategory(std::string_view name) { return Categories().contains(name); }

Targets GetTargetsInCategory(const std::string& category) {
    const auto found = Categories().find(category);
    return found == Categories().end() ? Targets() : found->second();
}

// For a group of 2 whose customer holds no target, with keyless tables for 4 (free) and 2
// (reserved): the snug test rejects both, and the next one takes the free table for 4. The
// reserved one would win only if the other were reserved too, as `isSnug` without the reservation
// check comes before `admits`.
Handle<OrderTarget> ChooseOrderTarget(const std::string& category, int groupSize, const Customer* customer) {
    const Handle<Item> key = customer ? customer->key : nullptr;
    const auto fits = [&](OrderTarget& target) { return !target.locked && target.Capacity() >= groupSize; };
    // A target without a key admits anyone who fits; one with a key admits only a customer who
    // carries that same key.
    const auto admits = [&](OrderTarget& target) { return fits(target) && (!target.key || target.key == key); };
    const auto isSnug = [&](OrderTarget& target) { return admits(target) && target.Capacity() == groupSize; };
    const Test preferences[] = {
        [&](OrderTarget& target) { return target.customer == customer; },
        [&](OrderTarget& target) { return target.virtualCustomer == customer; },
        [&](OrderTarget& target) { return isSnug(target) && !target.IsReserved(); },
        [&](OrderTarget& target) { return admits(target) && !target.IsReserved(); },
        isSnug,
        admits,
        [&](OrderTarget& target) { return fits(target) && !key; },
    };

    Targets candidates = GetTargetsInCategory(category);
    const auto isUnready = [&](const Handle<OrderTarget>& target) {
        return !fits(*target) || (target->servicePoint && target->NeedsCleaning());
    };
    // If all candidates are unready they stay in, so a group can still get a table that needs
    // cleaning rather than none. An empty list counts as all unready and is left alone.
    if (!std::ranges::all_of(candidates, isUnready)) std::erase_if(candidates, isUnready);

    // The tests form the outer loop: a weaker test gets its turn only after the stronger ones have
    // failed for all candidates. Within one test the order of gathering decides, which for TABLE
    // means the nearest to the entrance.
    for (const Test& isPreferred : preferences) {
        for (const Handle<OrderTarget>& candidate : candidates) {
            if (isPreferred(*candidate)) return candidate;
        }
    }
    return FindVariantSwitch(category);
}
