#pragma once

#include "engine/engine.h"

#include "ui/input/selection/selectable_station.h"

/// Lets a gamepad select the spot on its object only while the customer there is ordering.
class CustomerIsOrderingSelectableActivationCondition : public engine::Component,
                                                        public ISelectableActivationCondition {
public:
    bool ConditionIsMet() override;
};
