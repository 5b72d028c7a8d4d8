/*
 * Turns events of a running level into progress for counting goals. Each SubscribeToEvents gives
 * Listen one event and a lambda, which calls AddIf with a condition or Add with an amount. The
 * Describe overrides bind the filters after the base fields, and the lambdas read those filters
 * through this, so they use the values held when the event fires.
 */
#include "goals/achievements/kinds/service_achievements.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/items/item.h"

namespace {

// The comparison is strict: a satisfaction of exactly 4 does not count, 4.5 does.
constexpr float kSatisfiedAbove = 4;

bool HasVisited(const Customer* customer, OrderTargetType type) {
    return customer && engine::Contains(customer->visitedTargetsTypes, type);
}

}  // namespace

void AchievementPickUpNItems::Describe(engine::Fields& fields) {
    Achievement::Describe(fields);
    fields("itemNames", itemNames);
}

void AchievementPickUpNItems::SubscribeToEvents() {
    Listen(M::EM()->ItemPicked,
           [this](Operative*, Item* item) { AddIf(itemNames.empty() || engine::Contains(itemNames, item->Name())); });
}

void AchievementServeNItems::Describe(engine::Fields& fields) {
    Achievement::Describe(fields);
    fields("itemNames", itemNames);
}

// An empty list counts nothing here, unlike for pick-ups. With the names {a, b}, a serving of {a,
// a, b} meets the condition three times; a name listed twice would count its items twice.
void AchievementServeNItems::SubscribeToEvents() {
    Listen(M::EM()->OrderService, [this](Operative*, Order*, const std::vector<Handle<Item>>& items) {
        for (const std::string& name : itemNames) {
            for (const auto& item : items) AddIf(item && item->Name() == name);
        }
    });
}

// The names join the key in list order: {a, b} adds "_a_b" and {b, a} adds "_b_a", so editing the
// list changes the key.
std::string AchievementServeNItems::GetAchievementType() const {
    std::string key = Achievement::GetAchievementType();
    for (const std::string& name : itemNames) key += "_" + name;
    return key;
}

void AchievementServeItemsToOrderTarget::Describe(engine::Fields& fields) {
    Achievement::Describe(fields);
    fields("countAllOrderTargets", countAllOrderTargets);
    fields("orderTargetType", orderTargetType);
}

void AchievementServeItemsToOrderTarget::SubscribeToEvents() {
    Listen(M::EM()->OrderComplete, [this](Order* order, bool success) {
        // A failed order stops at the first test, and the customer is looked at only when not all
        // orders count.
        AddIf(success && (countAllOrderTargets || HasVisited(order->customer, orderTargetType)));
    });
}

void AchievementServeOrderTargetsOfType::Describe(engine::Fields& fields) {
    Achievement::Describe(fields);
    fields("orderTargetType", orderTargetType);
}

void AchievementServeOrderTargetsOfType::SubscribeToEvents() {
    Listen(M::EM()->CustomerPaid, [this](Customer* customer) { AddIf(HasVisited(customer, orderTargetType)); });
}

void AchievementServeSatisfied::SubscribeToEvents() {
    Listen(M::EM()->CustomerPaid, [this](Customer* customer) { AddIf(customer->satisfaction > kSatisfiedAbove); });
}

void AchievementDontServeCustomers::SubscribeToEvents() {
    Listen(M::EM()->OrderComplete, [this](Order*, bool success) { AddIf(!success); });
}

void AchievementSpawnOrderTargets::SubscribeToEvents() {
    Listen(M::EM()->OrderTargetSpawned, [this] { Add(1); });
}

void AchievementGetBonuses::Describe(engine::Fields& fields) {
    Achievement::Describe(fields);
    fields("bonusType", bonusType);
}

void AchievementGetBonuses::SubscribeToEvents() {
    Listen(M::EM()->BonusEarned, [this](BonusType type, int, int) { AddIf(type == bonusType); });
}

// Progress grows by the score itself, so one bonus of 50 adds 50 rather than 1.
void AchievementEarnCoinsForBonuses::SubscribeToEvents() {
    Listen(M::EM()->BonusEarned, [this](BonusType, int, int score) { Add(score); });
}
