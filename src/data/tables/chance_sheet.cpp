/*
 * Turns a table of objects and levels into weighted groups for one level. The header row comes
 * first and fixes the level's column and the level columns to its left; each later row then adds
 * its object to the groups that its cell names. The derived tables let the base read the row and
 * then store numbers of their own under the same object name. Lookups by group work on the
 * finished groups, while the older order table keeps its own rows and groups.
 */
#include "data/tables/chance_sheet.h"

#include <algorithm>
#include <cctype>

#include "core/m.h"
#include "data/balance/balance_manager.h"
#include "debug/debug_manager.h"

namespace {

/// A level's column is named "#" and its key, which begins with the level's number: "#4", "#4b".
bool IsLevelColumn(const std::string& name) {
    // "#4b" passes, "#object" and "#" do not. The size test guards name[1], and the cast is needed
    // because isdigit is undefined for negative char values.
    return name.size() > 1 && name[0] == '#' && std::isdigit(static_cast<unsigned char>(name[1]));
}

/// `place` begins each report: the file and line of the row, when they are known.
std::vector<WeightedName> ReadGroups(const std::vector<std::string>& tokens, const std::string& object,
                                     const std::string& place) {
    // A token that does not parse is reported and left out; the other groups of the cell still
    // count.
    std::vector<WeightedName> groups;
    for (const std::string& token : tokens) {
        if (const std::optional<WeightedName> group = WeightedName::Parse(token)) {
            groups.push_back(*group);
        } else {
            DebugManager::LogError(fmt::format("{}Couldn't parse group {} (row with object {})", place, token, object));
        }
    }
    return groups;
}

/// Keeps the number of a cell that is not empty, or says why it cannot.
template <class Number>
void StoreNumber(std::map<std::string, Number>& numbers, const std::string& object, const std::string& cell,
                 std::optional<Number> number, std::string_view sheet, const std::string& place) {
    // Callers parse the cell before they call, even when it is empty. This test must stay ahead of
    // the one for a failed parse, or each blank cell would be reported as an error.
    if (object.empty() || cell.empty()) return;
    if (!number) {
        DebugManager::LogError(
            fmt::format("{}Couldn't parse value {} in {} Sheet (row with object {})", place, cell, sheet, object));
    } else if (!numbers.emplace(object, *number).second) {
        // emplace does not overwrite, so the first number of a repeated object stays.
        DebugManager::LogError(fmt::format("{}{} Sheet lists object {} twice", place, sheet, object));
    }
}

bool TryGet(const std::map<std::string, float>& numbers, const std::string& name, float& number) {
    const auto found = numbers.find(name);
    // The output is written even when the name is missing, so a default that the caller put there
    // is replaced by 0.
    number = found == numbers.end() ? 0 : found->second;
    return found != numbers.end();
}

}  // namespace

ChanceSheet::ChanceSheet(const std::string& levelId, const std::string& sheetName)
    : SheetTarget(sheetName), _levelId("#" + levelId) {}

ChanceSheet::ChanceSheet(const std::string& text, const std::string& levelId, const std::string& sheetName)
    : ChanceSheet(levelId, sheetName) {
    Load(text);
}

void ChanceSheet::Load(const std::string& text) {
    Read(text);
    // Weights are normalized only after the whole table is read, because any row may still add a
    // member to a group.
    for (auto& [name, group] : macros) group.Normalize(0);
}

void ChanceSheet::SetColumnNames(const SheetRow& columnNames) {
    SheetTarget::SetColumnNames(columnNames);
    _earlierLevelColumns.clear();
    // The index is negative when the level has no column, and then the loop does not run. With the
    // header "#object", "#arg", "#1", "#2", "#3" and level "3" the index is 4, and columns 2 and 3
    // are kept as the earlier levels.
    const int column = _columns.Index(_levelId);
    for (int earlier = 0; earlier < column; ++earlier) {
        if (IsLevelColumn(engine::Trim(columnNames[earlier]))) _earlierLevelColumns.push_back(earlier);
    }
    if (column >= 0) return;
    DebugManager::PromptWarning(SheetSource::PlaceOf(_file, 1) + "Could not read " + _sheetName +
                                ". Groups will not work, only direct names!");
}

void ChanceSheet::AddRow(const SheetRow& row) {
    // Set before the early returns, since derived tables use it in their reports after this
    // method, whichever way it ends.
    _rowPlace = SheetSource::PlaceOf(_file, CountRow());
    const std::string object = ObjectOf(row);
    if (object.empty() || !_columns.Has(_levelId)) return;
    const std::vector<std::string> tokens = _columns.List(row, _levelId);
    if (tokens.empty()) {
        // An empty cell switches the object off in this level. Such an object is never listed as
        // new by this row.
        _disabled.insert(object);
        return;
    }
    if (IsNewInThisLevel(row)) _newItems.insert(object);
    for (const WeightedName& group : ReadGroups(tokens, object, _rowPlace)) {
        // The table is turned around here: the cell lists groups with weights, while `macros`
        // lists objects by group. An object whose cell names one group with weight 2 and another
        // with weight 5 joins both, with 2 in the first and 5 in the second.
        macros[group.name].Add({object, group.weight});
    }
}

std::string ChanceSheet::ObjectOf(const SheetRow& row) const {
    return SheetReader::ValueOrNull(row, _columns.Index("#object"));
}

// New only in the first level of the location that has it, so that an object that a level or two leave out is not
// new again when it comes back; "#arg" marks one that the player knows from elsewhere.
bool ChanceSheet::IsNewInThisLevel(const SheetRow& row) const {
    if (!_columns.Trimmed(row, "#arg").empty()) return false;
    return std::ranges::none_of(_earlierLevelColumns, [&](int column) {
        // A row may end before an earlier level's column; the missing cell then counts as empty.
        return column < static_cast<int>(row.size()) && !engine::Trim(row[column]).empty();
    });
}

std::string ChanceSheet::GetRandom(const std::string& group) const {
    const RandomExpr* members = macros.Find(group);
    return members ? members->Random() : group;
}

std::vector<std::string> ChanceSheet::GetAll(const std::string& group) const {
    std::vector<std::string> names;
    if (const RandomExpr* members = macros.Find(group)) members->GetAll(names);
    // Covers both an unknown name and a group that yields no members, so the result has at least
    // one name.
    if (names.empty()) names.push_back(group);
    return names;
}

std::string ChanceSheet::GroupOf(const std::string& object) const {
    // Collects the members of one group after another until one has the object, so a miss costs a
    // walk through the whole table.
    for (const auto& [name, group] : macros) {
        std::vector<std::string> members;
        group.GetAll(members);
        if (engine::Contains(members, object)) return name;
    }
    return {};
}

std::string ChanceSheet::ToString() const {
    std::string text;
    for (const auto& [name, group] : macros) text += "Macro '" + name + "':\n";
    return text;
}

OrdersSheet::OrdersSheet(const std::string& text, const std::string& levelId, const std::string& sheetName)
    : ChanceSheet(levelId, sheetName) {
    Load(text);
}

void OrdersSheet::AddRow(const SheetRow& row) {
    // The base goes first because it sets `_rowPlace`. Its early returns do not stop the rest, so
    // points are stored even for an item that this level leaves out.
    ChanceSheet::AddRow(row);
    const std::string cell = _columns.Trimmed(row, "#points");
    StoreNumber(pointsForObject, ObjectOf(row), cell, engine::ParseInt(cell), "Orders", _rowPlace);
}

int OrdersSheet::GetPointsForItem(const std::string& itemName) const {
    const auto points = pointsForObject.find(itemName);
    // The balance manager is asked only when the table has no number for the item, and the cast
    // drops any fraction of its score.
    return points != pointsForObject.end() ? points->second : static_cast<int>(M::BM()->ScorePerItem());
}

CustomerSheet::CustomerSheet(const std::string& text, const std::string& levelId, const std::string& sheetName)
    : ChanceSheet(levelId, sheetName) {
    Load(text);
}

void CustomerSheet::AddRow(const SheetRow& row) {
    ChanceSheet::AddRow(row);
    // Both columns take the same path, each on its own: a bad cell in one does not keep the other
    // from being stored. A comma is a decimal point, so "0,5" is 0.5.
    const auto store = [&](std::string_view column, std::map<std::string, float>& numbers) {
        const std::string cell = _columns.Trimmed(row, column);
        StoreNumber(numbers, ObjectOf(row), cell, engine::ParseFloat(cell, engine::Comma::DecimalPoint), "Customers",
                    _rowPlace);
    };
    store("#satisfactionDropSpeed", customerGroupSatisfactionDropSpeed);
    store("#thinkingTime", customerGroupThinkingTime);
}

bool CustomerSheet::TryGetSatisfactionDropSpeed(const std::string& customerGroup, float& satisfactionDropSpeed) const {
    return TryGet(customerGroupSatisfactionDropSpeed, customerGroup, satisfactionDropSpeed);
}

bool CustomerSheet::TryGetThinkingTime(const std::string& customerGroup, float& thinkingTime) const {
    return TryGet(customerGroupThinkingTime, customerGroup, thinkingTime);
}

OrderSheet::OrderSheet(const std::string& text, const std::string& levelId) : _levelId("#" + levelId) { Read(text); }

void OrderSheet::SetColumnNames(const SheetRow& columnNames) {
    SheetTarget::SetColumnNames(columnNames);
    if (_columns.Has(_levelId)) return;
    DebugManager::LogError("Could not read Order data for level: " + _levelId +
                           ". Item groups will not work, only direct item names!");
}

void OrderSheet::AddRow(const SheetRow& row) {
    const std::string place = SheetSource::PlaceOf(_file, CountRow());
    const std::string order = _columns.Trimmed(row, "#order");
    if (order.empty() || !_columns.Has(_levelId)) return;
    // The cell is kept here as text and split into groups below. An order with an empty cell for
    // this level therefore still has a row, but belongs to no group.
    rows.push_back({order, _columns.Trimmed(row, "#pc"), _columns.Trimmed(row, _levelId)});
    for (const WeightedName& group : ReadGroups(_columns.List(row, _levelId), order, place)) {
        // Weights stay as written, with no normalizing afterwards.
        macros[group.name].push_back({order, group.weight});
    }
}
