/*
 * Reads and moves the player's progress through the levels: which are unlocked, completed, current
 * or last played, and which cutscenes were watched. Most of it works on level records looked up by
 * id in a save slot, where a lookup without a record is treated as no progress. The mode, single
 * or multiplayer, selects both the set of levels and the field that holds the current level. Story
 * content is checked by coroutines, which load a worksheet and report whether it is valid.
 */
#include "core/event_manager.h"
#include "core/level_id.h"
#include "data/tables/timeline_sheet.h"
#include "data/tables/worksheet_reads.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"

namespace {

// The result holds the same record pointers as the input, so changing a record through the
// filtered map changes it for the profile too.
PlayerProfile::Levels LevelsOfKind(const PlayerProfile::Levels& all, bool multiplayer) {
    PlayerProfile::Levels levels;
    for (const auto& [id, record] : all) {
        if ((record->levelType == C::MULTIPLAYER_LEVEL_TAG) == multiplayer) levels[id] = record;
    }
    return levels;
}

// A watched state can only rise: reporting 1 after 2 leaves 2.
void Raise(int& watched, int state) { watched = std::max(watched, state); }

}  // namespace

PlayerProfile::Levels PlayerProfile::GetSingleplayerLevels() const { return LevelsOfKind(GetAllLevels(), false); }
PlayerProfile::Levels PlayerProfile::GetMultiplayerLevels() const { return LevelsOfKind(GetAllLevels(), true); }
PlayerProfile::Levels PlayerProfile::GetLevels() const {
    return LevelsOfKind(GetAllLevels(), GameData::IsMultiplayer());
}

// A null save means the current slot. A level without a record counts as locked.
bool PlayerProfile::IsLevelUnlocked(const std::string& level, const Slot* save) const {
    const auto record = (save ? *save : Current()).FindLevel(level);
    return record && record->unlocked;
}

bool PlayerProfile::IsLevelCompleted(const std::string& level, const Slot* save) const {
    const auto record = (save ? *save : Current()).FindLevel(level);
    return record && record->completed;
}

void PlayerProfile::UnlockLevel(const std::string& level, Slot* save) {
    if (const auto record = (save ? *save : Current()).FindLevel(level)) {
        // The animation is marked as played along with the unlock, so it isn't left pending.
        // SetCurrentLevel, in contrast, sets only the unlocked flag.
        record->unlocked = record->unlockAnimationPlayed = true;
    }
}

void PlayerProfile::UnlockLevelsFromList(const std::vector<std::string>& levelsToUnlock, Slot* save) {
    for (const std::string& level : levelsToUnlock) UnlockLevel(level, save);
}

void PlayerProfile::SetUnlockAnimationPlayed(const std::string& levelName) {
    if (const auto record = GetLevelData(levelName)) record->unlockAnimationPlayed = true;
}

int PlayerProfile::GetDifficultyFromStars(const std::shared_ptr<LevelData>& levelData) {
    if (!levelData) return 0;
    // A negative entry is a star not yet earned, while 0 is already an earned one: {0, -1, -1}
    // gives 1 and {2, 2, -1} gives 2.
    return static_cast<int>(std::ranges::count_if(levelData->stars, [](int star) { return star >= 0; }));
}

void PlayerProfile::SetCutsceneAsWatched(const std::string& levelName, TimelineType timelineType, int state,
                                         int lastStepNumber) {
    Slot& slot = Current();
    // The game's intro and outro keep their watched state in the slot itself and ignore
    // timelineType; other levels keep two states in their own record.
    if (levelName == M::MM()->IntroLevel()) {
        Raise(slot.introIsWatched, state);
    } else if (levelName == M::MM()->OutroLevel()) {
        Raise(slot.outroIsWatched, state);
    } else if (const auto record = GetLevelData(levelName)) {
        if (timelineType == TimelineType::Intro) Raise(record->introWatched, state);
        if (timelineType == TimelineType::Outro) Raise(record->outroWatched, state);
    }
    Save();
    M::EM()->OnCutsceneWatched(levelName, timelineType, state, lastStepNumber);
}

bool PlayerProfile::IsIntroEnabled() const { return GameData::LevelRows().contains(M::MM()->IntroLevel()); }

Routine PlayerProfile::GameOutroHasAnyContent(std::function<void(bool)> result, bool checkOnlyIntroSheet) {
    bool hasContent = false;
    co_await CheckStoryHasRows(M::MM()->OutroLevel(), TimelineType::Intro, &hasContent);
    // The second check writes to the same flag, so when it runs, the Outro sheet decides the final
    // result.
    if (hasContent && !checkOnlyIntroSheet)
        co_await CheckStoryHasRows(M::MM()->OutroLevel(), TimelineType::Outro, &hasContent);
    result(hasContent);
}

// The level is taken by value because the coroutine suspends and a reference could dangle by then.
// The target of hasRows must live until the coroutine ends; it is left untouched when the level
// has no row.
Routine PlayerProfile::CheckStoryHasRows(std::string level, TimelineType scene, bool* hasRows) {
    const LevelSheetData* row = GameData::LevelRows().Find(level);
    if (!row) co_return;
    // Copied before the wait, so the row pointer isn't needed after the coroutine resumes.
    const std::string document = row->storyDoc;
    const std::string worksheet = engine::EnumName(scene) + " " + LevelId::Parse(level).Key();
    WorksheetReads reads;
    reads.Start(document, worksheet);
    co_await reads.Wait();
    std::shared_ptr<TimelineSheet> sheet;
    MainManager::SetTimelineSheet(reads.Text(document, worksheet), sheet);
    *hasRows = LevelManager::IsSheetValid(sheet.get());
}

std::string PlayerProfile::GetNextLevel() const {
    return GameData::IsMultiplayer() ? GetCurrentMultiplayerLevel() : GetCurrentSingleplayerLevel();
}

void PlayerProfile::SetCurrentLevel(const std::string& nextLevel) {
    if (nextLevel.empty()) return;
    (GameData::IsMultiplayer() ? Current().currentMultiLevel : Current().currentLevel) = nextLevel;
    // The level becomes current in any case, but it is unlocked only if it has a record and is
    // available in the game.
    if (const auto record = GetLevelData(nextLevel); record && IsLevelAvailableInGame(nextLevel))
        record->unlocked = true;
}

void PlayerProfile::SetLastPlayedLevel(const std::string& levelID) {
    const std::string current = GetCurrentSingleplayerLevel();
    // Progress only moves forward: replaying level 3 while level 7 is current changes just
    // lastPlayedLevel. With no current level set, none is set here either.
    if (!current.empty() && GetLevelNumber(current) < GetLevelNumber(levelID)) SetCurrentLevel(levelID);
    Current().lastPlayedLevel = levelID;
}

std::string PlayerProfile::GetDefaultLevelName() const {
    const ProfileSlot& slot = Current();
    return GameData::IsMultiplayer() ? slot.GetDefaultMultiplayerLevelName() : slot.GetDefaultSingleplayerLevelName();
}

bool PlayerProfile::IsLevelWithoutMap(const std::string& levelName) const {
    if (!C::IF_ENABLE_FREE_TO_PLAY || GetLevelNumber(levelName) > GameData::Config().LevelsWithoutMap()) return false;
    const int stars = GetDifficultyFromStars(GetLevelData(levelName));
    // With no star the map is left out, with two or more it is shown. With exactly one star it is
    // left out only while an Outro timeline is the current one.
    if (stars != 1) return stars == 0;
    const Handle<Timeline> timeline = M::LM()->currentTimeline;
    return timeline && timeline->type == TimelineType::Outro;
}
