#pragma once

#include "engine/engine.h"

class Customer;
class Item;
class Mechanics;
class Operative;
class OrderTarget;
enum class BubbleType;

/// What a customer wants in one step of its visit: the items, what has been served, and how well.
class Order : public engine::Tracked, public std::enable_shared_from_this<Order> {
public:
    using Items = std::vector<Handle<Item>>;

    /// A new, empty order, registered with the order manager.
    static std::shared_ptr<Order> Create();

    // The items.
    /// Draws one item from each of the named groups.
    void Populate(const std::deque<std::string>& itemList);
    void AddItem(Item* item);
    int GetItemCount(Item* item) const;
    bool ContainsItemName(const std::string& itemName) const;
    int OrderSize() const { return _orderSize; }
    std::string ToString() const;

    // Its state.
    void Activate();
    void Deactivate();
    void CompleteOrder(bool success, bool minigameServed = false);
    void Renew();
    void FailOrder() { _complete = false; }
    bool Active() const { return _active; }
    bool Complete() const { return _complete; }
    bool Success() const { return _success; }
    /// The first service brought everything.
    bool IsFullOrder() const { return _fullOrder; }
    void SetIsFullOrder(bool full) { _fullOrder = full; }

    void DisplayOrderBubble(BubbleType type);
    void DisplayOrderBubble() { DisplayOrderBubble(bubbleType); }

    // What an operative could serve.
    Items GetItemsToServe(Operative* servingOperative, bool removeAfterMatch);
    bool CheckIfOperativeHasItemsToOrder(Operative* servingOperative) const;
    bool CanBeServed(Operative* servingOperative);

    // Serving.
    Routine Serve(Handle<Operative> servingOperative, Items itemsToServe);
    Routine AnimateService(Items itemsToServe, Action onServeEnd);
    void ServeItem(Operative* servingOperative, Item* item);
    void RemoveItemFromItemsLeft(Item* item);
    /// Claims an item that a station is about to fly over.
    void ServeVirtualItem(Item* item);
    void AutoServeItem(Operative* servingOperative, Item* item, bool singleItemService);
    void HandleServiceResult();
    void HandleServiceHeartAnimation(int servedItems, float animationTime);
    void EarnBonuses();
    /// Still within the time for the quick-service bonus, at a spot that gives it.
    bool IsQuickEnough() const;

    // Serving by minigame.
    /// Starts the launcher and takes its result as the result of the order.
    bool PlayMinigame(Mechanics& launcher, Handle<Operative> servingOperative, const Items& items, Action onEnd);
    bool HasMinigame() const { return _orderHasMinigame; }
    bool MinigameComplete() const { return _orderMinigameComplete; }
    void RefreshMinigameAtributes() { _orderMinigameComplete = false; }
    void OrderMinigameIsFinishedSuccess(Operative* servingOperative, const Items& items);
    void OrderMinigameIsFinishedFailed(Operative* servingOperative, const Items& items);
    void HandleMinigameService(bool success);

    Items allItems;
    /// Items that no station has claimed for a flying serve.
    Items virtualItemsLeft;
    Items itemsLeft;
    /// Seconds that the customer has spent waiting for this order.
    float timer = 0;
    bool timeTresholdReached = false;
    Handle<Customer> customer;
    std::string orderTargetCategory;
    std::string orderKeyName;
    BubbleType bubbleType{};

private:
    Order() = default;

    Handle<OrderTarget> Spot() const;
    bool InvolvesMinigame() const;
    bool EarnsExtraHeart() const;
    void ApplyCustomConsumeTime(const Item& item);
    void BlockBubbleMask();
    Routine WaitForCheckMarks(float seconds);

    bool _fullOrder = false;
    bool _giveFullOrderBonus = false;
    bool _firstService = true;
    bool _complete = false;
    bool _active = false;
    bool _success = false;
    bool _orderHasMinigame = false;
    bool _orderMinigameComplete = false;
    int _orderSize = 0;
};
