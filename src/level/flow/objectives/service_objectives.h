#pragma once

#include "engine/engine.h"

#include "level/flow/objectives/side_objective.h"

// The side objectives about customers and their orders.

class Customer;
class Item;
class Operative;
class Order;
class OrderTargetSimple;

/// Serve a number of certain items.
class SideObjectiveServeNItems : public SideObjective {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;
    std::string GetObjectivesName() const override { return "_serve_n_items"; }

    std::vector<std::string> itemNames;
    /// An order that fails while it lacks one of the items fails the objective.
    bool serveCheck = false;

private:
    void OnOrderService(Operative* operative, Order* order, const std::vector<Handle<Item>>& served);
    void OnOrderComplete(Order* order, bool success);

    std::vector<Handle<Item>> _items;
};

/// Complete a number of orders of one kind of customer, or of anybody.
class SideObjectiveServeCharacterNTimes : public SideObjective {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;
    std::string GetObjectivesName() const override { return "_serve_character_n_times"; }
    /// Whether the customer whose object has this name counts.
    bool AsksFor(const std::string& objectName) const;

    std::string customerName;

private:
    void OnOrderComplete(Order* order, bool success);
};

/// Give a number of simple services.
class SideObjectiveServeNSimpleServices : public SideObjective {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;

    std::vector<std::string> customers;
    std::vector<std::string> places;

private:
    void OnSimpleServiceComplete(Customer* customer, OrderTargetSimple* place, bool success);
};

/// Have a number of customers pay while they are still pleased.
class SideObjectiveServeWithSatisfaction : public SideObjective {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;

    float targetSatisfaction = 0;

private:
    void OnCustomerPaid(Customer* customer);
};

/// Never let one customer, who keeps ordering, run out of patience.
class SideObjectiveServeOrderBeforeTimeout : public AvoidanceSideObjective {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;

    std::string targetCustomerName;

private:
    void OnOrderComplete(Order* order, bool success);
};

/// Fails when an order of certain customers ends in a certain way.
class OrderOutcomeSideObjective : public AvoidanceSideObjective {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;

    /// Beginnings of object names; empty for everybody.
    std::vector<std::string> customerNames;

private:
    virtual bool IsForbidden(bool orderSucceeded) const = 0;
    void OnOrderComplete(Order* order, bool success);
};

class DontFailOrderSideObjective : public OrderOutcomeSideObjective {
public:
    std::string GetObjectivesName() const override { return "_dont_fail_order"; }

private:
    bool IsForbidden(bool orderSucceeded) const override { return !orderSucceeded; }
};

class DontServeCustomersSideObjective : public OrderOutcomeSideObjective {
public:
    std::string GetObjectivesName() const override { return "_dont_serve_customers"; }

private:
    bool IsForbidden(bool orderSucceeded) const override { return orderSucceeded; }
};

/// Bring every order in one go.
class SideObjectiveFullOrdersOnly : public AvoidanceSideObjective {
public:
    void Init() override;
    std::string GetObjectivesName() const override { return "_full_orders_only"; }

private:
    void OnOrderService(Operative* operative, Order* order, const std::vector<Handle<Item>>& served);
};

class SideObjectiveDontGetLessThanNHearts : public AvoidanceSideObjective {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;
    std::string GetObjectivesName() const override { return "_dont_get_less_than_n_hearts"; }

    int minimumHearts = 0;

private:
    void OnCustomerHeartsChange(Customer* customer, int hearts);
};

class SideObjectiveDontCheckoutWithLessThanNHearts : public AvoidanceSideObjective {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;

    int minimumHearts = 0;

private:
    void OnCustomerPaid(Customer* customer);
};
