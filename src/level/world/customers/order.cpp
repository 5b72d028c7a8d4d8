/*
 * Carries an order from its creation through serving to its completion, and passes the outcome on
 * to the customer, the bonuses and the event listeners. Create registers it with the order
 * manager, Populate fills its item lists, and serving takes items off itemsLeft until
 * HandleServiceResult either completes the order or shows a bubble with the rest. Minigames take
 * another way: the launcher reports back later through one of two result methods, which complete
 * the order themselves. CompleteOrder is where these ways meet, and it takes the order off the
 * manager's lists.
 */
#include "level/world/customers/order.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "data/balance/balance_manager.h"
#include "debug/debug_manager.h"
#include "economy/boosters/booster_manager.h"
#include "level/flow/events/order_events.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame/minigame_launcher.h"
#include "level/flow/minigame_time_management.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/world/customers/order_manager.h"
#include "level/world/customers/story_customer.h"
#include "level/world/items/item.h"
#include "level/world/operatives/operative.h"
#include "level/world/spots/order_target.h"
#include "level/world/stations/service_point.h"
#include "level/world/surroundings.h"
#include "profile/player_profile.h"

namespace {

constexpr float kHeartAnimationTime = 1;

bool FreezeBoosterIsActive() {
    const Handle<BoosterManager> boosters = M::BoosterManager();
    return boosters->BoosterActivated && boosters->CurrentBooster &&
           boosters->CurrentBooster->HasParam(Parameter::freeze);
}

}  // namespace

std::shared_ptr<Order> Order::Create() {
    // The shared pointer must exist before AddOrder, which calls shared_from_this(). The
    // constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<Order> order(new Order());
    M::OM()->AddOrder(order.get());
    ++M::OM()->orderCount;
    return order;
}

// Just itemsLeft starts afresh; the other lists are added to, so after Renew allItems also holds
// the items of earlier rounds. A group without an item is logged and skipped: three names with one
// unavailable give an order size of 2.
void Order::Populate(const std::deque<std::string>& itemList) {
    itemsLeft.clear();
    for (const std::string& group : itemList) {
        if (const Handle<Item> item = M::LM()->GetOrderItem(group)) {
            AddItem(item);
        } else {
            DebugManager::LogTimelineError("Item not available", group);
        }
    }
    _orderSize = engine::Count(itemsLeft);
}

void Order::AddItem(Item* item) {
    itemsLeft.push_back(item);
    virtualItemsLeft.push_back(item);
    allItems.push_back(item);
}

int Order::GetItemCount(Item* item) const {
    return static_cast<int>(std::count(itemsLeft.begin(), itemsLeft.end(), item));
}

// Searches allItems, so an item still counts after it has been served.
bool Order::ContainsItemName(const std::string& itemName) const {
    return std::any_of(allItems.begin(), allItems.end(), [&](const auto& item) { return item->Name() == itemName; });
}

std::string Order::ToString() const {
    std::string text = "ORDER:";
    for (const auto& item : itemsLeft) text += " " + item->Name();
    return text;
}

// Looked up anew on each call, so it is null without a customer or while the customer has no spot.
// Callers have to check.
Handle<OrderTarget> Order::Spot() const { return customer ? customer->orderTarget() : nullptr; }

// The customer must be set for a Fill order. Its drop speed is replaced until CompleteOrder resets
// it, and its separate patience value starts full.
void Order::Activate() {
    if (bubbleType == BubbleType::Fill) {
        customer->satisfactionDropSpeed = M::BM()->GetValue("simpleServiceDropSpeed", Spot() ? Spot()->Name() : "");
        customer->onSimpleServiceSatisfaction = Customer::kMaxSatisfaction;
    }
    _active = true;
}

void Order::Deactivate() {
    _active = false;
    timer = 0;
    M::OM()->RemoveLongAwaitingOrder(this);
}

void Order::CompleteOrder(bool success, bool /*minigameServed*/) {
    // The first result stands; a second call, even one made by a listener below, does nothing.
    if (_complete) return;
    // RemoveOrder may let go of the last other reference, and members are still used after it.
    const auto keepAlive = shared_from_this();
    // The state is set before the events go out, so listeners see a finished order.
    _complete = true;
    _active = false;
    _success = success;
    M::OM()->RemoveOrder(this);

    M::EM()->OnOrderComplete(this, success);
    M::EM()->OnOrderCompleteOnLocation(this, success, Spot(),
                                       M::PP()->GetLocationNameFromLevelName(M::LM()->LevelID()));
    if (!customer) return;
    if (success && customer->orderEvent) customer->orderEvent->Success();
    if (bubbleType == BubbleType::Fill) customer->ResetSatisfactionDropSpeed();
}

// Needs a customer with an order event. CompleteOrder took the order off the manager's list, so
// another owner must have kept it alive until it is added again here.
void Order::Renew() {
    Populate(customer->orderEvent->GetOrderFromSequence());
    customer->SetSatisfaction(Customer::kMaxSatisfaction);
    _complete = false;
    _success = false;
    M::OM()->AddOrder(this);
}

void Order::DisplayOrderBubble(BubbleType type) {
    BubbleSprites icons;
    for (const auto& item : itemsLeft) icons.push_back(item->GetInventorySprite());

    const Handle<Bubble> bubble =
        world::ShowBubble(customer->bubbleSpeaker(), icons, {.type = type, .fromPool = !FreezeBoosterIsActive()});
    customer->SetBubble(bubble);
    // Lifts the block that BlockBubbleMask put on when the service began.
    if (bubble) bubble->ToggleMaskUpdateBlock(false);
}

void Order::BlockBubbleMask() {
    if (const auto bubble = customer->Bubble()) bubble->ToggleMaskUpdateBlock(true);
}

// Items that need no tray count even if the operative does not carry them. With removeAfterMatch,
// a match is taken away at once, so the next entry is tested against what the operative has left.
Order::Items Order::GetItemsToServe(Operative* servingOperative, bool removeAfterMatch) {
    servingOperative->RefreshBusyItems();
    Items items;
    for (const auto& item : itemsLeft) {
        if (!servingOperative->HasInventoryItem(item, true) && !item->NeedsNoTray()) continue;
        items.push_back(item);
        if (removeAfterMatch) servingOperative->RemoveInventoryItem(item);
    }
    return items;
}

// Looks at the inventory alone; unlike in GetItemsToServe, an item that needs no tray does not
// count by itself.
bool Order::CheckIfOperativeHasItemsToOrder(Operative* servingOperative) const {
    return std::any_of(itemsLeft.begin(), itemsLeft.end(),
                       [servingOperative](const auto& item) { return servingOperative->HasInventoryItem(item); });
}

// An order with nothing left to bring passes the first check. Served then blocks a further service
// until Serve clears it.
bool Order::CanBeServed(Operative* servingOperative) {
    if (!itemsLeft.empty() && GetItemsToServe(servingOperative, false).empty()) return false;
    return !customer->Served;
}

bool Order::InvolvesMinigame() const {
    const Handle<OrderTarget> spot = Spot();
    return _orderHasMinigame || (spot && spot->servicePoint && spot->servicePoint->CurrentServiceHasMinigame());
}

// The parameters are taken by value because the routine can resume after the caller's own
// variables are gone.
Routine Order::Serve(Handle<Operative> servingOperative, Items itemsToServe) {
    // Judged once, before ServeItem shortens itemsLeft. Bringing 3 of 3 items makes a full order
    // with a bonus, and 1 of 1 a full order without one. After 2 of 3 the order is not full, and
    // the later service of the third item does not change that.
    if (_firstService && !itemsToServe.empty()) {
        _firstService = false;
        _fullOrder = itemsToServe.size() == itemsLeft.size();
        _giveFullOrderBonus = _fullOrder && itemsLeft.size() > 1;
    }
    for (const auto& item : itemsToServe) {
        ServeItem(servingOperative, item);
        if (item->type == Item::Type::Minigame) _orderHasMinigame = true;
        ApplyCustomConsumeTime(*item);
    }

    // With a minigame, the launcher's result completes the order and sends the event, so neither
    // is done here.
    if (!InvolvesMinigame()) {
        // If items remain, the bubble is about to be replaced, so the check marks get their time
        // first. A finished order goes straight to its result.
        if (!itemsLeft.empty()) co_await WaitForCheckMarks(world::OrderCheckTime() - world::kOrderCheckLead);
        HandleServiceResult();
        M::EM()->OnOrderService(servingOperative, this, itemsToServe);
    }
    // The customer may have gone during the wait.
    if (customer) customer->Served = false;
}

Routine Order::WaitForCheckMarks(float seconds) {
    return world::Countdown(seconds, customer, world::HeldBy::NestedGameplay);
}

void Order::ApplyCustomConsumeTime(const Item& item) {
    if (!Spot()) return;
    // There is no early exit, so the last matching pair wins, and a later item of the same service
    // overrides an earlier one.
    for (const auto& pair : Spot()->customConsumeTimePairs) {
        if (pair.itemName == item.Name()) customer->nextCustomConsumeTime = pair.customConsumeTime;
    }
}

void Order::ServeItem(Operative* servingOperative, Item* item) {
    const Handle<OrderManager> manager = M::OM();
    if (!engine::Contains(manager->deliveredItems, item)) manager->deliveredItems.push_back(item);
    engine::RemoveFirst(manager->currentlyDeliveringItems, item);
    // Taken off before a minigame starts, so that itemsLeft is already up to date when the result
    // comes in.
    RemoveItemFromItemsLeft(item);

    const auto launcher = item->type == Item::Type::Minigame ? item->GetComponent<MinigameLauncher>() : nullptr;
    if (!launcher) return;
    // Reset before the launch; afterwards it could wipe the mark of a minigame that has already
    // ended.
    RefreshMinigameAtributes();
    PlayMinigame(*launcher, servingOperative, {item}, nullptr);
}

bool Order::PlayMinigame(Mechanics& launcher, Handle<Operative> servingOperative, const Items& items, Action onEnd) {
    // Wraps a result method in an action that also calls onEnd. The inner lambda copies what it
    // needs because it may run after this call; the outer one is used just within it and can hold
    // references.
    const auto reportTo = [&](void (Order::*result)(Operative*, const Items&)) {
        return Action(this, [this, result, servingOperative, items, onEnd] {
            (this->*result)(servingOperative, items);
            onEnd();
        });
    };
    return launcher.TryActionStart(servingOperative, reportTo(&Order::OrderMinigameIsFinishedSuccess),
                                   reportTo(&Order::OrderMinigameIsFinishedFailed));
}

void Order::RemoveItemFromItemsLeft(Item* item) { engine::RemoveFirst(itemsLeft, item); }

// Kept apart from itemsLeft: a claimed item still counts as unserved until ServeItem takes it off.
void Order::ServeVirtualItem(Item* item) { engine::RemoveFirst(virtualItemsLeft, item); }

void Order::AutoServeItem(Operative* servingOperative, Item* item, bool singleItemService) {
    ServeItem(servingOperative, item);
    // A minigame reports its own result, and without singleItemService the caller has to settle
    // the service.
    if (item->type == Item::Type::Minigame || !singleItemService) return;

    BlockBubbleMask();
    // The hearts come before the result, which may swap the bubble. The bonuses come after it,
    // because CompleteOrder is what sets _success here.
    HandleServiceHeartAnimation(1, kHeartAnimationTime);
    HandleServiceResult();
    if (_success) EarnBonuses();
    M::EM()->OnOrderService(servingOperative, this, {item});
}

void Order::HandleServiceResult() {
    if (itemsLeft.empty()) CompleteOrder(true);
    // Completion ends the matter. Otherwise the bubble shows what is left and the customer's
    // patience starts to drop again.
    if (_complete || !customer) return;
    DisplayOrderBubble();
    customer->AllowSatisfactionDrop(true);
}

Routine Order::AnimateService(Items itemsToServe, Action onServeEnd) {
    if (customer) {
        // Leaves without calling onServeEnd.
        if (!Spot() || InvolvesMinigame()) co_return;
        BlockBubbleMask();
        HandleServiceHeartAnimation(engine::Count(itemsToServe), kHeartAnimationTime);
        // Pays out only if the order has been completed successfully before this point.
        if (_success) EarnBonuses();
        co_await WaitForCheckMarks(world::OrderCheckTime());
    }
    onServeEnd();
}

bool Order::EarnsExtraHeart() const { return _fullOrder && customer->CurrentHeartIsFull(); }

// The service that empties the order adds a heart if the order was full and the current heart
// still is, as at satisfaction 2.0. Otherwise it tops up the started heart. A service that brought
// nothing and leaves items open changes nothing.
void Order::HandleServiceHeartAnimation(int servedItems, float animationTime) {
    if (itemsLeft.empty() && EarnsExtraHeart()) {
        customer->AddHeart(animationTime);
    } else if (itemsLeft.empty() || servedItems > 0) {
        customer->RefillCurrentHeart();
    }
}

void Order::EarnBonuses() {
    const Handle<OrderTarget> spot = Spot();
    if (!spot) return;
    const Handle<BalanceManager> balance = M::BM();
    // Fractions of an amount are cut off, so 7.9 earns 7.
    const auto earn = [&spot](BonusType type, const char* label, float amount) {
        world::Gameplay()->EarnBonus(type, label, static_cast<int>(amount), 1, spot->GetObject());
    };

    if (_giveFullOrderBonus) earn(BonusType::FullOrder, "Full order", balance->FullOrderBonus());
    if (_fullOrder && IsQuickEnough()) earn(BonusType::QuickService, "Quick Service", balance->QuickServiceBonus());
    if (const float tip = C::IF_ENABLE_FREE_TO_PLAY ? world::Balance("tipForOrder", *spot) : 0; tip > 0) {
        earn(BonusType::TipForOrder, "Tip", tip);
    }
    if (spot->giveInARowBonus) world::Gameplay()->CheckSeriesBonus(InteractionType::Service, spot->GetObject());
}

// The timer advances just while the customer is ordering, as OrderManager::Update counts it. A
// time equal to the limit is still quick.
bool Order::IsQuickEnough() const {
    return Spot() && Spot()->giveQuickServiceBonus && timer <= M::BM()->QuickServiceTime();
}

void Order::OrderMinigameIsFinishedSuccess(Operative* servingOperative, const Items& items) {
    _orderMinigameComplete = true;
    // Stored here too, because CompleteOrder returns early for an order that is already complete.
    _success = true;
    HandleMinigameService(true);
    M::EM()->OnOrderService(servingOperative, this, items);
}

void Order::OrderMinigameIsFinishedFailed(Operative* /*servingOperative*/, const Items& /*items*/) {
    _orderMinigameComplete = true;
    _success = false;
    HandleMinigameService(false);
    // Story customers and those whose order event can be renewed stay after a failure; others are
    // made to leave.
    if (!customer || customer.As<StoryCustomer>() || (customer->orderEvent && customer->orderEvent->Renewable()))
        return;
    customer->PerformAction(Customer::Action::ForcedLeave);
}

void Order::HandleMinigameService(bool success) {
    // The hearts are settled before CompleteOrder, so its listeners see the new satisfaction.
    if (customer && EarnsExtraHeart()) {
        customer->IncreaseSatisfaction();
    } else if (customer) {
        customer->RefillCurrentHeart();
    }
    CompleteOrder(success, true);
}
