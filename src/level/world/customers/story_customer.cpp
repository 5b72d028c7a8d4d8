/*
 * Takes a customer through the steps of its spot, one action at a time. PerformNextAction turns
 * nextAction into a routine of the spot, and RunStep starts it and keeps its handle, so that the
 * next step or an instant leave can stop it. An action without a step of its own goes to EndOrder,
 * which plays an ending and then renews the order or finishes it. Meanwhile OnUpdate lowers the
 * satisfaction and fails an open order once nothing is left. FinishOrder gives up the spot and
 * resets the customer for its next order.
 */
#include "level/world/customers/story_customer.h"

#include "core/c.h"
#include "core/m.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/world/actors/actor.h"
#include "level/world/customers/order.h"
#include "level/world/customers/order_manager.h"
#include "level/world/spots/order_target.h"

void StoryCustomer::Init() {
    nextAction = Action::Occupy;
    Actor = GetComponent<::Actor>();
    orders.clear();
    satisfaction = kMaxSatisfaction;
    onSimpleServiceSatisfaction = kMaxSatisfaction;
    CollectFollowerActors();
}

void StoryCustomer::Init(float /*initialSatisfaction*/) {
    mood = GetMood();
    order = nullptr;  // or the new row's order would not become the current one
    // Init can run again for a customer that is still listed, and the list must hold it once.
    if (!engine::Contains(M::OM()->customers, this)) M::OM()->customers.push_back(this);
    Init();
}

void StoryCustomer::OnUpdate() {
    if (SatisfactionDropAllowed()) {
        // The speed is per second: at a speed of 2, a frame of 0.05 seconds takes 0.1.
        SetSatisfaction(satisfaction - SimpleServiceDropSpeed(Name()) * engine::Time::Delta());
        if (const auto bubble = Bubble()) bubble->UpdateMoodValue();
        if (satisfaction == 0 && order && !order->Complete()) {
            order->CompleteOrder(false);
            PerformAction(Action::ForcedLeave);
        }
    }
    ManageMovement();
}

void StoryCustomer::PerformNextAction() {
    // This also lets RunStep rely on IsRunning: a handle that runs there belongs to a successor,
    // not to the step before.
    lastActionCoroutine.Stop();
    switch (nextAction) {
        case Action::Occupy: return RunStep(_orderTarget->Occupy());
        case Action::Think: return RunStep(_orderTarget->Think());
        case Action::Order: order->Activate(); return RunStep(_orderTarget->TimeoutOrder());
        case Action::Consume: return RunStep(_orderTarget->Consume());
        // ForcedLeave ends up here too.
        default: return EndOrder();
    }
}

void StoryCustomer::RunStep(Routine step) {
    const engine::RoutineHandle started = StartStep(std::move(step), nextAction == Action::Order);
    // A step that hands over at once has started its successor by now, and that is the one to remember.
    if (!lastActionCoroutine.IsRunning()) lastActionCoroutine = started;
}

void StoryCustomer::EndOrder() {
    const bool renews = OrderIsRenewable();
    if (renews) _orderTarget->OnRenewableThinking();

    // A failed order still counts as settled if it is renewable, so it is renewed and not shown as
    // unserved. An order that is not complete is never settled.
    const bool settled = order && order->Complete() && (order->Success() || renews);
    PlayEndingAnimation(settled);

    if (settled && renews) {
        RunStep(RenewOrder(_orderTarget->renewableThinking ? Action::Think : Action::Order));
    } else if (!settled && _orderTarget) {
        RunStep(FinishOrder());
    } else {
        AllowSatisfactionDrop(false);
        // Started without RunStep, so lastActionCoroutine does not refer to it and stopping that
        // handle does not end it.
        StartRoutine(FinishOrder());
    }
}

// A settled customer that stays consuming gets the consume effects only after a success; after a
// failed renewable order nothing is played. Reading `order` unchecked is fine there, because
// settled implies an order.
void StoryCustomer::PlayEndingAnimation(bool settled) {
    if (!_orderTarget) {
        PlayAnimation("ambient");
    } else if (!settled) {
        _orderTarget->PlayGroupAnimation(_orderTarget->storyCustomerNotServedAnimation);
    } else if (!_orderTarget->stayConsumingOnFinish || _orderTarget->stayedConsuming) {
        _orderTarget->PlayGroupAnimation(_orderTarget->afterConsumeAnimation);
    } else if (order->Success()) {
        _orderTarget->DisplayConsumeEffects(true);
    }
}

Routine StoryCustomer::FinishOrder() {
    // The frame in between lets EndOrder and its callers return while _orderTarget is still set.
    co_await engine::NextFrame();
    HideBubble();
    LeaveActiveCustomers();
    nextAction = Action::Occupy;
    satisfaction = kMaxSatisfaction;
    _orderTarget = nullptr;
}

void StoryCustomer::InstantLeave() {
    LeaveActiveCustomers();
    if (!_orderTarget) return;
    lastActionCoroutine.Stop();  // it would go on to a step at the spot that is given up here
    // Followers and spot are both released through _orderTarget, so it is cleared last.
    _orderTarget->FollowersRelease(followers);
    _orderTarget->TryRelease();
    _orderTarget = nullptr;
}
