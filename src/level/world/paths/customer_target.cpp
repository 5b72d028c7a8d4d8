/*
 * Reserving a place records its customer and, where the place has a speaker, puts the customer's
 * bubble at that speaker's point; a follower that interacts here simply idles.
 */
#include "level/world/paths/customer_target.h"

#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/world/actors/material_manager.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/follower.h"
#include "level/world/items/item.h"

void CustomerTarget::Describe(engine::Fields& fields) {
    PathTarget::Describe(fields);
    fields("key", key, engine::optional);
}

Color CustomerTarget::DebugMaterial() const { return MaterialManager::WHITE(); }

void CustomerTarget::Reserve(Customer* cust) {
    // An earlier customer is replaced without a check, and `virtualCustomer` stays as it was.
    customer = cust;
    if (const auto speaker = GetComponent<BubbleSpeaker>()) cust->SetBubblePoint(speaker->bubblePointTransform);
}

void CustomerTarget::FollowerInteract(Follower* follower, FollowerTarget* /*followerTarget*/) { follower->Idle(); }

std::vector<Handle<FollowerTarget>> CustomerTarget::GetFollowerTargets() const {
    return GetComponents<FollowerTarget>();
}
