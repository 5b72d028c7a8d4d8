#pragma once

#include "engine/engine.h"

#include "level/world/paths/customer_target.h"

/// A customer's place with waiting places behind it. Together they form a tree whose root is an order target.
class QueueTarget : public CustomerTarget {
public:
    void Describe(engine::Fields& fields) override;
    void Interact(PathWalker* walker, Action onFinish) override;
    std::vector<Handle<Item>> GetOrderItems() override;

    /// The size of the largest group that fits.
    int Capacity() const { return static_cast<int>(GetFollowerTargets().size()) + 1; }
    bool FollowersAllowed() const { return Capacity() > 1; }

    // Who goes where.
    /// The free place nearest to the front, or none.
    virtual Handle<QueueTarget> GetFreeQueueTarget(bool includeSelf);
    /// The first waiting customer whom `caller` can take, or none; `spot` receives the place where it waits.
    virtual Handle<Customer> GetCustomerFromQueue(QueueTarget* caller, Handle<QueueTarget>& spot);
    /// Sends the customer on `spot` away to make room.
    void ClearQueueTarget(QueueTarget* spot, CustomerTarget* despawnPoint);

    // The shape of the tree.
    void IncrementQueueDepth();
    Handle<QueueTarget> GetLastQueueTarget();
    bool QueueContainsTarget(const QueueTarget* target) const;
    void DisableQueueToThisTarget(QueueTarget* disabledQueue);

    std::vector<Handle<QueueTarget>> queueTargets;
    int depth = 0;

private:
    bool CanTakeNewcomer();
    bool CustomerSuits(const QueueTarget& caller) const;
};
