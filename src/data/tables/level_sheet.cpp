/*
 * Reads the table of levels and answers what each level offers on each difficulty. A row passes
 * from ReadRow to AddRow, which gives it an order number and stores it under its level id. The
 * letters in the difficulty cells later decide about critters, stories, objectives and the number
 * of stars. The free-to-play flag runs through all of this: without it fewer columns are read, and
 * many questions get a fixed answer without a look at the cells.
 */
#include "data/tables/level_sheet.h"

#include "core/c.h"
#include "core/level_id.h"
#include "core/m.h"
#include "debug/debug_manager.h"
#include "profile/player_profile.h"

namespace {

// Letters looked for in a difficulty cell. The first four may share a cell, while "X" has to be
// the whole of it.
constexpr std::string_view kCritter = "C";
constexpr std::string_view kStory = "S";
constexpr std::string_view kUnlocker = "U";
constexpr std::string_view kObjective = "O";
constexpr std::string_view kNoSuchDifficulty = "X";
constexpr int kAllStars = 3;

const std::string* OnDifficulty(int difficulty, const std::string& easy, const std::string& medium,
                                const std::string& hard) {
    const std::array cells = {&easy, &medium, &hard};
    // 0 is easy, 1 medium and 2 hard; any other number gives null, which callers must test.
    return engine::IsIndexOf(cells, difficulty) ? cells[difficulty] : nullptr;
}

int FirstDifficultyWith(const LevelSheetData& level, std::string_view flag) {
    // Goes from easy to hard, so the result is the lowest difficulty with the flag, or -1. The
    // unlock levels below return that -1 unchanged.
    for (int difficulty = C::EASY_DIFFICULTY; difficulty <= C::HARD_DIFFICULTY; ++difficulty) {
        if (level.DifficultieHasFlag(flag, difficulty)) return difficulty;
    }
    return -1;
}

}  // namespace

bool LevelSheetData::IsReplayable() const {
    // With the flag on, a table that lacks the column makes its levels replayable; if the column
    // exists, an empty cell means not replayable.
    return !C::IF_ENABLE_FREE_TO_PLAY || !hasReplayableColumn || !replayable.empty();
}

int LevelSheetData::GetPremiumCurrencyForDifficulty(int difficulty) const {
    if (!C::IF_ENABLE_FREE_TO_PLAY) return 1;
    const std::string* cell =
        OnDifficulty(difficulty, premiumCurrencyRewardEasy, premiumCurrencyRewardMedium, premiumCurrencyRewardHard);
    // An unknown difficulty, an empty cell and a cell that is not a number all give 0.
    return cell ? engine::ParseInt(*cell).value_or(0) : 0;
}

bool LevelSheetData::HasCritter(int difficulty) const {
    // Without the flag the difficulty is ignored. ReadRow fills only `easy` in that case, so the
    // easy cell decides for the whole level.
    return C::IF_ENABLE_FREE_TO_PLAY ? DifficultieHasFlag(kCritter, difficulty) : LevelHasCritter();
}

bool LevelSheetData::HasStoryOnDifficulty(int difficulty) const {
    return C::IF_ENABLE_FREE_TO_PLAY && DifficultieHasFlag(kStory, difficulty);
}

bool LevelSheetData::HasUnlockerOnDifficulty(int difficulty) const {
    return C::IF_ENABLE_FREE_TO_PLAY && DifficultieHasFlag(kUnlocker, difficulty);
}

bool LevelSheetData::HasObjectiveOnDifficulty(int difficulty) const {
    return !C::IF_ENABLE_FREE_TO_PLAY || DifficultieHasFlag(kObjective, difficulty);
}

bool LevelSheetData::LevelHasObjective() const { return DifficultiesHaveFlag(kObjective); }
bool LevelSheetData::LevelHasCritter() const { return DifficultiesHaveFlag(kCritter); }
bool LevelSheetData::LevelHasStory() const { return !C::IF_ENABLE_FREE_TO_PLAY || DifficultiesHaveFlag(kStory); }

bool LevelSheetData::DifficultieHasFlag(std::string_view flag, int difficulty) const {
    const std::string* cell = OnDifficulty(difficulty, easy, medium, hard);
    return cell && engine::HasText(*cell, flag);
}

bool LevelSheetData::DifficultiesHaveFlag(std::string_view flag) const { return FirstDifficultyWith(*this, flag) >= 0; }
int LevelSheetData::GetObjectiveUnlockDifficultyLevel() const { return FirstDifficultyWith(*this, kObjective); }
int LevelSheetData::GetStoryUnlockDifficultyLevel() const { return FirstDifficultyWith(*this, kStory); }

bool LevelSheetData::DifficultiesHasOnlyX(int difficulty) const {
    const std::string* cell = OnDifficulty(difficulty, easy, medium, hard);
    if (!cell) {
        DebugManager::LogByUser(fmt::format("There is no difficulty {}", difficulty));
        return false;
    }
    // "X" alone gives true. "XC" gives false with a log line, and an empty cell gives false, which
    // means that the difficulty exists.
    if (*cell == kNoSuchDifficulty) return true;
    if (engine::HasText(*cell, kNoSuchDifficulty)) {
        DebugManager::LogByUser(fmt::format("Level {}: an X must stand alone in its difficulty cell", level));
    }
    return false;
}

int LevelSheetData::GetAmountOfStars() const {
    if (!C::IF_ENABLE_FREE_TO_PLAY) return kAllStars;
    const bool noEasy = DifficultiesHasOnlyX(C::EASY_DIFFICULTY);
    const bool noMedium = DifficultiesHasOnlyX(C::MEDIUM_DIFFICULTY);
    const bool noHard = DifficultiesHasOnlyX(C::HARD_DIFFICULTY);
    // Only the hard end may be cut off: X on hard alone leaves 2 stars, X on medium and hard
    // leaves 1. Any other use of X is logged and counts as 3.
    if (!noEasy && noHard) return noMedium ? 1 : 2;
    if (noEasy || noMedium) DebugManager::LogByUser("Błędnie wpisane oznaczenia X dla levelu " + level);
    return kAllStars;
}

bool LevelSheetData::LastStarReached() const {
    const std::shared_ptr<LevelRecord> record = M::PP()->GetLevelData(level);
    if (!record) return false;
    const int stars = GetAmountOfStars();
    // Guards the index below, because the table may ask for more stars than the saved record
    // holds. That case is reported and counts as not reached.
    if (stars > engine::Count(record->stars)) {
        engine::Faults::Report(fmt::format("the record of level {}: \"stars\" holds {} values, not {}", level,
                                           record->stars.size(), stars));
        return false;
    }
    // A negative value marks a star that is not reached. A level with 2 stars looks at index 1.
    return record->stars[stars - 1] >= 0;
}

std::array<std::array<std::string, 3>, 3> LevelSheetData::star() const {
    // The first index is the star and the second the difficulty, so star()[1][2] is `star2Hard`.
    return {{{star1Easy, star1Medium, star1Hard},
             {star2Easy, star2Medium, star2Hard},
             {star3Easy, star3Medium, star3Hard}}};
}

LevelSheet::LevelSheet(const std::string& text, const std::string& name) : SheetTarget(name) {
    Read(text);
    if (rows.empty()) LogSheetError("Unable to read data from document", "");
}

void LevelSheet::SetColumnNames(const SheetRow& columnNames) {
    SheetTarget::SetColumnNames(columnNames);
    RequireColumns({"#level", "#enviroLabel", "#enviroBefore", "#enviroAfter", "#storyDocument", "#gameplayDocument"});
    // Demanded only with the flag, as ReadRow returns before these columns without it.
    if (C::IF_ENABLE_FREE_TO_PLAY) RequireColumns({"#replayable", "#DE", "#DM", "#DH"});
    RequireColumns({"#S1E", "#S1M", "#S1H", "#S2E", "#S2M", "#S2H", "#S3E", "#S3M", "#S3H", "#SR"});
}

void LevelSheet::AddRow(const SheetRow& row) {
    GuardRow("Couldn't read LevelSheet row (", DebugManager::PromptError, [&] {
        // Debug rows leave before NextOrder, so they do not use up an order number.
        if (!_columns.Trimmed(row, "#debug").empty()) return;
        LevelSheetData data = ReadRow(row);
        // The number is taken before additional levels are filtered out. Without the flag a
        // dropped level still uses its number, so the stored orders can have gaps.
        data.levelOrder = NextOrder(data.type);
        data.place = SheetSource::PlaceOf(_file, RowNumber());
        if (C::IF_ENABLE_FREE_TO_PLAY || !IsLevelAdditional(data.level)) rows[data.level] = data;
    });
}

LevelSheetData LevelSheet::ReadRow(const SheetRow& row) const {
    const auto text = [&](std::string_view column) { return _columns.Text(row, column); };
    LevelSheetData data;
    data.level = text("#level");
    data.number = text("#number");
    data.unlockedBy = text("#unlockedBy");
    // The column must exist, though a row may end before it.
    data.type = _columns.Has("#type") ? _columns.SafeText(row, "#type") : text("#type");
    // Must be settled before AddRow asks for the order, so that a row without a type is counted
    // with the singleplayer levels.
    if (data.type.empty()) data.type = C::SINGLEPLAYER_LEVEL_TAG;
    data.enviroLabel = text("#enviroLabel");
    data.enviroBefore = text("#enviroBefore");
    data.enviroAfter = text("#enviroAfter");
    data.storyDoc = text("#storyDocument");
    data.gameplayDoc = text("#gameplayDocument");
    data.easy = text("#E");
    data.star1Easy = text("#S1E");
    data.star2Easy = text("#S2E");
    data.star3Easy = text("#S3E");
    data.star1Medium = text("#S1M");
    data.star2Medium = text("#S2M");
    data.star3Medium = text("#S3M");
    data.star1Hard = text("#S1H");
    data.star2Hard = text("#S2H");
    data.star3Hard = text("#S3H");
    // From here on the two builds differ. Without the flag the medium and hard cells, the rewards
    // and the replay fields keep their defaults.
    if (!C::IF_ENABLE_FREE_TO_PLAY) {
        data.navbarButtonColor = _columns.OptionalText(row, "#navbarButtonColor");
        return data;
    }
    data.hasReplayableColumn = _columns.Has("#replayable");
    data.replayable = _columns.OptionalText(row, "#replayable");
    data.medium = text("#M");
    data.hard = text("#H");
    data.premiumCurrencyRewardEasy = text("#DE");
    data.premiumCurrencyRewardMedium = text("#DM");
    data.premiumCurrencyRewardHard = text("#DH");
    data.starReplayable = text("#SR");
    return data;
}

int LevelSheet::NextOrder(const std::string& type) {
    // Singleplayer and tutorial levels share one counter, while multiplayer and mystery location
    // levels have their own. A multiplayer row between two singleplayer rows therefore leaves no
    // gap between their numbers. An unknown type gets 0.
    if (type == C::SINGLEPLAYER_LEVEL_TAG || type == C::TUTORIAL_TAG) return ++_levelOrder;
    if (type == C::MULTIPLAYER_LEVEL_TAG) return ++_multiplayerLevelOrder;
    if (type == C::MYSTERY_LOCATION_TAG) return ++_MLOrder;
    return 0;
}

void LevelSheet::LoadLevelNumbers() {
    // The constructor does not do this, so `levelNumber` keeps its default until this is called on
    // a table that has been read.
    for (auto& [id, data] : rows) data.levelNumber = PlayerProfile::GetLevelNumber(id, false);
}

// Null for an unknown id. The pointer leads into `rows`, so it must not outlive the sheet.
const LevelSheetData* LevelSheet::Find(const std::string& levelID) const { return rows.Find(levelID); }

bool LevelSheet::IsLevelAdditional(const std::string& levelID, const std::string&) {
    return LevelId::IsAdditional(levelID);
}
