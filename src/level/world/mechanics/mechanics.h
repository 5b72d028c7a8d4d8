#pragma once

#include "engine/engine.h"

#include "level/world/stations/interaction_type.h"

class Operative;

/// What working at a station does. The station starts the action, lets the work time pass and ends it.
class Mechanics : public engine::Component {
public:
    virtual bool TryActionStart(Operative* operative, Action onMechanicActionSuccess, Action onMechanicActionFail);
    virtual void OnActionStart(Operative* operative, Action onMechanicActionSuccess, Action onMechanicActionFailed);
    virtual void OnActionEnd(Operative* /*operative*/) {}
    virtual bool ActionIsFinished() { return actionFinished; }

    /// Whether the action just started will do anything. If not, the operative shakes its head.
    virtual bool PredictSuccess() { return true; }
    virtual InteractionType GetFailInteractionType() { return InteractionType::NoNo; }
    virtual InteractionType GetSuccessInteractionType() { return InteractionType::Default; }
    InteractionType GetInteractionType();

    bool actionFinished = false;
};
