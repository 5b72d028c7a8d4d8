#pragma once

#include "engine/engine.h"

#include "level/world/stations/operative_target.h"

class BubbleSpeaker;
class Customer;
class Item;
class OrderTarget;
class ServiceCondition;

/// The station of a customer's spot, where an operative serves, bills or cleans, whichever is due.
class ServicePoint : public OperativeTarget {
public:
    using Items = std::vector<Handle<Item>>;

    /// Lines that the operative and the customer take turns to say during a service.
    struct Dialogue {
        void Describe(engine::Fields& fields);

        bool wasUsed = false;
        bool operativeFirst = true;
        std::vector<std::string> operativeTexts;
        std::vector<std::string> customerTexts;
    };

    /// An ordered item that another operative than the usual one serves.
    struct ItemOperativePair {
        void Describe(engine::Fields& fields);

        Handle<Item> item;
        ::OperativeRole operativeRole = ::OperativeRole::Main;
    };

    void Describe(engine::Fields& fields) override;
    void SetCustomer(Customer* customer);
    /// The cleaning time is then read for `parent`.
    void SetCleaningServicePointParent(ServicePoint* parent) { _cleaningServicePointParent = parent; }

    // Who comes, and where to.
    Handle<OperativeTarget> GetTarget() override;
    bool HasCustomOperativeForAnyItemInOrder(const Items& orderItems, Handle<Item>& item) const;
    std::optional<::OperativeRole> CustomRoleFor(const Item* item) const;
    /// The role that serves the order waiting here, when one of its items names one.
    std::optional<::OperativeRole> CustomRoleForOrder() const;

    // The visit.
    void Interact(PathWalker* walker, Action onFinish) override;
    /// Whether the spot's customer is on its way to the spot or settling in there, and will order by itself.
    static bool WillOrder(const OrderTarget& spot, const Customer* customer);
    bool CheckIfConditionsMet() const;
    Routine NoNo(Handle<Operative> worker, Action onFinish);
    void Bill(PathWalker* walker, Action onFinish);
    Routine GoToCheckout(Handle<Operative> worker, Action onFinish);

    // Serving.
    Routine Interaction(Handle<Operative> worker, Action onFinish, Handle<Mechanics> mechanics) override;
    /// Flies the items that the order wants from the tray to the customer.
    virtual void Serve(Operative* worker);
    void OnLastItemServeAction(Operative* worker, const Items& itemsToServe);
    void ServeCustomer(Operative* worker, const Items& itemsToServe);
    void AnimateService(const Items& itemsToServe);
    bool ServiceAnimating() const { return _serviceAnimating; }
    void StopServiceAnimation();
    void FinishServiceAnimation(BubbleSpeaker* bs);
    /// Checks the item off the customer's bubble and the spot's.
    void CheckItem(Item* item);
    void AnimateDeliveryItem(Item* item) { CheckItem(item); }
    static void HideBubble(BubbleSpeaker* bs);
    static void WaitAndHide(BubbleSpeaker* bs) { HideBubble(bs); }
    /// The first dialogue that has not been used, or none.
    Dialogue* GetAutoDialog();

    // Serving by minigame.
    Handle<Mechanics> TryGetMinigame() const;
    bool CurrentServiceHasMinigame() const { return _currentServiceHasMinigame; }
    void OnMinigameFinish() { _currentServiceHasMinigame = false; }

    // Cleaning.
    Routine Clean(Handle<PathWalker> walker, Action onFinish);
    /// Cleans at once, without an operative or an item.
    void SelfClean(bool& keySetterRemoved, Action onFinish);
    void OnCleanFinish(InteractionType bonusInteractionType, Action onFinish, bool cleaned = true);

    std::vector<Dialogue> dialogues;
    bool destroyAfterClean = false;
    /// A customer who waits to pay is billed at the register and not here.
    bool autoBill = true;
    ::OperativeRole cleaner = ::OperativeRole::Main;
    std::string workAnimation = "work";
    std::string cleanAnimation = "clean";
    std::string customerBeingServedAnimation = "ambient";
    std::vector<ItemOperativePair> customItemsForOperatives;
    Handle<BubbleSpeaker> bubbleSpeaker;

protected:
    void Start() override;

    /// Plays the dialogue that the customer asks for, or else just waits.
    Routine SpendServiceTime(Handle<Operative> worker, float silentTime, bool translateLines);
    /// False once the customer being served has left the spot.
    bool StillSeated(const Handle<Customer>& guest) const;

    Handle<OrderTarget> _orderTarget;
    Handle<Customer> _customer;

private:
    void BeginVisit(Action onFinish);
    /// What the visit does now that the spot's customer, if any, is ready for it.
    void Proceed(Operative& worker, Action onFinish);
    void BeginPayment(Action onFinish);
    void BeginService(Action onFinish);
    void BeginCleaning(Action onFinish);
    void Refuse(Action onFinish);

    Dialogue* ChooseDialogue();
    Routine ServeItems(Handle<Operative> worker);
    /// False when the tray does not show the item.
    bool FlyFromTray(Item& item, Vec3 to, Action onLanding);

    InteractionType CleaningType() const;
    void UseCleaningItem(Operative& carrier);
    void MakeClean();
    bool RemoveKeySpot();
    void CancelVisits();

    std::vector<Handle<ServiceCondition>> _serviceConditions;
    bool _giveInARowBonus = true;
    Handle<ServicePoint> _cleaningServicePointParent;
    engine::RoutineHandle _currentInteractionCoroutine;
    engine::RoutineHandle _currentAnimationCoroutine;
    Action _currentOnCleanFinishAction;
    bool _currentServiceHasMinigame = false;
    bool _serviceAnimating = false;
};

/// The service point of a checkout line.
class CheckoutPoint : public ServicePoint {};
