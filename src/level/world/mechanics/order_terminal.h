#pragma once

#include "engine/engine.h"

#include "level/world/mechanics/mechanics.h"

class Bubble;
class OrderTarget;

/// Where an operative takes the orders of customers who have made up their minds. Left ringing, it loses them all.
class OrderTerminal : public Mechanics {
public:
    void RegisterOrderTarget(OrderTarget* orderTarget);
    void Activate();
    void Fail();
    void ResetTerminal();

    bool PredictSuccess() override { return !_pendingOrderTargets.empty(); }
    /// The places of the customers it rings for who still wait there.
    std::vector<Handle<OrderTarget>> WaitingPlaces() const;
    void OnActionEnd(Operative* operative) override;

private:
    void Start() override { ResetTerminal(); }
    void Update() override;

    std::vector<Handle<OrderTarget>> _pendingOrderTargets;
    Handle<Bubble> _bubble;
    bool _isActive = false;
    float _satisfaction = 0;
};
