/*
 * Manages the waiting places behind a spot as a tree, in which each place lists the ones behind it
 * and the searches call themselves along those lists. Newcomers get the free place with the
 * smallest depth, while a caller in need of a customer gets the first suitable one in list order.
 * IncrementQueueDepth should run from the front before depths are compared, because a depth of 0
 * behind the front counts as not set. The links must not form a circle, or the recursion would not
 * end.
 */
#include "level/world/paths/queue_target.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/items/item.h"
#include "level/world/spots/order_target.h"
#include "level/world/spots/order_target_variant_switch.h"
#include "level/world/stations/checkout_register.h"
#include "level/world/surroundings.h"

namespace {

bool IsOrderTarget(const QueueTarget& spot) { return spot.GetComponent<OrderTarget>() != nullptr; }

}  // namespace

void QueueTarget::Describe(engine::Fields& fields) {
    CustomerTarget::Describe(fields);
    fields("queueTargets", queueTargets);
}

void QueueTarget::Interact(PathWalker* walker, Action /*onFinish*/) {
    if (const auto waiting = walker->GetComponent<Customer>()) {
        waiting->AllowSatisfactionDrop(true);
        // Only a customer that waits for a key shows its wish while still in the queue.
        if (waiting->key) {
            waiting->SetBubble(world::ShowBubble(waiting->bubbleSpeaker(), {waiting->key->GetInventorySprite()},
                                                 {BubbleType::Hearts}));
            // The key that it waits for is the first thing that it asks for, and what a lesson on keys speaks of.
            if (waiting->order) {
                waiting->order->Activate();
                M::EM()->OnOrderShown(waiting->order.get(), waiting->Bubble());
            }
        }
    }
    walker->Idle();
}

std::vector<Handle<Item>> QueueTarget::GetOrderItems() {
    if (customer && customer->key) return {customer->key};
    return {};
}

bool QueueTarget::CanTakeNewcomer() {
    // A place with a register or a variant switch takes no newcomer itself, but GetFreeQueueTarget
    // still searches the places behind it.
    if (GetComponent<CheckoutRegister>() || GetComponent<OrderTargetVariantSwitch>() || IsReserved()) return false;
    const auto spot = GetComponent<OrderTarget>();
    return !spot || !spot->NeedsCleaning();
}

Handle<QueueTarget> QueueTarget::GetFreeQueueTarget(bool includeSelf) {
    if (includeSelf && CanTakeNewcomer()) return this;

    Handle<QueueTarget> best;
    for (const auto& behind : queueTargets) {
        const Handle<QueueTarget> free = behind ? behind->GetFreeQueueTarget(true) : nullptr;
        // Depth 1 beats depth 2, and among equals the first one found stays. A best place of depth
        // 0 has no known rank, so the next free one replaces it.
        if (free && (!best || free->depth < best->depth || best->depth == 0)) best = free;
    }
    return best;
}

bool QueueTarget::CustomerSuits(const QueueTarget& caller) const {
    // The size counts only if the caller has places for followers: with two of them its capacity
    // is 3, and a group of 4 is turned down. A caller without any accepts every group size.
    const bool groupFits = !caller.FollowersAllowed() || caller.Capacity() >= customer->GroupSize();
    // A caller with a key takes only a customer who waits for that same key; one without a key
    // takes either kind.
    return groupFits && (!caller.key || caller.key == customer->key);
}

Handle<Customer> QueueTarget::GetCustomerFromQueue(QueueTarget* caller, Handle<QueueTarget>& spot) {
    // Written at every place the search visits, so it means something to the caller only when a
    // customer is returned.
    spot = this;
    // A customer who stands at an order target is passed over, and the search goes on behind it.
    if (customer && !IsOrderTarget(*this) && CustomerSuits(*caller)) return customer;

    for (const auto& behind : queueTargets) {
        if (!behind) continue;
        // The whole branch behind one place is searched before the next place in the list gets its
        // turn.
        if (const Handle<Customer> waiting = behind->GetCustomerFromQueue(caller, spot)) return waiting;
    }
    return nullptr;
}

void QueueTarget::ClearQueueTarget(QueueTarget* spot, CustomerTarget* /*despawnPoint*/) {
    if (!spot || !spot->customer) return;
    spot->customer->PerformAction(Customer::Action::ForcedLeave);
    spot->customer = nullptr;
}

void QueueTarget::IncrementQueueDepth() {
    for (const auto& behind : queueTargets) {
        if (!behind) continue;
        // A place that can be reached by two routes keeps the shorter one: behind places of depth
        // 3 and 1 it first gets 4 and is then lowered to 2.
        if (behind->depth == 0 || behind->depth > depth + 1) behind->depth = depth + 1;
        // Runs even when the depth above did not change, so that the places further back are
        // visited on every route.
        behind->IncrementQueueDepth();
    }
}

Handle<QueueTarget> QueueTarget::GetLastQueueTarget() {
    Handle<QueueTarget> deepest = this;
    for (const auto& behind : queueTargets) {
        const Handle<QueueTarget> last = behind ? behind->GetLastQueueTarget() : nullptr;
        // Among equally deep places the last one found wins, because the comparison includes
        // equality.
        if (last && last->depth >= deepest->depth) deepest = last;
    }
    return deepest;
}

bool QueueTarget::QueueContainsTarget(const QueueTarget* target) const {
    return target == this || std::any_of(queueTargets.begin(), queueTargets.end(), [target](const auto& behind) {
               return behind && behind->QueueContainsTarget(target);
           });
}

void QueueTarget::DisableQueueToThisTarget(QueueTarget* disabledQueue) {
    engine::RemoveFirst(queueTargets, disabledQueue);
}
