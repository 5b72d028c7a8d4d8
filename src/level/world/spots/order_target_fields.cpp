// What scenes can set on a spot.

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

#include "level/world/items/item.h"
#include "level/world/mechanics/order_terminal.h"
#include "level/world/spots/order_target.h"

// With the member defaults, an entry switches its object off at the Occupy step, without delay.
void OrderTarget::ActionObject::Describe(engine::Fields& fields) {
    fields("gameObject", gameObject, engine::optional);
    fields("activeOnInit", activeOnInit);
    fields("actionType", actionType);
    fields("setAsActive", setAsActive);
    fields("delay", delay);
    fields("doIfNoOrdersLeft", doIfNoOrdersLeft);
    fields("doOnForcedLeave", doOnForcedLeave);
}

// The object is not marked optional here, unlike the one in ActionObject.
void OrderTarget::OnWalkInAction::Describe(engine::Fields& fields) {
    fields("gameObject", gameObject);
    fields("setAsActive", setAsActive);
}

void OrderTarget::ObjectActivatedByItem::Describe(engine::Fields& fields) {
    fields("objectToSetActive", objectToSetActive, engine::optional);
    fields("activatingItems", activatingItems);
}

// The pairs are kept in a plain list, so nothing here stops two entries from naming the same item.
void OrderTarget::CustomConsumeTimePair::Describe(engine::Fields& fields) {
    fields("customConsumeTime", customConsumeTime);
    fields("itemName", itemName);
}

// Subclasses call this first and then add fields of their own, as the occupiable spot does with
// its chairs. State that changes during a visit, such as isDirty, served or stayedConsuming, is
// not listed, so a scene cannot set it.
void OrderTarget::Describe(engine::Fields& fields) {
    QueueTarget::Describe(fields);
    // Constructors of some kinds of spot choose a type first; a value given here replaces it.
    fields("type", type);
    fields("paymentType", paymentType);
    fields("satisfactionMode", satisfactionMode);
    fields("locked", locked);
    fields("stayOccupied", stayOccupied);
    fields("queueDestination", queueDestination);
    fields("spawnPoint", spawnPoint, engine::optional);
    fields("despawnPoint", despawnPoint, engine::optional);
    fields("forcedDespawnPoint", forcedDespawnPoint, engine::optional);
    fields("terminal", terminal, engine::optional);
    fields("autoServeFlyingTarget", autoServeFlyingTarget, engine::optional);
    fields("followerTargetsAfterRelease", followerTargetsAfterRelease);

    fields("giveInARowBonus", giveInARowBonus);
    fields("giveQuickServiceBonus", giveQuickServiceBonus);
    fields("ignoreByAllCleanBonus", ignoreByAllCleanBonus);
    fields("dontPlayCashMachineSound", dontPlayCashMachineSound);

    // The entries of these three lists have their own Describe, so a new setting for an entry
    // belongs there.
    fields("actionObjects", actionObjects);
    fields("onWalkInActions", onWalkInActions);
    fields("objectsActivatedOnServe", objectsActivatedOnServe);

    DescribeDirt(fields);
    DescribeSteps(fields);
}

void OrderTarget::DescribeDirt(engine::Fields& fields) {
    fields("cleanable", cleanable);
    // This does not set isDirty directly: InitOnGameplay passes it to SetDirty. A spot also has to
    // be cleanable before NeedsCleaning reports it.
    fields("dirtyOnInit", _dirtyOnInit);
    fields("cleaningItems", cleaningItems);
    fields("animateFlyingItemOnClean", _animateFlyingItemOnClean);
    fields("addScoreForCleaning", addScoreForCleaning);
    fields("dirtySpriteRenderer", dirtySpriteRenderer, engine::optional);
    fields("spriteSwapForDirty", spriteSwapForDirty);
    fields("dirtySprite", dirtySprite);
    fields("cleanSprite", cleanSprite);
    fields("useBubblePoint", useBubblePoint);
    fields("useDirtyBubblePoint", useDirtyBubblePoint);
    fields("dirtyBubblePoint", dirtyBubblePoint, engine::optional);
}

void OrderTarget::DescribeSteps(engine::Fields& fields) {
    fields("thinkDelay", thinkDelay);
    fields("beforeThinkAnimation", beforeThinkAnimation);
    fields("thinkAnimation", thinkAnimation);
    fields("orderAnimation", orderAnimation);
    // Has no default, unlike the other animations of the think, order and consume steps; the
    // changing room leaves its visitor idle on arrival when it is empty.
    fields("consumeAnimation", consumeAnimation);
    fields("afterConsumeAnimation", afterConsumeAnimation);
    fields("afterConsumeWalkAnimation", afterConsumeWalkAnimation);
    fields("storyCustomerNotServedAnimation", storyCustomerNotServedAnimation);
    fields("afterActionOperativeWorkAnimation", afterActionOperativeWorkAnimation);
    fields("useAfterConsumeAnimation", useAfterConsumeAnimation);
    fields("useCustomerMoodForAnimations", useCustomerMoodForAnimations);
    fields("consumeEvenIfNotOccupiable", consumeEvenIfNotOccupiable);
    fields("customConsumeTimePairs", customConsumeTimePairs);
    // Only a request: the changing room sets stayedConsuming from it after the meal, and only if
    // all events have finished.
    fields("stayConsumingOnFinish", stayConsumingOnFinish);
    fields("renewableThinking", renewableThinking);
}
