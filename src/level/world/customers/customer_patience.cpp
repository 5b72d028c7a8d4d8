// Satisfaction, hearts and mood.

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "data/balance/balance_manager.h"
#include "economy/boosters/booster_manager.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_component_hearts.h"
#include "level/world/actors/actor.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/spots/order_target.h"
#include "ui/ui_manager.h"

namespace {

constexpr Vec3 kHeartAnimationSize{3, 3, 0};

}  // namespace

int Customer::Hearts() const { return engine::CeilToInt(satisfaction); }

// Clamping lets satisfaction land on exactly 0, which the run-out checks compare with.
void Customer::SetSatisfaction(float value) { satisfaction = engine::Clamp(value, 0, kMaxSatisfaction); }

// Rounds up to the whole heart, 2.3 to 3; a whole value stays as it is, so no heart is added.
void Customer::RefillCurrentHeart() { SetSatisfaction(std::ceil(satisfaction)); }

// A whole value has fraction 0 and counts as full; so does one whose fraction is still at the
// threshold or above.
bool Customer::CurrentHeartIsFull() const {
    const float fraction = satisfaction - std::floor(satisfaction);
    return fraction == 0 || fraction >= BubbleComponentHearts::heartMaxThreshold;
}

void Customer::AddHeart(float animationTime) {
    IncreaseSatisfaction();
    if (const auto bubble = Bubble()) {
        bubble->UpdateMoodValue(satisfaction);
        bubble->AnimateLastHeartOnService(animationTime, kHeartAnimationSize);
    }
}

// Refilling first makes the increase start from a whole heart, from 3 rather than 2.3.
void Customer::AddHeartBeforeLast() {
    RefillCurrentHeart();
    IncreaseSatisfaction();
}

// Also undoes the speed that Order::Activate sets for a Fill order; Order::CompleteOrder calls it
// for that.
void Customer::ResetSatisfactionDropSpeed() {
    satisfactionDropSpeed = C::IF_ENABLE_FREE_TO_PLAY ? M::BM()->GetSatisfactionDropSpeed(GenericName)
                                                      : M::BM()->GetSatisfactionDropSpeed();
}

void Customer::AllowSatisfactionDrop(bool allow) {
    _satisfactionDropAllowed = allow;
    // An explicit decision cancels a pending hold, so a later release cannot overturn it.
    _satisfactionDropHeld = false;
}

void Customer::HoldSatisfactionDrop() {
    // Marks a hold only if the drop was running. A drop that was already off stays off on release,
    // and a second hold keeps the mark of the first.
    if (std::exchange(_satisfactionDropAllowed, false)) _satisfactionDropHeld = true;
}

void Customer::ReleaseSatisfactionHold() {
    if (_satisfactionDropHeld) AllowSatisfactionDrop(true);
}

bool Customer::HasFillOrder() const { return order && order->bubbleType == BubbleType::Fill; }

Customer::Mood Customer::GetMood() const {
    if (!order) return Mood::Neutral;

    // At its spot, a customer with a Fill order is judged by the separate value that
    // Order::Activate fills up.
    const float patience = HasFillOrder() && _orderTarget ? onSimpleServiceSatisfaction : satisfaction;
    const Handle<BalanceManager> balance = M::BM();
    // The bounds are strict, so a value equal to a threshold falls into the lower mood.
    if (patience > balance->HappyTreshold()) return Mood::Happy;
    if (patience > balance->NeutralTreshold()) return Mood::Neutral;
    return patience > balance->AnnoyedTreshold() ? Mood::Annoyed : Mood::Angry;
}

void Customer::OnMoodChanged(Mood /*newMood*/) { PlayAnimation(Actor->GetCurrentAnimationName()); }

void Customer::OnUpdate() {
    ManageMovement();
    if (!_satisfactionDropAllowed || !M::BoosterManager()->GetBoolValue("satisfactionDropFrozen")) return;

    // Measured before this frame's drop, so a lost heart is reported in the frame after.
    const bool heartsChanged = Hearts() != _previousHearts;
    DropSatisfaction();
    if (const auto bubble = Bubble()) {
        if (heartsChanged) ReportHeartsChange();
        bubble->UpdateMoodValue();
    }
    if (const Mood now = GetMood(); now != mood) {
        mood = now;
        OnMoodChanged(now);
    }
    // Zero is stored at once, so the loss of the last heart is not reported in the next frame.
    if (satisfaction == 0 || heartsChanged) _previousHearts = Hearts();

    if (_isAllowedToLeave && HasRunOutOfPatience()) {
        // The event goes out first, while the order and the spot are still as they were when
        // patience ran out.
        M::EM()->OnCustomerTimeout(_orderTarget, this);
        if (order) order->CompleteOrder(false);
        PerformAction(Action::ForcedLeave);
    }
}

std::string Customer::BalanceObjectName() const {
    if (_orderTarget) return _orderTarget->Name();
    return currentTarget.As<QueueTarget>() ? currentTarget->Name() : "";
}

float Customer::SimpleServiceDropSpeed(const std::string& objectName) {
    const std::string parameter = "simpleServiceDropSpeed";
    return M::BoosterManager()->ManageValue(parameter, M::BM()->GetValue(parameter, objectName));
}

void Customer::DropSatisfaction() {
    const std::string place = BalanceObjectName();
    const float seconds = engine::Time::Delta();
    // At most one value drops per frame. While a Fill order is being ordered, satisfaction stands
    // still and onSimpleServiceSatisfaction drops instead, until the latest order is complete.
    if (!HasFillOrder() || !IsOrdering()) {
        SetSatisfaction(satisfaction -
                        M::BM()->GetValue("satisfactionDropSpeed", place, satisfactionDropSpeed) * seconds);
    } else if (orders.empty() || !orders.back()->Complete()) {
        const float left = onSimpleServiceSatisfaction - SimpleServiceDropSpeed(place) * seconds;
        onSimpleServiceSatisfaction = engine::Clamp(left, 0, kMaxSatisfaction);
    }
}

// Needs a bubble, which OnUpdate has checked. The sprite index is hearts - 1, so 3 hearts pick
// sprite 2; at 0 hearts the index is -1 and the sprite stays.
void Customer::ReportHeartsChange() {
    const auto paymentSprites = M::UI()->paymentSprites();
    if (IsWaitingToPay() && engine::IsIndexOf(paymentSprites, Hearts() - 1)) {
        Bubble()->ReplaceItemSprite(paymentSprites[Hearts() - 1], 0);
    }
    M::EM()->OnCustomerHeartsChange(this, Hearts());
}

bool Customer::HasRunOutOfPatience() const {
    return satisfaction == 0 || (HasFillOrder() && IsOrdering() && onSimpleServiceSatisfaction == 0);
}
