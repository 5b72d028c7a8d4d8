#pragma once

#include "engine/engine.h"

#include "level/world/stations/operative_target.h"

class Customer;
class Operative;
class OrderTarget;

/// The station where everybody on the checkout lines pays in one go, each customer after the first earning a combo.
class CheckoutRegister : public OperativeTarget {
public:
    using Customers = std::deque<Handle<Customer>>;

    /// A scene object that is in `state` while customers walk out, and in the other state otherwise.
    struct GameObjectState {
        void Describe(engine::Fields& fields);

        Handle<engine::Object> gameObject;
        bool state = false;
    };

    void Describe(engine::Fields& fields) override;

    // The lines.
    Customers GetCustomersToCheckout() const;
    bool IsCheckoutLine(OrderTarget* ot) const;
    /// Every line calls its next customer.
    void UpdateQueue();
    Meshes GetMeshRenderersToBlink() override;

    // The checkout.
    /// A worker who comes while nobody waits to pay but somebody is on the way to a line waits for her; work tapped for
    /// the worker meanwhile goes first, and she comes back to the register after it.
    void Interact(PathWalker* walker, Action onFinish) override;
    using OperativeTarget::Interaction;
    Routine Interaction(Handle<PathWalker> walker, Customers customersToCheckout, Action onFinish);

    // The cashier.
    Routine OnFinishDelaySleepAnimation(float delayTime);
    void AnimateSleep();

    // Doors and the like, which open while customers walk out.
    void CheckForDespawnStateChange();
    bool AnyCustomerGoingToDespawn() const;

    /// Customers who have paid in the current checkout.
    int customerCounter = 0;
    bool animate = false;
    std::string workAnimation = "work";
    float sleepDelay = 2;
    std::string sleepAnimation = "sleep";
    std::vector<GameObjectState> statesWhenGoingToDespawn;
    bool changeStatesOnlyForGlobalDespawn = false;
    bool previousDespawnState = false;

private:
    void OnCreate() override;
    void OnEnable() override;

    Customers CustomersFor(const PathWalker& walker) const;
    /// Somebody walks to a line to pay.
    bool AnyoneComing() const;
    void BeginCheckout(Operative& worker, Action onFinish);
    void TakePayment(PathWalker& walker, Customer& customer);
    bool HasCashier() const;

    Handle<OrderTarget> _orderTarget;
    std::vector<Handle<OrderTarget>> _checkoutLines;
    Handle<Actor> _actorComponent;
};
