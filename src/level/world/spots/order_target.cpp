/*
 * Runs a place where customers are served, from the queue to their leaving, with the dirt, bubbles
 * and scene objects that go with it. CallCustomerFromQueue sends waiting customers on, Reserve
 * ties one to the service point, and Interact starts the customer's next action on arrival.
 * Release switches the objects for that step, empties the place and calls the queue again. Init
 * must come first, because it finds the service point and bubble speaker that later steps use.
 */
#include "level/world/spots/order_target.h"

#include "engine/render/sprite_renderer.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "data/balance/balance_manager.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/world/actors/actor.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/follower.h"
#include "level/world/customers/order.h"
#include "level/world/items/item.h"
#include "level/world/stations/checkout_register.h"
#include "level/world/stations/service_point.h"
#include "level/world/surroundings.h"

void OrderTarget::FindParts() {
    servicePoint = GetComponent<ServicePoint>();
    bubbleSpeaker = GetComponent<BubbleSpeaker>();
}

void OrderTarget::Init() {
    FindParts();
    if (queueDestination) IncrementQueueDepth();
    SetDirty(false);
    // The call before this one puts the objects, bubble and sprite into their clean state,
    // whatever the scene had; this one then applies the starting state. Neither adds a score
    // unless gameplay has already started.
    SetDirty(_dirtyOnInit);
    for (const ActionObject& action : actionObjects) {
        if (!ReportIfEmpty(action)) action.gameObject->SetActive(action.activeOnInit);
    }
}

// Moves customers up until the place is locked or no move is possible. GetCustomerFromQueue must
// fill waitingPlace whenever it returns a customer, since its depth is read without a test.
void OrderTarget::CallCustomerFromQueue() {
    while (!locked) {
        Handle<QueueTarget> waitingPlace;
        const Handle<Customer> next = GetCustomerFromQueue(this, waitingPlace);
        const Handle<QueueTarget> free = GetFreeQueueTarget(true);
        if (!next || !free) return;

        const bool tooSmall = free->Capacity() < next->GroupSize() && next->nextAction == Customer::Action::Occupy;
        // A move must lead to a smaller depth: from 2 to 1 is allowed, from 1 to 1 is not, which
        // keeps customers from swapping between equal places. A target without a key takes any
        // customer; one with a key ends the loop at a customer whose key differs.
        if (tooSmall || free->depth >= waitingPlace->depth || (key && key != next->key)) return;

        // The old place is emptied before the customer sets off, so it no longer holds them when
        // the loop looks again.
        waitingPlace->customer = nullptr;
        next->GoToOrderPoint(this, FollowersAllowed());
    }
}

void OrderTarget::Reserve(Customer* cust) {
    QueueTarget::Reserve(cust);
    if (servicePoint) servicePoint->SetCustomer(cust);
    if (!onWalkInActions.empty()) StartRoutine(WatchWalkIn(cust));
}

Routine OrderTarget::WatchWalkIn(Handle<Customer> arriving) {
    // The wait ends when the customer's next node is this target's, but also when the customer is
    // destroyed or another takes the place. The test after it keeps the last two cases from
    // switching the walk-in objects.
    co_await engine::While([&] { return arriving && customer == arriving && arriving->GetNextNode() != node; });
    if (!arriving || customer != arriving) co_return;
    for (const OnWalkInAction& action : onWalkInActions) action.gameObject->SetActive(action.setAsActive);
}

void OrderTarget::Interact(PathWalker* walker, Action /*onFinish*/) {
    const Handle<Customer> arrived = walker->GetComponent<Customer>();
    if (!arrived) return walker->Idle();
    if (arrived->IsWaitingForQueuedOrder) arrived->nextAction = Customer::Action::Occupy;
    arrived->PerformNextAction();
}

std::vector<Handle<Item>> OrderTarget::GetOrderItems() {
    if (customer && customer->order) return customer->order->itemsLeft;
    return {};
}

Handle<OrderTarget> OrderTarget::GetCheckoutTarget() {
    const Handle<CheckoutRegister> checkoutRegister = M::LM()->CheckoutRegister();
    return checkoutRegister ? checkoutRegister->GetComponent<OrderTarget>() : nullptr;
}

void OrderTarget::StayHereForCheckout() { StandUp(customer); }

// Clears the customer without going through Release, so the release objects are not switched and
// the queue is not called here.
void OrderTarget::GoToCheckoutPoint() {
    customer->MoveToCurrentTarget();
    customer->GoToOrderPoint(GetCheckoutTarget(), false);
    customer = nullptr;
}

void OrderTarget::TryRelease() { Release(stayOccupied ? customer : nullptr); }

void OrderTarget::ForceRelease() { Release(nullptr); }

// The order matters: StopsActionObjects reads `customer`, so the objects are handled before it is
// cleared, and the queue is called only after that. A cleanable target keeps the objects set by
// served items until SetDirty(false) resets them.
void OrderTarget::Release(Customer* keptFor) {
    HandleActionObjects(Step::Release);
    virtualCustomer = keptFor;
    customer = nullptr;
    CallCustomerFromQueue();
    if (!cleanable) ResetObjectsSetByItems();
}

void OrderTarget::StandUp(PathWalker* walker) {
    _isOccupied = false;
    walker->MoveToCurrentTarget();
    if (walker->Actor) walker->Actor->PlayAnimation(Actor::SkeletonType::Default, "ambient", false);
}

// Stands the followers up one by one and stops at the first that is gone or has no seat, without
// calling the queue. If all had seats, the last one's target calls it, unless that target stays
// occupied.
void OrderTarget::FollowersRelease(const std::vector<Handle<Follower>>& followers) {
    Handle<OrderTarget> seatedAt;
    for (const auto& follower : followers) {
        seatedAt = follower ? follower->orderTarget : nullptr;
        if (!seatedAt) return;
        seatedAt->StandUp(follower);
    }
    if (seatedAt && !seatedAt->stayOccupied) seatedAt->CallCustomerFromQueue();
}

void OrderTarget::SetDirty(bool dirty) {
    if (!dirty) {
        ResetObjectsSetByItems();
        cleaningItem = nullptr;
        if (addScoreForCleaning && M::LM()->gameplayStarted) {
            world::Gameplay()->AddScore(static_cast<int>(M::BM()->ScorePerClean()), GetObject(), true, false);
        }
    } else if (!cleaningItems.empty()) {
        // Chosen before ShowDirtBubble runs, which shows this item's picture, or an exclamation
        // mark if there is no item.
        cleaningItem = cleaningItems[engine::Random::Range(0, engine::Count(cleaningItems))];
    }
    isDirty = dirty;

    if (dirty) {
        M::EM()->OnCleanEvent(bubbleSpeaker);
        ShowDirtBubble();
    } else {
        HideDirtBubble();
    }

    // The swap on the target's own renderer wins; the separate dirt renderer is used only without
    // it.
    if (spriteSwapForDirty) {
        GetComponent<engine::SpriteRenderer>()->sprite = dirty ? dirtySprite : cleanSprite;
    } else if (dirtySpriteRenderer) {
        dirtySpriteRenderer->SetEnabled(dirty);
    }
    M::EM()->OnOrderTargetSetDirty(this, dirty);
}

void OrderTarget::ShowDirtBubble() {
    if (!bubbleSpeaker) return;
    if (useDirtyBubblePoint) bubbleSpeaker->bubblePointTransform = dirtyBubblePoint;

    if (!useBubblePoint) {
        world::HideBubbleOf(bubbleSpeaker);
    } else if (cleaningItem) {
        world::ShowBubble(bubbleSpeaker, {cleaningItem->GetInventorySprite()});
    } else {
        world::ShowExclamationMark(bubbleSpeaker);
    }
}

void OrderTarget::HideDirtBubble() {
    if (!world::BubbleOf(bubbleSpeaker)) return;
    if (useDirtyBubblePoint) bubbleSpeaker->bubblePointTransform = bubbleSpeaker->defaultBubblePointTransform;
    // With the flying item animation on, the bubble stays up here and only its anchor point goes
    // back to the default.
    if (!_animateFlyingItemOnClean) world::HideBubbleOf(bubbleSpeaker);
}

std::vector<OrderTarget::ActionObject> OrderTarget::GetActionObjectsByActionType(
    ActionObject::ActionType actionType) const {
    std::vector<ActionObject> matching = actionObjects;
    std::erase_if(matching, [actionType](const ActionObject& action) { return action.actionType != actionType; });
    return matching;
}

void OrderTarget::HandleActionObjects(ActionObject::ActionType actionType) {
    for (const ActionObject& action : GetActionObjectsByActionType(actionType)) {
        if (ReportIfEmpty(action)) continue;
        // Ends the whole walk, not just this entry, so the order of actionObjects matters: an
        // entry that stops also holds back the ones of its type after it. An entry without an
        // object is merely skipped.
        if (StopsActionObjects(action)) return;
        if (action.delay > 0) {
            StartRoutine(SwitchLater(action));
        } else {
            action.gameObject->SetActive(action.setAsActive);
        }
    }
}

bool OrderTarget::ReportIfEmpty(const ActionObject& action) const {
    if (!action.gameObject) DebugManager::LogWarning("Empty action object for order target: " + Name());
    return !action.gameObject;
}

// Without a customer, only entries with doIfNoOrdersLeft go on. With one, an entry stops if a
// hotel room's last order is complete and it lacks that flag, or if the customer is forced to
// leave and it lacks doOnForcedLeave.
bool OrderTarget::StopsActionObjects(const ActionObject& action) const {
    if (!customer) return !action.doIfNoOrdersLeft;
    const bool stayIsOver = type == Type::HotelRoom && !customer->orders.empty() && customer->orders.back()->Complete();
    return (!action.doIfNoOrdersLeft && stayIsOver) ||
           (!action.doOnForcedLeave && customer->CurrentAction() == Customer::Action::ForcedLeave);
}

// Takes the action by value because the list it came from is gone by the time the delay ends. The
// object may be destroyed meanwhile, hence the second test.
Routine OrderTarget::SwitchLater(ActionObject action) {
    co_await engine::Seconds(action.delay);
    if (action.gameObject) action.gameObject->SetActive(action.setAsActive);
}

void OrderTarget::ActivateObjectsByItems(const std::vector<Handle<Item>>& items) {
    for (const ObjectActivatedByItem& entry : objectsActivatedOnServe) {
        const auto activates = [&entry](const auto& item) {
            return engine::Contains(entry.activatingItems, item->Name());
        };
        // An entry that names no items is due at every call, even with an empty list. Nothing is
        // switched off here; that is left to ResetObjectsSetByItems.
        const bool due = entry.activatingItems.empty() || std::any_of(items.begin(), items.end(), activates);
        if (due && entry.objectToSetActive) entry.objectToSetActive->SetActive(true);
    }
}

void OrderTarget::ResetObjectsSetByItems() {
    for (const ObjectActivatedByItem& entry : objectsActivatedOnServe) {
        if (entry.objectToSetActive) {
            entry.objectToSetActive->SetActive(false);
        } else {
            DebugManager::LogError("Objects Activated On Serve have null Object To Set Active (OrderTarget on " +
                                   Name() + ")");
        }
    }
}

void OrderTarget::OnActionTargetPostPlay() {
    customer->GroupPlayAnimation(afterActionOperativeWorkAnimation, true, false);
    customerIsUnderOperativesAction = true;
}

void OrderTarget::OnActionTargetPostPlayFinish(const std::string& currentAnimation) {
    // Cleared before the customer is tested, so the flag does not stay set when the customer has
    // left during the action.
    customerIsUnderOperativesAction = false;
    if (!customer) return;
    // If the work animation is still recorded as the last one, it is replaced by
    // `currentAnimation`, or the call below would play it again. An animation recorded since then
    // is kept.
    if (customer->lastPlayedAnimationName == afterActionOperativeWorkAnimation) {
        customer->lastPlayedAnimationName = currentAnimation;
    }
    customer->PlayLastPlayedAnimation();
}

void OrderTarget::Translate(Vec3 translation) {
    const auto shift = [translation](engine::Object& object) { object.SetPosition(object.Position() + translation); };
    shift(*GetObject()->Parent());
    if (!customer) return;
    // The customer and the followers get the same shift as the target's parent, so the group keeps
    // its places around the target.
    shift(*customer->GetObject());
    for (const auto& follower : customer->followers) {
        if (follower) shift(*follower->GetObject());
    }
}

void OrderTarget::PlayGroupAnimation(const std::string& animation) {
    if (customer) customer->GroupPlayAnimation(animation, !useCustomerMoodForAnimations, true);
}
