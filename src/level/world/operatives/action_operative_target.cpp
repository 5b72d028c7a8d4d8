/*
 * Handles taps and arrivals for a side character at its home and at customers' spots. A tap at
 * home picks the character, or puts it back if it is already picked; a tap on a spot then sends it
 * there. Its arrival comes back through Interact with operativeOnTarget set and starts
 * ServeAction, which works, triggers the action and sends it home. ResetOperative closes the visit
 * by clearing the busy flag and starting the way back.
 */
#include "level/world/operatives/action_operative_target.h"

#include "engine/audio/audio_clip.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/world/customers/customer.h"
#include "level/world/operatives/action_operative.h"
#include "level/world/operatives/operative_action_manager.h"
#include "level/world/spots/order_target.h"
#include "level/world/surroundings.h"
#include "ui/audio/audio_manager.h"

void ActionOperativeTarget::Describe(engine::Fields& fields) {
    PathTarget::Describe(fields);
    fields("operativeRole", _operativeRole);
    fields("operativeAction", _operativeAction);
    fields("ambientAnimation", _ambientAnimation);
    fields("waitingAnimation", _waitingAnimation);
    fields("workAnimation", _workAnimation);
    fields("postWorkAnimation", _postWorkAnimation);
    fields("usePostWorkAction", _usePostWorkAction);
    fields("onActionAudioClip", onActionAudioClip);
}

void ActionOperativeTarget::Interact(ActionOperative* actionOperative, bool operativeOnTarget) {
    if (!actionOperative) return;
    _orderTarget = GetComponent<OrderTarget>();
    // The object decides the role: one without an OrderTarget is a home. ServeAction relies on the
    // field set here and so has to be started after it.
    const bool isHome = !_orderTarget;
    const bool isPicked = M::LM()->ActionOperativeTargeted();

    if (isHome && isPicked) {
        ResetOperative(actionOperative);
    } else if (isHome) {
        M::LM()->OnActionOperativeClicked();
        TargetOperative(actionOperative);
    } else if (operativeOnTarget) {
        StartRoutine(ServeAction(actionOperative));
    } else if (isPicked) {
        // The flag is meant for the arrival: it makes the next Interact serve the customer instead
        // of setting off again.
        MoveOperativeToTarget(actionOperative, this, true);
    }
}

void ActionOperativeTarget::TargetOperative(ActionOperative* operative) {
    operative->TargetOperative();
    operative->PlayAnimation(workDirection, _waitingAnimation, false);
}

void ActionOperativeTarget::ResetOperative(ActionOperative* operative) {
    _targetIsBusy = false;
    if (operative) operative->ResetToIdle();
}

void ActionOperativeTarget::MoveOperativeToTarget(ActionOperative* operative, ActionOperativeTarget* operativeTarget,
                                                  bool operativeOnTarget) {
    operativeTarget->StopBlinking();
    // The callback holds handles for the length of the walk, and Interact returns early if the
    // walker is null by then.
    const auto arrive = [spot = Handle(operativeTarget), walker = Handle(operative), operativeOnTarget] {
        spot->Interact(walker, operativeOnTarget);
    };
    operative->MoveToTarget(operativeTarget, {operativeTarget, arrive});
}

void ActionOperativeTarget::AsignTargetAmbientAnimation(ActionOperative* operative) {
    operative->PlayAnimation(workDirection, _ambientAnimation, true);
}

Routine ActionOperativeTarget::ServeAction(Handle<ActionOperative> actionOperative) {
    _targetIsBusy = true;
    _currentActionOperative = actionOperative;
    // The spot may have emptied during the walk; the character then shakes its head and goes home
    // without working.
    if (!_orderTarget->IsOccupied()) {
        co_await actionOperative->NoCoroutine();
        co_return ResetOperative(actionOperative);
    }

    actionOperative->PlayAnimation(workDirection, _workAnimation, true);
    if (onActionAudioClip) M::AM()->PlaySound(onActionAudioClip);
    co_await WorkOnCustomer("actionOperativeWorkTime");

    // Asked again because the customer can leave during the work, which also ends the wait early.
    // The action is then skipped and the sound cut off.
    if (_orderTarget->customer) {
        M::OperativeActionManager()->ActivateOperativeTargetAction(this);
        // PostWorkAction resets the operative itself, so control must not run on to the reset
        // below.
        if (_usePostWorkAction) co_return co_await PostWorkAction();
    } else if (onActionAudioClip) {
        M::AM()->StopSound();
    }
    ResetOperative(actionOperative);
}

Routine ActionOperativeTarget::PostWorkAction() {
    M::EM()->OnUseCharacterComplete(_currentActionOperative, true);
    // Read before OnActionTargetPostPlay, so that the finishing call gets the animation from
    // before the post-work.
    const std::string interrupted = _orderTarget->customer->lastPlayedAnimationName;
    if (_currentActionOperative) _currentActionOperative->PlayAnimation(workDirection, _postWorkAnimation, true);
    _orderTarget->OnActionTargetPostPlay();

    co_await WorkOnCustomer("actionOperativePostWorkTime");
    _orderTarget->OnActionTargetPostPlayFinish(interrupted);
    ResetOperative(_currentActionOperative);
}

Routine ActionOperativeTarget::WorkOnCustomer(std::string timeName) {
    for (float left = world::Balance(timeName, *this); left > 0 && _orderTarget->customer;) {
        // Time counts only while the customer's clock runs: 2 seconds of work with the clock held
        // for 1 second take 3. A customer who leaves ends the loop at once.
        if (world::ClockRuns(_orderTarget->customer, world::HeldBy::ActiveMinigame)) left -= engine::Time::Delta();
        co_await engine::NextFrame();
    }
}
