/*
 * Seats a group on the chairs of a spot and takes it through thinking, consuming and going to pay.
 * The customer sits down when it occupies the spot, the followers as each reaches its target, and
 * thinking starts once everyone is listed in the occupants. That list also keeps the spot reserved
 * until the last of them has stood up.
 */
#include "level/world/spots/order_target_occupiable.h"

#include "engine/render/sprite_renderer.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/follower.h"
#include "level/world/customers/order.h"
#include "level/world/spots/chair.h"
#include "level/world/surroundings.h"

namespace {

/// Sitters are drawn just in front of the spot, and never at the same depth as each other.
constexpr float kSitterLead = 0.005f;
// With a lead of 0.005, chair indexes 0 to 4 stay in front of the spot, while index 5 would reach
// its own depth.
constexpr float kDepthPerSeat = 0.001f;

}  // namespace

void OrderTargetOccupiable::Describe(engine::Fields& fields) {
    OrderTarget::Describe(fields);
    fields("useSitSkeleton", useSitSkeleton);
    fields("chairs", chairs);
}

void OrderTargetOccupiable::Init() {
    OrderTarget::Init();
    occupants.clear();
    occupiedChairs.clear();
    ShowDishes(false);
}

bool OrderTargetOccupiable::IsReserved() {
    // Handles of walkers that no longer exist are dropped first, or they would keep the spot
    // reserved for good.
    std::erase_if(occupants, [](const auto& occupant) { return !occupant; });
    return OrderTarget::IsReserved() || !occupants.empty();
}

Routine OrderTargetOccupiable::Occupy() {
    TakeSeat();
    FinishOccupying();
    co_return;
}

void OrderTargetOccupiable::TakeSeat() {
    _isOccupied = true;
    HandleActionObjects(Step::Occupy);
    if (chairs.empty()) {
        customer->Idle();
    } else {
        SitDown(0, customer);
    }
}

Routine OrderTargetOccupiable::Think() {
    HandleActionObjects(Step::Think);
    const int groupSize = customer->GroupSize();
    // Without chairs nobody is added to the occupants, so waiting for them would never end.
    if (!chairs.empty()) co_await engine::Until([&] { return engine::Count(occupants) >= groupSize; });
    PlayGroupAnimation(thinkAnimation);
    if (!terminal) ShowThoughtBubble();
    co_await ThinkAndHandOver();
}

Routine OrderTargetOccupiable::Consume() {
    const Handle<Customer> guest = customer;
    HandleActionObjects(Step::Consume);
    DisplayConsumeEffects(true);
    M::EM()->OnCustomerConsume(guest);
    guest->HideBubble();
    guest->GroupConsume(consumeAnimation);

    co_await engine::Seconds(TableEatTime());
    co_await Digest(world::HeldBy::ActiveMinigame);
    // Clearing the dishes has to come before the hand-over, which stops this routine.
    DisplayConsumeEffects(false);
    guest->PerformNextAction();
}

void OrderTargetOccupiable::GoToCheckoutPoint() {
    HandleActionObjects(Step::Checkout);
    PlayGroupAnimation(afterConsumeAnimation);
    StandUp(customer);
    OrderTarget::GoToCheckoutPoint();
}

Handle<Chair> OrderTargetOccupiable::ChairAt(int chairIndex) const {
    // Needs at least one chair. With two chairs, index 3 gives chair 1.
    return chairs[engine::Clamp(chairIndex, 0, engine::Count(chairs) - 1)];
}

void OrderTargetOccupiable::SitDown(int chairIndex, PathWalker* walker) {
    const Handle<Chair> chair = ChairAt(chairIndex);
    // Uses the index as given, not the clamped one, so walkers who share the last chair still get
    // different depths.
    const float seatDepth = static_cast<float>(chairIndex) * kDepthPerSeat;
    Vec3 seat = chair->Position();
    seat.z = useSitSkeleton ? Position().z - kSitterLead + seatDepth : seat.z - seatDepth;
    walker->SetPosition(seat);

    if (const Handle<Actor> actor = walker->Actor) {
        if (useSitSkeleton) actor->EnableSitLegs(chair->Position());
        actor->SetSkeleton(useSitSkeleton ? Actor::SkeletonType::Sit : DirToSkeletonType(chair->direction),
                           chair->MirrorsSitter());
        actor->PlayAnimation("ambient", true);  // until the rest of the group has arrived
    }
    // Sitting down again only renews the pose and place; a second entry would let Think start
    // before the whole group is there.
    if (engine::Contains(occupants, walker)) return;
    occupants.push_back(walker);
    occupiedChairs.push_back(chair);
}

void OrderTargetOccupiable::FollowerInteract(Follower* follower, FollowerTarget* followerTarget) {
    if (chairs.empty()) return follower->Idle();
    // Chair 0 is the customer's, so the first follower target leads to chair 1. So does a target
    // that is not in the list.
    SitDown(1 + std::max(engine::IndexOf(GetFollowerTargets(), followerTarget), 0), follower);
}

void OrderTargetOccupiable::StandUp(PathWalker* walker) {
    VirtualStandUp(walker);
    // The list can be empty while someone stands up, as the boat seats walkers without recording
    // chairs.
    if (!occupiedChairs.empty()) occupiedChairs.pop_back();
    OrderTarget::StandUp(walker);
}

void OrderTargetOccupiable::VirtualStandUp(PathWalker* walker) { engine::RemoveFirst(occupants, walker); }

Actor::SkeletonType OrderTargetOccupiable::DirToSkeletonType(Node::Dir direction) {
    // A direction outside the known ones falls back to the default skeleton.
    return engine::Contains(Node::DIRS, direction) ? Actor::DirectionToSkeletonType(direction).type
                                                   : Actor::SkeletonType::Default;
}

// Each of the group has the items of the order in turn, as they take their consume animations: the customer, in the
// first chair, the first item, the one in the next chair the second, and round again.
void OrderTargetOccupiable::ShowDishes(bool show) {
    if (!show) {
        // Goes through all chairs, not just the occupied ones, so dishes also go from seats
        // already left.
        for (const auto& chair : chairs) {
            if (chair) chair->HideDish();
        }
        return;
    }
    std::vector<Handle<Chair>> seats;
    for (const auto& chair : chairs) {
        // Walking the chairs in their own order lists a shared chair once and keeps the customer's
        // first.
        if (chair && engine::Contains(occupiedChairs, chair)) seats.push_back(chair);
    }
    const Order::Items none;
    const Order::Items& items = customer && customer->order ? customer->order->allItems : none;
    for (int seat = 0; seat < engine::Count(seats); ++seat) {
        Order::Items served;
        // With two seats and five items, the first seat gets items 0, 2 and 4, the second 1 and 3.
        for (int i = seat; i < engine::Count(items); i += engine::Count(seats)) served.push_back(items[i]);
        seats[seat]->ShowDish(served);
    }
}
