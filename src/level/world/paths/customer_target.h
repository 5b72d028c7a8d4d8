#pragma once

#include "engine/engine.h"

#include "level/world/paths/path_target.h"

class Customer;
class Follower;
class Item;

/// A place that one group of customers can reserve. The level's entrances and exits are plain ones.
class CustomerTarget : public PathTarget {
public:
    void Describe(engine::Fields& fields) override;
    Color DebugMaterial() const override;

    virtual bool IsReserved() { return customer || virtualCustomer; }
    virtual void Reserve(Customer* cust);
    virtual void FollowerInteract(Follower* follower, FollowerTarget* followerTarget);
    virtual std::vector<Handle<Item>> GetOrderItems() { return {}; }
    std::vector<Handle<FollowerTarget>> GetFollowerTargets() const;

    /// When set, only a customer who carries this key is called here.
    Handle<Item> key;
    Handle<Customer> customer;
    /// Keeps the place reserved while it is away at another one.
    Handle<Customer> virtualCustomer;
};
