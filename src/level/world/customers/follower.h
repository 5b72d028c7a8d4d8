#pragma once

#include "engine/engine.h"

#include "level/world/paths/path_walker.h"

class Customer;
class OrderTarget;

/// A member of a customer's group, who goes wherever the customer sends it.
class Follower : public PathWalker {
public:
    void Despawn();

    /// Where the group last sat down.
    Handle<OrderTarget> orderTarget;
    Handle<Customer> customer;
};
