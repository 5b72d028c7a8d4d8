/*
 * Runs a visit that ends in one service instead of a list of items. Order shows the bubble and
 * waits on the shared served flag; then OnServiceFinished plays the consume animation and
 * SendCustomerOn picks where the customer goes, or the visit ends unserved. Interact stores the
 * satisfaction that RenewSatisfaction writes back later. A wait can outlast the visit, so the
 * routines keep a handle to the customer they began with and compare it with the current one.
 */
#include "level/world/spots/order_target_simple.h"

#include "engine/render/sprite.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "level/flow/events/order_events.h"
#include "level/world/actors/actor.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/spots/chair.h"
#include "level/world/spots/ordering_condition.h"
#include "level/world/surroundings.h"

void OrderTargetSimple::Describe(engine::Fields& fields) {
    OrderTarget::Describe(fields);
    fields("serviceIcon", serviceIcon);
    fields("hideWhenNoOrder", hideWhenNoOrder);
    fields("forceClickPriority", forceClickPriority);
}

void OrderTargetSimple::Init() {
    OrderTarget::Init();
    if (hideWhenNoOrder) Disable();
}

void OrderTargetSimple::Enable() { world::SetShownAndTappable(*GetObject(), true); }

void OrderTargetSimple::Disable() { world::SetShownAndTappable(*GetObject(), false); }

void OrderTargetSimple::Interact(PathWalker* walker, Action onFinish) {
    // Only an arriving customer changes the stored value, and it is read before the maximum
    // overwrites it. A customer who comes with 2.5 waits for the service at kMaxSatisfaction and
    // gets 2.5 back afterwards.
    if (const auto arrived = walker->GetComponent<Customer>()) {
        _initialSatisfaction = arrived->satisfaction;
        arrived->SetSatisfaction(Customer::kMaxSatisfaction);
    }
    OrderTarget::Interact(walker, std::move(onFinish));
}

Routine OrderTargetSimple::Occupy() {
    // Seating comes before the base step, because that step moves the customer on to the next
    // action.
    if (seat && customer->Actor) {
        customer->Actor->SetSkeleton(Actor::SkeletonType::Sit, seat->MirrorsSitter());
        seat->Sit(customer->Actor);
    }
    StartRoutine(OrderTarget::Occupy());
    co_return;
}

Routine OrderTargetSimple::TimeoutOrder() {
    // Unlike the base version, which waits for the order to complete, a timed order runs the same
    // steps as a normal one here.
    StartRoutine(Order());
    co_return;
}

Routine OrderTargetSimple::Order() {
    const Handle<Customer> guest = customer;
    served = false;
    if (hideWhenNoOrder) Enable();
    ShowServiceBubble();
    PlayGroupAnimation(orderAnimation);
    M::EM()->SimpleServiceShown.Raise(this);

    // Testing the handle first matters, since the last test reads through it. The customer may be
    // gone, replaced, served or out of satisfaction.
    co_await engine::Until([&] { return !guest || customer != guest || served || guest->satisfaction <= 0; });
    if (hideWhenNoOrder) Disable();

    if (served) {
        StartRoutine(OnServiceFinished());
        co_return;
    }
    M::EM()->OnSimpleServiceComplete(guest, this, false);
    // After a failed wait the spot may already hold somebody else, so only the customer who is
    // still here, with an unfinished event, is sent away.
    if (guest && customer == guest && guest->orderEvent && !guest->orderEvent->finished) {
        guest->PerformAction(Customer::Action::ForcedLeave);
    }
}

void OrderTargetSimple::ShowServiceBubble() {
    const bool frozen = satisfactionMode == SatisfactionMode::Freeze;
    if (frozen) customer->AllowSatisfactionDrop(false);
    customer->SetBubble(
        world::ShowBubble(customer->bubbleSpeaker(), {serviceIcon}, {frozen ? BubbleType::Simple : BubbleType::Fill}));
}

void OrderTargetSimple::RenewSatisfaction() { customer->SetSatisfaction(_initialSatisfaction); }

Routine OrderTargetSimple::OnServiceFinished() {
    const Handle<Customer> guest = customer;
    if (!guest) co_return;
    RenewSatisfaction();
    if (!consumeAnimation.empty() && guest->Actor) {
        guest->Actor->PlayAnimation(consumeAnimation, true);
        co_await engine::Seconds(world::Balance("serviceConsumeTime", *this));
        // SendCustomerOn reads the customer afresh, so going on after a change during the pause
        // would move the wrong one.
        if (!guest || customer != guest) co_return;
    }
    guest->order->Deactivate();
    SendCustomerOn();
    M::EM()->OnSimpleServiceComplete(guest, this, true);
}

void OrderTargetSimple::SendCustomerOn() {
    const Handle<Customer> guest = customer;
    const auto service = guest->orderEvent.As<TimelineEventSIMPLESERVICE>();

    // A renewable event wins over the other two cases: the customer stays, refilled to the
    // maximum, and goes straight to the next action.
    if (guest->orderEvent && guest->orderEvent->Renewable()) {
        PlayGroupAnimation("ambient");
        guest->SetSatisfaction(Customer::kMaxSatisfaction);
        guest->PerformNextAction();
    } else if (!service || !service->afterServiceOrderTarget) {
        guest->order->CompleteOrder(true);
        guest->PerformAction(Customer::Action::Leave);
    } else {
        guest->ResetSatisfactionDropSpeed();
        // The next action and the new target are set before this spot is released, and served is
        // cleared so that it does not carry over to the next visit.
        guest->nextAction = Customer::Action::Occupy;
        guest->GoToOrderPoint(service->afterServiceOrderTarget, true);
        served = false;
        TryRelease();
    }
}

bool CustomerIsOrderingSelectableActivationCondition::ConditionIsMet() {
    const Handle<OrderTarget> spot = GetComponent<OrderTarget>();
    return spot && spot->customer && spot->customer->IsOrdering();
}
