#pragma once

#include "data/tables/sheet_columns.h"

/// One event of a level script, as written.
struct TimelineRow {
    std::string ev;
    float delay = 0;
    float duration = -1;  // none given
    std::vector<std::string> actors;
    std::vector<std::string> places;
    std::deque<std::string> args;  // events take theirs from the front
    std::string text;
    std::string textModifier;
    std::vector<std::string> conditions;
};

/// A level script, with the grammar of its places and conditions. Fill it with `SheetReader::LoadSheet`.
class TimelineSheet : public ISheetTarget {
public:
    using Row = TimelineRow;

    static constexpr const char* COND_DIFFICULTY = "diff";
    static constexpr const char* DIFF_EASY = "e";
    static constexpr const char* DIFF_MEDIUM = "m";
    static constexpr const char* DIFF_HARD = "h";
    static constexpr const char* REPLAYABLE = "r";
    static constexpr const char* GAMETYPE_F2P = "f2p";
    static constexpr const char* GAMETYPE_PREMIUM = "premium";
    static constexpr std::array<std::string_view, 4> difficulties = {DIFF_EASY, DIFF_MEDIUM, DIFF_HARD, REPLAYABLE};

    // The story grid's top-left corner in the world.
    static const float minX;
    static const float maxY;

    void SetColumnNames(const SheetRow& columnNames) override;
    void AddRow(const SheetRow& row) override;

    /// A copy to play, whose argument queues can be used up.
    std::shared_ptr<TimelineSheet> Clone() const { return std::make_shared<TimelineSheet>(*this); }

    static float ParseDelay(const std::string& delay);
    static float ParseDuration(const std::string& duration);

    /// Reads a grid address with an optional offset in hundredths of a unit: "B3" or "B3+(right:down:z)".
    static bool TryParseLocation(const std::string& place, Vec3& location);
    /// Reads every place; the result is that of the last one.
    static bool TryParseLocation(const std::vector<std::string>& places, std::vector<Vec3>& positions);
    static bool TryParseAddress(const std::string& place, Vec3& position);
    static bool TryParseCoords(const std::string& place, Vec3& position);

    /// Whether a row with these conditions, such as "diff(e,m,f2p)", plays on the profile's current difficulty.
    static bool AnyEventConditionMet(const std::vector<std::string>& conditions);
    static bool TryParseCondition(const std::string& condition, std::string& type,
                                  std::vector<std::string>& wantedValues);
    static bool CheckDifficulty(const std::vector<std::string>& wantedValues);
    static bool CheckDifficulty(const std::vector<std::string>& wantedValues, int difficulty);

    std::vector<Row> data;
    /// The CSV file of the script, for reports; empty for one made otherwise.
    std::string file = SheetSource::Current();

private:
    SheetColumns _columns;
};
