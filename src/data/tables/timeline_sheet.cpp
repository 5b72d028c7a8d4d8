/*
 * Collects the rows of a level script as TimelineRow entries and reads the small grammar of their
 * cells. SetColumnNames has to run before AddRow, which finds each cell through the stored columns
 * and appends to data. Places and conditions stay as text there, and the static parsers turn them
 * into world positions or a yes or no when asked. Those parsers change nothing in the sheet, and
 * the Try ones give their outputs a defined value even when they return false.
 */
#include "data/tables/timeline_sheet.h"

#include <cctype>
#include <regex>

#include "core/c.h"
#include "core/m.h"
#include "debug/debug_manager.h"
#include "level/world/paths/story_grid.h"
#include "profile/player_profile.h"

namespace {

constexpr float kOffsetUnit = 0.01f;

// An optional group that took no part in the match arrives here as an empty string.
float Number(const std::ssub_match& digits) { return engine::ParseFloat(digits.str()).value_or(0); }

}  // namespace

// Half the grid's width lies to the left of x = 0, so the grid is centred horizontally.
const float TimelineSheet::minX = -0.5f * StoryGrid::fieldSize.x * StoryGrid::gridSize;
// Three quarters of the grid's height lie above y = 0 and one quarter below.
const float TimelineSheet::maxY = 0.75f * StoryGrid::fieldSize.y * StoryGrid::gridSize;

void TimelineSheet::SetColumnNames(const SheetRow& columnNames) { _columns = SheetColumns(columnNames); }

void TimelineSheet::AddRow(const SheetRow& row) {
    // Kept in a local because the deque below is built from two iterators, which must come from
    // the same vector.
    const std::vector<std::string> args = _columns.List(row, "#arg");
    data.push_back({
        .ev = _columns.SafeText(row, "#event"),
        .delay = ParseDelay(_columns.SafeText(row, "#delay")),
        .duration = ParseDuration(_columns.SafeText(row, "#duration")),
        .actors = _columns.List(row, "#actor"),
        .places = _columns.List(row, "#place"),
        .args = {args.begin(), args.end()},
        .text = _columns.SafeText(row, "#text"),
        .textModifier = _columns.SafeText(row, "#textModifier"),
        .conditions = _columns.List(row, "#cond"),
    });
}

float TimelineSheet::ParseDelay(const std::string& delay) { return engine::ParseFloat(delay).value_or(0); }
// The fallback is -1 and not 0, so that a written duration of 0 stays distinct from none.
float TimelineSheet::ParseDuration(const std::string& duration) { return engine::ParseFloat(duration).value_or(-1); }

bool TimelineSheet::TryParseLocation(const std::string& place, Vec3& location) {
    location = {minX, maxY, 0};
    if (place.empty()) return true;

    const std::vector<std::string> parts = engine::Split(place, '+');
    Vec3 step;
    // A bad address sets step to (0, 0, -1), so the location is then the corner moved by -1 in z.
    const bool hasAddress = TryParseAddress(parts[0], step);
    location += step;
    if (parts.size() == 1) return hasAddress;

    // "B3+(50:20)" ends up 1.5 fields right and 2.5 fields down from the corner, then 0.5 units
    // further right and 0.2 further down.
    const bool hasOffset = TryParseCoords(parts[1], step);
    location += step;
    return hasAddress && hasOffset;
}

bool TimelineSheet::TryParseLocation(const std::vector<std::string>& places, std::vector<Vec3>& positions) {
    positions.clear();
    bool lastParsed = true;
    // Every place gets an entry, even one that fails to parse, so positions[i] belongs to
    // places[i].
    for (const std::string& place : places) lastParsed = TryParseLocation(place, positions.emplace_back());
    return lastParsed;
}

bool TimelineSheet::TryParseAddress(const std::string& place, Vec3& position) {
    static const std::regex kAddress(R"(([a-zA-Z])(\d{1,9}))");
    position = {0, 0, -1};
    std::smatch parts;
    if (!std::regex_match(place, parts, kAddress)) return false;
    const float column = static_cast<float>(std::tolower(place.front()) - 'a');
    // Rows are written from 1, so "B3" gives column 1 and row 2, while "B0" gives row -1 and is
    // refused.
    const float row = Number(parts[2]) - 1;
    if (row < 0 || row >= StoryGrid::gridSize) return false;
    // The half steps aim at the centre of the field, and y is negative because rows run downwards.
    position = {(column + 0.5f) * StoryGrid::fieldSize.x, (row + 0.5f) * -StoryGrid::fieldSize.y, 0};
    return true;
}

bool TimelineSheet::TryParseCoords(const std::string& place, Vec3& position) {
    static const std::regex kOffset(R"(\((-?\d{1,9}):(-?\d{1,9}):?(-?\d{1,9}(\.\d{0,20})?)?\))");
    position = {0, 0, 0};
    std::smatch parts;
    if (!std::regex_match(place, parts, kOffset)) return false;
    // The first two numbers are hundredths, with the second pointing down; z is taken unscaled and
    // may have decimals.
    position = {Number(parts[1]) * kOffsetUnit, Number(parts[2]) * -kOffsetUnit, Number(parts[3])};
    return true;
}

// One met condition is enough, so "diff(e)" and "diff(h)" together pass on either difficulty. A
// condition that cannot be parsed is logged and counts as not met. No conditions at all means yes.
bool TimelineSheet::AnyEventConditionMet(const std::vector<std::string>& conditions) {
    for (const std::string& condition : conditions) {
        std::string type;
        std::vector<std::string> wantedValues;
        if (!TryParseCondition(condition, type, wantedValues)) {
            DebugManager::LogError("Couldn't parse condition from sheets (" + condition + ")");
        } else if (type == COND_DIFFICULTY && CheckDifficulty(wantedValues)) {
            return true;
        }
    }
    return conditions.empty();
}

bool TimelineSheet::TryParseCondition(const std::string& condition, std::string& type,
                                      std::vector<std::string>& wantedValues) {
    type.clear();
    wantedValues.clear();
    const size_t open = condition.find('(');
    const size_t close = condition.find(')');
    // Without a '(' open is npos, the largest size_t, so the second test refuses that case too.
    if (close == std::string::npos || close < open) return false;
    type = condition.substr(0, open);
    // In "diff(e,m)" open is 4 and close is 8, so the three characters from 5 on, "e,m", are
    // split.
    wantedValues = engine::Split(condition.substr(open + 1, close - open - 1), ',');
    return true;
}

bool TimelineSheet::CheckDifficulty(const std::vector<std::string>& wantedValues) {
    return CheckDifficulty(wantedValues, M::PP()->GetCurrentDifficulty());
}

bool TimelineSheet::CheckDifficulty(const std::vector<std::string>& wantedValues, int difficulty) {
    if (wantedValues.empty()) {
        DebugManager::LogError(
            "Condition diff doesn't have needed parameter(s). Accepted parameters: premium, f2p, e, m, h.");
    }
    std::vector<int> wantedDifficulties;
    std::optional<bool> wantsFreeToPlay;
    for (const std::string& value : wantedValues) {
        const bool isEdition = value == GAMETYPE_PREMIUM || value == GAMETYPE_F2P;
        if (engine::Contains(difficulties, value)) {
            // The position in the difficulties array is what gets compared with the current
            // difficulty, so the order e, m, h, r must match its numbering from 0 to 3.
            wantedDifficulties.push_back(engine::IndexOf(difficulties, value));
        } else if (isEdition && !wantsFreeToPlay) {
            wantsFreeToPlay = value == GAMETYPE_F2P;
        } else if (isEdition) {
            DebugManager::LogError(
                "There is more than 1 argument determining gametype in diff condition (premium/f2p).Only the first "
                "will be used. To use condition in every gametype, don't use gametype parameters.");
        }
    }
    // The edition and the difficulties must both fit, and whichever is not named sets no limit.
    // "diff(e,m,f2p)" fails without free to play; with it, difficulty 1 passes and 2 does not.
    if (wantsFreeToPlay && *wantsFreeToPlay != C::IF_ENABLE_FREE_TO_PLAY) return false;
    return wantedDifficulties.empty() || engine::Contains(wantedDifficulties, difficulty);
}
