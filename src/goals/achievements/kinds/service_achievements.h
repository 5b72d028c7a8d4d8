#pragma once

#include "goals/achievements/kinds/counting_achievement.h"
#include "level/flow/level_types.h"
#include "level/world/spots/order_target_type.h"

// Achievements for the work within a level.

/// Counts pick-ups of the named items, or of any when none is named.
class AchievementPickUpNItems : public CountingAchievement {
public:
    void Describe(engine::Fields& fields) override;
    void SubscribeToEvents() override;

    std::vector<std::string> itemNames;
};

/// Counts servings of the named items.
class AchievementServeNItems : public CountingAchievement {
public:
    void Describe(engine::Fields& fields) override;
    void SubscribeToEvents() override;
    std::string GetAchievementType() const override;

    std::vector<std::string> itemNames;
};

/// Counts the orders served to customers who have been to one kind of spot, or to any.
class AchievementServeItemsToOrderTarget : public CountingAchievement {
public:
    void Describe(engine::Fields& fields) override;
    void SubscribeToEvents() override;

    bool countAllOrderTargets = false;
    OrderTargetType orderTargetType = OrderTargetType::Default;
};

/// Counts paying customers who have been to one kind of spot.
class AchievementServeOrderTargetsOfType : public CountingAchievement {
public:
    void Describe(engine::Fields& fields) override;
    void SubscribeToEvents() override;

    OrderTargetType orderTargetType = OrderTargetType::Default;
};

/// Counts the customers who pay with more than four hearts.
class AchievementServeSatisfied : public CountingAchievement {
public:
    void SubscribeToEvents() override;
};

/// Counts failed orders.
class AchievementDontServeCustomers : public CountingAchievement {
public:
    void SubscribeToEvents() override;
};

/// Counts the spots that are switched in during levels.
class AchievementSpawnOrderTargets : public CountingAchievement {
public:
    void SubscribeToEvents() override;
};

/// Counts bonuses of one type.
class AchievementGetBonuses : public CountingAchievement {
public:
    void Describe(engine::Fields& fields) override;
    void SubscribeToEvents() override;

    BonusType bonusType = BonusType::Critter;
};

/// Counts the score from bonuses.
class AchievementEarnCoinsForBonuses : public CountingAchievement {
public:
    void SubscribeToEvents() override;
};
