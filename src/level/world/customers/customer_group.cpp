// What the group shows: its animations and the customer's bubble.

#include "core/c.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/world/actors/actor.h"
#include "level/world/actors/animation_string.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/follower.h"
#include "level/world/customers/order.h"
#include "level/world/items/item.h"
#include "level/world/paths/path_target.h"
#include "level/world/surroundings.h"

namespace {

// Neutral uses the bare base name; another mood is appended in lower case, so a base of "sit"
// becomes "sit_annoyed" for Annoyed.
std::string WithMood(const std::string& animation, Customer::Mood mood) {
    const std::string base = BaseAnimationName(animation);
    return mood == Customer::Mood::Neutral ? base : base + "_" + engine::ToLower(engine::EnumName(mood));
}

const char* ConsumeAnimationOf(Item::Type type) {
    if (type == Item::Type::Drink) return C::ANIMATION_DRINK;
    return type == Item::Type::Text ? C::ANIMATION_READ : C::ANIMATION_EAT;
}

// The queue must not be empty, since front() on an empty deque is undefined. NextConsumeAnimation
// checks this first.
std::string TakeFirst(std::deque<std::string>& queue) {
    std::string first = std::move(queue.front());
    queue.pop_front();
    return first;
}

}  // namespace

// Rebuilds the list that the group animations go through, so it has to run again when the
// followers change. Empty handles are left out, so positions here need not match those in
// followers.
void Customer::CollectFollowerActors() {
    _followerActors.clear();
    for (const auto& follower : followers) {
        if (follower) _followerActors.push_back(follower->GetComponent<::Actor>());
    }
}

void Customer::FollowersWalkTo(const std::vector<Handle<PathTarget>>& pathTargets,
                               const std::string& OnSuccessAnimationName) {
    // With no target, size() - 1 below would wrap round and index past the end.
    if (pathTargets.empty()) return;
    for (size_t i = 0; i < followers.size(); ++i) {
        const Handle<Follower> follower = followers[i];
        if (!follower) continue;
        // Runs on arrival, when this call may have returned, so it holds copies of the handle and
        // the name.
        const auto arrive = [follower, OnSuccessAnimationName] {
            follower->Idle();
            if (!OnSuccessAnimationName.empty()) follower->Actor->PlayAnimation(OnSuccessAnimationName, true);
        };
        // Extra followers share the last target: two targets for four followers give indexes 0, 1,
        // 1, 1.
        follower->WalkTo(pathTargets[std::min(i, pathTargets.size() - 1)], {follower, arrive},
                         {follower, &Follower::Idle}, false, "");
    }
}

void Customer::GroupPlayAnimation(const std::string& name, bool hardcodedMood, bool setLastPlayedAnimation) {
    if (name.empty()) return;  // a spot may leave a step's animation out
    const std::string animation = hardcodedMood ? name : WithMood(name, mood);
    // Keeps the name as passed in, not the one with the mood added, so a replay can take the mood
    // of its own moment.
    if (setLastPlayedAnimation) lastPlayedAnimationName = name;

    Actor->PlayAnimation(animation, true);
    for (const auto& actor : _followerActors) {
        if (actor) actor->PlayAnimation(animation, true);
    }
}

// Adds to the queues without clearing them, so leftovers of an earlier call are used first. It
// reads itemsLeft, so an item that has been served already adds nothing.
void Customer::GetConsumeAnimations() {
    if (!order) return _consumeAnimations.push_back(C::ANIMATION_EAT);

    for (const auto& item : order->itemsLeft) {
        if (item->consumeAnimation.empty()) {
            _consumeAnimations.push_back(ConsumeAnimationOf(item->type));
        } else {
            _priorityConsumeAnimations.push_back(item->consumeAnimation);
        }
    }
}

// An item's own animation comes first, then the spot's, then one by item type, then eating. While
// the spot's name is given, the type queue is not used up.
std::string Customer::NextConsumeAnimation(const std::string& animFromOrderTarget) {
    if (!_priorityConsumeAnimations.empty()) return TakeFirst(_priorityConsumeAnimations);
    if (!animFromOrderTarget.empty()) return animFromOrderTarget;
    return _consumeAnimations.empty() ? C::ANIMATION_EAT : TakeFirst(_consumeAnimations);
}

// Each member draws its own name, the customer first. With no name passed in and just drink and
// read queued by type, the customer drinks, the first follower reads and the next one eats.
void Customer::GroupConsume(const std::string& consumeAnimation) {
    lastPlayedAnimationName = consumeAnimation;
    Actor->PlayAnimation(NextConsumeAnimation(consumeAnimation), true);
    for (const auto& actor : _followerActors) {
        if (actor) actor->PlayAnimation(NextConsumeAnimation(consumeAnimation), true);
    }
}

Handle<BubbleSpeaker> Customer::bubbleSpeaker() const { return GetComponent<BubbleSpeaker>(); }

Handle<Bubble> Customer::Bubble() const { return world::BubbleOf(bubbleSpeaker()); }

void Customer::SetBubble(::Bubble* bubble) {
    if (const auto speaker = bubbleSpeaker()) speaker->bubble = bubble;
}

void Customer::HideBubble() { world::HideBubbleOf(bubbleSpeaker()); }

void Customer::SetBubblePoint(engine::Object* point) {
    const Handle<BubbleSpeaker> speaker = bubbleSpeaker();
    if (!speaker || !point) return;
    // A customer who is sent to a spot as it arrives has not started yet: its start would put its own point back.
    speaker->Init();
    speaker->bubblePointTransform = point;
}
