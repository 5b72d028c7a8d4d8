/*
 * Turns the hub's events about orders, simple services, payments and hearts into progress or
 * failure of a side objective. Each `Init` pairs the base `Init` with `Listen`, so the handlers
 * run until the objective ends or is cleared. The counting kinds reach `goal` through `Score` or
 * `ScoreOutcome`. The avoidance kinds only call `Complete(false)` here and leave their success to
 * `succeedAtTimelineEnd`, which the base `Init` sets. Customers are matched by object name: by
 * kind, by whole name or by prefix, depending on the objective.
 */
#include "level/flow/objectives/service_objectives.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "debug/debug_manager.h"
#include "level/flow/events/order_events.h"
#include "level/flow/level_manager.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/items/item.h"
#include "level/world/spots/order_target_simple.h"

namespace {

/// A spawned customer is named after its kind, followed by its negative instance id.
bool IsCustomerOfKind(const std::string& objectName, const std::string& kind) {
    // The hyphen is the minus sign of the id. It lets "Anna" match "Anna-12" but not "Annabel-12".
    // An empty kind matches any name, even the empty one of an order without a customer.
    return kind.empty() || objectName == kind || engine::HasText(objectName, kind + "-");
}

// An order without a customer yields an empty name, so the handlers can compare names without
// testing for null.
std::string CustomerNameOf(const Order* order) { return order->customer ? order->customer->Name() : std::string(); }

}  // namespace

void SideObjectiveServeNItems::Describe(engine::Fields& fields) {
    SideObjective::Describe(fields);
    fields("itemNames", itemNames);
    fields("serveCheck", serveCheck);
}

void SideObjectiveServeNItems::Init() {
    // Emptied first, so that a second `Init` does not list the items twice and count them twice.
    _items.clear();
    for (const std::string& name : itemNames) {
        // A name that gives no item is skipped, so `_items` can be shorter than `itemNames`.
        if (const Handle<Item> item = M::LM()->GetOrderItem(name)) _items.push_back(item);
    }
    // An icon from the data wins, and several items have no single picture to stand for them. This
    // comes before the base `Init`, which hands the objective to the panel.
    if (!icon && _items.size() == 1) icon = _items.front()->GetInventorySprite();
    Listen(this, M::EM()->OrderService, &SideObjectiveServeNItems::OnOrderService);
    Listen(this, M::EM()->OrderComplete, &SideObjectiveServeNItems::OnOrderComplete);
    SideObjective::Init();
}

void SideObjectiveServeNItems::OnOrderService(Operative*, Order*, const std::vector<Handle<Item>>& served) {
    for (const Handle<Item>& item : served) {
        // Counts per item, not per service: two listed items handed over together take the count
        // from 0 to 2. `Score` ignores what comes after the goal is reached.
        if (engine::Contains(_items, item)) Score();
    }
}

void SideObjectiveServeNItems::OnOrderComplete(Order* order, bool success) {
    if (success || !serveCheck) return;
    for (const Handle<Item>& item : _items) {
        // Only a listed item that is still owed matters. A failed order whose listed items were
        // all brought, and which lacks something else, leaves the objective running.
        if (!engine::Contains(order->itemsLeft, item)) continue;
        Complete(false);
        DebugManager::Log("FAIL on customer - " + CustomerNameOf(order));
    }
}

void SideObjectiveServeCharacterNTimes::Describe(engine::Fields& fields) {
    SideObjective::Describe(fields);
    fields("customerName", customerName);
}

void SideObjectiveServeCharacterNTimes::Init() {
    SideObjective::Init();
    Listen(this, M::EM()->OrderComplete, &SideObjectiveServeCharacterNTimes::OnOrderComplete);
}

bool SideObjectiveServeCharacterNTimes::AsksFor(const std::string& objectName) const {
    return IsCustomerOfKind(objectName, customerName);
}

void SideObjectiveServeCharacterNTimes::OnOrderComplete(Order* order, bool success) {
    // Orders of other customers do not count, and a failed order merely adds nothing while the
    // goal is still ahead.
    ScoreOutcome(AsksFor(CustomerNameOf(order)), success);
}

void SideObjectiveServeNSimpleServices::Describe(engine::Fields& fields) {
    SideObjective::Describe(fields);
    fields("customers", customers);
    fields("places", places);
}

void SideObjectiveServeNSimpleServices::Init() {
    SideObjective::Init();
    Listen(this, M::EM()->SimpleServiceComplete, &SideObjectiveServeNSimpleServices::OnSimpleServiceComplete);
}

void SideObjectiveServeNSimpleServices::OnSimpleServiceComplete(Customer* customer, OrderTargetSimple* place,
                                                                bool success) {
    // Both filters must accept. They compare whole names, and an empty list accepts everything.
    ScoreOutcome(Accepts(customers, customer) && Accepts(places, place), success);
}

void SideObjectiveServeWithSatisfaction::Describe(engine::Fields& fields) {
    SideObjective::Describe(fields);
    fields("targetSatisfaction", targetSatisfaction);
}

void SideObjectiveServeWithSatisfaction::Init() {
    SideObjective::Init();
    Listen(this, M::EM()->CustomerPaid, &SideObjectiveServeWithSatisfaction::OnCustomerPaid);
}

void SideObjectiveServeWithSatisfaction::OnCustomerPaid(Customer* customer) {
    // The bound is inclusive. A customer who pays with less adds nothing but does not fail the
    // objective.
    if (customer->satisfaction >= targetSatisfaction) Score();
}

void SideObjectiveServeOrderBeforeTimeout::Describe(engine::Fields& fields) {
    SideObjective::Describe(fields);
    fields("targetCustomerName", targetCustomerName);
}

void SideObjectiveServeOrderBeforeTimeout::Init() {
    AvoidanceSideObjective::Init();
    Listen(this, M::EM()->OrderComplete, &SideObjectiveServeOrderBeforeTimeout::OnOrderComplete);
}

void SideObjectiveServeOrderBeforeTimeout::OnOrderComplete(Order* order, bool success) {
    const Handle<Customer> customer = order->customer;
    // Orders of other customers, and orders that have lost their customer, have no effect in
    // either direction.
    if (!customer || !IsCustomerOfKind(customer->Name(), targetCustomerName)) return;

    if (!success) {
        if (customer->orderEvent) customer->orderEvent->DecreaseSuccessLimit();
        order->FailOrder();
        Complete(false);
        return;
    }
    if (customer->orderEvent) customer->orderEvent->IncreaseSuccessLimit();
    // When the last order is done, the customer's list is appended to itself to keep the orders
    // coming: A, B becomes A, B, A, B. A customer with a single order is not extended.
    if (!customer->HasNextOrder() && customer->orders.size() > 1) {
        // A copy is needed because `insert` must not be given a range from the vector it is
        // growing.
        const auto sequence = customer->orders;
        customer->orders.insert(customer->orders.end(), sequence.begin(), sequence.end());
    }
}

void OrderOutcomeSideObjective::Describe(engine::Fields& fields) {
    SideObjective::Describe(fields);
    fields("customerNames", customerNames);
}

void OrderOutcomeSideObjective::Init() {
    AvoidanceSideObjective::Init();
    Listen(this, M::EM()->OrderComplete, &OrderOutcomeSideObjective::OnOrderComplete);
}

void OrderOutcomeSideObjective::OnOrderComplete(Order* order, bool success) {
    // The derived class picks the outcome that hurts: a failed order for one, a successful order
    // for the other.
    if (!IsForbidden(success)) return;
    const std::string name = CustomerNameOf(order);
    // Matches by prefix, so "Anna" covers "Anna-12" and also "Annabel-12", unlike
    // `IsCustomerOfKind`.
    const auto beginsName = [&](const std::string& prefix) { return name.starts_with(prefix); };
    if (customerNames.empty() || std::ranges::any_of(customerNames, beginsName)) Complete(false);
}

void SideObjectiveFullOrdersOnly::Init() {
    AvoidanceSideObjective::Init();
    Listen(this, M::EM()->OrderService, &SideObjectiveFullOrdersOnly::OnOrderService);
}

void SideObjectiveFullOrdersOnly::OnOrderService(Operative*, Order* order, const std::vector<Handle<Item>>& served) {
    // A service that hands over nothing is ignored. Otherwise the order must be both successful
    // and full at this moment, so bringing part of it fails the objective at once.
    if (!served.empty() && !(order->Success() && order->IsFullOrder())) Complete(false);
}

void SideObjectiveDontGetLessThanNHearts::Describe(engine::Fields& fields) {
    SideObjective::Describe(fields);
    fields("minimumHearts", minimumHearts);
}

void SideObjectiveDontGetLessThanNHearts::Init() {
    AvoidanceSideObjective::Init();
    Listen(this, M::EM()->CustomerHeartsChange, &SideObjectiveDontGetLessThanNHearts::OnCustomerHeartsChange);
}

void SideObjectiveDontGetLessThanNHearts::OnCustomerHeartsChange(Customer*, int hearts) {
    // Strictly below: with a minimum of 3, a change to 3 hearts passes and a change to 2 fails.
    if (hearts < minimumHearts) Complete(false);
}

void SideObjectiveDontCheckoutWithLessThanNHearts::Describe(engine::Fields& fields) {
    SideObjective::Describe(fields);
    fields("minimumHearts", minimumHearts);
}

void SideObjectiveDontCheckoutWithLessThanNHearts::Init() {
    AvoidanceSideObjective::Init();
    Listen(this, M::EM()->CustomerPaid, &SideObjectiveDontCheckoutWithLessThanNHearts::OnCustomerPaid);
}

void SideObjectiveDontCheckoutWithLessThanNHearts::OnCustomerPaid(Customer* customer) {
    // Tests the hearts only at payment, so a customer who drops below the minimum and recovers
    // before paying does no harm.
    if (customer->Hearts() < minimumHearts) Complete(false);
}
