/*
 * Rewards the customer at an occupied order place with a heart once a heart action is done; other
 * actions and empty places are ignored.
 */
#include "level/world/operatives/operative_action_manager.h"

#include "level/world/customers/customer.h"
#include "level/world/operatives/action_operative_target.h"
#include "level/world/spots/order_target.h"

void OperativeActionManager::ActivateOperativeTargetAction(ActionOperativeTarget* actionOperativeTarget) {
    if (actionOperativeTarget->OperativeAction() != OperativeAction::AddHeart) return;
    const Handle<OrderTarget> spot = actionOperativeTarget->GetComponent<OrderTarget>();
    if (!spot || !spot->IsOccupied() || !spot->customer) return;

    // A heart that is not full is refilled instead of another being added.
    if (spot->customer->CurrentHeartIsFull()) {
        spot->customer->AddHeart();
    } else {
        spot->customer->RefillCurrentHeart();
    }
}
