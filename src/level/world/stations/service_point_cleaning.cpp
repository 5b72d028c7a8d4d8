// Cleaning a spot, and clearing away the spots that were opened with a key.

#include "core/event_manager.h"
#include "core/m.h"
#include "economy/boosters/booster_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/world/customers/order_manager.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/key_setter.h"
#include "level/world/mechanics/stocker.h"
#include "level/world/operatives/operative.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/service_point.h"
#include "level/world/surroundings.h"

// A clean that needs an item goes into the in-a-row series as a service, the same type ServeItems
// counts for a delivery.
InteractionType ServicePoint::CleaningType() const {
    return _orderTarget->cleaningItem ? InteractionType::Service : InteractionType::Cleaning;
}

// Waits out the cleaning time, then makes the spot usable again. The item is looked for on the
// main operative, whoever the walker is. Without it the clean ends at once: the spot keeps its
// state, the station stays even with destroyAfterClean set, and onFinish still runs.
Routine ServicePoint::Clean(Handle<PathWalker> walker, Action onFinish) {
    const Handle<Operative> carrier = M::LM()->GetMainOperative();
    const Handle<Item> tool = _orderTarget->cleaningItem;
    if (tool && !(carrier && carrier->HasInventoryItem(tool)))
        co_return OnCleanFinish(InteractionType::Cleaning, onFinish, false);

    // Parked for the length of the wait, so that SelfClean can still run it after stopping this
    // routine halfway.
    _currentOnCleanFinishAction = onFinish;
    _orderTarget->isBeingCleaned = true;
    const InteractionType bonusType = CleaningType();
    if (tool) UseCleaningItem(*carrier);
    PlayInteractionAnimation(walker, cleanAnimation);
    M::EM()->OnCleanStarted();

    engine::Object* timedAs = _cleaningServicePointParent ? _cleaningServicePointParent->GetObject() : GetObject();
    const float cleaningTime = M::BoosterManager()->GetValue("cleaningTime", timedAs);
    co_await world::Countdown(cleaningTime, nullptr, world::HeldBy::NestedGameplay);

    // Cleared before the finishing steps, so that a later SelfClean doesn't run the same action
    // again.
    _currentOnCleanFinishAction = nullptr;
    MakeClean();
    // When the item flies, the landing in UseCleaningItem hides the bubble instead, after the item
    // has been checked off.
    if (!_orderTarget->AnimateFlyingItemOnClean()) HideBubble(bubbleSpeaker);
    RemoveKeySpot();
    OnCleanFinish(bonusType, onFinish);
}

void ServicePoint::UseCleaningItem(Operative& carrier) {
    const Handle<Item> tool = _orderTarget->cleaningItem;
    if (_orderTarget->AnimateFlyingItemOnClean()) {
        const Handle<Bubble> bubble = world::BubbleOf(bubbleSpeaker);
        const auto land = [this, tool] {
            CheckItem(tool);
            HideBubble(bubbleSpeaker);
        };
        // FlyFromTray drops the callback when the tray shows no slot for the item, so the landing
        // steps run here directly.
        if (!FlyFromTray(*tool, bubble ? bubble->Position() : Position(), {this, land})) land();
    }
    // Comes after the flight has started, because FlyFromTray needs to find the item's slot in the
    // tray.
    carrier.RemoveInventoryItem(tool);
}

// Cleans without an operative and without a wait. Without an OrderTarget it stops early:
// keySetterRemoved is false and onFinish isn't run.
void ServicePoint::SelfClean(bool& keySetterRemoved, Action onFinish) {
    _currentInteractionCoroutine.Stop();
    // The stopped Clean can't reach its own ending, so whoever waits for it is answered here.
    std::exchange(_currentOnCleanFinishAction, nullptr)();

    keySetterRemoved = false;
    _orderTarget = GetComponent<OrderTarget>();
    if (!_orderTarget) return;

    const InteractionType bonusType = CleaningType();
    _orderTarget->isBeingCleaned = true;
    MakeClean();
    HideBubble(bubbleSpeaker);
    keySetterRemoved = RemoveKeySpot();
    OnCleanFinish(bonusType, std::move(onFinish));
}

void ServicePoint::MakeClean() {
    world::Gameplay()->SetCleaningFlag();
    _orderTarget->SetDirty(false);
    _orderTarget->isBeingCleaned = false;
    // A spot with a key is left to RemoveKeySpot, which both callers run next and which either
    // removes the spot or calls the customer itself.
    if (!_orderTarget->IsReserved() && !_orderTarget->key) _orderTarget->CallCustomerFromQueue();
}

// Returns true only when the spot goes away, which takes a key with both a KeySetter and a
// Stocker. With a KeySetter alone the spot stays and calls its next customer.
bool ServicePoint::RemoveKeySpot() {
    const Handle<Item> key = _orderTarget->key;
    if (!key || !key->GetComponent<KeySetter>()) return false;
    const Handle<Stocker> stocker = key->GetComponent<Stocker>();
    if (!stocker) {
        _orderTarget->CallCustomerFromQueue();
        return false;
    }

    const auto restock = [stocker] {
        stocker->Increment();
        stocker->RefreshDisplay();
    };
    // The landing is bound to the stocker rather than to this station, which is destroyed below
    // while the item is still in the air.
    world::FlyItem(*key, Position(), stocker->Position(), {stocker, restock});
    SetActive(false);
    engine::RemoveFirst(M::OM()->orderPoints, _orderTarget);
    CancelVisits();
    engine::Destroy(GetObject());
    M::EM()->OnServicePointDespawned(this);
    return true;
}

void ServicePoint::CancelVisits() {
    for (const auto& worker : M::LM()->operatives) {
        if (!worker) continue;
        worker->DeleteTargetFromSchedule(this);
        worker->OnTargetServicePointDespawn(this);
    }
}

void ServicePoint::OnCleanFinish(InteractionType bonusInteractionType, Action onFinish, bool cleaned) {
    const bool disappears = destroyAfterClean && cleaned;
    world::CountInSeries(bonusInteractionType);
    // An operative who set off for this point again would never arrive.
    if (disappears) CancelVisits();
    HandlePostInteractionTarget(InteractionType::Default, false);
    // Runs before the object is destroyed, so the callback still finds the station in place.
    onFinish();
    if (disappears) engine::Destroy(GetObject());
}
