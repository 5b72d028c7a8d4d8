#pragma once

#include "goals/achievements/kinds/counting_achievement.h"

// Achievements for money, collections and habits.

/// Counts coins from any source.
class AchievementEarnCoins : public CountingAchievement {
public:
    void SubscribeToEvents() override;
};

/// Counts premium currency from any source.
class AchievementGetDiamonds : public CountingAchievement {
public:
    void SubscribeToEvents() override;
};

/// Counts premium currency spent on anything.
class AchievementSpendPremiumCurrency : public CountingAchievement {
public:
    void SubscribeToEvents() override;
};

/// Counts the prices of bought upgrades.
class AchievementSpendCoinsOnUpgrades : public CountingAchievement {
public:
    void SubscribeToEvents() override;
};

/// Counts the purchases that leave their episode fully upgraded.
class AchievementBuyAllUpgradesForEpisodes : public CountingAchievement {
public:
    void SubscribeToEvents() override;
};

/// Counts the purchase of the last collectible, in one room or in any.
class AchievementPurchaseAllCollectibles : public CountingAchievement {
public:
    void Describe(engine::Fields& fields) override;
    void SubscribeToEvents() override;

    std::string sceneName;
};

/// Counts the unlock of the last story achievement.
class AchievementUnlockAllStoryAchievements : public CountingAchievement {
public:
    void SubscribeToEvents() override;
};

/// Counts daily tasks as their goal is reached.
class AchievementCompleteDailyTasks : public CountingAchievement {
public:
    void SubscribeToEvents() override;
};

/// Counts the days played without a long absence.
class AchievementPlayConsecutiveDays : public CountingAchievement {
public:
    void SubscribeToEvents() override;
};

/// Counts the level tutorials that were not skipped.
class AchievementCompleteTutorial : public CountingAchievement {
public:
    void SubscribeToEvents() override;
};

/// Counts the end of one tutorial step.
class AchievementCompleteTutorialEvent : public CountingAchievement {
public:
    void Describe(engine::Fields& fields) override;
    void SubscribeToEvents() override;

    std::string targetTutorialID;
};
