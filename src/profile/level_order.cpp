/*
 * Answers where a level stands among the others and whether the game reaches that far. There are
 * two measures: GetLevelNumber counts back along the chain of levels that unlock one another,
 * while the obsolete, multiplayer and offset lookups go by position in a filtered list of the
 * table. Those lists are built anew on each call, so they follow the current table and mode. A
 * lookup that finds no level gives an empty string.
 */
#include "level/flow/level_manager.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"

namespace {

using LevelIds = std::vector<std::string>;

constexpr int kFirstMultiplayerNumber = 13;

/// The levels of location 0 are the game's own cutscenes.
bool IsUnnumbered(const std::string& level) { return level.starts_with("0_"); }

bool IsMultiplayerRow(const LevelSheetData& row) { return row.type == C::MULTIPLAYER_LEVEL_TAG; }

// Tutorial and gameplay levels share one count, so a tutorial leaves no gap in the numbers of the
// gameplay levels around it.
bool CountAsSameType(const std::string& a, const std::string& b) {
    const LevelType typeA = LevelManager::GetLevelType(a);
    const LevelType typeB = LevelManager::GetLevelType(b);
    return typeA == typeB || PlayerProfile::CompareTutorialAndGameplay(typeA, typeB);
}

// Keeps the order of the table, on which the positions below depend.
template <class Test>
LevelIds LevelsWhere(Test test) {
    LevelIds levels;
    for (const auto& [id, row] : GameData::LevelRows()) {
        if (test(row)) levels.push_back(id);
    }
    return levels;
}

LevelIds NumberedMultiplayerLevels() {
    return LevelsWhere([](const LevelSheetData& row) { return IsMultiplayerRow(row) && !IsUnnumbered(row.level); });
}

std::string LevelAt(const LevelIds& levels, int index) {
    return engine::IsIndexOf(levels, index) ? levels[index] : std::string();
}

/// Counted from 1; -1 when the level is not listed.
int PositionOf(const LevelIds& levels, const std::string& level) {
    const int index = engine::IndexOf(levels, level);
    return index < 0 ? -1 : index + 1;
}

std::string CellOf(const std::string& level, std::string LevelSheetData::*column) {
    const LevelSheetData* row = GameData::LevelRows().Find(level);
    return row ? row->*column : std::string();
}

}  // namespace

// Walks back through unlockedBy until an id is not in the table, counting the level itself. With B
// opened by A and C by B, C gives 3, or 2 when only the same type counts and B alone is a
// cutscene. An unknown level gives 0.
int PlayerProfile::GetLevelNumber(const std::string& levelName, bool countOnlySameType) {
    if (IsUnnumbered(levelName)) return 0;
    const auto& rows = GameData::LevelRows();
    int number = 0;
    // No chain is longer than the table, unless it runs in a circle.
    size_t stepsLeft = rows.size();
    for (std::string level = levelName; rows.contains(level) && stepsLeft-- > 0; level = GetUnlockedBy(level)) {
        if (!countOnlySameType || CountAsSameType(level, levelName)) ++number;
    }
    return number;
}

// A level counts as before itself, which IsLevelAvailableInGame needs to let the last level in.
bool PlayerProfile::IsLevelBeforeLevel(const std::string& firstLevel, const std::string& secondLevel) {
    const int first = GetLevelNumber(firstLevel);
    const int second = GetLevelNumber(secondLevel);
    if (first != second || firstLevel == secondLevel) return first <= second;
    // A lettered level is opened by the same level as the one played after it, so the two stand equally far down
    // the chain: the table lists them in the order of play.
    const LevelIds levels = LevelsWhere([](const LevelSheetData&) { return true; });
    const int firstIndex = engine::IndexOf(levels, firstLevel);
    const int secondIndex = engine::IndexOf(levels, secondLevel);
    return firstIndex < 0 || secondIndex < 0 || firstIndex <= secondIndex;
}

bool PlayerProfile::IsLevelAvailableInGame(const std::string& levelName) {
    const std::string last = engine::Trim(GameData::Config().LastLevel());
    // Without a last level there is no limit, even for an id that the table lacks.
    if (last.empty()) return true;
    if (!GameData::LevelRows().contains(levelName)) return false;
    if (IsLevelBeforeLevel(levelName, last)) return true;
    // With free-to-play off, a mystery level past the limit shares the fate of the one before it:
    // right after the last level it is available, while an ordinary level there is not. Several
    // mystery levels in a row are followed back one by one.
    return !C::IF_ENABLE_FREE_TO_PLAY && GetLevelType(levelName) == C::MYSTERY_LOCATION_TAG &&
           IsLevelAvailableInGame(GetPreviousLevel(levelName));
}

std::string PlayerProfile::GetUnlockedBy(const std::string& levelName) {
    return CellOf(levelName, &LevelSheetData::unlockedBy);
}

std::string PlayerProfile::GetLevelVisibleNumber(const std::string& levelName) {
    return CellOf(levelName, &LevelSheetData::number);
}

std::string PlayerProfile::GetLevelType(const std::string& levelName) {
    return CellOf(levelName, &LevelSheetData::type);
}

bool PlayerProfile::CompareTutorialAndGameplay(LevelType levelType, LevelType key) {
    return (levelType == LevelType::Gameplay && key == LevelType::Tutorial) ||
           (levelType == LevelType::Tutorial && key == LevelType::Gameplay);
}

bool PlayerProfile::IsLevelTypeMatchGameplayType(const std::string& levelType) {
    if (GameData::IsMultiplayer()) return levelType == C::MULTIPLAYER_LEVEL_TAG;
    return levelType == C::SINGLEPLAYER_LEVEL_TAG || levelType == C::TUTORIAL_TAG;
}

// The mark stands in the flags of the chapter page, not in the level's own type.
bool PlayerProfile::IsLevelML(const std::string& levelId) {
    const ChapterSheetData* page = GetChapterSheetDataByLevelName(levelId);
    return page && engine::HasText(page->flags, C::MYSTERY_LOCATION_TAG);
}

// Looks in the levelNumber column, not at the count of GetLevelNumber; the first match in the
// table wins.
std::string PlayerProfile::GetLevelByNumber(int levelNumber) {
    return LevelAt(LevelsWhere([=](const LevelSheetData& row) { return row.levelNumber == levelNumber; }), 0);
}

std::string PlayerProfile::GetLevelByOrder(int levelOrder) {
    return LevelAt(LevelsWhere([=](const LevelSheetData& row) { return row.levelOrder == levelOrder; }), 0);
}

int PlayerProfile::GetStartLevelNumber() { return GameData::IsMultiplayer() ? kFirstMultiplayerNumber : 1; }

// Stays within the levels of the current mode. In a list of five, the last level with an offset of
// 1 asks for index 5 and gets an empty string.
std::string PlayerProfile::GetOffsetLevel(const std::string& currentLevelName, int offset) {
    const bool multiplayer = GameData::IsMultiplayer();
    const LevelIds levels =
        LevelsWhere([=](const LevelSheetData& row) { return IsMultiplayerRow(row) == multiplayer; });
    return LevelAt(levels, engine::IndexOf(levels, currentLevelName) + offset);
}

// Goes by table position, not by the unlock chain, and gives -1 for a level of location 0 as for
// an unknown one.
int PlayerProfile::GetLevelNumberObsolete(const std::string& levelName, bool countOnlySameType) {
    if (!GameData::LevelRows().contains(levelName)) return -1;
    const auto isCounted = [&](const LevelSheetData& row) {
        return !IsUnnumbered(row.level) && (!countOnlySameType || CountAsSameType(row.level, levelName));
    };
    return PositionOf(LevelsWhere(isCounted), levelName);
}

std::string PlayerProfile::GetLevelByNumberObsolete(int levelNumber) {
    return LevelAt(LevelsWhere([](const LevelSheetData& row) { return !IsUnnumbered(row.level); }), levelNumber - 1);
}

// Counts from 1 through the same list that GetLevelMultiplayerByNumber reads, so the two undo each
// other.
int PlayerProfile::GetMultiplayerLevelNumber(const std::string& levelName) {
    return PositionOf(NumberedMultiplayerLevels(), levelName);
}

std::string PlayerProfile::GetLevelMultiplayerByNumber(int levelNumber) {
    return LevelAt(NumberedMultiplayerLevels(), levelNumber - 1);
}
