/*
 * Answers each added operative target with a scale pulse. Init subscribes to the event, the
 * handler picks which objects pulse, and DoPulse starts a Pulse routine on this component for each
 * of them.
 */
#include "ui/effects/vfx_manager.h"

#include "engine/animation/tween.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/item_cooker.h"
#include "level/world/stations/operative_target.h"

using engine::Object;
using engine::Tween;

void VFXManager::Init() { M::EM()->OperativeTargetAdded.Subscribe(this, &VFXManager::OnAddOperativeTarget); }

void VFXManager::OnAddOperativeTarget(OperativeTarget* ot, Operative*) {
    if (ot->forcePulseOnClick) return DoPulse(ot->GetObject());
    for (const Handle<Item>& item : ot->GetComponentsInChildren<Item>()) {
        if (item->GetObject()->IsActive() && !item->GetComponent<ItemCooker>()) DoPulse(item->GetObject());
    }
}

void VFXManager::DoPulse(Object* go, const std::string& onCompleteMethodName, Object* onCompleteTarget, float time,
                         float pulseX, float pulseY) {
    StartRoutine(Pulse(go, onCompleteMethodName, onCompleteTarget, time, pulseX, pulseY));
}

// Parameters are taken by value because the routine goes on after the call that started it;
// references to temporaries would dangle after the wait.
Routine VFXManager::Pulse(Handle<Object> go, std::string onCompleteMethodName, Handle<Object> onCompleteTarget,
                          float time, float pulseX, float pulseY) {
    // The name lets a new pulse find and stop the previous one: an object called Plate gives
    // PlatepulseTween.
    const std::string name = go->Name() + "pulseTween";
    Tween::Stop(go, name);
    go->SetLocalScale({1, 1});
    co_await engine::NextFrame();
    // The object may have been destroyed during the wait.
    if (!go) co_return;

    const Tween tween = Tween::PunchScale(go, go, {pulseX, pulseY}, time).Named(name);
    if (onCompleteMethodName.empty()) co_return;
    const Handle<Object> receiver = onCompleteTarget ? onCompleteTarget : go;
    tween.OnComplete(
        Action(receiver, [receiver, onCompleteMethodName] { receiver->CallMethod(onCompleteMethodName); }));
}
