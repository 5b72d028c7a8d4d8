#pragma once

#include "engine/engine.h"

#include "level/world/spots/order_target_occupiable.h"

/// A spot whose group walks into a room to consume.
class OrderTargetChangingRoom : public OrderTargetOccupiable {
public:
    OrderTargetChangingRoom() { type = Type::ChangingRoom; }

    void Describe(engine::Fields& fields) override;
    Routine Consume() override;

    Handle<PathTarget> insideTarget;
    std::vector<Handle<PathTarget>> followersInsideTargets;

private:
    void WalkInside(Handle<Customer> visitor);
};
