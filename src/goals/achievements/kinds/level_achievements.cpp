/*
 * Counts levels, stars, critters, side objectives, boosters and cutscenes. Counting runs along two
 * paths: the lambdas given to Listen add to the count as events arrive, and GetExpectedValue,
 * where a kind overrides it, works out from the saved level records what the count should at least
 * amount to. The helpers at the top serve both paths, reading the flags of a completion or summing
 * over the levels that have a record. The kinds for a day and for a row of wins also reset their
 * count and save the profile.
 */
#include "goals/achievements/kinds/level_achievements.h"

#include "core/event_manager.h"
#include "economy/boosters/booster_manager.h"
#include "level/flow/level_manager.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"

namespace {

using Text = const std::string&;
/// What a completion earned for the first time: the three stars, the critter, the side objective.
using Flags = const std::vector<bool>&;
constexpr int kCritterFlag = 3;
constexpr int kSideObjectiveFlag = 4;

// An index beyond the end reads as not earned, so a shorter list of flags is no error.
bool HasFlag(Flags flags, int index) { return engine::IsIndexOf(flags, index) && flags[index]; }

bool IsReplayable(Text levelId) {
    const LevelSheetData* row = GameData::LevelRows().Find(levelId);
    return row && row->IsReplayable();
}

// Levels without a record in the profile are skipped. Callers may return a bool, which converts to
// 0 or 1 and makes the sum a count of levels.
int SumOverLevels(const std::function<int(const LevelSheetData&, const LevelRecord&)>& valueOf) {
    int sum = 0;
    for (const auto& [id, row] : GameData::LevelRows()) {
        if (const auto record = M::PP()->GetLevelData(id)) sum += valueOf(row, *record);
    }
    return sum;
}

/// Leaves out the mystery locations.
int SumOverRegularLevels(const std::function<int(const LevelRecord&)>& valueOf) {
    return SumOverLevels([&](const LevelSheetData& row, const LevelRecord& record) {
        return row.type == C::MYSTERY_LOCATION_TAG ? 0 : valueOf(record);
    });
}

}  // namespace

void AchievementCompleteLevel::Describe(engine::Fields& fields) {
    Achievement::Describe(fields);
    fields("levelNames", levelNames);
    fields("levelTypes", levelTypes);
    fields("completeCondition", completeCondition);
}

void AchievementCompleteLevel::SubscribeToEvents() {
    Listen(M::EM()->LevelComplete, [this](Text levelId, bool firstComplete, Flags) {
        // First wants firstComplete to be true and Replay wants it false, so one comparison covers
        // both; Any skips it.
        const bool wanted = completeCondition == CompleteCondition::Any ||
                            firstComplete == (completeCondition == CompleteCondition::First);
        AddIf(wanted && IsLevelConsidered(levelId));
    });
}

// Names take precedence: once one is given, the types are not looked at. With both lists empty no
// level matches.
bool AchievementCompleteLevel::IsLevelConsidered(const std::string& levelId) const {
    return levelNames.empty() ? engine::Contains(levelTypes, PlayerProfile::GetLevelType(levelId))
                              : engine::Contains(levelNames, levelId);
}

// Builds a separate key for each mix of types and condition. Types "a" and "b" give the base type,
// then "_ab_", then the name of the condition.
std::string AchievementCompleteLevel::GetAchievementType() const {
    std::string key = Achievement::GetAchievementType() + "_";
    for (Text type : levelTypes) key += type;
    return key + "_" + engine::EnumName(completeCondition);
}

int AchievementCompleteLevel::GetExpectedValue() const {
    // A record tells that a level was completed but is not read for how often, so no number of
    // replays can be derived. For Any the sum is a lower bound: a level completed three times
    // gives 1.
    if (completeCondition == CompleteCondition::Replay) return 0;
    return SumOverLevels([this](const LevelSheetData& row, const LevelRecord& record) {
        return record.completed && IsLevelConsidered(row.level);
    });
}

void AchievementGetStars::Describe(engine::Fields& fields) {
    Achievement::Describe(fields);
    fields("requiredStars", requiredStars);
}

void AchievementGetStars::SubscribeToEvents() {
    // Stars are numbered from 1 and flags from 0, so 3 reads index 2. Keep requiredStars within 1
    // to 3, since 4 would read the critter's flag.
    Listen(M::EM()->LevelComplete, [this](Text, bool, Flags flags) { AddIf(HasFlag(flags, requiredStars - 1)); });
}

std::string AchievementGetStars::GetAchievementType() const {
    return fmt::format("{}_{}", Achievement::GetAchievementType(), requiredStars);
}

int AchievementGetStars::GetExpectedValue() const {
    return SumOverRegularLevels([this](const LevelRecord& record) {
        // A negative entry means that the star has not been earned.
        return engine::IsIndexOf(record.stars, requiredStars - 1) && record.stars[requiredStars - 1] >= 0;
    });
}

void AchievementEarnDiamonds::SubscribeToEvents() {
    Listen(M::EM()->LevelComplete, [this](Text, bool, Flags flags) {
        // One completion can add several: two new stars and a critter add 3. When nothing is new,
        // Add is not called.
        if (const auto earned = std::ranges::count(flags, true)) Add(static_cast<int>(earned));
    });
}

int AchievementEarnDiamonds::GetExpectedValue() const {
    return SumOverRegularLevels([](const LevelRecord& record) {
        const auto stars = std::ranges::count_if(record.stars, [](int star) { return star >= 0; });
        return static_cast<int>(stars) + (record.critter >= 0) + (record.diamond >= 0);
    });
}

void AchievementGetCritters::SubscribeToEvents() {
    Listen(M::EM()->CritterFound, [this] { Add(1); });
}

int AchievementGetCritters::GetExpectedValue() const {
    // Yields at most one for a level, while the event adds one for every find, so this can be
    // lower than the live count.
    return SumOverRegularLevels([](const LevelRecord& record) { return record.critter >= 0; });
}

void AchievementCrittersOnAllLevels::SubscribeToEvents() {
    // The flag is set only the first time, so finding the critter again on the same level adds
    // nothing.
    Listen(M::EM()->LevelComplete, [this](Text, bool, Flags flags) { AddIf(HasFlag(flags, kCritterFlag)); });
}

void AchievementBeatSideObjectives::SubscribeToEvents() {
    Listen(M::EM()->SideObjectiveComplete, [this](SideObjective*, bool success) { AddIf(success); });
}

int AchievementBeatSideObjectives::GetExpectedValue() const {
    // A level without a side objective may hold a crown, but no side objective was met there: only the side
    // objectives themselves are counted, so catching up must not add those crowns.
    return SumOverLevels([](const LevelSheetData& row, const LevelRecord& record) {
        return row.LevelHasObjective() && record.completed && record.diamond >= 0;
    });
}

void AchievementUniqueSideObjectives::SubscribeToEvents() {
    Listen(M::EM()->LevelComplete, [this](Text, bool, Flags flags) { AddIf(HasFlag(flags, kSideObjectiveFlag)); });
}

int AchievementUniqueSideObjectives::GetExpectedValue() const {
    return SumOverRegularLevels([](const LevelRecord& record) { return record.diamond >= 0; });
}

void AchievementPlayReplayableLevels::SubscribeToEvents() {
    Listen(M::EM()->LevelComplete, [this] {
        // Both conditions are needed: a replayable level completed at another difficulty does not
        // count.
        AddIf(IsReplayable(M::LM()->LevelID()) && M::PP()->GetCurrentDifficulty() == C::REPLAY_DIFFICULTY);
    });
}

void AchievementEarnCoinsFromReplayableLevels::SubscribeToEvents() {
    Listen(M::EM()->VirtualCurrencyEarned, [this](int amount, Text sourceType, Text source) {
        // The source is looked up as a level id, which makes sense only for coins paid for
        // completing a level, so the type is checked first.
        if (sourceType != "LevelComplete" || !IsReplayable(source)) return;
        if (PlayerProfile::GetDifficultyFromStars(M::PP()->GetLevelData(source)) == LevelRecord::kStarCount)
            Add(amount);
    });
}

void AchievementWinLevelAfterUsingBooster::Describe(engine::Fields& fields) {
    Achievement::Describe(fields);
    fields("boosterId", boosterId);
}

void AchievementWinLevelAfterUsingBooster::SubscribeToEvents() {
    Listen(M::EM()->LevelComplete,
           [this] { AddIf(M::LM()->anyBoosterWasUsed && M::BoosterManager()->ChoosenBoosterId == boosterId); });
}

void AchievementWinLevelsInDay::SubscribeToEvents() {
    Listen(M::EM()->LevelComplete, [this] { Add(1); });
    Listen(M::EM()->NewDay, [this] {
        // ResetCount leaves the profile unsaved, and without the save the old count could come
        // back after a restart.
        ResetCount();
        M::PP()->Save();
    });
}

void AchievementWinLevelsInRow::SubscribeToEvents() {
    Listen(M::EM()->LevelComplete, [this] { Add(1); });
    // Four wins, a failure and another win leave the count at 1.
    Listen(M::EM()->LevelFailed, [this] {
        ResetCount();
        M::PP()->Save();
    });
}

void AchievementWatchCutscenes::Describe(engine::Fields& fields) {
    Achievement::Describe(fields);
    fields("levelTypes", levelTypes);
}

void AchievementWatchCutscenes::SubscribeToEvents() {
    Listen(M::EM()->CutsceneWatchedFirstTime,
           [this](Text, TimelineType, Text levelType) { AddIf(engine::Contains(levelTypes, levelType)); });
}

int AchievementWatchCutscenes::GetExpectedValue() const {
    // Gives 0 to 2, one for each of the two scenes whose state equals kWatched; other states add
    // nothing.
    const auto watched = [](int intro, int outro) {
        return (intro == LevelRecord::kWatched) + (outro == LevelRecord::kWatched);
    };
    const PlayerProfile::Slot& slot = *M::PP()->GetSelectedSlot();
    // The game's own intro and outro are kept in the profile slot and not in a level record, so
    // they are added apart, under their own tag. With both watched, and one level of a listed type
    // with only its intro watched, the result is 2 + 1 = 3.
    const int ofTheGame =
        engine::Contains(levelTypes, C::CUTSCENE_TAG) ? watched(slot.introIsWatched, slot.outroIsWatched) : 0;
    return ofTheGame + SumOverLevels([&](const LevelSheetData& row, const LevelRecord& record) {
               return engine::Contains(levelTypes, row.type) ? watched(record.introWatched, record.outroWatched) : 0;
           });
}
