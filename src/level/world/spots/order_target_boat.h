#pragma once

#include "engine/engine.h"

#include "level/world/spots/order_target_occupiable.h"

/// A boat that rows out of sight with its group and comes back through the parking. It moves its parent object.
class OrderTargetBoat : public OrderTargetOccupiable {
public:
    void Describe(engine::Fields& fields) override;

    Routine Occupy() override;
    Routine Consume() override;
    Routine ProceedToCheckout() override;
    void SitDown(int chairIndex, PathWalker* walker) override;
    void StandUp(PathWalker* walker) override;

    Routine Move(Vec3 target);
    Routine DistantBoatMove();

    float speed = 2;
    bool isMoving = false;
    bool distantBoatIsMoving = false;
    float sailingOutDistance = -7;
    /// Crosses the background while the group is away.
    Handle<engine::Object> distantBoat;
};
