#pragma once

#include "engine/engine.h"

#include "level/world/customers/customer.h"

/// A character of the story who takes orders from the level script. It never pays or leaves: after each order it
/// stays where it is, ready for the next.
class StoryCustomer : public Customer {
public:
    void Init();
    /// A story customer always starts with full satisfaction.
    void Init(float initialSatisfaction) override;
    void OnUpdate() override;
    void PerformNextAction() override;
    void InstantLeave() override;
    Routine FinishOrder();

    engine::RoutineHandle lastActionCoroutine;

private:
    void RunStep(Routine step);
    void EndOrder();
    void PlayEndingAnimation(bool settled);
};
