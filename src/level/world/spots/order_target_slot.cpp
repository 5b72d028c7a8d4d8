/*
 * Tracks which places are free and ties a spot to the place that takes it. The orderTarget handle
 * marks a slot as taken: Place sets it, and Update clears it early on slots with
 * releaseBeforeConsume. Placing does not open the spot; OpenOrderTarget does that later, called
 * directly or at the end of the spawn animation.
 */
#include "level/world/spots/order_target_slot.h"

#include "level/world/customers/customer.h"
#include "level/world/mechanics/order_terminal.h"

void OrderTargetSlot::Describe(engine::Fields& fields) {
    fields("spawnPoint", spawnPoint, engine::optional);
    fields("despawnPoint", despawnPoint, engine::optional);
    fields("queueTargets", queueTargets);
    fields("node", node, engine::optional);
    fields("factorySlot", factorySlot);
    fields("terminal", terminal, engine::optional);
    fields("actionObjects", actionObjects);
    fields("queueSpot", queueSpot, engine::optional);
    fields("releaseBeforeConsume", releaseBeforeConsume);
    fields.Method("OnSpawnAnimationEnd", this, &OrderTargetSlot::OnSpawnAnimationEnd);
}

bool OrderTargetSlot::Enabled() const { return !orderTarget && GetObject()->IsActive(); }

Handle<OrderTargetSlot> OrderTargetSlot::FirstEnabled(const std::vector<Handle<OrderTargetSlot>>& slots) {
    // The order of the list is the order of preference.
    for (const auto& slot : slots) {
        if (slot && slot->Enabled()) return slot;
    }
    return nullptr;
}

void OrderTargetSlot::Place(OrderTarget* spot) {
    orderTarget = spot;
    spot->spawnPoint = spawnPoint;
    spot->despawnPoint = despawnPoint;
    spot->queueTargets = queueTargets;
    spot->MoveToNode(node);

    const auto ours = GetComponents<FollowerTarget>();
    const auto theirs = spot->GetFollowerTargets();
    // Follower targets without a partner share the slot's own node: with two here and three on the
    // spot, the third goes to node.
    for (size_t i = 0; i < theirs.size(); ++i) theirs[i]->MoveToNode(i < ours.size() ? ours[i]->node : node);
}

void OrderTargetSlot::OpenOrderTarget() {
    if (!orderTarget) return;
    orderTarget->SetActive(true);
    orderTarget->CallCustomerFromQueue();
}

void OrderTargetSlot::OnSpawnAnimationEnd() {
    if (factorySlot) OpenOrderTarget();
}

void OrderTargetSlot::Update() {
    if (!factorySlot || !releaseBeforeConsume || !orderTarget || !orderTarget->customer) return;
    // This relies on the order of the values in Customer::Action. Only the handle is dropped, so
    // the slot can take a new spot while the customer is still on the old one.
    if (orderTarget->customer->nextAction > Customer::Action::Consume) orderTarget = nullptr;
}
