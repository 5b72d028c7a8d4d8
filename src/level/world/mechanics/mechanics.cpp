/*
 * Defaults for working at a station: the base start accepts the action, clears the operative's
 * virtual item and uses neither callback, while the interaction type follows from PredictSuccess,
 * so a subclass changes it by overriding that prediction.
 */
#include "level/world/mechanics/mechanics.h"

#include "level/world/operatives/operative.h"

bool Mechanics::TryActionStart(Operative* operative, Action onMechanicActionSuccess, Action onMechanicActionFail) {
    OnActionStart(operative, std::move(onMechanicActionSuccess), std::move(onMechanicActionFail));
    return true;
}

void Mechanics::OnActionStart(Operative* operative, Action /*onMechanicActionSuccess*/,
                              Action /*onMechanicActionFailed*/) {
    if (operative) operative->SetVirtualItem(nullptr);
}

InteractionType Mechanics::GetInteractionType() {
    return PredictSuccess() ? GetSuccessInteractionType() : GetFailInteractionType();
}
