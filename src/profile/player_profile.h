#pragma once

#include <functional>
#include <string_view>

#include "engine/engine.h"
#include "engine/platform/date_time.h"

#include "profile/profile_slot.h"

class ChapterData;
class EpisodeData;
class UpgradeData;
struct ChapterSheetData;
struct UpgradesSheetData;
enum class DailyTaskDifficulty;
enum class LevelType;
enum class TimelineType;

/// The player's progress: up to four profiles kept in the key-value store, and every question about the selected one.
/// An operation saves only where its comment says so. Ids that lead nowhere give an empty or zero answer.
class PlayerProfile {
public:
    using Slot = ProfileSlot;
    using LevelData = LevelRecord;
    using Names = Slot::Names;
    using Counts = Slot::Counts;
    using Levels = Slot::Levels;
    /// What a finished level earned for the first time: star 1, star 2, star 3, the critter, the side objective.
    using RewardFlags = std::array<bool, 5>;

    static constexpr int maxSlots = 4;

    /// Reads every stored slot. `M::PP()` does this and then selects one.
    PlayerProfile();

    // Slots (player_profile.cpp)
    void InitSlots();
    void PrepareSlots();
    /// Saves, and builds every slot anew from the tables as they are now.
    void RebuildSlots();
    /// Reads the slot from the store again, so its unsaved changes are dropped, and makes it the current one.
    void SelectSlot(int slotIndex);
    void SelectLastSlot() { SelectSlot(GetSlotsCount() - 1); }
    void PrepareSelectedSlot();
    void LoadAchievements();
    void AddSlot(const std::string& name);
    /// Saves. Deleting the only profile leaves a blank one and asks for its name.
    void DeleteSlot(int slotIndex);
    /// Erases the whole store, settings included.
    void ResetAll();
    /// With `cleanFirst`, every other key of the store is erased.
    void Save(bool cleanFirst = false);
    void ForcedSave(bool cleanFirst = false) { Save(cleanFirst); }
    bool IsFirstLaunch() const { return firstLaunch; }
    void NotFirstLaunch() { firstLaunch = false; }
    Slot* GetSelectedSlot() const { return &Current(); }
    /// As stored: a blank slot's is `C::DEFAULT_PLAYER_NAME`, and one that took the offered name untyped holds
    /// `C::OFFERED_PLAYER_NAME`. Show them through `ShownName`.
    std::vector<std::string> GetSlotsNames() const;
    /// A stored name as the player reads it, which for a blank slot is the translated default name.
    static std::string ShownName(const std::string& storedName);
    int GetSlotsCount() const { return static_cast<int>(slots.size()); }
    bool AvailableSlots() const { return GetSlotsCount() < maxSlots; }
    std::string GetCurrentName() const { return Current().name; }
    void SetCurrentName(const std::string& name) { Current().name = name; }

    // Settings; the five switches save
    bool GetCurrentShowHints() const { return Current().showHints; }
    bool GetCurrentShowEventTutorials() const { return Current().showEventTutorials; }
    bool GetCurrentShowNotifications() const { return Current().showNotifications; }
    bool GetCurrentPlayMusic() const { return Current().playMusic; }
    bool GetCurrentPlaySound() const { return Current().playSound; }
    void SetCurrentShowHints(bool value) { SetAndSave(Current().showHints, value); }
    void SetCurrentShowEventTutorials(bool value) { SetAndSave(Current().showEventTutorials, value); }
    void SetCurrentShowNotifications(bool value) { SetAndSave(Current().showNotifications, value); }
    void SetCurrentPlayMusic(bool value) { SetAndSave(Current().playMusic, value); }
    void SetCurrentPlaySound(bool value) { SetAndSave(Current().playSound, value); }
    int GetCurrentDifficulty() const { return Current().difficulty; }
    void SetCurrentDifficulty(int diff) { Current().difficulty = diff; }
    /// Whether the player has answered the tutorial question in this run; `showTutorial` receives the answer.
    bool GetCurrentShowTutorial(bool& showTutorial) const;
    void SetCurrentShowTutorial(bool showTutorial);

    // Currencies (player_profile_wallet.cpp); a change is announced first, then made and saved
    int GetPremiumCurrency() const { return Current().coins; }
    void AddPremiumCurrency(int amount, const std::string& sourceType, const std::string& source);
    void SpendPremiumCurrency(int amount, const std::string& targetType, const std::string& target);
    int GetVirtualCurrency() const { return Current().gold; }
    void AddVirtualCurrency(int amount, const std::string& sourceType, const std::string& source);
    void SpendVirtualCurrency(int amount, const std::string& targetType, const std::string& target);
    /// Empties the premium currency and saves, announcing nothing.
    void ResetCoins() { SetAndSave(Current().coins, 0); }
    int GetCompletedLevelObjectives() const { return Current().completedLevelObjectives; }
    void AddCompletedLevelObjectives(int crowns);
    void SpendCompletedLevelObjectives(int crowns) { AddCompletedLevelObjectives(-crowns); }

    // Lives (player_profile_wallet.cpp)
    int GetLifes() const { return Current().lives; }
    void AddLifes(int count) { Current().lives += count; }
    void RetrieveLives(int count) { AddLifes(count); }
    /// Saves. Does nothing in the premium edition or while lives are infinite.
    void RemoveLife();
    engine::DateTime GetLiveRetrieveTimestamp() const;
    void SetLiveRetrieveTimestamp(engine::DateTime timestamp);
    void SetLiveRetrieveTimestamp(const std::string& timestamp) { Current().lastLiveTimestamp = timestamp; }
    bool HasInfiniteLifes() const { return Current().infiniteLives; }
    /// Saves.
    void SetInfiniteLivesTrigger(bool trigger) { SetAndSave(Current().infiniteLives, trigger); }
    /// Switches infinite lives on, or prolongs them, and saves.
    void GrantInfiniteLives(int minutes);
    void AddCurrentInfiniteLivesTimestamp(int minutes);
    std::string GetCurrentInfiniteLivesTimestamp() const { return Current().currentInfiniteLivesTimestamp; }
    engine::TimeSpan GetInfiniteLivesTimeLeft() const;
    engine::DateTime GetLastInfiniteLifesTimestamp() const;
    void SetLastInfiniteLivesTimestamp(engine::DateTime timestamp);
    void SetLastInfiniteLivesTimestamp(const std::string& timestamp) {
        Current().lastInfiniteLivesTiestamp = timestamp;
    }
    /// Timers that began while the clock had no date carry no stamp; this starts them now, if the date is known.
    void StartUnstampedTimers();

    // Daily rewards and advertisements (player_profile_daily.cpp)
    /// Whether the daily cycle has begun; it begins here once the player has come far enough.
    bool DailyCheckInitiated();
    void SetDailyCheckInitiated() { Current().dailyCheckInitiated = true; }
    engine::DateTime GetLastDailyRewardTimestamp() const;
    /// Both save.
    void SetLastDailyRewardTimestamp(engine::DateTime timestamp);
    void SetLastDailyRewardTimestamp(const std::string& timestamp);
    int GetCurrentRewardIndex() const { return Current().currentRewardIndex; }
    void NextCurrentRewardIndex();
    void ResetCurrentRewardIndex() { Current().currentRewardIndex = 0; }
    bool IsNewPlayerDailyRewardAlreadyTaken() const { return Current().newPlayerDailyRewardTaken; }
    void SetNewPlayerDailyRewardTaken(bool taken) { Current().newPlayerDailyRewardTaken = taken; }
    int GetLivesAdsToday() const { return Current().livesAdsToday; }
    void AddLivesAdToday() { ++Current().livesAdsToday; }
    int GetDoubleCoinsAdsToday() const { return Current().doubleCoinsAdsToday; }
    void AddDoubleCoinsAdToday() { ++Current().doubleCoinsAdsToday; }
    void ResetAdsValues() { Current().livesAdsToday = Current().doubleCoinsAdsToday = 0; }

    // Daily tasks (player_profile_daily.cpp)
    void SetNewDailyTasks(const std::vector<std::string>& ids, const std::vector<DailyTaskDifficulty>& difficulties);
    /// The slot's own list of task ids; null when it holds no set of three.
    std::vector<std::string>* GetDailyTasks(std::vector<DailyTaskDifficulty>& difficulties, int& currentDailyTaskIndex,
                                            int& currentDailyTaskProgress) const;
    bool HasDailyTasks() const;
    void ChangeDailyTask(int idIndex, const std::string& newDailyTask);
    std::string GetCurrentDailyTaskId() const;
    DailyTaskDifficulty GetCurrentDailyTaskDifficulty() const;
    void IncrementDailyTaskIndex() { ++Current().currentDailyTaskIndex; }
    void SetDailyTaskProgress(int currentProgress) { Current().currentDailyTaskProgress = currentProgress; }
    bool IsAllCompletedRewardTaken() const { return Current().allCompletedRewardTaken; }
    void SetAllCompletedRewardTaken(bool taken) { Current().allCompletedRewardTaken = taken; }
    bool IsDailyTaskChanged() const { return Current().currentDailyTaskChanged; }
    void SetCurrentDailyTaskChanged(bool changed) { Current().currentDailyTaskChanged = changed; }

    // Level records (player_profile_progress.cpp); a null `save` means the selected slot
    std::shared_ptr<LevelData> GetLevelData(const std::string& level) const { return Current().FindLevel(level); }
    Levels& GetAllLevels() const { return Current().levels; }
    Levels GetSingleplayerLevels() const;
    Levels GetMultiplayerLevels() const;
    Levels GetLevels() const;
    bool IsLevelUnlocked(const std::string& level, const Slot* save = nullptr) const;
    bool IsLevelCompleted(const std::string& level, const Slot* save = nullptr) const;
    void UnlockLevel(const std::string& level, Slot* save = nullptr);
    void UnlockLevelsFromList(const std::vector<std::string>& levelsToUnlock, Slot* save = nullptr);
    void SetUnlockAnimationPlayed(const std::string& levelName);
    /// The number of stars earned.
    static int GetDifficultyFromStars(const std::shared_ptr<LevelData>& levelData);
    /// `state` is 1 for skipped and 2 for watched. Saves.
    void SetCutsceneAsWatched(const std::string& levelName, TimelineType timelineType, int state, int lastStepNumber);
    bool IsIntroEnabled() const;
    Routine GameOutroHasAnyContent(std::function<void(bool)> result, bool checkOnlyIntroSheet);
    /// Reads the script of a level's intro or outro. `hasRows` must outlive the routine, and stays as it is for an
    /// unknown level.
    static Routine CheckStoryHasRows(std::string level, TimelineType scene, bool* hasRows);

    // The current level (player_profile_progress.cpp)
    /// The level to play next in the current gameplay type.
    std::string GetNextLevel() const;
    std::string GetCurrentSingleplayerLevel() const { return Current().currentLevel; }
    std::string GetLastUnlockedLevel() const { return GetCurrentSingleplayerLevel(); }
    std::string GetCurrentMultiplayerLevel() const { return Current().currentMultiLevel; }
    void SetCurrentLevel(const std::string& nextLevel);
    std::string GetLastPlayedLevel() const { return Current().lastPlayedLevel; }
    void SetLastPlayedLevel(const std::string& levelID);
    std::string GetDefaultLevelName() const;
    std::string GetDefaultLevelIndex() const;
    std::string GetLastLevel() const { return Current().lastSingleplayerLevelName; }
    std::string GetSingleplayerLastLevel() const { return GetLastLevel(); }
    bool IsLevelWithoutMap(const std::string& levelName) const;

    // The result of the level just played (player_profile_results.cpp)
    /// Pays the score and records the stars, the critter and the side objective.
    RewardFlags HandleScore(const std::string& levelName);
    void HandleStars(const std::string& levelName, RewardFlags& earnedCoins, int& coinsCount);
    bool TrySetStar(const std::string& levelName, int starIndex);
    void HandleCritter(const std::string& levelName, RewardFlags& earnedCoins, int& coinsCount);
    void HandleDiamont(const std::string& levelName, RewardFlags& earnedCoins, int& coinsCount);
    /// Marks the level completed if it was won, opens the next one and saves.
    void CompleteLevel(const std::string& levelName, bool forceComplete);
    void HandleHintAutoDisable(const std::string& levelName, bool firstComplete);

    // Numbering and order in the level table (level_order.cpp)
    /// The length of the level's chain of predecessors, itself included; 0 for a "0_" level.
    static int GetLevelNumber(const std::string& levelName, bool countOnlySameType = false);
    static bool IsLevelBeforeLevel(const std::string& firstLevel, const std::string& secondLevel);
    static bool IsLevelAvailableInGame(const std::string& levelName);
    static std::string GetUnlockedBy(const std::string& levelName);
    static std::string GetLevelVisibleNumber(const std::string& levelName);
    static std::string GetLevelType(const std::string& levelName);
    static bool CompareTutorialAndGameplay(LevelType levelType, LevelType key);
    static bool IsLevelTypeMatchGameplayType(const std::string& levelType);
    static bool IsLevelML(const std::string& levelId);
    static std::string GetLevelByNumber(int levelNumber);
    static std::string GetLevelByOrder(int levelOrder);
    static int GetStartLevelNumber();
    static std::string GetOffsetLevel(const std::string& currentLevelName, int offset);
    static std::string GetOffsetLevel1(const std::string& level, int offset) { return GetOffsetLevel(level, offset); }
    static std::string GetNextLevel(const std::string& level) { return GetOffsetLevel(level, 1); }
    static std::string GetPreviousLevel(const std::string& level) { return GetOffsetLevel(level, -1); }
    // These four count positions in the table instead of following the chain.
    static int GetLevelNumberObsolete(const std::string& levelName, bool countOnlySameType);
    static std::string GetLevelByNumberObsolete(int levelNumber);
    static int GetMultiplayerLevelNumber(const std::string& levelName);
    static std::string GetLevelMultiplayerByNumber(int levelNumber);

    // The parts of ids (level_ids.cpp)
    static bool IsLevelAdditional(const std::string& levelID);
    static std::string GetAdditionalLevelLetter(const std::string& levelID);
    static std::string GetLevelLetter(const std::string& levelID);
    static int LevelNameToInt(const std::string& levelName);
    static bool CheckIfSingleplayerOrMultiplayerLevel(const std::string& type);
    static int GetLocationFromLevelName(const std::string& levelName);
    static std::string GetLocationNameFromLocationNumber(int location);
    static std::string GetLocationNameFromLevelName(const std::string& levelName);
    static int GetLocationNumberFromName(const std::string& locationName);
    static std::string GetLocationTwoDigitNumberFromName(const std::string& locationName);
    static int GetEpisodeNumberFromName(const std::string& episodeName);
    static int GetChapterNumberFromName(const std::string& chapterName);

    // The configured chapters and episodes (story_structure.cpp)
    static std::shared_ptr<ChapterData> GetChapterData(const std::string& chapterName);
    static bool ChapterContainsEpisode(const std::string& chapterName, const std::string& episodeName);
    static std::shared_ptr<EpisodeData> GetEpisodeData(const std::string& episodeId);
    static std::shared_ptr<EpisodeData> GetEpisodeDataByLevelName(const std::string& levelName);
    static std::shared_ptr<EpisodeData> GetNextEpisodeData(const std::string& currentEpisodeId);
    static std::shared_ptr<EpisodeData> GetPreviousEpisodeData(const std::string& episodeID);
    static std::string GetOffsetEpisode(const std::string& episodeId, int offset);

    // The chapter table (story_structure.cpp)
    static std::vector<std::string> GetEpisodeLevels(const std::string& episodeName);
    static std::string GetEpisodeIdFromLevelName(const std::string& levelName);
    static std::string GetLastEpisodeLevel(const std::string& episodeName);
    static bool IsEpisodeContainsLevel(const std::string& episodeName, const std::string& levelName);
    static bool IsEpisodeContainsLocation(const std::string& episodeName, const std::string& locationName);
    static std::vector<std::string> GetEpisodeLocations(const std::string& episodeName);
    static std::vector<std::string> GetEpisodesOnLocation(const std::string& locationName);
    static std::string GetLocationNameByEpisodeID(const std::string& episodeID);
    static std::optional<std::string> GetLocationGroupByLocationName(const std::string& locationName);
    static const ChapterSheetData* GetChapterSheetDataByLevelName(const std::string& levelName);

    // Where the player stands in the story (player_profile_story.cpp)
    std::string GetCurrentChapter();
    void SetCurrentChapter(const std::string& chapterId) { Current().currentChapter = chapterId; }
    std::string GetLastUnlockedChapter() const;
    std::shared_ptr<ChapterData> GetChapterDataByLevelName(const std::string& levelName) const;
    bool ChapterCointainsMultiplayerLevel(const ChapterSheetData& chapterData) const;
    std::string GetCurrentEpisodeId();
    void SetCurrentEpisode(const std::string& episodeId);
    std::string GetLastUnlockedEpisodeName() const;
    bool NextEpisodeAvaliable();
    bool isEpisodeUnlocked(const std::string& episodeName, const Slot* save = nullptr) const;
    /// Whether its last level is completed.
    bool IsEpisodeFullyUnlocked(const std::string& episodeName) const;
    /// Whether every one of its crowns is earned.
    bool isEpisodeCompleted(const std::string& episodeName) const;
    void GetCrownsCountForEpisode(const std::string& episodeName, int& maxCrowns, int& currCrowns) const;
    std::string GetLastLevelUnlockedOnEpisode(const std::string& episodeID) const;
    std::string GetLastUnlockedEpisodeOnLocation(const std::string& locationName) const;
    std::string GetEarliestUnfinishedEpisodeOnLocation(const std::string& locationName) const;
    std::vector<std::string> GetLevelsOnLocation(const std::string& locationName) const;
    std::string GetLastLevelUnlockedOnLocation(const std::string& locationID) const;
    std::vector<std::string> GetLevelsOnLocationGroup(const std::string& locationName) const;
    std::string GetLastLevelUnlockedOnLocationGroup(const std::string& locationID) const;
    /// The two levels between which a completion last moved the player to another location.
    void GetLocationTransition(std::string& from, std::string& to) const;
    void ResetLocationTransition();

    // Marks on the map (player_profile_story.cpp)
    /// Saves.
    void DiscoverLocation(const std::string& locationName) { AddAndSave(Current().discoveredLocations, locationName); }
    bool IsLocationDiscovered(const std::string& name) const { return Current().discoveredLocations.contains(name); }
    void AddRewardedLocation(const std::string& locationName) { Current().rewardedLocations.insert(locationName); }
    Names& GetRewardedLocations() const { return Current().rewardedLocations; }
    void AddRewardedEpisode(const std::string& episodeName) { Current().rewardedEpisodes.insert(episodeName); }
    Names& GetRewardedEpisode() const { return Current().rewardedEpisodes; }
    bool IsEpisodeAlreadyRewarded(const std::string& episode) const { return GetRewardedEpisode().contains(episode); }
    void AddRewardedEpisodeCrown(const std::string& episodeName) {
        Current().rewardedEpisodeCrowns.insert(episodeName);
    }
    Names& GetRewardedEpisodeCrowns() const { return Current().rewardedEpisodeCrowns; }
    void AddRewardedEpisodeUpgrades(const std::string& episode) { Current().rewardedEpisodeUpgrades.insert(episode); }
    Names& GetRewardedEpisodeUpgrades() const { return Current().rewardedEpisodeUpgrades; }
    void AddAnimationUnlockPlayed(const std::string& episode) {
        Current().unlockEpisodeAnimationPlayed.insert(episode);
    }
    Names& GetEpisodeAnimationUnlockPlayed() const { return Current().unlockEpisodeAnimationPlayed; }
    /// Saves.
    void SetEpisodeDownloaded(const std::string& episodeName) { AddAndSave(Current().downloadedEpisodes, episodeName); }
    bool IsEpisodeDownloaded(const std::string& episodeName);

    // Boosters (player_profile_collections.cpp)
    Counts& GetBoosters() const { return Current().boosters; }
    int GetBoosterCount(const std::string& title) const;
    void AddBooster(const std::string& title, int count) { Current().boosters[title] += count; }
    void RemoveBooster(const std::string& boosterName) { AddBooster(boosterName, -1); }
    void AddCurrentBooster(const std::string& name, int count) { Current().boosters[name] = count; }
    /// An empty type means any.
    bool AnyBoosterUnlocked(const std::string& levelType) const;

    // Upgrades (player_profile_collections.cpp)
    Counts& GetBoughtUpgrades() const { return Current().upgrades; }
    void BuyUpgrade(const std::string& uniqueId);
    /// Forgets bought upgrades that the table no longer has.
    void ValidateUpgrades();
    /// Whether the scene object is free to use, or the upgrade level that unlocks it has been bought.
    bool UnlockingUpgradeBought(const std::string& objectName, const std::string& levelID) const;
    int GetMaxUpgradeStarForCurrentEpisode(const std::string& upgradeId);
    static std::shared_ptr<UpgradeData> GetUpgradeData(const std::string& uniqueId);
    /// Every upgrade at its highest level.
    static Counts GetUpgradesForPremium();
    static bool UpgradeContainsEpisodeIDAsUnlockTrigger(const std::string& episodeID, const UpgradesSheetData& upgrade);
    static int GetMaxUpgradeStarsForEpisode(const std::string& episodeID, const std::string& locationName);

    // Achievements (player_profile_collections.cpp)
    Counts& GetAchievements() const { return Current().achievements; }
    void AddAchievementScore(const std::string& type, int score) { Current().achievements[type] += score; }
    void SetAchievementScore(const std::string& type, int score) { Current().achievements[type] = score; }
    /// Both save.
    void UnlockAchievement(const std::string& type) { AddAndSave(Current().unlockedAchievements, type); }
    void OnAchievementSeen(const std::string& type) { AddAndSave(Current().seenAchievements, type); }
    Names GetUnlockedAchievements(bool includeStory) const;
    Names GetSeenAchievements(bool includeStory) const;
    /// The index of the last stage whose reward was taken, or -1.
    int GetStageRewardTakenOfAchievement(const std::string& achievement) const;
    void IncreaseStageRewardTakenOfAchievement(const std::string& achievement);
    void SetStageRewardTakenOfAchievement(const std::string& achievement, int stage);

    // Collectibles; both changes save
    void PurchaseCollectible(const std::string& name) { AddAndSave(Current().purchasedCollectibles, name); }
    Names& GetPurchasedCollectibles() const { return Current().purchasedCollectibles; }
    void SetCheapestCollectiblePrice(int value) { SetAndSave(Current().cheapestCollectiblePrice, value); }
    int GetCheapestCollectiblePrice() const { return Current().cheapestCollectiblePrice; }

    // Tutorials (player_profile_collections.cpp)
    /// Saves when the id is new.
    void SetSeenUITutorial(const std::string& tutorialID);
    template <class Tutorials>
    void SetSeenChainOfUITutorials(const Tutorials& tutorials) {
        for (const auto& tutorial : tutorials) SetSeenUITutorial(tutorial->uniqueId);
    }
    std::vector<std::string>& GetSeenUITutorials() const { return Current().seenUITutorials; }
    /// Beside the lessons of the tutorials table and of the menus, the seen list keeps what the shifts taught, each
    /// under its prefix: the hints met and the new things lit.
    static constexpr std::string_view kMetHintPrefix = "met_hint:";
    static constexpr std::string_view kKnownItemPrefix = "known_item:";
    static bool IsLesson(std::string_view seenId) {
        return !seenId.starts_with(kMetHintPrefix) && !seenId.starts_with(kKnownItemPrefix);
    }
    /// Whether the seen list holds a lesson, apart from what the shifts taught.
    bool HasSeenAnyLesson() const;
    void VisitOperativeTarget(const std::string& otName);
    std::vector<std::string>& GetVisitedOperativeTargetNames() const { return Current().visitedOperativeTargets; }

    /// Never empty.
    std::vector<std::shared_ptr<Slot>> slots;
    std::string version = "1";
    int selectedSlot = 0;
    bool firstLaunch = true;

private:
    Slot& Current() const { return *slots.at(selectedSlot); }
    bool MarkCompleted(LevelData& record, const std::string& levelName, bool forceComplete);
    void OpenLevelAfter(const LevelData& record, const std::string& levelName);
    void PayFirstTimeReward(const std::string& source, int& coinsCount);
    void AddAndSave(Names& names, const std::string& name);
    template <class T>
    void SetAndSave(T& field, const T& value) {
        field = value;
        Save();
    }

    std::string _locationTransitionFrom;
    std::string _locationTransitionTo;
};
