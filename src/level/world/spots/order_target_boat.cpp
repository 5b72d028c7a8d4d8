/*
 * Runs a boat's visit, from boarding through rowing out of sight to payment. Boarding hands over
 * at once; the consume step then sails the parent object out, waits while a distant boat crosses
 * the background, and queues the boat at the parking. The parking later brings it back to a slot
 * and moves the customer on to checkout, so the consume step normally ends without doing so
 * itself. Leaving is forbidden from sitting down until the parking has brought the boat in.
 */
#include "level/world/spots/order_target_boat.h"

#include "engine/render/sprite_renderer.h"

#include "core/m.h"
#include "data/balance/balance_manager.h"
#include "debug/debug_manager.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/follower.h"
#include "level/world/spots/chair.h"
#include "level/world/spots/order_target_parking.h"
#include "level/world/surroundings.h"

namespace {

void HideSitLegs(const PathWalker* walker) {
    if (walker && walker->Actor && walker->Actor->sitLegs) walker->Actor->sitLegs->SetEnabled(false);
}

}  // namespace

void OrderTargetBoat::Describe(engine::Fields& fields) {
    OrderTargetOccupiable::Describe(fields);
    fields("speed", speed);
    fields("sailingOutDistance", sailingOutDistance);
    fields("distantBoat", distantBoat, engine::optional);
}

Routine OrderTargetBoat::Occupy() {
    TakeSeat();
    HideSitLegs(customer);
    // The legs are hidden here because the boat has a skeleton of its own; a missing follower,
    // actor or legs sprite is skipped.
    for (const auto& follower : customer->followers) HideSitLegs(follower);
    customer->PerformNextAction();
    co_return;
}

void OrderTargetBoat::SitDown(int chairIndex, PathWalker* walker) {
    const Handle<Chair> chair = ChairAt(chairIndex);
    walker->SetPosition(chair->Position());
    if (customer) customer->AllowToLeave(false);
    if (walker->Actor) walker->Actor->PlayAnimation(Actor::SkeletonType::Boat, "ambient", true, chair->MirrorsSitter());
    // Unlike the base class, this records no occupied chair, so the dishes code finds no seats on
    // a boat. The check keeps a walker who sits down twice from counting as two.
    if (!engine::Contains(occupants, walker)) occupants.push_back(walker);
}

void OrderTargetBoat::StandUp(PathWalker* walker) {
    // Leaves the boat skeleton before the base class takes the walker off the spot.
    if (walker->Actor) walker->Actor->PlayAnimation(Actor::SkeletonType::Default, "ambient", true);
    OrderTargetOccupiable::StandUp(walker);
}

Routine OrderTargetBoat::Consume() {
    const Handle<Customer> guest = customer;
    HandleActionObjects(Step::Consume);
    guest->HideBubble();
    guest->PlayAnimation("row");

    // The default distance is negative, so a boat at x = 10 sails left to x = 3.
    co_await StartRoutine(Move(Position() + Vec3(sailingOutDistance, 0, 0)));
    co_await StartRoutine(DistantBoatMove());

    if (const auto parking = engine::FindOfType<OrderTargetParking>()) {
        parking->orderTargets.push_back(this);
        // Satisfaction may fall only while the boat waits for a slot; the parking switches this
        // off again when it calls the boat.
        guest->AllowSatisfactionDrop(true);
    } else {
        DebugManager::PromptError("There is no parking for the boat " + Name());
        guest->PerformAction(Customer::Action::ForcedLeave);
    }
}

Routine OrderTargetBoat::Move(Vec3 target) {
    // Without a speed the boat would never arrive: it stays where it is and the group goes on.
    if (speed <= 0)
        co_return engine::ReportBrokenField(*this, "speed", fmt::format("is {}, so the boat cannot sail", speed));
    isMoving = true;
    for (;;) {
        const float step = engine::Time::Delta() * speed;
        const float remaining = target.x - Position().x;
        // Stopping when less than one step remains prevents overshooting and turning back. At
        // speed 2, a frame of 0.1 s moves 0.2, so the loop ends once less than 0.2 is left.
        if (std::abs(remaining) < step) break;
        if (world::ClockRuns(customer, world::HeldBy::NestedGameplay))
            Translate({std::copysign(step, remaining), 0, 0});
        co_await engine::NextFrame();
    }
    Translate(target - GetObject()->Parent()->Position());
    isMoving = false;
}

Routine OrderTargetBoat::DistantBoatMove() {
    const Handle<engine::Object> launcher = engine::FindByTag("DistantBoatLauncher");
    const Handle<engine::Object> catcher = engine::FindByTag("DistantBoatCatcher");
    if (!launcher) co_return DebugManager::PromptError("Could not find distant boat launcher object");
    if (!catcher) co_return DebugManager::PromptError("Could not find distant boat catcher object");
    // Without a distant boat the time away is not waited for, and the group goes straight on to
    // the parking.
    if (!distantBoat) co_return;

    distantBoatIsMoving = true;
    distantBoat->SetActive(true);
    const Vec3 start = launcher->Position();
    const float distance = catcher->Position().x - start.x;
    const float awayTime = M::BM()->BoatAwayTime();
    for (float elapsed = 0; elapsed < awayTime;) {
        // The place is computed from the elapsed time, not added up per frame: over a distance of
        // 20 in 4 s, the boat is at 5 after 1 s. An away time of zero never enters the loop, so
        // nothing is divided by it.
        distantBoat->SetPosition(start + Vec3(distance * elapsed / awayTime, 0, 0));
        if (world::MainGameplayRuns()) elapsed += engine::Time::Delta();
        co_await engine::NextFrame();
    }
    distantBoatIsMoving = false;
    distantBoat->SetActive(false);
}

Routine OrderTargetBoat::ProceedToCheckout() {
    const Handle<Customer> guest = customer;
    HandleActionObjects(Step::Checkout);
    if (cleanable) SetDirty(true);
    // An unhappy group leaves before any payment and before the release at the end.
    if (guest->satisfaction <= 0) co_return guest->PerformAction(Customer::Action::ForcedLeave);

    switch (paymentType) {
        // Paying on board keeps the group in the boat, so this returns without releasing the spot.
        case PaymentType::Here: StayHereForCheckout(); co_return guest->PerformNextAction();
        case PaymentType::Auto:
            guest->Pay(!dontPlayCashMachineSound);
            guest->PerformAction(Customer::Action::ForcedLeave);
            break;
        case PaymentType::None:
            FollowersRelease(guest->followers);
            guest->PerformAction(Customer::Action::ForcedLeave);
            break;
        case PaymentType::AtDesk:
            FollowersRelease(guest->followers);
            GoToCheckoutPoint();
            break;
    }
    TryRelease();
}
