#pragma once

#include "engine/engine.h"

class CheckoutRegister;
class Customer;
class Item;
class Order;
class OrderTarget;
class QueueTarget;

/// The running level's registry of spots, customers and orders. It also times how long each order has waited.
class OrderManager : public engine::Component {
public:
    using Orders = std::vector<std::shared_ptr<Order>>;

    void Init(bool initOrderPoints);

    void AddOrder(Order* order);
    void RemoveOrder(Order* order);
    void RemoveLongAwaitingOrder(Order* order);
    std::shared_ptr<Order> TakeLongAwaitingOrder();

    Orders GetActiveOrders() const;
    std::shared_ptr<Order> FindActiveOrderContainingItem(Item* item) const;
    /// The unlocked spots that `queueTarget` leads to.
    std::vector<Handle<OrderTarget>> GetOrderTargetsByQueueTarget(QueueTarget* queueTarget) const;
    std::vector<Handle<Customer>> GetHintableCustomers() const;

    std::vector<Handle<OrderTarget>> orderPoints;
    std::vector<Handle<Customer>> customers;
    /// Orders made since `Init`.
    int orderCount = 0;
    /// Orders that are not complete yet.
    Orders orders;
    Orders longAwaitingOrders;
    std::vector<Handle<Item>> deliveredItems;
    std::vector<Handle<Item>> currentlyDeliveringItems;
    Handle<CheckoutRegister> checkoutRegister;

private:
    void Update() override;
};
