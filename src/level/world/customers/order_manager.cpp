/*
 * Keeps shared references to the open orders of the running level and finds orders, spots and
 * customers for other code. Init empties the books for a new level; after that, orders enter
 * through AddOrder and leave through RemoveOrder, while Update runs their timers and lists active
 * ones as long awaiting.
 */
#include "level/world/customers/order_manager.h"

#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/items/item.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/checkout_register.h"

namespace {

void Remove(OrderManager::Orders& list, const Order* order) {
    std::erase_if(list, [order](const auto& listed) { return listed.get() == order; });
}

}  // namespace

// Clearing the lists also gives up this registry's share in the orders. Without initOrderPoints,
// the spots found earlier stay.
void OrderManager::Init(bool initOrderPoints) {
    longAwaitingOrders.clear();
    deliveredItems.clear();
    currentlyDeliveringItems.clear();
    customers.clear();
    orders.clear();
    orderCount = 0;
    if (initOrderPoints) orderPoints = engine::FindAllOfType<OrderTarget>();
    checkoutRegister = M::LM()->CheckoutRegister();
}

void OrderManager::Update() {
    for (const auto& order : orders) {
        if (order->customer && order->customer->IsOrdering()) order->timer += engine::Time::Delta();
        // An order is listed on the first update that finds it active. The flag is not touched
        // while it is inactive, and once set it keeps a taken order from being listed again.
        if (order->Active() && !std::exchange(order->timeTresholdReached, true)) longAwaitingOrders.push_back(order);
    }
}

// The order must already belong to a shared pointer, or shared_from_this() throws.
void OrderManager::AddOrder(Order* order) {
    // An order that is renewed without having been completed is listed already.
    if (!engine::Contains(orders, order->shared_from_this())) orders.push_back(order->shared_from_this());
}

void OrderManager::RemoveOrder(Order* order) {
    RemoveLongAwaitingOrder(order);
    // This may release the last reference, so the caller must hold its own to go on using the
    // order.
    Remove(orders, order);
}

void OrderManager::RemoveLongAwaitingOrder(Order* order) { Remove(longAwaitingOrders, order); }

std::shared_ptr<Order> OrderManager::TakeLongAwaitingOrder() {
    if (longAwaitingOrders.empty()) return nullptr;
    // The copy keeps the order alive while its entry is erased. The order listed first is taken
    // first.
    std::shared_ptr<Order> first = longAwaitingOrders.front();
    longAwaitingOrders.erase(longAwaitingOrders.begin());
    return first;
}

OrderManager::Orders OrderManager::GetActiveOrders() const {
    Orders active = orders;
    std::erase_if(active, [](const auto& order) { return !order->Active(); });
    return active;
}

// Active orders are searched in the order they were added, and the first match wins. A null item
// finds nothing.
std::shared_ptr<Order> OrderManager::FindActiveOrderContainingItem(Item* item) const {
    for (const auto& order : orders) {
        if (item && order->Active() && engine::Contains(order->itemsLeft, item)) return order;
    }
    return nullptr;
}

std::vector<Handle<OrderTarget>> OrderManager::GetOrderTargetsByQueueTarget(QueueTarget* queueTarget) const {
    std::vector<Handle<OrderTarget>> spots;
    for (const auto& spot : orderPoints) {
        // Spots that have vanished, are locked or were already taken up are passed over.
        if (!spot || spot->locked || engine::Contains(spots, spot)) continue;
        if (spot->QueueContainsTarget(queueTarget)) spots.push_back(spot);
    }
    return spots;
}

std::vector<Handle<Customer>> OrderManager::GetHintableCustomers() const {
    // Filters a copy, so the registry itself keeps its entries.
    std::vector<Handle<Customer>> hintable = customers;
    std::erase_if(hintable, [](const auto& customer) { return !customer || customer->ignoreHint; });
    return hintable;
}
