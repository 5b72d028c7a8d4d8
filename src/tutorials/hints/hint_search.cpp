/*
 * Picks the one thing the player should tap next. `FindTarget` resets the search state, then takes
 * the least satisfied customer and dispatches on her current action: to her key or queue, to her
 * order, to the checkout or to cleaning. A branch with nothing to offer for her may recurse to the
 * next customer, while `blocking` follows whoever is being looked at. Orders are searched item by
 * item for the highest ranked station, with a detour when the tray is full. The tray helpers
 * translate between slot indexes and the named slot buttons, and judge whether an item can be
 * spared.
 */
#include "tutorials/hints/hint_search.h"

#include <cstdlib>
#include <string_view>

#include "engine/widgets/button.h"

#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/follower.h"
#include "level/world/customers/order.h"
#include "level/world/customers/order_manager.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/item_cooker.h"
#include "level/world/mechanics/key_setter.h"
#include "level/world/operatives/operative.h"
#include "level/world/spots/order_target_occupiable.h"
#include "level/world/spots/order_target_slot.h"
#include "level/world/spots/order_target_variant_switch.h"
#include "level/world/stations/checkout_register.h"
#include "level/world/stations/service_point.h"
#include "tutorials/hints/tray_room.h"

namespace {

constexpr float kLowSatisfaction = 3;
constexpr int kManyCustomers = 3;

/// Who keeps the spot from being free, if anybody.
Handle<Customer> HolderOf(OrderTarget& spot) {
    // A spot without a customer of its own can still be held by a follower sitting at the table.
    // Just the first occupant is looked at, and the answer is the customer whom that follower came
    // with.
    if (spot.customer) return spot.customer;
    const auto* table = dynamic_cast<OrderTargetOccupiable*>(&spot);
    const auto follower = table && !table->occupants.empty() ? table->occupants.front().As<Follower>() : nullptr;
    return follower ? follower->customer : nullptr;
}

std::vector<Handle<Item>> OrderedItems(const Customer& customer) {
    // Before she has an order target, the place she is at present bound for supplies the items;
    // with neither, the list is empty.
    const Handle<CustomerTarget> place =
        customer.orderTarget() ? customer.orderTarget().Get() : customer.currentTarget.Get();
    return place ? place->GetOrderItems() : std::vector<Handle<Item>>();
}

/// For a full tray: the customer who would take an item that is in the way, or else the button that throws it away.
HintSearch::Target WayToMakeRoom(Operative& operative, const std::vector<Handle<Item>>& wanted) {
    // When everything carried is wanted, the first wanted item has to give way. `wanted` must
    // therefore not be empty, which `GetOperativeTargetByPriority` ensures by returning early.
    Handle<Item> spare = operative.GetFirstInventoryItemNotInList(wanted);
    if (!spare) spare = wanted.front();
    const auto taker = M::OM()->FindActiveOrderContainingItem(spare);
    if (taker && taker->customer) return taker->customer->orderTarget();

    // Nobody who has ordered waits for it. A guest who orders it before or while the pointer shows makes the search
    // start over (`ThrowsAwayAWantedItem`).
    const auto slot = HintSearch::TraySlot(operative.GetItemIndexInInventory(spare));
    return slot ? slot->GetComponent<engine::Button>() : nullptr;
}

constexpr std::string_view kTraySlotPrefix = "Slot_0";

// The position in the result is the tray slot, which `ThrowsAwayAWantedItem` relies on. Reading
// stops at the first slot that yields no item; the other values `GetItemData` fills in are not
// used here.
std::vector<Item*> Carried(const Operative& operative) {
    std::vector<Item*> carried;
    bool ghost = false, removing = false;
    float left = 0;
    for (int slot = 0; const auto item = operative.GetItemData(slot, ghost, removing, left); ++slot) {
        carried.push_back(item.Get());
    }
    return carried;
}

// One list for each active order, with repeated items kept, so that two orders waiting for the
// same item both count.
std::vector<std::vector<Item*>> WantedByActiveOrders() {
    std::vector<std::vector<Item*>> wanted;
    for (const auto& order : M::OM()->orders) {
        if (!order || !order->Active()) continue;
        wanted.emplace_back();
        for (const auto& item : order->itemsLeft) wanted.back().push_back(item.Get());
    }
    return wanted;
}

bool IsReadyToServe(const Order& order) {
    const auto operative = M::LM()->GetMainOperative();
    // Compares amounts, not mere presence: if the order counts two of an item and the tray holds
    // one, 1 >= 2 fails and the order is not ready. Empty entries and items that need no tray
    // don't hold it back.
    return operative && std::ranges::all_of(order.itemsLeft, [&](Item* item) {
               return !item || item->NeedsNoTray() || operative->GetItemCount(item) >= order.GetItemCount(item);
           });
}

Handle<OperativeTarget> UnattendedServicePoint(const Order& order) {
    const auto spot = order.customer ? order.customer->orderTarget() : nullptr;
    const auto point = spot ? spot->GetComponent<ServicePoint>() : nullptr;
    const auto operative = point ? HintSearch::OperativeOf(point) : nullptr;
    if (!operative) return nullptr;
    // A visit already scheduled, or service going on with the operative at this very point, needs
    // no further tap, so no hint is given for it.
    const bool attended =
        operative->HasTargetInSchedule(point) || (point->IsWorking() && operative->Current() == point->node);
    return attended ? nullptr : point;
}

}  // namespace

// The tray

int HintSearch::SpareTraySlot(const Operative& operative) {
    return hints::SpareSlot(Carried(operative), WantedByActiveOrders());
}

// Slots count from 0 but the objects' names from 1: slot 2 is "Slot_03". A negative slot, meaning
// none, gives null.
Handle<engine::Object> HintSearch::TraySlot(int slot) {
    return slot < 0 ? nullptr : engine::FindByName(std::string(kTraySlotPrefix) + std::to_string(slot + 1));
}

int HintSearch::TraySlotOf(const Target& target) {
    if (!target || !target.As<engine::Button>()) return -1;
    const std::string& name = target->GetObject()->Name();
    // Undoes the naming in `TraySlot`: "Slot_03" gives 3 - 1 = 2. A name with no digits after the
    // prefix parses as 0 and so also ends as -1.
    return name.starts_with(kTraySlotPrefix) ? std::atoi(name.c_str() + kTraySlotPrefix.size()) - 1 : -1;
}

bool HintSearch::ThrowsAwayAWantedItem(const Target& target) {
    const auto operative = M::LM()->GetMainOperative();
    const int slot = TraySlotOf(target);
    if (slot < 0 || !operative) return false;
    const std::vector<Item*> carried = Carried(*operative);
    // The range check must come first: the slot pointed at may have been emptied since, and an
    // empty slot throws nothing away.
    return slot < static_cast<int>(carried.size()) &&
           !hints::IsSpareSlot(carried, WantedByActiveOrders(), static_cast<size_t>(slot));
}

// Customers

Handle<Customer> HintSearch::GetLowestSatisfactionCustomer(const Customers& list) {
    Handle<Customer> lowest;
    for (Customer* customer : list) {
        if (!customer || CustomerIsLeaving(customer)) continue;
        if (CheckIfLowestSatisfactionCustomer(customer, lowest)) lowest = customer;
    }
    return lowest;
}

bool HintSearch::CheckIfLowestSatisfactionCustomer(const Customer* customer, const Customer* lowest) {
    // Strictly less, so that of equally satisfied customers the first in the list stays chosen.
    return !lowest || customer->satisfaction < lowest->satisfaction;
}

bool HintSearch::CustomerIsLeaving(const Customer* customer) { return customer->satisfaction <= 0; }

bool HintSearch::CheckIfMultipleCustomersHaveLowSatisfaction(const Customers& list) {
    return std::ranges::count_if(list, [](const Customer* customer) {
               // Counts those above 0 and up to 3. The threshold check also rejects null, so it
               // has to stand before `CustomerIsLeaving`, which dereferences the customer.
               return CheckIfCustomerBelowSatisfactionThreshold(customer, kLowSatisfaction) &&
                      !CustomerIsLeaving(customer);
           }) >= kManyCustomers;
}

bool HintSearch::CheckIfCustomerBelowSatisfactionThreshold(const Customer* customer, float threshold) {
    return customer && customer->satisfaction <= threshold;
}

HintSearch::Target HintSearch::FindTarget(Customers customers, Handle<Customer>& blocking) {
    // The search strikes customers off this list as it goes, so each search must start from a full
    // list and cleared records.
    _uncheckedCustomers = std::move(customers);
    _queuedCustomers.clear();
    _chain.clear();
    return HintNextCustomer(blocking);
}

HintSearch::Target HintSearch::HintNextCustomer(Handle<Customer>& blocking) {
    const auto next = GetLowestSatisfactionCustomer(_uncheckedCustomers);
    // When the list runs out, `blocking` keeps the last customer looked at.
    return next ? GetObjectToHint(next, blocking) : nullptr;
}

HintSearch::Target HintSearch::GetObjectToHint(Customer* customer, Handle<Customer>& blocking) {
    blocking = customer;
    if (!customer) return nullptr;
    // Must happen before any recursion: `HintNextCustomer` would otherwise pick the same customer
    // again without end.
    engine::RemoveFirst(_uncheckedCustomers, customer);

    switch (customer->CurrentAction()) {
        case Customer::Action::Occupy:
        case Customer::Action::ProceedToCheckout: return HintCustomerWithoutSpot(*customer, blocking);
        case Customer::Action::Order: {
            // Items on their way over have left the tray but not the order, and would seem to be missing.
            if (customer->Served) return nullptr;
            const auto order = customer->order;
            return order && order->Active() ? GetOperativeTargetByPriority(order.get()) : nullptr;
        }
        case Customer::Action::Checkout: return M::LM()->CheckoutRegister();
        default: {
            const Target cleaning = FirstCleaningStep();
            return cleaning ? cleaning : HintNextCustomer(blocking);
        }
    }
}

HintSearch::Target HintSearch::HintCustomerWithoutSpot(Customer& customer, Handle<Customer>& blocking) {
    if (customer.currentTarget == customer.orderTarget().Get() || customer.IsWaitingForQueuedOrder) {
        return HintNextCustomer(blocking);
    }
    // An engaged optional ends the search even if the target in it is null, as when the place to
    // be cleaned is already being cleaned. Only `nullopt` passes on to the queue.
    if (const auto answer = customer.key ? HintKey(customer.key) : std::nullopt) return *answer;
    return HintQueue(customer, blocking);
}

std::optional<HintSearch::Target> HintSearch::HintKey(Item* key) {
    const auto maker = FirstStepOf(key);
    const auto setter = maker ? maker->GetComponent<KeySetter>() : nullptr;
    if (setter && setter->variantSwitch && setter->variantSwitch->GetSlot()) return Target(maker);
    for (const auto& spot : M::OM()->orderPoints) {
        if (spot && spot->key && spot->isDirty) return GetFirstStepCleaningTarget(spot);
    }
    return std::nullopt;
}

HintSearch::Target HintSearch::HintQueue(Customer& customer, Handle<Customer>& blocking) {
    const auto place = customer.currentTarget ? customer.currentTarget->GetComponent<QueueTarget>() : nullptr;
    // A spot's holder may be looked at here although already struck off the unchecked list, so
    // this second record is what stops customers who wait on one another from recursing forever.
    if (!place || engine::Contains(_queuedCustomers, &customer)) return nullptr;
    _queuedCustomers.emplace_back(&customer);

    Customers ahead;
    for (const auto& spot : M::OM()->GetOrderTargetsByQueueTarget(place)) {
        if (!spot->customer && spot->isDirty) return GetFirstStepCleaningTarget(spot);
        ahead.push_back(HolderOf(*spot));
    }
    return _uncheckedCustomers.empty() ? nullptr : GetObjectToHint(GetLowestSatisfactionCustomer(ahead), blocking);
}

// Orders

HintSearch::Target HintSearch::GetOperativeTargetByPriority(Order* order) {
    const auto items = OrderedItems(*order->customer);
    if (items.empty()) return order->customer->orderTarget();

    Target best;
    // Pairs compare by the flag first, then by the number: (true, 0) beats (false, 5). Starting at
    // -1 lets an item of priority 0 win, and on a tie the earlier item stays.
    std::pair<bool, int> bestRank{false, -1};
    for (const auto& item : items) {
        int priority = 0;
        bool topPriority = false;
        const auto station = GetOperativeTarget(order, item, priority, topPriority);

        const auto operative = OperativeOf(station);
        // A full tray takes precedence over ranking the remaining items. If no way to make room is
        // found, the item is ranked as usual.
        if (operative && priority > 0 && operative->InventoryCount() >= operative->InventorySize()) {
            if (const Target room = WayToMakeRoom(*operative, items)) return room;
        }
        if (const std::pair rank(topPriority, priority); rank > bestRank) {
            bestRank = rank;
            best = station;
        }
    }
    return best;
}

Handle<OperativeTarget> HintSearch::GetOperativeTarget(Order* order, Item* item, int& priority, bool& topPriority) {
    // How many of this item the order still lacks: with A, B, A left, A gives 2.
    const auto allowed = static_cast<int>(std::ranges::count(order->itemsLeft, item, &Handle<Item>::Get));
    const auto maker = GetFirstStepItemMaker(item, priority, topPriority, allowed);
    // No maker means no step is left for this item, but the hint moves on to serving only once the
    // whole order is ready.
    if (!maker) return IsReadyToServe(*order) ? UnattendedServicePoint(*order) : nullptr;

    const auto cooker = maker.As<ItemCooker>();
    const bool isBusy =
        cooker && (cooker->currentSate == CookerState::Cooking || cooker->currentSate == CookerState::Burned);
    return isBusy ? nullptr : maker->GetComponent<OperativeTarget>();
}

// Cleaning

HintSearch::Target HintSearch::FirstCleaningStep() {
    for (const auto& spot : M::OM()->orderPoints) {
        if (const Target step = GetFirstStepCleaningTarget(spot)) return step;
    }
    return nullptr;
}

HintSearch::Target HintSearch::GetFirstStepCleaningTarget(OrderTarget* target) {
    if (!target || !target->isDirty || target->isBeingCleaned) return nullptr;
    // Without a cleaning item, the place itself is tapped. With one, the step towards getting it
    // comes first, and the place follows once the operative carries it.
    if (!target->cleaningItem) return target;
    if (const auto maker = FirstStepOf(target->cleaningItem)) return maker;
    const auto operative = M::LM()->GetMainOperative();
    return operative && operative->HasInventoryItem(target->cleaningItem) ? target : nullptr;
}

Handle<OperativeTarget> HintSearch::GetTargetToClean(Handle<Item>& item) {
    // Cleared first so that no stale item survives when nothing needs cleaning. Otherwise the item
    // and the service point both belong to the first such place, and either may be null.
    item = nullptr;
    for (const auto& spot : M::LM()->orderTargetsOnScene) {
        if (!spot || !spot->NeedsCleaning()) continue;
        item = spot->cleaningItem;
        return spot->servicePoint;
    }
    return nullptr;
}
