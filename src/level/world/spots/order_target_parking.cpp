/*
 * Brings waiting spots back to free slots, in the order they queued. Boats add themselves after
 * their trip; each update calls at most one, moves it to the slot, and then lets its customer
 * carry on with the visit.
 */
#include "level/world/spots/order_target_parking.h"

#include "level/world/customers/customer.h"
#include "level/world/customers/follower.h"
#include "level/world/spots/order_target_boat.h"
#include "level/world/spots/order_target_slot.h"
#include "level/world/stations/service_point.h"

namespace {

void LendServicePoint(ServicePoint* from, ServicePoint* to) {
    if (!from || !to) return;
    to->SetCleaningServicePointParent(from);
    to->operativeRole = from->operativeRole;
    to->MoveToNode(from->node);
}

/// The group steps ashore on the slot's nodes, wherever it embarked.
void PutGroupOnNodes(Customer& guest, const OrderTarget& spot) {
    guest.SetNodes(spot.node, spot.node);
    const auto places = spot.GetFollowerTargets();
    for (size_t i = 0; i < guest.followers.size(); ++i) {
        // Followers beyond the number of places stand on the spot's own node.
        const Handle<Node> node = i < places.size() ? places[i]->node : spot.node;
        if (guest.followers[i]) guest.followers[i]->SetNodes(node, node);
    }
}

}  // namespace

void OrderTargetParking::Describe(engine::Fields& fields) { fields("orderTargetSlots", orderTargetSlots); }

void OrderTargetParking::Update() {
    if (orderTargets.empty()) return;
    const Handle<OrderTargetSlot> slot = OrderTargetSlot::FirstEnabled(orderTargetSlots);
    // Checked before anything is taken from the queue, so a spot keeps its turn until a slot is
    // enabled.
    if (!slot) return;

    const Handle<OrderTarget> next = orderTargets.front();
    orderTargets.pop_front();
    if (next) StartRoutine(CallOrderTarget(next, slot));
}

Routine OrderTargetParking::CallOrderTarget(Handle<OrderTarget> ot, Handle<OrderTargetSlot> orderTargetSlot) {
    const Handle<engine::Object> approach = orderTargetSlot->queueSpot;
    // Jumps to the approach point, or onto the slot itself if there is none, which leaves a boat
    // no way to sail.
    ot->Translate((approach ? approach->Position() : orderTargetSlot->Position()) - ot->Position());
    orderTargetSlot->Place(ot);
    LendServicePoint(orderTargetSlot->GetComponent<ServicePoint>(), ot->GetComponent<ServicePoint>());
    if (ot->customer) {
        PutGroupOnNodes(*ot->customer, *ot);
        ot->customer->AllowSatisfactionDrop(false);
    }

    if (const auto boat = ot.As<OrderTargetBoat>()) {
        co_await boat->Move(orderTargetSlot->Position());
        // Lifts the ban set when the group sat down; the customer is checked again because it may
        // have gone during the sailing.
        if (ot->customer) ot->customer->AllowToLeave(true);
    }
    if (ot->customer) ot->customer->PerformNextAction();
}
