// Which orders to work on, and how to get them onto the tray and off it.

#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/customers/order_manager.h"
#include "level/world/items/inventory_view.h"
#include "level/world/items/item.h"
#include "level/world/items/item_view.h"
#include "level/world/operatives/operative.h"
#include "level/world/spots/order_target_simple.h"
#include "level/world/stations/service_point.h"
#include "support/game/player/planner.h"
#include "ui/ui_manager.h"

namespace {

/// A dirty spot ranks with a customer who has this many seconds left.
constexpr float kPatienceOfDirt = 35;
/// Nobody is kept waiting for the sake of a series with fewer seconds than this.
constexpr float kPatienceToSpare = 20;

// Decides whether the guest at the spot can still be served. A spot with OrderTargetSimple passes
// even with no items left, since there the visit alone is wanted; elsewhere an empty list means
// nothing remains to bring.
bool IsOrdering(OrderTarget& spot) {
    const Handle<Customer> guest = spot.customer;
    if (!guest || !guest->IsOrdering() || guest->Served || spot.served) return false;
    if (!guest->order || guest->order->Complete()) return false;
    return spot.GetComponent<OrderTargetSimple>() || !guest->order->itemsLeft.empty();
}

}  // namespace

int Planner::Want::TraySlots() const {
    // Items that are not real take no slot: one carried item and two missing ones, of which one is
    // real, make 2.
    return engine::Count(carried) + static_cast<int>(std::ranges::count_if(missing, &Item::IsReal));
}

void Planner::ReadWants() {
    for (const auto& spot : M::OM()->orderPoints) {
        if (!spot || !spot->servicePoint) continue;
        if (IsOrdering(*spot) && !_tactics.Shuns(*spot->customer)) {
            const Order& order = *spot->customer->order;
            // The reference holds only until the next want is added, as the vector may then move
            // its contents, so it is not used beyond this round of the loop.
            Want& want = _wants.emplace_back(Want{spot, PatienceOf(*spot->customer)});
            want.needsVisit = order.itemsLeft.empty();
            for (const auto& item : order.itemsLeft) {
                const bool flies = item->type == Item::Type::AutoServe;
                want.needsVisit |= !flies;
                // An AutoServe item is missing only while the order still lists it as a virtual
                // one. It does not call for a visit by itself, so Deliver passes over an order
                // made up of such items alone.
                if (flies ? engine::Contains(order.virtualItemsLeft, item) : !item->NeedsNoTray()) {
                    want.missing.push_back(item);
                }
            }
        } else if (spot->NeedsCleaning() && spot->cleaningItem && !spot->isBeingCleaned && !spot->customer) {
            // A patience of 0 sorts the dirt ahead of the customers; otherwise it ranks among them
            // by its constant.
            const float patience = _tactics.cleansAtOnce ? 0 : kPatienceOfDirt;
            _wants.push_back({.spot = spot, .patience = patience, .missing = {spot->cleaningItem}});
        }
    }
    // ShareOutTray hands out items in this order, so the sort has to come first.
    std::ranges::stable_sort(_wants, {}, &Want::patience);
    ShareOutTray();
}

// Orders that the tray can complete get their items first, and go to the front.
void Planner::ShareOutTray() {
    for (int slot = 0; slot < _carrier->InventoryCount(); ++slot) {
        bool isGhost = false, isLeaving = false;
        float timeLeft = 0;
        const Handle<Item> item = _carrier->GetItemData(slot, isGhost, isLeaving, timeLeft);
        // An item on its way off the tray can't be promised to anyone.
        if (!isLeaving) _spare.push_back(item);
    }
    // The first pass gives items only to wants they complete, the second shares out the rest. With
    // A and B on the tray, an impatient want for A and C gets nothing at first, and a want for A
    // and B takes both.
    for (const bool onlyWhole : {true, false}) {
        for (Want& want : _wants) {
            // The matching is tried on copies, so a want that stays incomplete in the first pass
            // leaves the tray's items untouched for the next one.
            Want served = want;
            Items left = _spare;
            std::erase_if(served.missing, [&](const Handle<Item>& item) {
                if (!engine::Contains(left, item)) return false;
                // One match uses up one item, so a single item can't count for two wants.
                engine::RemoveFirst(left, item);
                served.carried.push_back(item);
                return true;
            });
            if (onlyWhole && !served.IsReady()) continue;
            want = served;
            _spare = left;
        }
    }
    // Being stable, this keeps the order of patience within both groups.
    std::ranges::stable_partition(_wants, &Want::IsReady);
}

std::span<const Planner::Want> Planner::Round() const {
    int slots = 0;
    size_t count = 0;
    // With 4 slots and wants of 2, 1 and 3, the sums are 2, 3 and 6, so the first two make the
    // round. The first want is taken even if it alone exceeds the tray, or nothing would ever be
    // fetched for it.
    while (count < _wants.size() && ((slots += _wants[count].TraySlots()) <= _carrier->InventorySize() || count == 0)) {
        ++count;
    }
    return {_wants.data(), count};
}

bool Planner::TrayHasRoom() const { return _carrier->InventoryCount() < _carrier->InventorySize(); }

bool Planner::CanWaitForMore(int gathered, int wanted) const {
    if (gathered >= wanted || _patience < kPatienceToSpare) return false;
    const auto isHere = [](const Handle<Customer>& guest) { return guest && !guest->paid; };
    const bool moreWillCome = !M::LM()->currentTimeline->AllEventsFinished();
    // Waiting makes sense only if the timeline still has events or more unpaid customers are
    // present than have been gathered.
    return moreWillCome || std::ranges::count_if(M::OM()->customers, isHere) > gathered;
}

void Planner::FinishCompound() {
    for (const auto& worker : M::LM()->operatives) {
        if (!worker || !worker->virtualItem) continue;
        for (const Want& want : _wants) {
            for (const auto& item : want.missing) {
                // An operative holding a part of a missing item is led to its next station before
                // other orders are looked at.
                if (Supply::GoesInto(worker->virtualItem, item)) Add(_supply.TowardsOneMore(item));
            }
        }
    }
}

void Planner::StartCookers() {
    for (const Want& want : _wants) {
        for (const auto& item : want.missing) {
            // Looks through all wants, not just those of the round, because a cooker can work
            // while the tray is used for others.
            if (const Supply::Step step = _supply.TowardsOneMore(item); step.startsCooking) Add(step);
        }
    }
}

void Planner::Deliver() {
    for (const Want& want : _wants) {
        if (want.IsReady() && want.needsVisit && want.spot->servicePoint->CheckIfConditionsMet()) {
            Add(want.spot->GetObject());
        }
    }
}

void Planner::Fetch(std::span<const Want> wants) {
    for (const Want& want : wants) {
        for (const auto& item : want.missing) Add(_supply.TowardsOneMore(item));
    }
}

void Planner::MakeRoom() {
    // Ready wants stand at the front, so a first one that is not ready means that none is, and
    // delivering can't free the tray.
    if (TrayHasRoom() || _wants.empty() || _wants.front().IsReady()) return;
    const Want& first = _wants.front();
    const auto needsRoom = [this](const auto& item) { return _supply.TowardsOneMore(item).needsRoom; };
    const Handle<InventoryView> tray = M::UI()->gamePlayMenu->currentHUD->inventory;
    // While one item is still being removed, another must not be thrown away for the same slot.
    if (std::ranges::none_of(first.missing, needsRoom) || tray->GetItemViewIsRemovingItem()) return;

    Items unwanted = _spare;
    for (const Want& want : _wants) {
        if (want.carried.empty()) continue;
        if (_tactics.mayServeInParts) Add(want.spot->GetObject());
        // Gives up one item of each other want, after the spare ones, and nothing that the first
        // want has.
        if (&want != &first) unwanted.push_back(want.carried.front());
    }
    if (!_tactics.mayThrowAway) return;
    for (const auto& item : unwanted) {
        if (const auto slot = tray->GetSlotWithItem(item)) Add(slot->GetObject());
    }
}
