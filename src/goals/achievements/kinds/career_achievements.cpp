/*
 * Turns events about money, upgrades, collectibles, daily tasks and tutorials into achievement
 * counts. Each SubscribeToEvents passes Listen a lambda, which adds either the event's amount or,
 * through AddIf, one when a condition holds. Kinds with a setting of their own describe it after
 * the base's fields and compare it with the arguments of the event. Some conditions ask the
 * profile or a manager instead, so they depend on its state at the moment the event fires.
 */
#include "goals/achievements/kinds/career_achievements.h"

#include "core/event_manager.h"
#include "goals/achievements/story_achievement.h"
#include "goals/daily/daily_tasks_manager.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "tutorials/steps/tutorial.h"

namespace {

std::string EpisodeOfUpgrade(const UpgradesSheetData& upgrade) {
    return PlayerProfile::GetEpisodeIdFromLevelName(upgrade.unlockLevel);
}

// Stops at the first upgrade of the episode that is below its top level. A maximum of 3 asks for a
// stored value of at least 2, and an upgrade that was never bought reads as -1.
bool IsFullyUpgraded(const std::string& episode) {
    PlayerProfile& profile = *M::PP();
    for (const auto& [id, upgrade] : GameData::UpgradesTable().rows) {
        if (EpisodeOfUpgrade(upgrade) != episode) continue;
        if (profile.GetBoughtUpgrades().ValueOr(id, -1) < profile.GetMaxUpgradeStarForCurrentEpisode(id) - 1)
            return false;
    }
    return true;
}

}  // namespace

void AchievementEarnCoins::SubscribeToEvents() {
    Listen(M::EM()->VirtualCurrencyEarned, [this](int amount, const std::string&, const std::string&) { Add(amount); });
}

void AchievementGetDiamonds::SubscribeToEvents() {
    Listen(M::EM()->PremiumCurrencyEarned, [this](int amount, const std::string&, const std::string&) { Add(amount); });
}

void AchievementSpendPremiumCurrency::SubscribeToEvents() {
    Listen(M::EM()->PremiumCurrencySpent, [this](int amount, const std::string&, const std::string&) { Add(amount); });
}

void AchievementSpendCoinsOnUpgrades::SubscribeToEvents() {
    Listen(M::EM()->UpgradeBought, [this](const std::string& upgradeId, int level) {
        // An id without a row in the table adds nothing.
        if (const auto* upgrade = GameData::UpgradesTable().GetUpgradeSheetData(upgradeId))
            Add(upgrade->GetCost(level));
    });
}

void AchievementBuyAllUpgradesForEpisodes::SubscribeToEvents() {
    Listen(M::EM()->UpgradeBought, [this](const std::string& upgradeId, int) {
        const auto* upgrade = GameData::UpgradesTable().GetUpgradeSheetData(upgradeId);
        // The profile must already hold this purchase when the event fires, or the one that
        // completes the episode would not count.
        AddIf(upgrade && IsFullyUpgraded(EpisodeOfUpgrade(*upgrade)));
    });
}

void AchievementPurchaseAllCollectibles::Describe(engine::Fields& fields) {
    Achievement::Describe(fields);
    fields("sceneName", sceneName);
}

void AchievementPurchaseAllCollectibles::SubscribeToEvents() {
    Listen(M::EM()->CollectiblePurchased, [this](Collectible*, bool allPurchased, const std::string& scene) {
        // A scene name that is empty or only spaces accepts a completed collection in any scene.
        AddIf(allPurchased && (engine::Trim(sceneName).empty() || sceneName == scene));
    });
}

void AchievementUnlockAllStoryAchievements::SubscribeToEvents() {
    Listen(M::EM()->StoryAchievementUnlocked,
           [this] { AddIf(M::CFG()->storyAchievementsConfig->AllStoryAchievementsUnlocked()); });
}

void AchievementCompleteDailyTasks::SubscribeToEvents() {
    Listen(M::EM()->DailyTaskCompleted, [this] {
        // The event comes again when the reward is collected, and by then the task is marked as completed.
        const Handle<DailyTask> task = M::DailyTasksManager()->CurrentDailyTask();
        AddIf(!task || !task->Completed());
    });
}

void AchievementPlayConsecutiveDays::SubscribeToEvents() {
    Listen(M::EM()->NewDay, [this](bool beenAwayMoreThanResetCap) {
        // Resetting before adding makes the day of return the first of a new run: a count of 6
        // becomes 0, then 1.
        if (beenAwayMoreThanResetCap) ResetCount();
        Add(1);
    });
}

void AchievementCompleteTutorial::SubscribeToEvents() {
    Listen(M::EM()->TutorialFinished, [this](bool skipped) { AddIf(!skipped); });
}

void AchievementCompleteTutorialEvent::Describe(engine::Fields& fields) {
    Achievement::Describe(fields);
    fields("targetTutorialID", targetTutorialID);
}

void AchievementCompleteTutorialEvent::SubscribeToEvents() {
    Listen(M::EM()->TutorialEventFinished,
           [this](Tutorial* tutorial) { AddIf(tutorial->uniqueId == targetTutorialID); });
}
