/*
 * Takes payment from the customers on the checkout lines, one after another, during a single visit
 * of a worker. Interact begins at once or first waits for a guest who is on her way, and
 * BeginCheckout then starts Interaction with the customers to serve. When combos are allowed, that
 * loop collects the waiting customers again after each payment. The _working flag covers the loop
 * and keeps the cashier from falling asleep, while customerCounter restarts with each checkout and
 * sets the combo bonus.
 */
#include "level/world/stations/checkout_register.h"

#include "engine/animation/skeleton_animation.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "data/balance/balance_manager.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/world/actors/actor.h"
#include "level/world/actors/animation_string.h"
#include "level/world/customers/customer.h"
#include "level/world/operatives/operative.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/service_point.h"
#include "level/world/surroundings.h"

namespace {

bool CombosAllowed() { return !M::CFG()->mainConfig->DisallowCombo; }

// The handle is tested first, because a customer can disappear while others are paying.
bool StillOwes(const Handle<Customer>& customer) { return customer && customer->IsWaitingToPay() && !customer->paid; }

}  // namespace

void CheckoutRegister::GameObjectState::Describe(engine::Fields& fields) {
    fields("gameObject", gameObject);
    fields("state", state);
}

void CheckoutRegister::Describe(engine::Fields& fields) {
    OperativeTarget::Describe(fields);
    fields("animate", animate);
    fields("workAnimation", workAnimation);
    fields("sleepDelay", sleepDelay);
    fields("sleepAnimation", sleepAnimation);
    fields("statesWhenGoingToDespawn", statesWhenGoingToDespawn);
    fields("changeStatesOnlyForGlobalDespawn", changeStatesOnlyForGlobalDespawn);
}

void CheckoutRegister::OnCreate() {
    _actorComponent = GetComponent<Actor>();
    if (_actorComponent) _actorComponent->Init("", "");

    _orderTarget = GetComponent<OrderTarget>();
    // Without an order target on the same object the register has no lines, and the customer lists
    // stay empty.
    if (!_orderTarget) return;
    for (const auto& entry : _orderTarget->queueTargets) {
        // Only queue entries that carry an order target become lines. They are gathered once, so
        // entries added to the queue later do not count as lines.
        if (const auto line = entry->GetComponent<OrderTarget>()) _checkoutLines.push_back(line);
    }
}

void CheckoutRegister::OnEnable() {
    // Before gameplay has started, enabling the register schedules no sleep; the level manager
    // itself is tested first as it may not exist yet.
    if (M::LM() && M::LM()->gameplayStarted) StartRoutine(OnFinishDelaySleepAnimation(sleepDelay));
}

CheckoutRegister::Customers CheckoutRegister::GetCustomersToCheckout() const {
    Customers waiting;
    for (const auto& line : _checkoutLines) {
        const Handle<Customer> customer = line ? line->customer : nullptr;
        // A customer found on two lines is listed once. The order of the lines is the order of
        // payment.
        if (customer && customer->IsWaitingToPay() && !engine::Contains(waiting, customer)) waiting.push_back(customer);
    }
    return waiting;
}

bool CheckoutRegister::IsCheckoutLine(OrderTarget* ot) const { return engine::Contains(_checkoutLines, ot); }

void CheckoutRegister::UpdateQueue() {
    if (!_orderTarget) return;
    // The loop walks over a copy, so it stays valid if calling a customer changes the queue.
    for (const auto& entry : engine::Snapshot(_orderTarget->queueTargets)) {
        if (const auto line = entry.As<OrderTarget>()) line->CallCustomerFromQueue();
    }
}

PathTarget::Meshes CheckoutRegister::GetMeshRenderersToBlink() {
    Meshes meshes;
    for (const auto& customer : GetCustomersToCheckout()) {
        meshes.push_back(customer->GetComponent<engine::SkeletonRenderer>());
    }
    if (const auto own = GetComponent<engine::SkeletonRenderer>()) meshes.push_back(own);
    return meshes;
}

void CheckoutRegister::Interact(PathWalker* walker, Action onFinish) {
    if (TurnAwayIfWorking(*walker, onFinish)) return;

    const Handle<Operative> worker = walker->GetComponent<Operative>();
    // The worker waits only when nobody can pay yet and somebody is coming; with nobody coming,
    // the checkout starts with an empty list.
    if (CustomersFor(*walker).empty() && AnyoneComing()) {
        // A guest on her way to the till is waited for, unless the worker has other work lined up.
        const auto coming = [this, worker] { return worker && CustomersFor(*worker).empty() && AnyoneComing(); };
        // The register is tested again after the wait, since another worker may have started a
        // checkout meanwhile.
        StartRoutine(WaitForGuest(worker, coming, std::move(onFinish), [this, worker](Action then) {
            if (!TurnAwayIfWorking(*worker, then)) BeginCheckout(*worker, std::move(then));
        }));
        return;
    }
    BeginCheckout(*worker, std::move(onFinish));
}

bool CheckoutRegister::AnyoneComing() const {
    return std::ranges::any_of(_checkoutLines, [](const Handle<OrderTarget>& line) {
        return line && line->customer && line->customer->nextAction == Customer::Action::Checkout;
    });
}

void CheckoutRegister::BeginCheckout(Operative& worker, Action onFinish) {
    RecordVisit();
    // The counter is reset before the routine starts, because the first payment already reads it.
    customerCounter = 0;
    StartRoutine(Interaction(&worker, CustomersFor(worker), std::move(onFinish)));
    world::Gameplay()->CheckInteractionSeries(InteractionType::Checkout);

    worker.SetVirtualItem(nullptr);
    StopBlinkingUnlessScheduled(worker);
}

CheckoutRegister::Customers CheckoutRegister::CustomersFor(const PathWalker& walker) const {
    const auto tapped = walker.InitTarget ? walker.InitTarget->GetComponent<OrderTarget>() : nullptr;
    // With combos off, tapping the spot of a customer who waits to pay limits the checkout to her.
    // In other cases everybody waiting is taken.
    if (!CombosAllowed() && tapped && tapped->customer && tapped->customer->IsWaitingToPay()) return {tapped->customer};
    return GetCustomersToCheckout();
}

Routine CheckoutRegister::Interaction(Handle<PathWalker> walker, Customers customersToCheckout, Action onFinish) {
    _working = true;
    M::EM()->OnCheckout(walker, this);
    if (customersToCheckout.empty()) co_await walker.As<Operative>()->NoCoroutine();

    // Blinking stops for the whole list up front, not one by one as the customers pay.
    for (const auto& customer : customersToCheckout) {
        const Handle<OrderTarget> spot = customer->orderTarget();
        if (spot && spot->servicePoint) spot->servicePoint->StopBlinking();
    }
    while (walker && !customersToCheckout.empty()) {
        const Handle<Customer> customer = customersToCheckout.front();
        customersToCheckout.pop_front();
        // A customer who has gone or already paid is skipped without a pause and without raising
        // the combo.
        if (!StillOwes(customer)) continue;

        TakePayment(*walker, *customer);
        co_await engine::Seconds(M::BM()->CheckoutTime());
        // The list is read again to include customers who arrived during the pause. If A and B
        // wait and C arrives while A pays, C still pays in this visit and adds to the combo. With
        // combos off, the list from the start is kept.
        if (CombosAllowed()) customersToCheckout = GetCustomersToCheckout();
    }

    // The flag is cleared before the sleep delay starts, since the delay ends in sleep only if
    // nobody is working. This part also runs when the walker has disappeared, so onFinish is still
    // called.
    _working = false;
    if (HasCashier()) {
        _actorComponent->PlaySequence({"idle"}, true);
        StartRoutine(OnFinishDelaySleepAnimation(sleepDelay));
    }
    onFinish();
}

void CheckoutRegister::TakePayment(PathWalker& walker, Customer& customer) {
    PlayInteractionAnimation(&walker, AnimationOr(interactionAnimation, "cash"));
    if (HasCashier()) {
        _actorComponent->PlayAnimation(Actor::SkeletonType::Default, AnimationOr(workAnimation, "work"), false, false,
                                       1, true);
    }
    customer.Pay(true);

    // The old count is the multiplier and the new one is displayed. The first customer has 0 and
    // earns no bonus; the third has 2 and shows "Combo: 3", which at a bonus of 5 gives 10.
    const int combo = customerCounter++;
    if (combo == 0) return;
    // The base bonus loses its fraction before the multiplication: 2.9 counts as 2, so the third
    // customer brings 4.
    const int bonus = combo * static_cast<int>(M::BM()->CashComboBonus());
    world::Gameplay()->EarnBonus(BonusType::Combo, fmt::format("Combo: {}", customerCounter), bonus, combo,
                                 GetObject());
}

bool CheckoutRegister::HasCashier() const { return animate && _actorComponent; }

Routine CheckoutRegister::OnFinishDelaySleepAnimation(float delayTime) {
    co_await engine::Seconds(delayTime);
    // A checkout may have begun during the delay, and then the work animation must not be
    // replaced.
    if (!_working) AnimateSleep();
}

void CheckoutRegister::AnimateSleep() {
    if (HasCashier()) _actorComponent->PlaySequence({"idle", AnimationOr(sleepAnimation, "sleep")}, true);
}

void CheckoutRegister::CheckForDespawnStateChange() {
    if (statesWhenGoingToDespawn.empty()) return;
    const bool leaving = AnyCustomerGoingToDespawn();
    // The new state is stored and compared in one step, so the objects are touched only when it
    // changes. As the stored state starts as false, they keep their scene setting until the first
    // customer walks out.
    if (std::exchange(previousDespawnState, leaving) == leaving) return;
    // An entry with state true is active while somebody leaves; one with state false is active
    // while nobody does.
    for (const GameObjectState& entry : statesWhenGoingToDespawn) entry.gameObject->SetActive(leaving == entry.state);
}

bool CheckoutRegister::AnyCustomerGoingToDespawn() const {
    const Handle<LevelManager> level = M::LM();
    for (const auto& character : level->customersGoingToDespawn) {
        if (!character) continue;
        const Handle<PathWalker> walker = character->GetComponent<PathWalker>();
        // With the flag set, only customers heading for the level's global despawn point count;
        // without it, the first existing one is enough.
        if (!changeStatesOnlyForGlobalDespawn || walker->GetCurrentTarget().Get() == level->globalDespawn.Get())
            return true;
    }
    return false;
}
