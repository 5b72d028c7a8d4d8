// The steps of a visit at a plain spot.

#include "core/event_manager.h"
#include "core/m.h"
#include "data/balance/balance_manager.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/world/actors/actor.h"
#include "level/world/customers/order.h"
#include "level/world/customers/story_customer.h"
#include "level/world/mechanics/order_terminal.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/service_point.h"
#include "level/world/surroundings.h"
#include "ui/ui_manager.h"

using world::Countdown;
using world::HeldBy;

Routine OrderTarget::Occupy() {
    _isOccupied = true;
    HandleActionObjects(Step::Occupy);
    FinishOccupying();
    co_return;
}

void OrderTarget::FinishOccupying() {
    // For a queued order the next action is only noted, not started; in the other case it starts
    // at once.
    if (customer->IsWaitingForQueuedOrder) {
        customer->nextAction = Customer::Action::ProceedToCheckout;
    } else {
        customer->PerformNextAction();
    }
}

Routine OrderTarget::Think() {
    // The handle is kept across the pause, since the customer field can change meanwhile.
    const Handle<Customer> guest = customer;
    if (thinkDelay > 0) {
        guest->Actor->Face(workDirection);
        PlayGroupAnimation(beforeThinkAnimation);
        co_await engine::Seconds(thinkDelay);
    }
    HandleActionObjects(Step::Think);
    // The customer is turned again because this line also serves spots without a delay, which skip
    // the block above.
    guest->Actor->Face(workDirection);
    PlayGroupAnimation(thinkAnimation);
    ShowThoughtBubble();
    co_await ThinkAndHandOver();
}

void OrderTarget::ShowThoughtBubble() {
    customer->SetBubble(world::ShowBubble(customer->bubbleSpeaker(), M::UI()->dotSprites(),
                                          {BubbleType::Thought, BubbleTipType::SimpleCentered}));
}

Routine OrderTarget::ThinkAndHandOver() {
    const Handle<Customer> guest = customer;
    co_await Countdown(M::BM()->GetValue("thinkTime", Name(), guest->thinkingTime), guest, HeldBy::NestedGameplay);
    // With a terminal, the spot only registers there, and the next action is not started from
    // here.
    if (terminal) {
        terminal->RegisterOrderTarget(this);
    } else {
        guest->PerformNextAction();
    }
}

Routine OrderTarget::Order() {
    const Handle<Customer> guest = customer;
    HandleActionObjects(Step::Order);
    // The drop is stopped before the bubble appears, so waiting for the items costs no
    // satisfaction in this mode.
    if (satisfactionMode == SatisfactionMode::Freeze) guest->AllowSatisfactionDrop(false);
    guest->walkAnimationToNextOrder = afterConsumeWalkAnimation;
    guest->order->DisplayOrderBubble();
    PlayGroupAnimation(orderAnimation);
    M::EM()->OnOrderShown(guest->order.get(), guest->Bubble());

    // An order that no longer exists counts as not served.
    const auto isServed = [&guest] { return guest->order && guest->order->itemsLeft.empty(); };
    co_await engine::Until([&] { return customer != guest || isServed() || guest->satisfaction <= 0; });
    // Once the spot has another customer, this routine must not steer the old one any more, so
    // this test comes before the outcome.
    if (customer != guest) co_return;
    // Being served is tested again instead of satisfaction, so a last item that arrives just as
    // satisfaction reaches 0 still counts.
    if (!isServed()) co_return guest->PerformAction(Customer::Action::Leave);

    // The pause for checking the order is skipped only when the customer pays on the spot and has
    // no further order.
    if (paymentType != PaymentType::Here || guest->HasNextOrder()) {
        co_await Countdown(world::OrderCheckTime(), guest, HeldBy::NestedGameplay);
    }
    guest->PerformNextAction();
}

Routine OrderTarget::TimeoutOrder() {
    const Handle<Customer> guest = customer;
    HandleActionObjects(Step::Order);
    guest->order->DisplayOrderBubble();
    PlayGroupAnimation(orderAnimation);

    // Here the order itself decides when the wait ends; neither satisfaction nor a change of
    // customer is looked at.
    co_await engine::Until([&guest] { return guest->order->Complete(); });
    guest->PerformAction(guest->order->Success() ? guest->nextAction : Customer::Action::Leave);
}

Routine OrderTarget::Consume() {
    const Handle<Customer> guest = customer;
    HandleActionObjects(Step::Consume);
    PlayGroupAnimation(consumeAnimation);
    M::EM()->OnCustomerConsume(guest);

    // Either the order or the current service can bring a minigame, and eating does not begin
    // until the order reports it complete.
    if (guest->order->HasMinigame() || (servicePoint && servicePoint->CurrentServiceHasMinigame())) {
        co_await engine::Until([&guest] { return guest->order->MinigameComplete(); });
    }
    // Without this flag no eating time passes here, and the customer goes on at once.
    if (consumeEvenIfNotOccupiable) {
        guest->HideBubble();
        const float eatingTime = TakeEatingTime();
        guest->GroupConsume(consumeAnimation);
        co_await Countdown(eatingTime, guest, HeldBy::ActiveMinigame);
        co_await Digest(HeldBy::Nothing);
    }
    guest->PerformNextAction();
}

float OrderTarget::TakeEatingTime() {
    // Taking the custom time also resets it, so it counts for one meal. A value of 3 gives 3 now,
    // and the next call finds 0 and uses the table time. Zero therefore means that no custom time
    // is set.
    const float custom = std::exchange(customer->nextCustomConsumeTime, 0.f);
    return custom != 0 ? custom : TableEatTime();
}

float OrderTarget::TableEatTime() const {
    return world::Balance(customer.As<StoryCustomer>() ? "storyCustomerTableEatTime" : "tableEatTime", *this);
}

Routine OrderTarget::Digest(HeldBy heldBy) {
    if (!useAfterConsumeAnimation) co_return;
    customer->GroupPlayAnimation(afterConsumeAnimation, true, true);
    co_await Countdown(world::Balance("afterConsumeAnimationTime", *this), customer, heldBy);
}

Routine OrderTarget::ProceedToCheckout() {
    const Handle<Customer> guest = customer;
    for (const auto& spot : guest->DirtyTargets()) {
        if (spot) spot->SetDirty(true);
    }
    // The spot's own mark is left out when the loop above has already set it.
    if (cleanable && !engine::Contains(guest->DirtyTargets(), this)) SetDirty(true);
    HandleActionObjects(Step::Checkout);

    // Each payment type must also decide how the customer moves on, as nothing after the switch
    // does it.
    switch (paymentType) {
        case PaymentType::Here:
            StayHereForCheckout();
            guest->PerformNextAction();
            break;
        case PaymentType::Auto:
            // Payment comes before the leave action, so the customer walks out having paid.
            guest->Pay(!dontPlayCashMachineSound);
            guest->PerformAction(Customer::Action::Leave);
            break;
        case PaymentType::None: guest->PerformAction(Customer::Action::ForcedLeave); break;
        case PaymentType::AtDesk:
            if (type == Type::HotelRoom) {
                // Followers are freed from the room and sent on before the customer heads for the
                // checkout and the spot is released.
                FollowersRelease(guest->followers);
                guest->FollowersWalkTo(followerTargetsAfterRelease, "");
            }
            GoToCheckoutPoint();
            TryRelease();
            break;
    }
    co_return;
}

Routine OrderTarget::Checkout() {
    const Handle<Customer> guest = customer;
    guest->Idle();
    // The bubble is wrapped in an action because it may have to wait for a service animation that
    // is still running.
    const Action showBubble{this, [this, guest] { ShowCheckoutBubble(guest, false); }};
    if (servicePoint && servicePoint->ServiceAnimating()) {
        StartRoutine(WaitForOrderCheckAnimation(showBubble));
    } else {
        showBubble();
    }

    co_await engine::Until([&guest] { return guest->paid || guest->satisfaction <= 0; });
    // The result is read from paid, so a payment made just as satisfaction reaches 0 is no
    // timeout. It is stored before the next action starts, and the event follows that action.
    const bool timedOut = !guest->paid;
    if (const auto bubble = guest->Bubble()) bubble->PlayCheckoutAnimation();
    if (servicePoint && servicePoint->ServiceAnimating()) servicePoint->StopServiceAnimation();
    guest->PerformNextAction();
    if (timedOut) M::EM()->OnCustomerTimeout(this, guest);
}

Routine OrderTarget::WaitForOrderCheckAnimation(Action onFinish) {
    // Only frames in which the clock runs are counted. With a check time of 1.5 and a lead of 0.5,
    // the bubble comes after 1 second of counted time; if the lead is the longer one, it comes at
    // once. A customer who leaves ends the wait without a bubble.
    for (float left = world::OrderCheckTime() - world::kOrderCheckLead; customer && left > 0;) {
        if (world::ClockRuns(customer, HeldBy::ActiveMinigame) && !customerIsUnderOperativesAction) {
            left -= engine::Time::Delta();
        }
        co_await engine::NextFrame();
    }
    if (customer) onFinish();
}

void OrderTarget::ShowCheckoutBubble(Customer* targetCustomer, bool checkoutBeforeComplete) {
    // The call can come late, so the bubble is dropped if the customer has changed or has paid
    // meanwhile.
    if (!customer || customer != targetCustomer || customer->paid) return;
    if (!checkoutBeforeComplete && !(customer->order && customer->order->Complete())) return;

    const auto frames = M::UI()->paymentSprites();
    // Three hearts use frame 2; no hearts give -1, which is no valid index, so no bubble is shown.
    const int frame = customer->Hearts() - 1;
    if (!engine::IsIndexOf(frames, frame)) return;
    customer->SetBubble(world::ShowBubble(customer->bubbleSpeaker(), {frames[frame]},
                                          {.type = BubbleType::Hearts, .isCheckout = true}));
}
