/*
 * Checks in which order a table offers its places to arriving customers, and whom it calls from
 * the line when it is free. The fixture builds the line as a small tree, and the tests fill it by
 * reserving places directly, without anyone walking. The last tests cover how a spot is released
 * and what that sets off.
 */
#include "level/world/bare_world.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/follower.h"
#include "level/world/items/item.h"
#include "level/world/spots/order_target.h"

/// A table with the places A and B next to it, and C and D behind those.
class Queue : public BareWorld {
protected:
    Queue() {
        LoadObjects(R"(
            { "name": "Table", "components": { "OrderTarget": { "queueTargets": ["/A", "/B"], "cleanable": true } } },
            { "name": "A", "components": { "QueueTarget": { "queueTargets": ["/C"] } } },
            { "name": "B", "components": { "QueueTarget": { "queueTargets": ["/D"] } } },
            { "name": "C", "components": { "QueueTarget": {} } },
            { "name": "D", "components": { "QueueTarget": {} } })");
        table = Find<OrderTarget>("Table");
        // With the depth raised once, the line reaches C and D, which are two steps from the
        // table.
        table->IncrementQueueDepth();
    }

    Handle<Customer> Put(const std::string& place, int groupSize = 1) {
        const auto customer = Make<Customer>("At" + place);
        while (customer->GroupSize() < groupSize) customer->followers.push_back(Make<Follower>());
        // An order target can be found as a queue target too, so this also works for the table
        // itself.
        Find<QueueTarget>(place)->Reserve(customer);
        return customer;
    }

    Handle<Customer> NextInLine() {
        // The call needs a handle for the place, but the tests look only at the customer.
        Handle<QueueTarget> place;
        return table->GetCustomerFromQueue(table, place);
    }

    Handle<OrderTarget> table;
};

TEST_F(Queue, FillsFromTheFrontInListOrder) {
    // Places nearer the table come first: A and B fill before C, although C is reached through A.
    for (const char* expected : {"Table", "A", "B", "C", "D"}) {
        // Later rounds build on the places filled so far, so the first mismatch ends the test.
        ASSERT_EQ(table->GetCustomerTarget()->Name(), expected);
        Put(expected);
    }
    EXPECT_FALSE(table->GetCustomerTarget());
    EXPECT_EQ(table->GetLastQueueTarget()->Name(), "D");
}

TEST_F(Queue, ADirtySpotAndAClosedLineAreNotOffered) {
    table->SetDirty(true);
    EXPECT_EQ(table->GetCustomerTarget()->Name(), "A");
    table->DisableQueueToThisTarget(Find<QueueTarget>("A"));
    EXPECT_EQ(table->GetCustomerTarget()->Name(), "B");
    // Closing the way to A also cuts off C, which hangs behind it.
    EXPECT_FALSE(table->QueueContainsTarget(Find<QueueTarget>("C")));
}

TEST_F(Queue, OnlyASpotForOneCallsAGroupThatIsTooLarge) {
    const auto three = Put("A", 3);
    const auto two = Put("B", 2);
    EXPECT_EQ(NextInLine(), three);
    // Without a follower target the group size does not matter and the front place wins. With one,
    // there is room for a leader and one follower, so the group of three is passed over for the
    // pair behind it.
    table->GetObject()->AddComponent<FollowerTarget>();
    EXPECT_EQ(NextInLine(), two);
}

TEST_F(Queue, AKeyedSpotCallsOnlyTheHolderOfItsKey) {
    table->key = Make<Item>("Key");
    Put("A");
    EXPECT_FALSE(NextInLine());
    const auto holder = Put("D");
    // The holder stands at the back in D and is still called, since the customer at A has no key.
    holder->key = table->key;
    EXPECT_EQ(NextInLine(), holder);
}

TEST_F(Queue, ASpotThatStaysOccupiedIsKeptUntilItIsForcedFree) {
    table->stayOccupied = true;
    const auto guest = Put("Table");
    table->TryRelease();
    EXPECT_EQ(table->virtualCustomer, guest);
    EXPECT_TRUE(table->IsReserved());
    table->ForceRelease();
    EXPECT_FALSE(table->IsReserved());
}

TEST_F(Queue, AnActionObjectWhoseConditionFailsStopsThoseAfterIt) {
    using Step = OrderTarget::ActionObject::ActionType;
    const auto first = engine::Object::Create("First"), guarded = engine::Object::Create("Guarded"),
               last = engine::Object::Create("Last");
    table->actionObjects = {{.gameObject = first, .actionType = Step::Release, .delay = 1},
                            {.gameObject = guarded, .actionType = Step::Release, .doOnForcedLeave = false},
                            {.gameObject = last, .actionType = Step::Release}};
    const auto guest = Put("Table");
    // The guarded entry is barred from forced leaves, and it is held back for this value too, the
    // one right after ForcedLeave.
    guest->nextAction = static_cast<Customer::Action>(static_cast<int>(Customer::Action::ForcedLeave) + 1);

    table->TryRelease();
    // The delay of 1 second has not passed yet.
    EXPECT_TRUE(first->IsActive());
    RunSeconds(1.1f);
    EXPECT_FALSE(first->IsActive());
    EXPECT_TRUE(guarded->IsActive());
    // The last entry has no condition of its own and stays active just because the one before it
    // failed.
    EXPECT_TRUE(last->IsActive());
}
