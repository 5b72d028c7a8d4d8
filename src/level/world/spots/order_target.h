#pragma once

#include "engine/engine.h"

#include "level/world/paths/queue_target.h"
#include "level/world/spots/order_target_type.h"

namespace engine {
class Sprite;
}
namespace world {
enum class HeldBy;
}

class BubbleSpeaker;
class OrderTerminal;
class ServicePoint;

/// A spot where one group spends its visit. It supplies the routine of each step, calls the next customer from its
/// queue, and keeps the dirt that the last one left.
class OrderTarget : public QueueTarget {
public:
    using Type = OrderTargetType;

    enum class SatisfactionMode { Drop, Freeze };

    /// A scene object that is switched at one step of the visit.
    struct ActionObject {
        enum class ActionType { Occupy, Think, Order, Consume, Checkout, Release, StoryCustomerRelease };

        void Describe(engine::Fields& fields);

        Handle<engine::Object> gameObject;
        bool activeOnInit = false;
        ActionType actionType = ActionType::Occupy;
        bool setAsActive = false;
        float delay = 0;
        bool doIfNoOrdersLeft = true;
        bool doOnForcedLeave = true;
    };

    /// A scene object that is switched as the customer takes its last step towards the spot.
    struct OnWalkInAction {
        void Describe(engine::Fields& fields);

        Handle<engine::Object> gameObject;
        bool setAsActive = false;
    };

    /// A scene object that appears when one of the items is served, or any item if none is listed.
    struct ObjectActivatedByItem {
        void Describe(engine::Fields& fields);

        Handle<engine::Object> objectToSetActive;
        std::vector<std::string> activatingItems;
    };

    struct CustomConsumeTimePair {
        void Describe(engine::Fields& fields);

        float customConsumeTime = 0;
        std::string itemName;
    };

    void Describe(engine::Fields& fields) override;
    virtual void Init();
    void InitOnGameplay() { SetDirty(_dirtyOnInit); }

    // Taking customers in.
    Handle<QueueTarget> GetCustomerTarget() { return GetFreeQueueTarget(true); }
    void CallCustomerFromQueue();
    void Reserve(Customer* cust) override;
    void Interact(PathWalker* walker, Action onFinish) override;
    std::vector<Handle<Item>> GetOrderItems() override;
    bool IsOccupied() const { return _isOccupied; }

    // The steps of a visit. Each runs on the customer, and is stopped when it hands over to the next.
    virtual Routine Occupy();
    virtual Routine Think();
    virtual Routine Order();
    /// The order step of story customers, who keep their own time.
    virtual Routine TimeoutOrder();
    virtual Routine Consume();
    virtual Routine ProceedToCheckout();
    virtual Routine Checkout();

    // Paying.
    virtual Handle<OrderTarget> GetCheckoutTarget();
    virtual void StayHereForCheckout();
    virtual void GoToCheckoutPoint();
    Routine WaitForOrderCheckAnimation(Action onFinish);
    void ShowCheckoutBubble(Customer* targetCustomer, bool checkoutBeforeComplete);

    // Letting customers go.
    /// Frees the spot, or keeps it for the leaving customer when it `stayOccupied`.
    void TryRelease();
    void ForceRelease();
    virtual void StandUp(PathWalker* walker);
    virtual void VirtualStandUp(PathWalker* /*walker*/) {}
    virtual void FollowersRelease(const std::vector<Handle<Follower>>& followers);

    // Dirt.
    virtual void SetDirty(bool dirty);
    bool NeedsCleaning() const { return cleanable && isDirty; }
    bool DirtyOnInit() const { return _dirtyOnInit; }
    bool AnimateFlyingItemOnClean() const { return _animateFlyingItemOnClean; }

    // Scene objects that follow the visit.
    void HandleActionObjects(ActionObject::ActionType actionType);
    std::vector<ActionObject> GetActionObjectsByActionType(ActionObject::ActionType actionType) const;
    void OnRenewableThinking() { HandleActionObjects(ActionObject::ActionType::StoryCustomerRelease); }
    virtual void DisplayConsumeEffects(bool /*show*/) {}
    virtual void ActivateObjectsByItems(const std::vector<Handle<Item>>& items);
    void ResetObjectsSetByItems();

    // An action operative's work on the customer.
    void OnActionTargetPostPlay();
    void OnActionTargetPostPlayFinish(const std::string& currentAnimation);

    /// Moves the spot's parent object together with the group.
    void Translate(Vec3 translation);
    /// The customer and its followers play the animation, with their mood if the spot shows moods.
    void PlayGroupAnimation(const std::string& animation);

    Type type = Type::Default;
    PaymentType paymentType = PaymentType::AtDesk;
    SatisfactionMode satisfactionMode = SatisfactionMode::Drop;
    bool locked = false;
    /// The customer keeps the spot while it visits others, until it leaves the level.
    bool stayOccupied = false;
    bool queueDestination = false;
    Handle<CustomerTarget> spawnPoint;
    Handle<CustomerTarget> despawnPoint;
    Handle<CustomerTarget> forcedDespawnPoint;
    Handle<ServicePoint> servicePoint;
    Handle<BubbleSpeaker> bubbleSpeaker;
    /// Where thinking customers register instead of ordering by themselves.
    Handle<OrderTerminal> terminal;
    Handle<engine::Object> autoServeFlyingTarget;
    std::vector<Handle<PathTarget>> followerTargetsAfterRelease;

    bool cleanable = false;
    bool isDirty = false;
    bool isBeingCleaned = false;
    /// Each dirt needs one of these, drawn at random.
    std::vector<Handle<Item>> cleaningItems;
    Handle<Item> cleaningItem;
    Handle<engine::SpriteRenderer> dirtySpriteRenderer;
    bool spriteSwapForDirty = false;
    Asset<engine::Sprite> dirtySprite;
    Asset<engine::Sprite> cleanSprite;
    /// Dirt shows a bubble.
    bool useBubblePoint = true;
    bool useDirtyBubblePoint = false;
    Handle<engine::Object> dirtyBubblePoint;

    float thinkDelay = 0;
    std::string beforeThinkAnimation = "ambient";
    std::string thinkAnimation = "thinkabout";
    std::string orderAnimation = "order";
    std::string consumeAnimation;
    std::string afterConsumeAnimation = "ambient";
    std::string afterConsumeWalkAnimation;
    std::string storyCustomerNotServedAnimation = "ambient";
    std::string afterActionOperativeWorkAnimation = "ambient";
    bool useAfterConsumeAnimation = false;
    bool useCustomerMoodForAnimations = true;
    bool consumeEvenIfNotOccupiable = false;
    std::vector<CustomConsumeTimePair> customConsumeTimePairs;
    bool stayConsumingOnFinish = false;
    bool stayedConsuming = false;
    bool renewableThinking = false;

    bool giveInARowBonus = true;
    bool giveQuickServiceBonus = true;
    bool ignoreByAllCleanBonus = false;
    bool addScoreForCleaning = false;
    bool dontPlayCashMachineSound = false;

    std::vector<ActionObject> actionObjects;
    std::vector<OnWalkInAction> onWalkInActions;
    std::vector<ObjectActivatedByItem> objectsActivatedOnServe;

    /// The simple service of this spot is done.
    bool served = false;
    bool customerIsUnderOperativesAction = false;

protected:
    using Step = ActionObject::ActionType;

    void Start() override { FindParts(); }

    // Pieces of the steps that the kinds of spot share.
    void FinishOccupying();
    void ShowThoughtBubble();
    Routine ThinkAndHandOver();
    /// The balance value for a meal of this spot's customer.
    float TableEatTime() const;
    /// The after-consume animation, at a spot that uses one.
    Routine Digest(world::HeldBy heldBy);

    bool _isOccupied = false;

private:
    void FindParts();
    void DescribeDirt(engine::Fields& fields);
    void DescribeSteps(engine::Fields& fields);
    void Release(Customer* keptFor);
    bool StopsActionObjects(const ActionObject& action) const;
    bool ReportIfEmpty(const ActionObject& action) const;
    Routine SwitchLater(ActionObject action);
    Routine WatchWalkIn(Handle<Customer> arriving);
    void ShowDirtBubble();
    void HideDirtBubble();
    float TakeEatingTime();

    bool _dirtyOnInit = false;
    bool _animateFlyingItemOnClean = false;
};

/// The spot on the checkout register, whose queue entries are the checkout lines.
class CheckoutTarget : public OrderTarget {};
