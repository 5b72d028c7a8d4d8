// How a profile slot and its level records are stored. One list of members serves both writing and reading.

#include "core/c.h"
#include "debug/debug_manager.h"
#include "economy/boosters/booster_data.h"
#include "goals/achievements/achievements_config.h"
#include "goals/achievements/story_achievement.h"
#include "profile/game_data.h"
#include "profile/profile_slot.h"
#include "profile/save/json_serialization_methods.h"
#include "profile/save_manager.h"

namespace {

// Stands in wherever no reward stage is recorded: the reader's per-entry fallback and the value
// KeepOnly gives a type that the save lacks. The two must agree, or the same state would read
// differently by path.
constexpr int kNoStageRewarded = -1;
constexpr int kUnknownCollectiblePrice = 999;

/// Writes the members it is shown, with a separator between two.
class MemberWriter {
public:
    // Keeps only a reference, so the text must outlive the writer.
    explicit MemberWriter(JSONSerializationMethods& text) : _text(text) {}

    // The fallback is accepted and ignored, which lets one visit call serve both directions.
    template <class T, class... Fallback>
    void operator()(const char* key, const T& value, const Fallback&...) {
        // The exchange returns the old flag and sets it, so the first member gets no separator and
        // each later one gets exactly one in front.
        if (std::exchange(_hasMembers, true)) _text.AppendContinue();
        _text.AppendVariable(key, value);
    }

private:
    JSONSerializationMethods& _text;
    // Belongs to a single object's worth of members. Starting a second writer halfway through an
    // object would lose the separator at the join.
    bool _hasMembers = false;
};

/// Reads the members it is shown. A missing one takes the fallback, or is emptied.
class MemberReader {
public:
    explicit MemberReader(const engine::Json& object) : _object(object) {}

    // T is deduced from both the value and the fallback, so a fallback of another type compiles
    // for writing but not for reading.
    template <class T>
    void operator()(const char* key, T& value, const T& fallback = {}) const {
        value = C::GetValue<T>(_object, key, fallback);
    }
    // More specialised than the overload above, so vectors come here when no fallback is given.
    template <class T>
    void operator()(const char* key, std::vector<T>& list) const {
        list = C::GetListWhithValuesOf<T>(_object, key);
    }
    void operator()(const char* key, ProfileSlot::Names& names) const {
        const auto list = C::GetListWhithValuesOf<std::string>(_object, key);
        names = {list.begin(), list.end()};
    }
    // The fallback applies to single entries, not to the whole member: an absent or non-object
    // member leaves the counts empty, and missing keys are only added later by
    // FitCountsToConfiguration.
    void operator()(const char* key, ProfileSlot::Counts& counts, int fallback = 0) const {
        counts.clear();
        const auto stored = C::GetValue<engine::Json>(_object, key);
        if (!stored.IsObject()) return;
        for (const auto& member : stored.Members()) counts[member.key] = C::GetValue<int>(stored, member.key, fallback);
    }

private:
    const engine::Json& _object;
};

// Record is deduced as const when writing and as mutable when reading. The strings are the stored
// format: changing one makes existing saves fall back for that member.
template <class Record, class Visitor>
void VisitLevelMembers(Record& level, Visitor&& visit) {
    visit("bestScore", level.bestScore);
    visit("stars", level.stars);
    // The key differs from the field name, and it is the key that existing saves are looked up by.
    visit("racoon", level.critter, LevelRecord::kNotEarned);
    visit("diamond", level.diamond, LevelRecord::kNotEarned);
    visit("completed", level.completed);
    visit("unlocked", level.unlocked);
    visit("unlockAnimationPlayed", level.unlockAnimationPlayed);
    visit("products", level.products);
    visit("upgrades", level.upgrades);
    visit("introWatched", level.introWatched);
    visit("outroWatched", level.outroWatched);
    visit("levelType", level.levelType);
}

/// Everything between the name and the level records.
template <class Slot, class Visitor>
void VisitSlotMembers(Slot& slot, Visitor& visit) {
    // Members without a third argument read as zero, false or empty when absent, so a new one
    // needs a fallback only if that is the wrong start for an older save.
    visit("showHints", slot.showHints, ProfileSlot::defaultShowHints);
    visit("showEventTutorials", slot.showEventTutorials, ProfileSlot::defaultShowEventTutorials);
    visit("showNotifications", slot.showNotifications, ProfileSlot::defaultShowNotifications);
    visit("playMusic", slot.playMusic, ProfileSlot::defaultPlayMusic);
    visit("playSound", slot.playSound, ProfileSlot::defaultPlaySound);
    visit("difficulty", slot.difficulty, ProfileSlot::defaultDifficulty);
    visit("currentLevel", slot.currentLevel, slot.defaultLevel);
    visit("currentMultiLevel", slot.currentMultiLevel, slot.defaultLevel);
    visit("coins", slot.coins);
    visit("gold", slot.gold);
    visit("completedLevelObjectives", slot.completedLevelObjectives);
    visit("visitedOperativeTargets", slot.visitedOperativeTargets);
    visit("seenUITutorials", slot.seenUITutorials);
    visit("discoveredLocations", slot.discoveredLocations);
    visit("purchasedCollectibles", slot.purchasedCollectibles);
    visit("currentEpisode", slot.currentEpisode);
    visit("lastPlayedLevel", slot.lastPlayedLevel);
    // Stored under a key unlike the field's name; the field can be renamed freely, the key cannot.
    visit("currentSeason", slot.currentChapter);
    visit("rewardedLocations", slot.rewardedLocations);
    visit("rewardedEpisodes", slot.rewardedEpisodes);
    visit("rewardedEpisodeUpgrades", slot.rewardedEpisodeUpgrades);
    visit("rewardedEpisodeCrowns", slot.rewardedEpisodeCrowns);
    visit("unlockEpisodeAnimationPlayed", slot.unlockEpisodeAnimationPlayed);
    visit("downloadedEpisodes", slot.downloadedEpisodes);
    visit("lives", slot.lives);
    visit("infiniteLives", slot.infiniteLives);
    visit("currentInfiniteLivesTimestamp", slot.currentInfiniteLivesTimestamp);
    visit("lastInfiniteLivesTiestamp", slot.lastInfiniteLivesTiestamp);
    visit("lastDailyRewardTimestamp", slot.lastDailyRewardTimestamp);
    visit("currentRewardIndex", slot.currentRewardIndex);
    visit("livesAdsToday", slot.livesAdsToday);
    visit("doubleCoinsAdsToday", slot.doubleCoinsAdsToday);
    visit("newPlayerDailyRewardTaken", slot.newPlayerDailyRewardTaken);
    visit("lastLiveTimestamp", slot.lastLiveTimestamp);
    visit("dailyTasks", slot.dailyTasks);
    visit("dailyTasksDifficulties", slot.dailyTasksDifficulties);
    visit("currentDailyTaskIndex", slot.currentDailyTaskIndex);
    visit("currentDailyTaskProgress", slot.currentDailyTaskProgress);
    visit("currentDailyTaskChanged", slot.currentDailyTaskChanged);
    visit("allCompletedRewardTaken", slot.allCompletedRewardTaken);
    visit("introIsWatched", slot.introIsWatched);
    visit("outroIsWatched", slot.outroIsWatched);
    visit("cheapestCollectiblePrice", slot.cheapestCollectiblePrice, kUnknownCollectiblePrice);
    visit("achievements", slot.achievements);
    visit("achievementsStageRewardsTaken", slot.achievementsStageRewardsTaken, kNoStageRewarded);
    visit("seenAchievements", slot.seenAchievements);
    visit("boosters", slot.boosters);
    visit("upgrades", slot.upgrades);
    visit("unlockedAchievements", slot.unlockedAchievements);
    visit("dailyCheckInitiated", slot.dailyCheckInitiated);
    visit("trophies", slot.trophies);
}

/// The levels of the table. One that failed to load has none, and must not cost the player their records.
std::vector<std::string> LevelsToRead(const engine::Json& stored) {
    // When the table has rows it decides alone: a stored level that it doesn't list is not read,
    // and so is gone from the next save.
    std::vector<std::string> ids = GameData::LevelRows().Keys();
    if (ids.empty())
        std::ranges::transform(stored.Members(), std::back_inserter(ids), [](const auto& m) { return m.key; });
    return ids;
}

/// Leaves exactly these keys, in this order.
void KeepOnly(ProfileSlot::Counts& counts, const std::vector<std::string>& keys, int fallback) {
    // Built apart because the old counts are still read meanwhile. With counts {a: 3, x: 5}, keys
    // {a, b} and fallback 0 the result is {a: 3, b: 0}. A repeated key just writes the same value
    // twice.
    ProfileSlot::Counts kept;
    for (const std::string& key : keys) kept[key] = counts.ValueOr(key, fallback);
    counts = std::move(kept);
}

}  // namespace

// Adds no braces, as the interface asks, unlike the slot's own version below, which writes a
// complete object.
std::string LevelRecord::TranslateToJSON() const {
    JSONSerializationMethods text;
    VisitLevelMembers(*this, MemberWriter(text));
    return text.GetCurrentString();
}

void LevelRecord::Decode(const engine::Json& jsonDict) {
    VisitLevelMembers(*this, MemberReader(jsonDict));
    // A short or missing list is padded with unearned stars and a long one is cut, so code that
    // indexes stars can count on kStarCount entries after a read.
    stars.resize(kStarCount, kNotEarned);
}

// One writer goes through all the members, so separators stay right across the shared list. Name
// and levels stand outside that list because each direction treats them differently: the name is
// converted before writing, and levels are read by DecodeLevels.
std::string ProfileSlot::TranslateToJSON() const {
    JSONSerializationMethods text;
    MemberWriter write(text);
    text.AppendBeginObject();
    write("saveVersion", saveVersion);
    write("name", JSONSerializationMethods::RemoveEscapeChars(name));
    VisitSlotMembers(*this, write);
    write("levels", levels);
    text.AppendEndObject();
    return text.GetCurrentString();
}

// Returns whether the data was a JSON object. The counts are fitted and the conversion is run or
// scheduled in either case, so a slot that could not be read still ends up matching the
// configuration.
bool ProfileSlot::Decode(const std::string& data) {
    const engine::Json stored = C::DeserializeJson(data);
    if (stored.IsObject()) {
        const MemberReader read(stored);
        // A save without a version takes the default one, and this is the version the slot carries
        // into the converters.
        read("saveVersion", saveVersion, defaultSaveVersion);
        read("name", name, defaultPlayerName);
        VisitSlotMembers(*this, read);
        DecodeLevels(C::GetValue<engine::Json>(stored, "levels"));
    } else {
        // Only these four are emptied; other members keep what they held. The fitting below then
        // refills all but the upgrades with fallback values.
        for (Counts* counts : {&achievements, &achievementsStageRewardsTaken, &boosters, &upgrades}) counts->clear();
    }
    FitCountsToConfiguration();

    if (M::IsPPInitialized()) {
        M::SaveManager()->ConverterManager.ConvertToCurrentVersion(*this);
    } else {
        // The slot must already be owned by a shared_ptr, or shared_from_this throws. Decode
        // returns before this conversion has happened, so callers can't assume a converted slot.
        M::MM()->StartRoutine(InitialConversion(shared_from_this()));
    }
    return stored.IsObject();
}

void ProfileSlot::DecodeLevels(const engine::Json& stored) {
    // Leaves before the clear, so a save without a levels object keeps the records the slot
    // already has.
    if (!stored.IsObject()) return;
    levels.clear();
    for (const std::string& id : LevelsToRead(stored)) {
        const engine::Json* entry = stored.Find(id);
        if (entry && entry->IsObject()) {
            (levels[id] = std::make_shared<LevelRecord>())->Decode(*entry);
            continue;
        }
        // Logged only for an entry that exists with the wrong type. A level that the save doesn't
        // mention gets its new record silently.
        if (entry) DebugManager::LogError("Error casting LevelData: the entry of " + id + " is not an object");
        AddNewLevelToSave(id);
    }
}

void ProfileSlot::FitCountsToConfiguration() {
    std::vector<std::string> types;
    if (const auto config = M::CFG()->achievementConfig) {
        for (const auto& achievement : config->achievements) types.push_back(achievement->Type());
    }
    // Fitted before the story types are appended, so stage rewards cover the ordinary achievements
    // only, while the achievement counts below cover both kinds. Moving this call down would add
    // story types to the stage rewards.
    KeepOnly(achievementsStageRewardsTaken, types, kNoStageRewarded);
    if (const auto config = M::CFG()->storyAchievementsConfig) {
        for (const auto& achievement : config->storyAchievements) types.push_back(achievement->Type());
    }
    KeepOnly(achievements, types, 0);

    std::vector<std::string> boosterIds;
    for (const auto& booster : GameData::Boosters()) boosterIds.push_back(booster->Id());
    KeepOnly(boosters, boosterIds, 0);
}

// The pointer is taken by value so that the coroutine keeps the slot alive over its waits, even if
// the profile drops it meanwhile.
Routine ProfileSlot::InitialConversion(std::shared_ptr<ProfileSlot> slot) {
    // The converters walk the chapters' episodes, which start-up fills in after it has created the profile.
    co_await engine::NextFrame();
    co_await engine::Until(&M::IsPPInitialized);
    M::SaveManager()->ConverterManager.ConvertToCurrentVersion(*slot);
}
