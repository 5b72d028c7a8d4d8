/*
 * Serves a customer by having the operative spend time at the station. Interaction hides the
 * station's sprite if so configured, waits in SpendServiceTime, then restores it, unlocks the next
 * target and hands the items over. Unlocking and serving run on their own routines, so onFinish
 * doesn't wait for them to end.
 */
#include "level/world/stations/simple_service_point.h"

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"

#include "level/world/customers/customer.h"
#include "level/world/operatives/operative.h"
#include "level/world/props/stageable.h"
#include "level/world/spots/order_target.h"
#include "level/world/surroundings.h"

Routine SimpleServicePoint::Interaction(Handle<Operative> worker, Action onFinish, Handle<Mechanics> /*mechanics*/) {
    _working = true;
    // The base class reads _customer in SpendServiceTime and Serve, so it has to be set from the
    // spot before either is called.
    const Handle<Customer> guest = _customer = _orderTarget->customer;
    guest->PlayAnimation(customerBeingServedAnimation);
    guest->HideBubble();
    ShowOwnSprite(false);

    co_await SpendServiceTime(worker, world::Balance("serveTime", *this), false);

    if (worker) worker->HideBubble();
    if (guest) guest->HideBubble();
    _working = false;
    _orderTarget->served = StillSeated(guest);
    HandlePostInteractionTarget(InteractionType::Default, false);
    if (const auto stageable = GetComponent<Stageable>()) stageable->Interact();
    ShowOwnSprite(true);
    if (disappearAfterInteraction) world::SetShownAndTappable(*GetObject(), false);
    StartRoutine(UnlockNextTarget());
    if (StillSeated(guest)) Serve(worker);
    onFinish();
}

void SimpleServicePoint::ShowOwnSprite(bool show) {
    const auto sprite = GetComponent<engine::SpriteRenderer>();
    if (hideWhileWorking && sprite) sprite->SetEnabled(show);
}

Routine SimpleServicePoint::UnlockNextTarget() {
    co_await ServicePoint::UnlockNextTarget();
    // The target becomes tappable only after the base class has finished unlocking it.
    if (const auto collider = targetToUnlock ? targetToUnlock->GetComponent<engine::Collider>() : nullptr) {
        collider->SetEnabled(true);
    }
}
