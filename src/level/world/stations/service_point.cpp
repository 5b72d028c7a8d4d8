// An operative's arrival at a customer's spot, and the choice of what to do there.

#include "level/world/stations/service_point.h"

#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/mechanics.h"
#include "level/world/operatives/operative.h"
#include "level/world/props/stageable.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/checkout_register.h"
#include "level/world/stations/service_condition.h"
#include "level/world/surroundings.h"

void ServicePoint::Dialogue::Describe(engine::Fields& fields) {
    fields("wasUsed", wasUsed);
    fields("operativeFirst", operativeFirst);
    fields("operativeTexts", operativeTexts);
    fields("customerTexts", customerTexts);
}

void ServicePoint::ItemOperativePair::Describe(engine::Fields& fields) {
    fields("item", item);
    fields("operativeRole", operativeRole);
}

void ServicePoint::Describe(engine::Fields& fields) {
    OperativeTarget::Describe(fields);
    fields("dialogues", dialogues);
    fields("destroyAfterClean", destroyAfterClean);
    fields("autoBill", autoBill);
    fields("cleaner", cleaner);
    fields("workAnimation", workAnimation);
    fields("cleanAnimation", cleanAnimation);
    fields("customerBeingServedAnimation", customerBeingServedAnimation);
    fields("giveInARowBonus", _giveInARowBonus);
    fields("customItemsForOperatives", customItemsForOperatives);
}

// Does not call the base `Start`, so the mechanics are not looked up here; `BeginService` chooses
// them for each service.
void ServicePoint::Start() {
    _serviceConditions = GetComponents<ServiceCondition>();
    _stageable = GetComponent<Stageable>();
    bubbleSpeaker = GetComponent<BubbleSpeaker>();
}

void ServicePoint::SetCustomer(Customer* customer) { _customer = customer; }

// Sends the operative straight to the register only if the register is worked by the same role as
// this point. Otherwise the operative comes here first, and `BeginPayment` passes it on.
Handle<OperativeTarget> ServicePoint::GetTarget() {
    const Handle<CheckoutRegister> checkoutRegister = M::LM()->CheckoutRegister();
    const Handle<OrderTarget> spot = GetComponent<OrderTarget>();
    const bool billDue = spot && !spot->NeedsCleaning() && spot->customer && spot->customer->IsWaitingToPay();
    if (billDue && autoBill && checkoutRegister && checkoutRegister->operativeRole == operativeRole)
        return checkoutRegister;
    return this;
}

// `item` is always overwritten: with the first ordered item that has a role of its own, or with
// null.
bool ServicePoint::HasCustomOperativeForAnyItemInOrder(const Items& orderItems, Handle<Item>& item) const {
    const auto found = std::find_if(orderItems.begin(), orderItems.end(),
                                    [this](const auto& ordered) { return CustomRoleFor(ordered).has_value(); });
    item = found == orderItems.end() ? nullptr : *found;
    return item != nullptr;
}

std::optional<OperativeRole> ServicePoint::CustomRoleFor(const Item* item) const {
    for (const ItemOperativePair& pair : customItemsForOperatives) {
        if (pair.item == item) return pair.operativeRole;
    }
    return std::nullopt;
}

// If two ordered items name different roles, the one earlier in the order decides. An empty result
// makes the tap fall back on the station's usual role.
std::optional<OperativeRole> ServicePoint::CustomRoleForOrder() const {
    const Handle<OrderTarget> spot = GetComponent<OrderTarget>();
    Handle<Item> item;
    return spot && HasCustomOperativeForAnyItemInOrder(spot->GetOrderItems(), item) ? CustomRoleFor(item)
                                                                                    : std::nullopt;
}

// A point without conditions passes, and an empty entry counts as met.
bool ServicePoint::CheckIfConditionsMet() const {
    return std::all_of(_serviceConditions.begin(), _serviceConditions.end(),
                       [](const auto& condition) { return !condition || condition->CheckIfMet(); });
}

void ServicePoint::Interact(PathWalker* walker, Action onFinish) {
    RecordVisit();
    if (TurnAwayIfWorking(*walker, onFinish)) return;

    const Handle<Operative> worker = operative = walker->GetComponent<Operative>();
    _orderTarget = GetComponent<OrderTarget>();
    _customer = _orderTarget ? _orderTarget->customer : nullptr;
    // Conditions are checked before the wait, so a blocked point refuses at once instead of
    // keeping the worker standing here. `BeginVisit` checks them again, as they may change
    // meanwhile.
    if (_orderTarget && WillOrder(*_orderTarget, _customer) && CheckIfConditionsMet()) {
        // The worker who comes for a customer who has yet to order waits beside the spot until it orders, and then
        // serves it.
        const auto ordering = [this, customer = _customer] {
            return _orderTarget && WillOrder(*_orderTarget, customer.Get());
        };
        StartRoutine(WaitForGuest(worker, ordering, std::move(onFinish), [this, worker](Action then) {
            // `_working` is not set during the wait, so another operative's visit may have
            // replaced both members; they are set afresh for this worker and whoever is at the
            // spot now.
            operative = worker;
            _customer = _orderTarget ? _orderTarget->customer : nullptr;
            Proceed(*worker, std::move(then));
        }));
        return;
    }
    Proceed(*worker, std::move(onFinish));
}

// `BeginVisit` has to come first, because each of its branches sets the `interactionType` that the
// series check reads.
void ServicePoint::Proceed(Operative& worker, Action onFinish) {
    BeginVisit(std::move(onFinish));
    if (_giveInARowBonus) world::Gameplay()->CheckInteractionSeries(interactionType);
    worker.SetVirtualItem(nullptr);
    StopBlinkingUnlessScheduled(worker);
}

// Comparing with the spot's present customer ends a wait when the awaited one leaves or is
// replaced. A customer already served, or waiting for a queued order, is not waited for either.
bool ServicePoint::WillOrder(const OrderTarget& spot, const Customer* customer) {
    if (!customer || spot.customer != customer || spot.served || customer->IsWaitingForQueuedOrder) return false;
    using Step = Customer::Action;
    const Step next = customer->nextAction;
    return next == Step::Occupy || next == Step::Think || next == Step::Order;
}

// With the spot served or empty, only cleaning can be due. Otherwise payment is tested before
// ordering, and a customer who is ready for neither gets a refusal.
void ServicePoint::BeginVisit(Action onFinish) {
    if (!_orderTarget || !CheckIfConditionsMet()) return Refuse(onFinish);
    if (_orderTarget->served || !_customer) {
        return _orderTarget->NeedsCleaning() ? BeginCleaning(onFinish) : Refuse(onFinish);
    }
    if (_customer->IsWaitingToPay()) return BeginPayment(onFinish);
    if (_customer->IsOrdering()) return BeginService(onFinish);
    Refuse(onFinish);
}

void ServicePoint::BeginPayment(Action onFinish) {
    // With `autoBill` nothing is paid here, so the visit counts as `NoNo` and not as a checkout.
    interactionType = autoBill ? InteractionType::NoNo : InteractionType::Checkout;
    if (autoBill) {
        StartRoutine(GoToCheckout(operative, onFinish));
    } else {
        Bill(operative, onFinish);
    }
}

void ServicePoint::BeginService(Action onFinish) {
    const std::shared_ptr<Order> order = _customer->order;
    // The order deals with the failed attempt before the refusal ends the visit.
    if (!order->CanBeServed(operative)) {
        order->HandleServiceResult();
        return Refuse(onFinish);
    }
    // Set before the routine starts, from what the operative is carrying at this moment.
    _customer->Served = order->CheckIfOperativeHasItemsToOrder(operative);
    interactionType = InteractionType::Service;
    PlayInteractionAnimation(operative, workAnimation);
    currentMechanics = TryGetMinigame();
    StartRoutine(Interaction(operative, onFinish, currentMechanics));
}

void ServicePoint::BeginCleaning(Action onFinish) {
    // Keeps a second operative from starting on a spot that is already being cleaned.
    if (_orderTarget->isBeingCleaned) return Refuse(onFinish);
    interactionType = CleaningType();
    _currentInteractionCoroutine = StartRoutine(Clean(operative, onFinish));
}

// Lets go of the customer's satisfaction hold before the gesture starts, so the hold does not last
// through it.
void ServicePoint::Refuse(Action onFinish) {
    interactionType = InteractionType::NoNo;
    OnVisitAbandoned(*operative);
    StartRoutine(NoNo(operative, onFinish));
}

// `onFinish` waits for the gesture to end, unless the station has gestures disabled. A follow-up
// target set to `OnSuccess` is not scheduled from here.
Routine ServicePoint::NoNo(Handle<Operative> worker, Action onFinish) {
    if (!worker) worker = M::LM()->GetMainOperative();
    if (!noAnimationDisabler) co_await worker->NoCoroutine();
    HandlePostInteractionTarget(InteractionType::NoNo, false);
    onFinish();
}

void ServicePoint::Bill(PathWalker* /*walker*/, Action onFinish) {
    // A customer who has already paid is not charged again, but the visit still ends normally.
    if (!_customer->paid) _customer->Pay(true);
    onFinish();
}

Routine ServicePoint::GoToCheckout(Handle<Operative> worker, Action onFinish) {
    // The register is scheduled before `onFinish`, so the operative finds it as its next target.
    // Without a register the visit simply ends.
    if (const auto checkoutRegister = M::LM()->CheckoutRegister()) worker->AddTarget(checkoutRegister, true);
    onFinish();
    co_return;
}
