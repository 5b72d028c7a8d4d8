#pragma once

#include "engine/engine.h"

#include "level/world/spots/order_target.h"

/// A place that takes a spot while the level runs, and lends it its nodes, queue and service settings.
class OrderTargetSlot : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Free, and not waiting for an upgrade.
    bool Enabled() const;
    static Handle<OrderTargetSlot> FirstEnabled(const std::vector<Handle<OrderTargetSlot>>& slots);

    /// Takes the spot, and binds it and its follower targets to this slot's paths.
    void Place(OrderTarget* spot);
    /// Switches the placed spot on and lets it call its first customer.
    void OpenOrderTarget();
    void OnSpawnAnimationEnd();

    Handle<OrderTarget> orderTarget;
    Handle<CustomerTarget> spawnPoint;
    Handle<CustomerTarget> despawnPoint;
    std::vector<Handle<QueueTarget>> queueTargets;
    Handle<Node> node;
    /// Takes the spots that a variant switch makes.
    bool factorySlot = false;
    Handle<OrderTerminal> terminal;
    std::vector<OrderTarget::ActionObject> actionObjects;
    /// Where a boat waits before it sails in.
    Handle<engine::Object> queueSpot;
    bool releaseBeforeConsume = false;

private:
    void Update() override;
};
