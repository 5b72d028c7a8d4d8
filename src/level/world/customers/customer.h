#pragma once

#include "engine/engine.h"

#include "level/world/paths/path_walker.h"
#include "level/world/spots/order_target_type.h"

class Bubble;
class BubbleSpeaker;
class CustomerTarget;
class Follower;
class Item;
class Order;
class OrderTarget;
class Timeline;
class TimelineEventORDER;

/// A visitor who goes to a spot, runs through the steps of its visit there, pays and leaves. The spot supplies a
/// routine for each step; the routine runs on the customer and hands over to the next step when it is done.
class Customer : public PathWalker {
public:
    enum class Action { Occupy, Think, Order, Consume, ProceedToCheckout, Checkout, Leave, Despawn, ForcedLeave };
    enum class Mood { Happy, Neutral, Annoyed, Angry };

    static constexpr float kMaxSatisfaction = 5;

    virtual void Init(float initialSatisfaction);
    void OnUpdate() override;

    // The visit.
    void GoToOrderPoint(OrderTarget* ot, bool withFollowers);
    /// Stops every routine on the customer and starts the step held in `nextAction`.
    virtual void PerformNextAction();
    void PerformAction(Action action);
    Action CurrentAction() const;
    bool IsOrdering() const { return nextAction == Action::Consume; }
    bool IsWaitingToPay() const { return nextAction == Action::Leave; }
    /// Whether the current order keeps its patience in `onSimpleServiceSatisfaction`.
    bool HasFillOrder() const;
    /// The spot in use; none on a plain queue spot.
    Handle<OrderTarget> orderTarget() const { return _orderTarget; }
    /// Spots that the customer still holds and that get dirty when it goes to pay.
    const std::vector<Handle<OrderTarget>>& DirtyTargets() const { return _dirtyTargets; }
    void Pay(bool playPaySound);

    // Further orders.
    bool HasNextOrder() const { return OrdersLeft() > 1; }
    int OrdersLeft() const { return static_cast<int>(orders.size()) - currentOrderIndex; }
    void PlayOrder(std::shared_ptr<::Order> newOrder, bool allowSatisfactionDrop);
    /// Orders again after a while, for renewable orders.
    Routine DelayedOrder(float delay, Action delayedAction);

    // Queued orders, which wait for a later row of the level script.
    void SetTimelineId(const std::string& timelineId);
    bool QueuedOrderPlayed() const;
    void BeginWaitingForQueuedOrder();
    void CheckForQueuedOrder();
    Routine WaitForQueuedOrder(Handle<OrderTarget> waitingTarget);
    void ReleaseOccupiableTarget();

    // Leaving.
    Routine Leave(bool forcedLeave);
    virtual void InstantLeave();
    void GoToDespawnPoint(CustomerTarget* target);
    void Despawn();

    // Patience.
    int Hearts() const;
    Mood GetMood() const;
    bool CurrentHeartIsFull() const;
    void SetSatisfaction(float value);
    void IncreaseSatisfaction() { SetSatisfaction(satisfaction + 1); }
    void RefillCurrentHeart();
    /// One more heart, shown in the bubble.
    void AddHeart(float animationTime = 1);
    void AddHeartBeforeLast();
    /// Goes back to the edition's usual drop speed for this kind of customer.
    void ResetSatisfactionDropSpeed();
    bool SatisfactionDropAllowed() const { return _satisfactionDropAllowed; }
    void AllowSatisfactionDrop(bool allow);
    /// Stops the drop while an operative is on its way.
    void HoldSatisfactionDrop();
    /// Undoes the hold, unless the customer has gone on to another step since.
    void ReleaseSatisfactionHold();
    void AllowToLeave(bool allow) { _isAllowedToLeave = allow; }
    void OnMoodChanged(Mood newMood);

    // The group and its animations.
    int GroupSize() const { return static_cast<int>(followers.size()) + 1; }
    void FollowersWalkTo(const std::vector<Handle<PathTarget>>& pathTargets, const std::string& OnSuccessAnimationName);
    /// Unless `hardcodedMood`, plays the variant of the animation that shows the customer's mood.
    void GroupPlayAnimation(const std::string& name, bool hardcodedMood, bool setLastPlayedAnimation);
    void PlayAnimation(const std::string& name) { GroupPlayAnimation(name, false, true); }
    void PlayLastPlayedAnimation() { PlayAnimation(lastPlayedAnimationName); }
    void GetConsumeAnimations();
    std::string NextConsumeAnimation(const std::string& animFromOrderTarget);
    void GroupConsume(const std::string& consumeAnimation);

    // The bubble.
    Handle<BubbleSpeaker> bubbleSpeaker() const;
    Handle<::Bubble> Bubble() const;
    void SetBubble(::Bubble* bubble);
    void HideBubble();
    void SetBubblePoint(engine::Object* point);

    /// The order target or queue spot that the customer holds.
    Handle<CustomerTarget> currentTarget;
    std::shared_ptr<::Order> order;
    std::vector<std::shared_ptr<::Order>> orders;
    int currentOrderIndex = 0;
    std::vector<int> queuedOrdersIndexes;
    bool IsWaitingForQueuedOrder = false;
    std::vector<Handle<Follower>> followers;
    Handle<TimelineEventORDER> orderEvent;
    Action nextAction = Action::Occupy;
    bool paid = false;
    /// An operative is serving the customer right now.
    bool Served = false;
    std::vector<OrderTargetType> visitedTargetsTypes;

    float satisfaction = 3.4f;
    float satisfactionDropSpeed = 0.05f;
    /// The patience bar of an order shown in a fill bubble.
    float onSimpleServiceSatisfaction = 0;
    Mood mood = Mood::Happy;

    /// The kind of customer, which selects its balance values.
    std::string GenericName;
    std::string TimelineId;
    /// Ties the customer to spots with the same key, until it occupies one.
    Handle<Item> key;
    float thinkingTime = 0;
    float nextCustomConsumeTime = 0;
    int dialogueOptionIndex = -1;
    bool useAutoDialog = false;
    bool ignoreHint = false;
    std::string walkAnimationToNextOrder;
    std::string lastPlayedAnimationName = "ambient";

protected:
    /// Moves `nextAction` on and starts the step that it named.
    engine::RoutineHandle StartStep(Routine step, bool allowSatisfactionDrop);
    bool OrderIsRenewable() const;
    Routine RenewOrder(Action delayedAction);
    void CollectFollowerActors();
    void LeaveActiveCustomers();
    static float SimpleServiceDropSpeed(const std::string& objectName);

    Handle<OrderTarget> _orderTarget;

private:
    Handle<CustomerTarget> ChooseSpot(OrderTarget& ot);
    void OnSpotReached(CustomerTarget& spot);
    void BeginOccupying();
    void TakeNextOrder();
    bool CurrentOrderIsQueued() const;
    void LeaveSpotFor(OrderTarget* next);
    void StandGroupUp();
    Handle<CustomerTarget> ChooseExit(bool forcedLeave) const;
    void Vacate(bool forcedLeave);
    void GiveUpOrder();

    std::string BalanceObjectName() const;
    void DropSatisfaction();
    void ReportHeartsChange();
    bool HasRunOutOfPatience() const;

    std::vector<Handle<::Actor>> _followerActors;
    std::vector<Handle<OrderTarget>> _occupiedTargets;
    std::vector<Handle<OrderTarget>> _dirtyTargets;
    std::deque<std::string> _consumeAnimations;
    std::deque<std::string> _priorityConsumeAnimations;
    Handle<Timeline> _timeline;
    int _previousHearts = 0;
    bool _satisfactionDropAllowed = false;
    bool _satisfactionDropHeld = false;
    bool _isAllowedToLeave = true;
};
