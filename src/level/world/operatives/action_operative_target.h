#pragma once

#include "engine/engine.h"

#include "level/world/operatives/operative_role.h"
#include "level/world/paths/path_target.h"

namespace engine {
class AudioClip;
}

class ActionOperative;
class OrderTarget;

/// What an action operative does for a customer.
enum class OperativeAction { None, AddHeart };

/// An action operative's home or, on the object of a customer's spot, a place where it can work.
class ActionOperativeTarget : public PathTarget {
public:
    void Describe(engine::Fields& fields) override;

    ::OperativeRole OperativeRole() const { return _operativeRole; }
    ::OperativeAction OperativeAction() const { return _operativeAction; }
    bool isBusy() const { return _targetIsBusy; }

    using PathTarget::Interact;
    /// A tap on this target or, with `operativeOnTarget`, the action operative's arrival.
    void Interact(ActionOperative* actionOperative, bool operativeOnTarget);

    void TargetOperative(ActionOperative* operative);
    void ResetOperative(ActionOperative* operative);
    void MoveOperativeToTarget(ActionOperative* operative, ActionOperativeTarget* operativeTarget,
                               bool operativeOnTarget);
    void AsignTargetAmbientAnimation(ActionOperative* operative);

    Routine ServeAction(Handle<ActionOperative> actionOperative);
    Routine PostWorkAction();

    Asset<engine::AudioClip> onActionAudioClip;

private:
    Routine WorkOnCustomer(std::string timeName);

    ::OperativeRole _operativeRole = ::OperativeRole::Main;
    ::OperativeAction _operativeAction = ::OperativeAction::None;
    std::string _ambientAnimation = "ambient";
    std::string _waitingAnimation = "waiting";
    std::string _workAnimation = "work";
    std::string _postWorkAnimation = "postWork";
    bool _usePostWorkAction = true;
    Handle<ActionOperative> _currentActionOperative;
    Handle<OrderTarget> _orderTarget;
    bool _targetIsBusy = false;
};
