#pragma once

#include "engine/engine.h"

class OrderTarget;
class OrderTargetSlot;

/// Brings returning boats into free slots, first come first served.
class OrderTargetParking : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    Routine CallOrderTarget(Handle<OrderTarget> ot, Handle<OrderTargetSlot> orderTargetSlot);

    std::vector<Handle<OrderTargetSlot>> orderTargetSlots;
    std::deque<Handle<OrderTarget>> orderTargets;

private:
    void Update() override;
};
