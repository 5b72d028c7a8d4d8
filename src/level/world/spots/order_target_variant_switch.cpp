/*
 * Builds a new spot inside a slot from the template that matches a key item. SetKey finds the
 * template by the key's index, clones it inactive, and fills in the slot's settings, a service
 * point, the key and the cleaning items. Only then does it initialise the spot and add it to the
 * order manager's points. The slot opens the spot later, through the spawn animation or the
 * callback of the flying item.
 */
#include "level/world/spots/order_target_variant_switch.h"

#include "engine/animation/animator.h"
#include "engine/render/sprite_renderer.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/world/customers/order_manager.h"
#include "level/world/items/item.h"
#include "level/world/mechanics/order_terminal.h"
#include "level/world/operatives/operative.h"
#include "level/world/paths/movement.h"
#include "level/world/spots/order_target_slot.h"
#include "level/world/stations/service_point.h"
#include "level/world/surroundings.h"

namespace {

/// The spot gets a holder of its own, since a boat sails by moving its parent.
Handle<OrderTarget> InstantiateInSlot(const Handle<OrderTarget>& original, OrderTargetSlot& slot) {
    const Handle<engine::Object> holder = engine::Object::Create("Holder", slot.GetObject());
    holder->AddComponent<Movement>();
    const Handle<OrderTarget> spot = engine::Instantiate(original, slot.Position(), holder);
    spot->SetActive(false);
    // These values belong to the place and not to the template, so one template can serve in
    // several slots.
    spot->terminal = slot.terminal;
    spot->actionObjects = slot.actionObjects;
    slot.Place(spot);
    return spot;
}

void AddServicePoint(OrderTarget& spot, const ServicePoint* model) {
    const Handle<ServicePoint> point = spot.GetObject()->AddComponent<ServicePoint>();
    spot.servicePoint = point;
    // The fallback uses the spot's own node, so the spot has to be placed in its slot before this
    // runs.
    point->MoveToNode(model ? model->node : spot.node);
    if (!model) return;
    point->workDirection = model->workDirection;
    point->operativeRole = model->operativeRole;
    point->autoBill = model->autoBill;
    point->cleaner = model->cleaner;
    point->postInteractionTarget = model->postInteractionTarget;
    point->destroyAfterClean = model->destroyAfterClean;
}

void PlaySpawnAnimation(engine::Animator& animator, const OrderTarget& spot) {
    const Handle<engine::Object> preview = animator.GetObject()->Child(0);
    const auto shown = preview ? preview->GetComponent<engine::SpriteRenderer>() : nullptr;
    const auto original = spot.GetComponent<engine::SpriteRenderer>();
    // The preview takes the sprite of the new spot before the trigger fires. If either renderer is
    // missing, the animation still plays, with the preview as it is.
    if (shown && original) shown->sprite = original->sprite;
    animator.SetTrigger("on_spawn_trigger");
}

}  // namespace

void OrderTargetVariantSwitch::Describe(engine::Fields& fields) {
    fields("keys", keys);
    fields("orderTargetPrefabs", orderTargetPrefabs);
    fields("orderTargetSlots", orderTargetSlots);
}

Handle<OrderTargetSlot> OrderTargetVariantSwitch::GetSlot() const {
    // Nothing is reserved here: until SetKey places a spot, a second call can return the same
    // slot.
    return OrderTargetSlot::FirstEnabled(orderTargetSlots);
}

void OrderTargetVariantSwitch::SetKey(Vec3 setterPosition, Item* key, OrderTargetSlot* slot) {
    const int variant = engine::IndexOf(keys, key);
    // An unknown key, or one without a template, makes no spot: with three keys and two templates,
    // the key at index 2 is ignored.
    if (!engine::IsIndexOf(orderTargetPrefabs, variant)) return;

    const Handle<OrderTarget> spot = InstantiateInSlot(orderTargetPrefabs[variant], *slot);
    AddServicePoint(*spot, slot->GetComponent<ServicePoint>());
    spot->key = key;
    AddCleaningItems(*spot);

    // With an animator, the slot needs factorySlot set, or the end of the animation will not open
    // the spot. Without one, the callback of the flying item opens it.
    if (const auto animator = slot->GetComponent<engine::Animator>()) {
        PlaySpawnAnimation(*animator, *spot);
    } else {
        world::FlyItem(*key, setterPosition, slot->Position(), {slot, &OrderTargetSlot::OpenOrderTarget});
    }

    // Init runs after the slot's values, service point, key and cleaning items are in place, so it
    // can rely on them.
    spot->Init();
    world::CountInSeries(InteractionType::Service);
    M::OM()->orderPoints.push_back(spot);
    M::EM()->OnOrderTargetSpawned(this, spot);
}

void OrderTargetVariantSwitch::AddCleaningItems(OrderTarget& spot) const {
    const Handle<OrderTarget> own = GetComponent<OrderTarget>();
    if (!own) return;
    for (const auto& item : own->cleaningItems) {
        // Items that this level does not offer are left out, and the template's own items stay in
        // the list.
        if (M::LM()->availableItems.contains(item->Name())) spot.cleaningItems.push_back(item);
    }
}
