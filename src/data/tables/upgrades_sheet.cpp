/*
 * Holds two upgrade tables: what is sold, with prices, reach and unlocking, and how strong each
 * kind of upgrade is. Both constructors read the whole text at once, filling rows through
 * SetColumnNames and AddRow. Values for the three levels sit in separate fields, and OnLevel picks
 * among them by a level counted from 0. Which levels exist and which parameters they change comes
 * from the player profile's records, so several answers combine a table row with its record.
 * Lookups in the balance table log an unknown id, while those in the sales table stay silent.
 */
#include "data/tables/upgrades_sheet.h"

#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "debug/debug_manager.h"
#include "economy/upgrades/upgrade_data.h"
#include "profile/player_profile.h"

namespace {

// Must equal the number of per-level values that OnLevel takes, since LevelCount uses it to cap
// the levels of a record.
constexpr int kUpgradeLevels = 3;
// Used both to begin the log message and as a price text that cannot be parsed, which sends
// GetCost into its error branch.
constexpr const char* kInvalidLevel = "Invalid level";

// Gives an empty T for a level outside 0 to 2, without logging. The array holds pointers, so only
// the chosen value is copied.
template <class T>
T OnLevel(int level, const T& first, const T& second, const T& third) {
    const std::array values = {&first, &second, &third};
    return engine::IsIndexOf(values, level) ? *values[level] : T();
}

// Only logs and reports; callers that go on regardless depend on OnLevel for an empty value.
bool CheckLevel(int level) {
    const bool isValid = level >= 0 && level < kUpgradeLevels;
    if (!isValid) DebugManager::LogError(fmt::format("{} {}", kInvalidLevel, level));
    return isValid;
}

std::string CostText(const UpgradesSheetData& upgrade, int level) {
    return OnLevel(level, upgrade.costLevel1, upgrade.costLevel2, upgrade.costLevel3);
}

// Logs a location that is not a number and gives 0 for it.
int LocationOf(const UpgradesSheetData& upgrade) {
    const std::optional<int> location = engine::ParseInt(upgrade.locationNumber);
    if (!location) {
        DebugManager::LogError(
            fmt::format("Couldn't parse loaction number ({}) of upgrade {}", upgrade.locationNumber, upgrade.uniqueId));
    }
    return location.value_or(0);
}

// Gives 0 for a missing record, so loops bounded by it never touch a null one.
int LevelCount(const std::shared_ptr<UpgradeData>& record) {
    return record ? std::min(engine::Count(record->Levels()), kUpgradeLevels) : 0;
}

// The parameter and the object have to meet on the same level. If level 0 changes the parameter
// for one object and level 1 only lists another, asking for the second object gives false.
bool Changes(const UpgradesSheetData& upgrade, Parameter parameter, const std::string& affectedObject) {
    const std::shared_ptr<UpgradeData> record = PlayerProfile::GetUpgradeData(upgrade.uniqueId);
    for (int level = 0; level < LevelCount(record); ++level) {
        if (!record->Levels()[level].HasParam(parameter)) continue;
        if (affectedObject.empty() || engine::Contains(upgrade.GetAffectedObjects(level), affectedObject)) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> UpgradesSheetData::GetAffectedObjects(int level) const {
    // The result is not needed, as the call is there for the log entry; a bad level still returns
    // an empty list below.
    CheckLevel(level);
    return OnLevel(level, affectedObjectsLevel1, affectedObjectsLevel2, affectedObjectsLevel3);
}

bool UpgradesSheetData::AnyAffectedObjectsContains(const std::string& objectName) const {
    return engine::Contains(affectedObjectsLevel1, objectName) || engine::Contains(affectedObjectsLevel2, objectName) ||
           engine::Contains(affectedObjectsLevel3, objectName);
}

int UpgradesSheetData::GetCost(int level) const {
    const std::string text = CheckLevel(level) ? CostText(*this, level) : kInvalidLevel;
    const std::optional<int> cost = engine::ParseInt(text);
    if (!cost) {
        // Messages count levels from 1, so level 0 is reported as 1. A level out of range is
        // logged twice, by CheckLevel and here.
        DebugManager::LogError(
            fmt::format("Couldn't parse cost {} to int value. (Upgrade: {}, level: {})", text, uniqueId, level + 1));
    }
    return cost.value_or(-1);
}

std::string UpgradesSheetData::GetRecommendationForLevel(int level) const {
    return OnLevel(level, recommendationLevel1, recommendationLevel2, recommendationLevel3);
}

bool UpgradesSheetData::HasRecommendationForLevel(const std::string& levelName, int upgradeLevel) const {
    const int maxLevel = M::MM()->UpgradesSheet()->GetUpgradeMaxLevel(uniqueId);
    // Starts just above the level already bought: with 0 bought and a maximum of 2, levels 1 and 2
    // are looked at. With nothing on sale the maximum is -1 and the loop does not run.
    for (int level = upgradeLevel + 1; level <= maxLevel; ++level) {
        const std::string from = GetRecommendationForLevel(level);
        // A level without a recommendation is skipped before its name is turned into a number.
        if (!from.empty() && PlayerProfile::GetLevelNumber(levelName) >= PlayerProfile::GetLevelNumber(from))
            return true;
    }
    return false;
}

std::string UpgradesSheetData::GetEpisodeForLevel(int upgradeLevel) const {
    return OnLevel(upgradeLevel, episodeLevel1, episodeLevel2, episodeLevel3);
}

// True means that the unlocking is still to come. If the level's episode is number 3, the answer
// is true for episode 2 and false for 3. A level with no episode given is never held back.
bool UpgradesSheetData::IsUnlockedOnEpisode(int currentUpgradeLevel, const std::string& episodeID) const {
    const std::string episode = GetEpisodeForLevel(currentUpgradeLevel);
    return !episode.empty() &&
           PlayerProfile::GetEpisodeNumberFromName(episodeID) < PlayerProfile::GetEpisodeNumberFromName(episode);
}

bool UpgradesSheetData::IsOnEpisode(int currentUpgradeLevel, const std::string& episodeID) const {
    std::string episode = GetEpisodeForLevel(currentUpgradeLevel);
    // A level without an episode of its own counts as belonging to the episode of the upgrade's
    // unlock level.
    if (episode.empty()) episode = PlayerProfile::GetEpisodeIdFromLevelName(unlockLevel);
    return !episode.empty() && episode == episodeID;
}

UpgradesSheet::UpgradesSheet(const std::string& text, const std::string& name) : SheetTarget(name) {
    // Reading starts in this body, where rows is already built; virtual calls made from the base
    // constructor would not reach the overrides of this class.
    Read(text);
    if (rows.empty()) DebugManager::LogWarning("Unable to read data from Upgrades Sheet");
}

void UpgradesSheet::SetColumnNames(const SheetRow& columnNames) {
    SheetTarget::SetColumnNames(columnNames);
    // Lists the columns that AddRow reads with Text or List. The recommendation and episode
    // columns are left out because AddRow reads them with OptionalText. Keep the two in step when
    // adding a column.
    RequireColumns({"#uniqueId", "#upgradeDisplayName", "#locationNumber", "#upgradeId", "#unlockLevel",
                    "#affectedObjectsLevel1", "#affectedObjectsLevel2", "#affectedObjectsLevel3", "#costLevel1",
                    "#costLevel2", "#costLevel3"});
}

void UpgradesSheet::AddRow(const SheetRow& row) {
    GuardRow("Couldn't read UpgradeSheet row (", DebugManager::LogError, [&] {
        // Designated initialisers have to follow the order in which the struct declares its
        // members.
        const UpgradesSheetData upgrade{
            .uniqueId = _columns.Text(row, "#uniqueId"),
            .upgradeDisplayName = _columns.Text(row, "#upgradeDisplayName"),
            .locationNumber = _columns.Text(row, "#locationNumber"),
            .upgradeId = _columns.Text(row, "#upgradeId"),
            .unlockLevel = _columns.Text(row, "#unlockLevel"),
            .affectedObjectsLevel1 = _columns.List(row, "#affectedObjectsLevel1"),
            .affectedObjectsLevel2 = _columns.List(row, "#affectedObjectsLevel2"),
            .affectedObjectsLevel3 = _columns.List(row, "#affectedObjectsLevel3"),
            .costLevel1 = _columns.Text(row, "#costLevel1"),
            .costLevel2 = _columns.Text(row, "#costLevel2"),
            .costLevel3 = _columns.Text(row, "#costLevel3"),
            .recommendationLevel1 = _columns.OptionalText(row, "#recommendationLevel1"),
            .recommendationLevel2 = _columns.OptionalText(row, "#recommendationLevel2"),
            .recommendationLevel3 = _columns.OptionalText(row, "#recommendationLevel3"),
            .episodeLevel1 = _columns.OptionalText(row, "#episodeLevel1"),
            .episodeLevel2 = _columns.OptionalText(row, "#episodeLevel2"),
            .episodeLevel3 = _columns.OptionalText(row, "#episodeLevel3"),
        };
        // A later row with the same id replaces the values of the earlier one.
        rows[upgrade.uniqueId] = upgrade;
    });
}

// Null for an unknown id, so callers have to check.
const UpgradesSheetData* UpgradesSheet::GetUpgradeSheetData(const std::string& uniqueId) const {
    return rows.Find(uniqueId);
}

std::string UpgradesSheet::GetUpgradeDisplayName(const std::string& uniqueId) const {
    const UpgradesSheetData* upgrade = rows.Find(uniqueId);
    return upgrade ? upgrade->upgradeDisplayName : std::string();
}

std::vector<std::string> UpgradesSheet::GetUniqueIds() const { return rows.Keys(); }

// Counts the levels priced above zero and subtracts one. Costs of "100", "200" and an empty cell
// give 2 - 1 = 1, and no price at all gives -1. Being a count, it names the highest level when the
// priced ones run from 0 without a gap.
int UpgradesSheet::GetUpgradeMaxLevel(const std::string& uniqueId) const {
    const UpgradesSheetData* upgrade = rows.Find(uniqueId);
    // An unknown id gives 0 levels, which keeps the loop from following the null pointer.
    const int levels = upgrade ? LevelCount(PlayerProfile::GetUpgradeData(uniqueId)) : 0;
    int priced = 0;
    // The comparison applies to the parsed price, so each level adds 1 or 0 and not its cost.
    for (int level = 0; level < levels; ++level) priced += engine::ParseInt(CostText(*upgrade, level)).value_or(0) > 0;
    return priced - 1;
}

// Goes through all rows even after a match, so each location that cannot be parsed gets logged.
// Changes is only asked about rows of the right location. Without free to play the answer is false
// at once.
bool UpgradesSheet::UpgradeExists(Parameter parameter, const std::string& affectedObject,
                                  const std::string& levelID) const {
    if (!C::IF_ENABLE_FREE_TO_PLAY) return false;
    const int location = PlayerProfile::GetLocationFromLevelName(levelID);
    bool exists = false;
    for (const auto& [id, upgrade] : rows)
        exists |= LocationOf(upgrade) == location && Changes(upgrade, parameter, affectedObject);
    return exists;
}

std::string UpgradesBalanceSheetData::DescForLevel(int level) const {
    return OnLevel(level, descLevel1, descLevel2, descLevel3);
}

UpgradesBalanceSheet::UpgradesBalanceSheet(const std::string& text, const std::string& name) : SheetTarget(name) {
    Read(text);
    if (rows.empty()) DebugManager::LogWarning("Unable to read data from Upgrades Balance Sheet");
}

void UpgradesBalanceSheet::SetColumnNames(const SheetRow& columnNames) {
    SheetTarget::SetColumnNames(columnNames);
    // All the columns that AddRow reads are required here, with no optional ones.
    RequireColumns(
        {"#upgradeId", "#valuesLevel1", "#valuesLevel2", "#valuesLevel3", "#descLevel1", "#descLevel2", "#descLevel3"});
}

void UpgradesBalanceSheet::AddRow(const SheetRow& row) {
    GuardRow("Couldn't read UpgradeBalanceSheet row (", DebugManager::PromptError, [&] {
        const UpgradesBalanceSheetData upgrade{
            .upgradeId = _columns.Text(row, "#upgradeId"),
            .valuesLevel1 = _columns.List(row, "#valuesLevel1"),
            .valuesLevel2 = _columns.List(row, "#valuesLevel2"),
            .valuesLevel3 = _columns.List(row, "#valuesLevel3"),
            .descLevel1 = _columns.Text(row, "#descLevel1"),
            .descLevel2 = _columns.Text(row, "#descLevel2"),
            .descLevel3 = _columns.Text(row, "#descLevel3"),
        };
        // As in the other table, a repeated id keeps the values of its last row.
        rows[upgrade.upgradeId] = upgrade;
    });
}

// Logs the unknown id itself, so the methods below only have to handle the null.
const UpgradesBalanceSheetData* UpgradesBalanceSheet::GetUpgradeBalanceSheetData(const std::string& upgradeId) const {
    const UpgradesBalanceSheetData* upgrade = rows.Find(upgradeId);
    if (!upgrade) DebugManager::LogError("Couldn't find " + upgradeId + " in Upgrades Balance Sheet");
    return upgrade;
}

std::vector<std::string> UpgradesBalanceSheet::GetUpgradeValuesForLevel(const std::string& upgradeId, int level) const {
    const UpgradesBalanceSheetData* upgrade = GetUpgradeBalanceSheetData(upgradeId);
    // An unknown id ends the test early, so only that error is logged and the level is not looked
    // at.
    if (!upgrade || !CheckLevel(level)) return {};
    return OnLevel(level, upgrade->valuesLevel1, upgrade->valuesLevel2, upgrade->valuesLevel3);
}

std::string UpgradesBalanceSheet::GetUpgradeDescription(const std::string& upgradeId, int level) const {
    const UpgradesBalanceSheetData* upgrade = GetUpgradeBalanceSheetData(upgradeId);
    // Unlike the values above, a level out of range gives an empty description without a log
    // entry.
    return upgrade ? upgrade->DescForLevel(level) : std::string();
}
