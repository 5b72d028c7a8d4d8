/*
 * Spots register here, and the next Update that finds one starts the ring, with a bubble, an event
 * and a satisfaction that drains. Finished work moves the customers who still wait on to their
 * next action; satisfaction running out first makes them leave. Both ways end in a reset that
 * empties the list, so a later registration rings anew.
 */
#include "level/world/mechanics/order_terminal.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/world/customers/customer.h"
#include "level/world/spots/order_target.h"
#include "level/world/surroundings.h"

namespace {

/// The customer who registered, unless it has been sent away since.
Handle<Customer> StillWaitingAt(const OrderTarget* spot) {
    const bool waits = spot && spot->customer && spot->customer->CurrentAction() == Customer::Action::Think;
    return waits ? spot->customer : nullptr;
}

}  // namespace

std::vector<Handle<OrderTarget>> OrderTerminal::WaitingPlaces() const {
    std::vector<Handle<OrderTarget>> places;
    for (const Handle<OrderTarget>& spot : _pendingOrderTargets) {
        if (StillWaitingAt(spot.Get())) places.push_back(spot);
    }
    return places;
}

void OrderTerminal::RegisterOrderTarget(OrderTarget* orderTarget) { _pendingOrderTargets.push_back(orderTarget); }

void OrderTerminal::Activate() {
    _isActive = true;
    _bubble = world::ShowExclamationMark(GetComponent<BubbleSpeaker>(), {BubbleType::Fill, BubbleTipType::Jagged});
    M::EM()->TerminalRang.Raise(this);
}

void OrderTerminal::Fail() {
    // A snapshot is walked, so the list may change while customers react.
    for (const auto& spot : engine::Snapshot(_pendingOrderTargets)) {
        if (const auto customer = StillWaitingAt(spot)) customer->PerformAction(Customer::Action::ForcedLeave);
    }
    ResetTerminal();
}

void OrderTerminal::OnActionEnd(Operative* /*operative*/) {
    for (const auto& spot : engine::Snapshot(_pendingOrderTargets)) {
        if (const auto customer = StillWaitingAt(spot)) customer->PerformNextAction();
    }
    ResetTerminal();
}

void OrderTerminal::ResetTerminal() {
    _isActive = false;
    _pendingOrderTargets.clear();
    world::HideBubbleOf(GetComponent<BubbleSpeaker>());
    // Start relies on this too: the field begins at 0, and the first ring would otherwise fail at
    // once.
    _satisfaction = Customer::kMaxSatisfaction;
}

void OrderTerminal::Update() {
    if (!_isActive && !_pendingOrderTargets.empty()) Activate();
    if (!_isActive) return;
    // Tested before the drain, so satisfaction used up in this frame fails the terminal in the
    // next.
    if (_satisfaction <= 0) return Fail();

    _satisfaction -= world::Balance("simpleServiceDropSpeed", *this) * engine::Time::Delta();
    if (_bubble) _bubble->UpdateMoodValue(_satisfaction);
}
