#pragma once

#include "engine/engine.h"

#include "level/world/mechanics/mechanics.h"

class Item;
class OrderTargetVariantSwitch;
class Stocker;

/// A station that opens a new spot. The item on its object is the key that says which kind.
class KeySetter : public Mechanics {
public:
    void Describe(engine::Fields& fields) override;

    bool PredictSuccess() override;
    void OnActionEnd(Operative* operative) override;
    InteractionType GetSuccessInteractionType() override { return InteractionType::Service; }

    Handle<OrderTargetVariantSwitch> variantSwitch;

private:
    void Start() override;

    Handle<Item> _item;
    Handle<Stocker> _stocker;
};
