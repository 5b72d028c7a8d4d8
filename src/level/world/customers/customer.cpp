// The visit: going to spots, the steps there, further orders, paying and leaving.

#include "level/world/customers/customer.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "debug/debug_manager.h"
#include "level/flow/events/order_events.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/timeline/timeline.h"
#include "level/world/customers/departures.h"
#include "level/world/customers/follower.h"
#include "level/world/customers/order.h"
#include "level/world/customers/order_manager.h"
#include "level/world/spots/order_target_occupiable.h"
#include "level/world/stations/checkout_register.h"
#include "level/world/surroundings.h"
#include "ui/audio/audio_manager.h"

namespace {

// Counts along the enumerators in their declared order, so reordering Action changes the visit:
// Order plus 1 is Consume, Order minus 1 is Think.
Customer::Action Advanced(Customer::Action action, int steps) {
    return static_cast<Customer::Action>(static_cast<int>(action) + steps);
}

/// The follower target for the follower of that index. Any that a place lacks share its last one.
Handle<PathTarget> PlaceFor(int followerIndex, CustomerTarget& place) {
    const auto targets = place.GetFollowerTargets();
    // A place without follower targets sends the followers to the place itself.
    if (targets.empty()) return &place;
    // With two targets, followers 0 and 1 get their own, and follower 2 gets min(2, 1) = 1, the
    // last.
    return targets[std::min(followerIndex, engine::Count(targets) - 1)];
}

}  // namespace

void Customer::Init(float initialSatisfaction) {
    nextAction = Action::Occupy;
    IsActive = true;
    Actor = GetComponent<::Actor>();
    SetSatisfaction(initialSatisfaction);
    mood = GetMood();
    orders.clear();
    CollectFollowerActors();
    // GiveUpOrder takes the customer off this list again.
    M::OM()->customers.push_back(this);
}

// Picks a spot, reserves it and walks there; OnSpotReached then decides how the visit goes on. A
// null target is only logged and changes nothing.
void Customer::GoToOrderPoint(OrderTarget* ot, bool withFollowers) {
    if (!ot) return DebugManager::Log("Target for customer: " + Name() + " is null");

    HideBubble();
    if (order) order->Deactivate();

    const Handle<CustomerTarget> spot = ChooseSpot(*ot);
    currentTarget = spot;
    // A plain queue spot has no OrderTarget component, so this becomes null there while
    // currentTarget still names the spot.
    _orderTarget = spot ? spot->GetComponent<OrderTarget>() : nullptr;
    // A dirty spot without a queue has nobody to send away. Standing about would keep the level from ending.
    if (!spot) return PerformAction(Action::ForcedLeave);

    // A spot that freezes satisfaction takes the customer off the timeline's active list and other
    // order targets add it. A plain queue spot does neither.
    if (_orderTarget && _orderTarget->satisfactionMode == OrderTarget::SatisfactionMode::Freeze) {
        LeaveActiveCustomers();
    } else if (const Handle<Timeline> timeline = M::LM()->currentTimeline; timeline && _orderTarget) {
        timeline->TryAddActiveCustomer(this);
    }

    spot->Reserve(this);
    WalkTo(spot, {this, [this, spot] { OnSpotReached(*spot); }}, nullptr, false, walkAnimationToNextOrder);
    if (!withFollowers) return;
    for (int i = 0; i < engine::Count(followers); ++i) {
        const Handle<Follower> follower = followers[i];
        // A follower that is gone still uses up its index, so the others keep their places.
        const Handle<PathTarget> place = PlaceFor(i, *spot);
        if (!follower) continue;
        const auto arrive = [spot, follower, place] { spot->FollowerInteract(follower, place.As<FollowerTarget>()); };
        follower->WalkTo(place, {spot, arrive}, nullptr, false, walkAnimationToNextOrder);
    }
}

Handle<CustomerTarget> Customer::ChooseSpot(OrderTarget& ot) {
    // A customer keeps a spot that is already its own. DelayedOrder depends on this when it sends
    // the customer back to the same target.
    if (&ot == _orderTarget || ot.customer == this || ot.virtualCustomer == this) return &ot;
    if (const Handle<QueueTarget> free = ot.GetCustomerTarget()) return free;
    // With nothing free, the last queue target is cleared towards the despawn point and the search
    // runs once more. The result may still be null, which GoToOrderPoint turns into a forced
    // leave.
    ot.ClearQueueTarget(ot.GetLastQueueTarget(), ot.despawnPoint);
    return ot.GetCustomerTarget();
}

void Customer::OnSpotReached(CustomerTarget& spot) {
    // Waiting for a queued order happens only on a spot with an OrderTarget; on a plain queue spot
    // the customer interacts as usual.
    if (CurrentOrderIsQueued() && spot.GetComponent<OrderTarget>()) {
        BeginWaitingForQueuedOrder();
    } else {
        spot.Interact(this, nullptr);
    }
}

void Customer::PerformAction(Action action) {
    nextAction = action;
    PerformNextAction();
}

// Once a step has started, nextAction is one ahead of it: Consume there means that Order is
// running. Occupy has no predecessor and stands for itself.
Customer::Action Customer::CurrentAction() const {
    return nextAction == Action::Occupy ? Action::Occupy : Advanced(nextAction, -1);
}

// Occupy, Think, Order, Consume and Checkout use _orderTarget unchecked, so it must be set before
// they run. Order and Checkout are the steps that start with the satisfaction drop switched on.
void Customer::PerformNextAction() {
    StopAllRoutines();
    switch (nextAction) {
        case Action::Occupy:
            BeginOccupying();
            StartStep(_orderTarget->Occupy(), false);
            break;
        case Action::Think: StartStep(_orderTarget->Think(), false); break;
        case Action::Order:
            M::EM()->OnCustomerOrder(this);
            order->Activate();
            StartStep(_orderTarget->Order(), true);
            break;
        case Action::Consume: StartStep(_orderTarget->Consume(), false); break;
        case Action::ProceedToCheckout: TakeNextOrder(); break;
        case Action::Checkout:
            M::EM()->OnCustomerCheckout(this);
            StartStep(_orderTarget->Checkout(), true);
            break;
        // A renewable order comes before any departure, even a forced one. Otherwise Leave is the
        // ordinary exit, and every other value that lands here counts as forced.
        default: StartStep(OrderIsRenewable() ? RenewOrder(Action::Order) : Leave(nextAction != Action::Leave), false);
    }
}

engine::RoutineHandle Customer::StartStep(Routine step, bool allowSatisfactionDrop) {
    AllowSatisfactionDrop(allowSatisfactionDrop);
    // Moved on before the routine starts, because a step may set nextAction itself, as
    // WaitForQueuedOrder does through PlayOrder, and a later increment could overwrite that.
    nextAction = Advanced(nextAction, 1);
    return StartRoutine(std::move(step));
}

void Customer::BeginOccupying() {
    for (const auto& follower : followers) {
        if (follower) follower->orderTarget = _orderTarget;
    }
    key = nullptr;
    // Spots that stay occupied are noted once each, however often they are visited, so that Vacate
    // and InstantLeave can release them at the end.
    if (_orderTarget->stayOccupied && !engine::Contains(_occupiedTargets, _orderTarget)) {
        _occupiedTargets.push_back(_orderTarget);
    }
    visitedTargetsTypes.push_back(_orderTarget->type);
}

// Goes to pay, waits for a queued order or plays the next one at once. With two orders, index 1 is
// still valid after the first; after the second, index 2 is not, and checkout follows.
void Customer::TakeNextOrder() {
    // The index moves on even past the last order, or a queued last order would be waited for again at the register.
    ++currentOrderIndex;
    if (!engine::IsIndexOf(orders, currentOrderIndex)) {
        StartStep(_orderTarget->ProceedToCheckout(), false);
    } else if (CurrentOrderIsQueued()) {
        order = orders[currentOrderIndex];
        orderEvent->SetCustomerKey(order->orderKeyName);
        StartStep(WaitForQueuedOrder(orderEvent->GetOrderTarget(order->orderTargetCategory, GroupSize())), false);
    } else {
        PlayOrder(orders[currentOrderIndex], false);
    }
}

void Customer::PlayOrder(std::shared_ptr<::Order> newOrder, bool allowSatisfactionDrop) {
    order = std::move(newOrder);
    IsWaitingForQueuedOrder = false;
    orderEvent->SetCustomerKey(order->orderKeyName);
    // Animations left over from the previous order must go before those of the new one are
    // collected.
    _consumeAnimations.clear();
    GetConsumeAnimations();

    const Handle<OrderTarget> target = orderEvent->GetOrderTarget(order->orderTargetCategory, GroupSize());
    // Each order runs through the steps from the start, so the Checkout value that StartStep may
    // have left here is replaced.
    nextAction = Action::Occupy;
    AllowSatisfactionDrop(allowSatisfactionDrop);
    // On a plain queue spot the order is only made ready; the customer stays where it is.
    if (!_orderTarget) return;

    if (target == _orderTarget) {
        target->Interact(this, nullptr);
    } else {
        LeaveSpotFor(target);
    }
}

void Customer::LeaveSpotFor(OrderTarget* next) {
    // A cleanable spot that stays occupied is only noted for later, while any other cleanable spot
    // gets dirty at once.
    if (_orderTarget->cleanable && _orderTarget->stayOccupied) {
        _dirtyTargets.push_back(_orderTarget);
    } else if (_orderTarget->cleanable) {
        _orderTarget->SetDirty(true);
    }
    // Standing up and releasing act on _orderTarget, so both must come before GoToOrderPoint
    // replaces it.
    StandGroupUp();
    _orderTarget->TryRelease();
    GoToOrderPoint(next, true);
}

void Customer::StandGroupUp() {
    _orderTarget->FollowersRelease(followers);
    _orderTarget->StandUp(this);
}

// Without a spot there is nowhere to order again, and a customer who was sent out of a queue would stand there for
// good.
bool Customer::OrderIsRenewable() const { return _orderTarget && orderEvent && orderEvent->Renewable(); }

// Needs an _orderTarget, which OrderIsRenewable has checked just before the call in
// PerformNextAction.
Routine Customer::RenewOrder(Action delayedAction) {
    return DelayedOrder(world::Balance("simpleServiceRenewDelay", *_orderTarget), delayedAction);
}

Routine Customer::DelayedOrder(float delay, Action delayedAction) {
    HideBubble();
    co_await engine::Seconds(delay);

    order->Renew();
    if (_orderTarget) _orderTarget->DisplayConsumeEffects(false);
    GoToOrderPoint(_orderTarget, true);
    // Replaces the value that StartStep left, such as Despawn after Leave. Anything but Think
    // becomes Order, so the renewed visit skips Occupy.
    nextAction = delayedAction == Action::Think ? Action::Think : Action::Order;
}

void Customer::SetTimelineId(const std::string& timelineId) {
    TimelineId = timelineId;
    // Kept so that Despawn unsubscribes from this very timeline, even if the level has moved on to
    // another.
    _timeline = M::LM()->currentTimeline;
    if (_timeline) _timeline->onQueuedEventPlayed.Subscribe(this, &Customer::CheckForQueuedOrder);
}

bool Customer::CurrentOrderIsQueued() const { return engine::Contains(queuedOrdersIndexes, currentOrderIndex); }

bool Customer::QueuedOrderPlayed() const {
    const Handle<Timeline> timeline = M::LM()->currentTimeline;
    if (!timeline) return false;
    const auto played = timeline->customerQueuedOrderPlayed.find(TimelineId);
    // The stored number covers all earlier orders too: a 2 releases indexes 0 to 2, while index 3
    // goes on waiting.
    return played != timeline->customerQueuedOrderPlayed.end() && played->second >= currentOrderIndex;
}

void Customer::BeginWaitingForQueuedOrder() {
    IsWaitingForQueuedOrder = true;
    Idle();
    // Started directly and not through StartStep, so nextAction does not move while the customer
    // waits.
    if (_orderTarget) StartRoutine(_orderTarget->Occupy());
    // The row may have played before the wait began, and its event would not come again. The flag
    // must already be set, or this check does nothing.
    CheckForQueuedOrder();
}

void Customer::CheckForQueuedOrder() {
    // PlayOrder clears the flag, so later events do not start the order twice. Satisfaction may
    // drop at once only on a plain queue spot.
    if (IsWaitingForQueuedOrder && QueuedOrderPlayed()) PlayOrder(order, currentTarget && !_orderTarget);
}

// Plays the order if its row has come, waits on the spot if there is no other place to go, and
// otherwise moves the group to the waiting target, where OnSpotReached resumes the wait.
Routine Customer::WaitForQueuedOrder(Handle<OrderTarget> waitingTarget) {
    if (QueuedOrderPlayed()) {
        PlayOrder(order, false);
    } else if (!waitingTarget || waitingTarget.Get() == currentTarget.Get()) {
        BeginWaitingForQueuedOrder();
    } else {
        if (_orderTarget && waitingTarget != _orderTarget) {
            _orderTarget->FollowersRelease(followers);
            _orderTarget->TryRelease();
            ReleaseOccupiableTarget();
            _orderTarget = nullptr;
        }
        MoveToCurrentTarget();
        GoToOrderPoint(waitingTarget, true);
    }
    co_await engine::NextFrame();
}

void Customer::ReleaseOccupiableTarget() {
    // Spots that stay occupied are left alone here; Vacate deals with them when the customer
    // leaves.
    if (!_orderTarget.As<OrderTargetOccupiable>() || _orderTarget->stayOccupied) return;
    _orderTarget->StandUp(this);
    _orderTarget->SetDirty(true);
}

void Customer::Pay(bool playPaySound) {
    M::EM()->OnCustomerPaid(this);
    if (playPaySound) M::AM()->PlaySound(GameSoundMarker::useCash, GetObject());
    world::Gameplay()->AddScore(this, true);
    paid = true;
}

Routine Customer::Leave(bool forcedLeave) {
    AllowSatisfactionDrop(false);
    HideBubble();
    const bool paysByItself = _orderTarget && _orderTarget->paymentType == PaymentType::Auto;
    // A forced leave is reported as zero hearts, except at a spot where payment is automatic.
    if (forcedLeave && !paysByItself) M::EM()->OnCustomerHeartsChange(this, 0);

    if (!Current()) DebugManager::Log("Failed to set customer's position: " + Name());
    MoveToCurrentTarget();

    // Chosen while the spot is still held, since its own exits come before those of the level.
    const Handle<CustomerTarget> exit = ChooseExit(forcedLeave);
    Vacate(forcedLeave);
    GiveUpOrder();
    GoToDespawnPoint(exit);
    // By now GiveUpOrder has taken the customer off the list, so the register updates its queue
    // without it there.
    if (const auto checkoutRegister = M::OM()->checkoutRegister) checkoutRegister->UpdateQueue();
    co_await engine::NextFrame();
}

Handle<CustomerTarget> Customer::ChooseExit(bool forcedLeave) const {
    const Handle<LevelManager> level = M::LM();
    // Without a spot the level's forced exit is preferred, whether or not the leave is forced.
    if (!_orderTarget) return level->globalForceDespawn ? level->globalForceDespawn : level->globalDespawn;
    if (forcedLeave && _orderTarget->forcedDespawnPoint) return _orderTarget->forcedDespawnPoint;
    return _orderTarget->despawnPoint ? _orderTarget->despawnPoint : level->globalDespawn;
}

void Customer::Vacate(bool forcedLeave) {
    if (!_orderTarget) {
        // Cleared only while the spot still names this customer, so that a successor's claim
        // survives.
        if (currentTarget && currentTarget->customer == this) currentTarget->customer = nullptr;
        return;
    }

    StandGroupUp();
    _orderTarget->TryRelease();
    for (const auto& spot : _occupiedTargets) {
        if (!spot) continue;
        // Only a forced leave changes the dirt here, and only cleanable spots end up dirty.
        if (forcedLeave) spot->SetDirty(spot->cleanable);
        if (spot->customer == this || spot->virtualCustomer == this) spot->ForceRelease();
    }
}

void Customer::GiveUpOrder() {
    if (order) order->CompleteOrder(false);
    engine::RemoveFirst(M::OM()->customers, this);
}

// Skips the walk to an exit and despawns on the spot. Unlike Vacate, it releases the noted spots
// without asking who holds them and leaves their dirt as it is.
void Customer::InstantLeave() {
    HideBubble();
    if (_orderTarget) {
        StandGroupUp();
        for (const auto& spot : _occupiedTargets) {
            if (spot) spot->ForceRelease();
        }
        _orderTarget = nullptr;
    }
    GiveUpOrder();
    Despawn();
}

void Customer::LeaveActiveCustomers() {
    if (const Handle<Timeline> timeline = M::LM()->currentTimeline) timeline->RemoveActiveCustomer(this);
}

void Customer::GoToDespawnPoint(CustomerTarget* target) {
    LeaveActiveCustomers();
    // Without a target nobody walks, but the departure below begins all the same.
    if (target) {
        WalkTo(target, {this, &Customer::Despawn}, nullptr, false, "");
        for (int i = 0; i < engine::Count(followers); ++i) {
            const Handle<Follower> follower = followers[i];
            if (!follower) continue;
            follower->MoveToCurrentTarget();
            // Each follower despawns on its own arrival, independently of the customer.
            follower->WalkTo(PlaceFor(i, *target), {follower, &Follower::Despawn}, nullptr, false, "");
        }
    }
    Departures::Begin(*this);
}

void Customer::Despawn() {
    // Undoes the subscription made in SetTimelineId; customers without a timeline have none to
    // undo.
    if (_timeline) _timeline->onQueuedEventPlayed.Unsubscribe(this, &Customer::CheckForQueuedOrder);
    Departures::Finish(GetObject());
}
