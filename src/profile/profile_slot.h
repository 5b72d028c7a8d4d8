#pragma once

#include <set>

#include "engine/engine.h"

#include "profile/level_record.h"

/// One player's profile: everything the game remembers about them. Building one needs the main tables.
class ProfileSlot : public IJSONSerialized, public std::enable_shared_from_this<ProfileSlot> {
public:
    using Names = std::set<std::string>;
    using Counts = engine::OrderedMap<std::string, int>;
    using Levels = engine::OrderedMap<std::string, std::shared_ptr<LevelRecord>>;

    // The settings of a new profile, and of a stored one that lacks them
    static constexpr bool defaultShowHints = true;
    static constexpr bool defaultShowEventTutorials = true;
    static constexpr bool defaultShowNotifications = true;
    static constexpr bool defaultPlayMusic = true;
    static constexpr bool defaultPlaySound = true;
    static constexpr int defaultDifficulty = 1;
    // These three settings belong to the device, so no slot stores them.
    static constexpr float defaultSoundVolume = 0.5f;
    static constexpr float defaultMusicVolume = 0.5f;
    static constexpr bool defaultFullscreen = true;

    /// A fresh profile with a locked record for every playable level. Without a name it is a blank slot.
    explicit ProfileSlot(std::optional<std::string> playerName = std::nullopt);

    /// Gives a level of the level table a fresh record. Cutscenes get none.
    void AddNewLevelToSave(const std::string& levelId);
    bool IsLevelAdditional(const std::string& levelID) const;
    /// Empty when the slot has no record of the level.
    std::shared_ptr<LevelRecord> FindLevel(const std::string& levelId) const;
    const std::string& GetDefaultSingleplayerLevelName() const { return defaultLevel; }
    const std::string& GetDefaultMultiplayerLevelName() const { return defaultMultiplayerLevel; }

    /// The stored text, braces included.
    std::string TranslateToJSON() const override;
    std::string Encode() const { return TranslateToJSON(); }
    /// Reads a stored text and brings it up to the current save version. False when the text is no JSON object.
    bool Decode(const std::string& data);

    std::string saveVersion;
    std::string name;

    // Progress
    std::string currentLevel;
    std::string currentMultiLevel;
    std::string lastPlayedLevel;
    std::string currentEpisode;
    std::string currentChapter;
    Levels levels;
    /// 0 not seen, 1 skipped, 2 watched.
    int introIsWatched = 0;
    int outroIsWatched = 0;

    // Marks on the map
    Names discoveredLocations;
    Names rewardedLocations;
    Names rewardedEpisodes;
    Names rewardedEpisodeUpgrades;
    Names rewardedEpisodeCrowns;
    Names unlockEpisodeAnimationPlayed;
    Names downloadedEpisodes;

    // Possessions
    /// The premium currency.
    int coins = 0;
    /// The virtual currency, which the player knows as coins.
    int gold = 0;
    /// Crowns not yet spent.
    int completedLevelObjectives = 0;
    Counts boosters;
    /// The bought level of each upgrade, from 0.
    Counts upgrades;
    Names purchasedCollectibles;
    int cheapestCollectiblePrice = 0;

    // Achievements
    Counts achievements;
    Counts achievementsStageRewardsTaken;
    Names seenAchievements;
    Names unlockedAchievements;
    std::vector<int> trophies;

    // Lives
    int lives = 0;
    std::string lastLiveTimestamp;
    bool infiniteLives = false;
    /// When the infinite lives began.
    std::string lastInfiniteLivesTiestamp;
    /// How long they last from then.
    std::string currentInfiniteLivesTimestamp;

    // The daily cycle
    bool dailyCheckInitiated = false;
    std::string lastDailyRewardTimestamp;
    int currentRewardIndex = 0;
    bool newPlayerDailyRewardTaken = false;
    int livesAdsToday = 0;
    int doubleCoinsAdsToday = 0;
    std::vector<std::string> dailyTasks;
    std::vector<int> dailyTasksDifficulties;
    int currentDailyTaskIndex = 0;
    int currentDailyTaskProgress = 0;
    bool currentDailyTaskChanged = false;
    bool allCompletedRewardTaken = false;

    // Settings and tutorials
    bool showHints = defaultShowHints;
    bool showEventTutorials = defaultShowEventTutorials;
    bool showNotifications = defaultShowNotifications;
    bool playMusic = defaultPlayMusic;
    bool playSound = defaultPlaySound;
    int difficulty = defaultDifficulty;
    std::vector<std::string> visitedOperativeTargets;
    std::vector<std::string> seenUITutorials;

    // Not saved
    bool showTutorialAnswered = false;
    bool showTutorial = false;
    std::string lastSingleplayerLevelName;
    std::string defaultSaveVersion;
    std::string defaultPlayerName;
    std::string defaultLevel = "1_1";
    std::string defaultMultiplayerLevel = "1_13";

private:
    void DecodeLevels(const engine::Json& stored);
    void FitCountsToConfiguration();
    static Routine InitialConversion(std::shared_ptr<ProfileSlot> slot);
};
