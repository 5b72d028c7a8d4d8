/*
 * Sends the group into a room and counts down the meal while they are there. The walk and the
 * countdown start together, so time spent walking is part of the meal.
 */
#include "level/world/spots/order_target_changing_room.h"

#include "level/world/customers/customer.h"
#include "level/world/surroundings.h"

void OrderTargetChangingRoom::Describe(engine::Fields& fields) {
    OrderTargetOccupiable::Describe(fields);
    fields("insideTarget", insideTarget, engine::optional);
    fields("followersInsideTargets", followersInsideTargets);
}

Routine OrderTargetChangingRoom::Consume() {
    const Handle<Customer> guest = customer;
    guest->HideBubble();
    WalkInside(guest);
    guest->PlayAnimation(consumeAnimation);

    co_await world::Countdown(TableEatTime(), guest, world::HeldBy::ActiveMinigame);
    if (stayConsumingOnFinish && world::AllEventsFinished()) stayedConsuming = true;
    guest->PerformNextAction();
}

void OrderTargetChangingRoom::WalkInside(Handle<Customer> visitor) {
    // The consume objects switch on arrival, not when the step begins. The visitor is captured by
    // value because the callback runs after this method has returned.
    const auto settleIn = [this, visitor] {
        visitor->Idle();
        if (!consumeAnimation.empty()) visitor->Actor->PlayAnimation(consumeAnimation, true);
        HandleActionObjects(Step::Consume);
    };
    visitor->WalkTo(insideTarget, {this, settleIn}, {visitor, &Customer::Idle}, false, "");
    visitor->FollowersWalkTo(followersInsideTargets, consumeAnimation);
}
