/*
 * Answers questions about, and records changes to, the selected profile's boosters, upgrades,
 * achievements, tutorials and visited targets. Upgrade questions combine three sources: the level
 * stored in the slot, the row of the upgrades table, and the configured upgrade that the row
 * points to. A stored upgrade level is a zero-based index, so a missing entry means not bought and
 * 0 means the first level is owned. Changes go straight into the selected slot and mostly stay in
 * memory until something saves; only a newly seen tutorial saves at once.
 */
#include "debug/debug_manager.h"
#include "economy/boosters/booster_data.h"
#include "economy/upgrades/upgrade_data.h"
#include "goals/achievements/story_achievement.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"

namespace {

/// How many of the upgrade's levels belong to the episode.
int StarsOnEpisode(const UpgradesSheetData& upgrade, const std::string& episodeID) {
    const int maxLevel = GameData::UpgradesTable().GetUpgradeMaxLevel(upgrade.uniqueId);
    int stars = 0;
    // The highest level is itself an index, so the loop includes it: a maximum of 2 checks levels
    // 0, 1 and 2. Each match adds 1.
    for (int level = 0; level <= maxLevel; ++level) stars += upgrade.IsOnEpisode(level, episodeID);
    return stars;
}

// Takes the set by value, so dropping the story keys leaves the slot's own set untouched.
PlayerProfile::Names AchievementKeys(PlayerProfile::Names keys, bool includeStory) {
    if (!includeStory) {
        std::erase_if(keys, [](const std::string& key) { return key.starts_with(StoryAchievement::kKeyPrefix); });
    }
    return keys;
}

}  // namespace

int PlayerProfile::GetBoosterCount(const std::string& title) const { return GetBoosters().ValueOr(title, 0); }

bool PlayerProfile::AnyBoosterUnlocked(const std::string& levelType) const {
    return std::ranges::any_of(GameData::Boosters(), [&](const auto& booster) {
        return booster->IsUnlocked() && (levelType.empty() || booster->LevelType() == levelType);
    });
}

// The first purchase stores 0 without consulting the configuration; later ones need the configured
// upgrade to know where to stop. With three levels the stored value goes 0, 1, 2, and a further
// call only logs an error. No currency is spent here.
void PlayerProfile::BuyUpgrade(const std::string& uniqueId) {
    int* level = GetBoughtUpgrades().Find(uniqueId);
    if (!level) {
        GetBoughtUpgrades()[uniqueId] = 0;
    } else if (const auto upgrade = GetUpgradeData(uniqueId); !upgrade) {
        DebugManager::LogError("Upgrade of ID " + uniqueId + " couldn't be found in Balance Config.");
    } else if (*level < engine::Count(upgrade->Levels()) - 1) {
        ++*level;
    } else {
        DebugManager::LogError("(" + uniqueId +
                               ") Tried to buy next level of upgrade that already has max level. This shouldn't "
                               "happen. Are levels assigned in Balance Config?");
    }
}

void PlayerProfile::ValidateUpgrades() {
    for (const std::string& uniqueId : GetBoughtUpgrades().Keys()) {
        if (!GameData::UpgradesTable().rows.contains(uniqueId)) GetBoughtUpgrades().erase(uniqueId);
    }
}

// An object that no unlocking upgrade names for this level is free, hence the early true.
// Otherwise the first matching row of the same location decides.
bool PlayerProfile::UnlockingUpgradeBought(const std::string& objectName, const std::string& levelID) const {
    constexpr Parameter kUnlock = Parameter::unlockOrderTarget;
    const UpgradesSheet& table = GameData::UpgradesTable();
    if (!table.UpgradeExists(kUnlock, objectName, levelID)) return true;

    for (const auto& [uniqueId, row] : table.rows) {
        // Locations may give their tables the same names.
        if (engine::ParseInt(row.locationNumber).value_or(0) != GetLocationFromLevelName(levelID)) continue;
        const auto upgrade = GetUpgradeData(uniqueId);
        if (!upgrade || !row.AnyAffectedObjectsContains(objectName) || !upgrade->AnyLevelHasParam(kUnlock)) continue;

        // Not bought gives -1, so the loop below never runs. The cap keeps the index inside the
        // configured levels: a stored 4 with three levels becomes 2.
        const int bought = std::min(GetBoughtUpgrades().ValueOr(uniqueId, -1), engine::Count(upgrade->Levels()) - 1);
        for (int level = 0; level <= bought; ++level) {
            // Both conditions must hold on the same level, since an upgrade may unlock on one
            // level and affect the object on another.
            const bool unlocks = upgrade->Levels()[level].HasParam(kUnlock);
            if (unlocks && engine::Contains(row.GetAffectedObjects(level), objectName)) return true;
        }
        // Later rows are not consulted, even when this one has not unlocked the object.
        break;
    }
    return false;
}

int PlayerProfile::GetMaxUpgradeStarForCurrentEpisode(const std::string& upgradeId) {
    const UpgradesSheetData* row = GameData::UpgradesTable().GetUpgradeSheetData(upgradeId);
    return row ? StarsOnEpisode(*row, GetCurrentEpisodeId()) : 0;
}

// Goes from the row's unique id to its upgradeId, then searches the configuration for that id, so
// rows sharing an upgradeId get the same object. Null when the row, the configuration or a match
// is missing; callers must check.
std::shared_ptr<UpgradeData> PlayerProfile::GetUpgradeData(const std::string& uniqueId) {
    const UpgradesSheetData* row = GameData::UpgradesTable().GetUpgradeSheetData(uniqueId);
    const Handle<BalanceConfig> balance = M::CFG()->balanceConfig;
    if (!row || !balance) return nullptr;
    for (const auto& upgrade : balance->PossibleUpgrades()) {
        if (upgrade && upgrade->Id() == row->upgradeId) return upgrade;
    }
    return nullptr;
}

PlayerProfile::Counts PlayerProfile::GetUpgradesForPremium() {
    const UpgradesSheet& table = GameData::UpgradesTable();
    Counts upgrades;
    for (const auto& [uniqueId, row] : table.rows) {
        // Rows without a configured upgrade are left out. The value is a level index, as in the
        // slot.
        if (GetUpgradeData(uniqueId)) upgrades[uniqueId] = table.GetUpgradeMaxLevel(uniqueId);
    }
    return upgrades;
}

bool PlayerProfile::UpgradeContainsEpisodeIDAsUnlockTrigger(const std::string& episodeID,
                                                            const UpgradesSheetData& upgrade) {
    return episodeID == upgrade.episodeLevel1 || episodeID == upgrade.episodeLevel2 ||
           episodeID == upgrade.episodeLevel3;
}

int PlayerProfile::GetMaxUpgradeStarsForEpisode(const std::string& episodeID, const std::string& locationName) {
    int stars = 0;
    for (const auto& [uniqueId, row] : GameData::UpgradesTable().rows) {
        // The location comes from the row's unlock level, not from its locationNumber.
        if (GetLocationNameFromLevelName(row.unlockLevel) == locationName) stars += StarsOnEpisode(row, episodeID);
    }
    return stars;
}

PlayerProfile::Names PlayerProfile::GetUnlockedAchievements(bool includeStory) const {
    return AchievementKeys(Current().unlockedAchievements, includeStory);
}

PlayerProfile::Names PlayerProfile::GetSeenAchievements(bool includeStory) const {
    return AchievementKeys(Current().seenAchievements, includeStory);
}

int PlayerProfile::GetStageRewardTakenOfAchievement(const std::string& achievement) const {
    return Current().achievementsStageRewardsTaken.ValueOr(achievement, -1);
}

void PlayerProfile::IncreaseStageRewardTakenOfAchievement(const std::string& achievement) {
    // With nothing taken yet the getter returns -1, so the first call stores stage 0.
    const int next = GetStageRewardTakenOfAchievement(achievement) + 1;
    Current().achievementsStageRewardsTaken[achievement] = next;
}

void PlayerProfile::SetStageRewardTakenOfAchievement(const std::string& achievement, int stage) {
    Counts& taken = Current().achievementsStageRewardsTaken;
    // The check must come before the assignment, which creates the entry. A missing one is logged,
    // yet the stage is still stored.
    if (!taken.contains(achievement)) DebugManager::LogError("achivement stage does not exist! adding to the array!");
    taken[achievement] = stage;
}

void PlayerProfile::SetSeenUITutorial(const std::string& tutorialID) {
    // Keeps the list free of duplicates and spares a save on repeated calls.
    if (engine::Contains(GetSeenUITutorials(), tutorialID)) return;
    GetSeenUITutorials().push_back(tutorialID);
    Save();
}

bool PlayerProfile::HasSeenAnyLesson() const {
    return std::ranges::any_of(GetSeenUITutorials(), [](const std::string& id) { return IsLesson(id); });
}

void PlayerProfile::VisitOperativeTarget(const std::string& otName) {
    std::vector<std::string>& visited = GetVisitedOperativeTargetNames();
    // Keeps names in the order of their first visit, and unlike the tutorial list does not save.
    if (!engine::Contains(visited, otName)) visited.push_back(otName);
}
