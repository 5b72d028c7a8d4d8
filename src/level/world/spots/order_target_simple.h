#pragma once

#include "engine/engine.h"

#include "level/world/spots/order_target.h"

/// A spot whose customer wants one service, shown by an icon, instead of a list of items.
class OrderTargetSimple : public OrderTarget {
public:
    void Describe(engine::Fields& fields) override;
    void Init() override;
    void Interact(PathWalker* walker, Action onFinish) override;
    std::vector<Handle<Item>> GetOrderItems() override { return {}; }

    Routine Occupy() override;
    Routine Order() override;
    Routine TimeoutOrder() override;
    Routine OnServiceFinished();
    /// Gives the customer back the satisfaction that it came with.
    void RenewSatisfaction();

    void Enable();
    void Disable();

    Asset<engine::Sprite> serviceIcon;
    bool hideWhenNoOrder = false;
    /// Wins a tap over anything else under the finger.
    bool forceClickPriority = false;

private:
    void ShowServiceBubble();
    void SendCustomerOn();

    float _initialSatisfaction = 0;
};
