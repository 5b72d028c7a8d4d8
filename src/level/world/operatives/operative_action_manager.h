#pragma once

#include "engine/engine.h"

class ActionOperativeTarget;

/// Applies the effect of an action operative's finished work.
class OperativeActionManager : public engine::Component {
public:
    void ActivateOperativeTargetAction(ActionOperativeTarget* actionOperativeTarget);
};
