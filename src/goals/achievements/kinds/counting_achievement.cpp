/*
 * Holds what the counting kinds share outside their header: the reset of a count, and the table
 * that registers each concrete kind under a text key. The kinds themselves come from the three
 * headers included here, so this is where the groups meet.
 */
#include "goals/achievements/kinds/counting_achievement.h"

#include "core/m.h"
#include "goals/achievements/kinds/career_achievements.h"
#include "goals/achievements/kinds/level_achievements.h"
#include "goals/achievements/kinds/service_achievements.h"
#include "profile/player_profile.h"

// The count is kept both in the object and in the profile under Type(), and both must be cleared
// together or they would disagree. Callers that need the reset stored at once save the profile
// themselves right after.
void CountingAchievement::ResetCount() {
    count = 0;
    M::PP()->SetAchievementScore(Type(), 0);
}

// Each key is plain text beside the class, so renaming a class does not change its key. A new kind
// needs its own line, and the list is in alphabetical order.
void RegisterAchievementKinds(engine::Registry& registry) {
    // Adds one at each success, so a level can count repeatedly, while
    // AchievementUniqueSideObjectives relies on a first-time flag.
    registry.Add<AchievementBeatSideObjectives>("AchievementBeatSideObjectives");
    registry.Add<AchievementBuyAllUpgradesForEpisodes>("AchievementBuyAllUpgradesForEpisodes");
    registry.Add<AchievementCompleteDailyTasks>("AchievementCompleteDailyTasks");
    registry.Add<AchievementCompleteLevel>("AchievementCompleteLevel");
    registry.Add<AchievementCompleteTutorial>("AchievementCompleteTutorial");
    registry.Add<AchievementCompleteTutorialEvent>("AchievementCompleteTutorialEvent");
    registry.Add<AchievementCrittersOnAllLevels>("AchievementCrittersOnAllLevels");
    registry.Add<AchievementDontServeCustomers>("AchievementDontServeCustomers");
    registry.Add<AchievementEarnCoins>("AchievementEarnCoins");
    registry.Add<AchievementEarnCoinsForBonuses>("AchievementEarnCoinsForBonuses");
    registry.Add<AchievementEarnCoinsFromReplayableLevels>("AchievementEarnCoinsFromReplayableLevels");
    // Not to be confused with AchievementGetDiamonds: this one counts stars, critters and side
    // objectives from level results, the other sums amounts of premium currency.
    registry.Add<AchievementEarnDiamonds>("AchievementEarnDiamonds");
    registry.Add<AchievementGetBonuses>("AchievementGetBonuses");
    registry.Add<AchievementGetCritters>("AchievementGetCritters");
    registry.Add<AchievementGetDiamonds>("AchievementGetDiamonds");
    registry.Add<AchievementGetStars>("AchievementGetStars");
    registry.Add<AchievementPickUpNItems>("AchievementPickUpNItems");
    registry.Add<AchievementPlayConsecutiveDays>("AchievementPlayConsecutiveDays");
    registry.Add<AchievementPlayReplayableLevels>("AchievementPlayReplayableLevels");
    registry.Add<AchievementPurchaseAllCollectibles>("AchievementPurchaseAllCollectibles");
    registry.Add<AchievementServeItemsToOrderTarget>("AchievementServeItemsToOrderTarget");
    registry.Add<AchievementServeNItems>("AchievementServeNItems");
    registry.Add<AchievementServeOrderTargetsOfType>("AchievementServeOrderTargetsOfType");
    registry.Add<AchievementServeSatisfied>("AchievementServeSatisfied");
    registry.Add<AchievementSpawnOrderTargets>("AchievementSpawnOrderTargets");
    registry.Add<AchievementSpendCoinsOnUpgrades>("AchievementSpendCoinsOnUpgrades");
    registry.Add<AchievementSpendPremiumCurrency>("AchievementSpendPremiumCurrency");
    registry.Add<AchievementUniqueSideObjectives>("AchievementUniqueSideObjectives");
    registry.Add<AchievementUnlockAllStoryAchievements>("AchievementUnlockAllStoryAchievements");
    registry.Add<AchievementWatchCutscenes>("AchievementWatchCutscenes");
    registry.Add<AchievementWinLevelAfterUsingBooster>("AchievementWinLevelAfterUsingBooster");
    registry.Add<AchievementWinLevelsInDay>("AchievementWinLevelsInDay");
    registry.Add<AchievementWinLevelsInRow>("AchievementWinLevelsInRow");
}
