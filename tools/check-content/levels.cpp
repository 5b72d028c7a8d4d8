// The level table, the chapter tables of both editions, and the level columns of the gameplay tables.

#include <fmt/ranges.h>

#include "checks.h"
#include "core/c.h"
#include "core/level_id.h"
#include "stage.h"

namespace {

constexpr const char* kSharedConfig = "config/main";

constexpr std::array kTypes = {"TM", "TU", "CS", "ML", "MP", "HnS"};
constexpr std::array kGameplayTables = {"Orders", "Customers", "OrderTargets", "Critter", "LevelModifiers"};

// Gives the line of the first row whose trimmed cell equals the value, or 0 when there is none.
// The table must have a header row, which holds for tables that come from Content::Find. The value
// itself is not trimmed.
int LineOf(const Table& table, const std::string& column, const std::string& value) {
    const SheetColumns columns(table.rows.front().cells);
    for (size_t row = 1; row < table.rows.size(); ++row) {
        if (engine::Trim(columns.SafeText(table.rows[row].cells, column)) == value) return table.rows[row].line;
    }
    return 0;
}

bool IsWholeNumber(const std::string& text) { return engine::ParseInt(text).has_value(); }

// Checks the star scores of one level, three for each difficulty. The cells are indexed by star
// and then difficulty, so stars[1][0] belongs to column #S2E.
void CheckStars(const Content& content, const Table& table, int line, const LevelSheetData& row) {
    const std::array flags = {row.easy, row.medium, row.hard};
    const std::array<std::string, 3> difficulties = {"E", "M", "H"};
    const auto stars = row.star();
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        // A lone X switches the difficulty off, so its scores are not looked at.
        if (flags[difficulty] == "X") continue;
        std::optional<int> previous;
        for (int star = 0; star < 3; ++star) {
            const std::string column = fmt::format("#S{}{}", star + 1, difficulties[difficulty]);
            const std::string& cell = stars[star][difficulty];
            const std::optional<int> score = engine::ParseInt(cell);
            if (!score) {
                content.report.Add(table.file, line, fmt::format("{} \"{}\" is not a whole number", column, cell));
            } else if (previous && *score <= *previous && !(*score == 0 && *previous == 0)) {
                content.report.Add(
                    table.file, line,
                    fmt::format("{} {} does not rise above the star before it ({})", column, *score, *previous));
            }
            // A cell that is no number leaves the last readable score in place. With 100, "abc",
            // 80 the second cell is reported as no number and the third is still compared with
            // 100.
            if (score) previous = score;
        }
    }
    // These columns matter to the free-to-play edition alone, so the result depends on SetEdition
    // having been called for the edition of this row.
    if (C::IF_ENABLE_FREE_TO_PLAY) {
        const std::array<std::pair<const char*, const std::string*>, 4> numbers = {
            {{"#SR", &row.starReplayable},
             {"#DE", &row.premiumCurrencyRewardEasy},
             {"#DM", &row.premiumCurrencyRewardMedium},
             {"#DH", &row.premiumCurrencyRewardHard}}};
        for (const auto& [column, cell] : numbers) {
            if (!IsWholeNumber(*cell)) {
                content.report.Add(table.file, line, fmt::format("{} \"{}\" is not a whole number", column, *cell));
            }
        }
    }
}

void CheckFlags(const Content& content, const Table& table, int line, const LevelSheetData& row) {
    const std::array<std::pair<const char*, const std::string*>, 3> cells = {
        {{"#E", &row.easy}, {"#M", &row.medium}, {"#H", &row.hard}}};
    for (const auto& [column, cell] : cells) {
        // X has its meaning only when it stands alone. In "CX" it is tested like the other
        // characters and reported.
        if (*cell == "X") continue;
        for (char flag : *cell) {
            if (!engine::HasText("CSUO ", std::string(1, flag))) {
                content.report.Add(
                    table.file, line,
                    fmt::format("{} \"{}\": '{}' is no flag (C, S, U, O, or a lone X)", column, *cell, flag));
            }
        }
    }
}

/// Each level's unlocker exists; the levels but the additional ones form one chain, without branch or cycle.
void CheckUnlockChain(const Content& content, const Edition& edition, const Edition& everyLevel) {
    // Needs the table and the levels of the edition to be read already, and the levels of
    // everyLevel as well, which serve to word the message about an unknown unlocker.
    const Table& table = *edition.levelsTable;
    const auto& rows = edition.levels->rows;
    std::map<std::string, std::string> unlockedBy;  // a main level's unlocker to the level
    std::string firstLevel;
    for (const auto& [id, row] : rows) {
        const int line = LineOf(table, "#level", id);
        // Cutscenes and multiplayer levels stand outside the chain, so they may lack an unlocker
        // without counting as a second start.
        if (row.type == C::CUTSCENE_TAG || row.type == C::MULTIPLAYER_LEVEL_TAG) continue;
        if (row.unlockedBy.empty()) {
            if (!firstLevel.empty()) {
                content.report.Add(
                    table.file, line,
                    fmt::format("{} has no #unlockedBy, but {} already starts the chain of levels", id, firstLevel));
            }
            // The first start found is kept, so further levels without an unlocker are all
            // reported against the same one.
            if (firstLevel.empty()) firstLevel = id;
            continue;
        }
        if (!rows.contains(row.unlockedBy)) {
            // Tells a level that exists only in the fuller edition from a name that exists
            // nowhere, since the two call for different corrections in the table.
            const bool elsewhere = everyLevel.levels->rows.contains(row.unlockedBy);
            content.report.Add(table.file, line,
                               elsewhere ? fmt::format("#unlockedBy \"{}\" of {} is no level of the {} edition",
                                                       row.unlockedBy, id, edition.name)
                                         : fmt::format("#unlockedBy \"{}\" of {} is no level", row.unlockedBy, id));
            continue;
        }
        // An additional level may share its unlocker with a main one, so it must not enter the
        // map, where it would look like a branch.
        if (LevelId::IsAdditional(id)) continue;
        // The first level to claim an unlocker stays in the map. If 1_3 is entered under 1_2 and
        // 1_4 then names 1_2 too, 1_4 is reported together with 1_3.
        if (const auto [other, inserted] = unlockedBy.try_emplace(row.unlockedBy, id); !inserted) {
            content.report.Add(table.file, line,
                               fmt::format("{} and {} are both unlocked by {}: the chain branches", other->second, id,
                                           row.unlockedBy));
        }
    }
    // Follows the unlockers from each level until one is no level of this edition or a level comes
    // up twice. The set of levels seen makes the walk end even when the chain runs in a circle.
    for (const auto& [id, row] : rows) {
        std::set<std::string> seen = {id};
        for (std::string at = row.unlockedBy; rows.contains(at); at = rows.at(at).unlockedBy) {
            if (seen.insert(at).second) continue;
            // Only levels on the circle itself are reported. If A is unlocked by B, and B and C
            // unlock each other, the walk from A stops at the second B without a message, while
            // those from B and C return to their start.
            if (at == id) {
                content.report.Add(table.file, LineOf(table, "#level", id),
                                   fmt::format("{} unlocks itself through the chain of #unlockedBy", id));
            }
            break;
        }
    }
}

/// The editions play the same levels, less the lettered ones that only the one reading every level has.
void CheckSameLevels(const Content& content, const Edition& edition, const Edition& everyLevel) {
    for (const auto& [id, row] : everyLevel.levels->rows) {
        if (LevelId::IsAdditional(id) || edition.levels->rows.contains(id)) continue;
        content.report.Add(everyLevel.levelsTable->file, LineOf(*everyLevel.levelsTable, "#level", id),
                           fmt::format("{} is missing from the {} edition's {}", id, edition.name,
                                       edition.levelsTable->file.filename().string()));
    }
    // This direction makes no exception for additional levels: whatever this edition plays must be
    // in the fuller one too.
    for (const auto& [id, row] : edition.levels->rows) {
        if (everyLevel.levels->rows.contains(id)) continue;
        content.report.Add(edition.levelsTable->file, LineOf(*edition.levelsTable, "#level", id),
                           fmt::format("{} is missing from the {} edition's {}", id, everyLevel.name,
                                       everyLevel.levelsTable->file.filename().string()));
    }
}

void CheckChapters(const Content& content, const Edition& edition) {
    const Table* table = content.Find(edition.mainDocument, edition.chaptersSheet);
    if (!table) {
        content.report.Add(content.DocumentFolder(edition.mainDocument) / (edition.chaptersSheet + ".csv"), 0,
                           "the chapter table of the " + edition.name + " edition is missing");
        // Without the table each level would be reported below as being on no page, so the one
        // message has to do.
        return;
    }
    for (const auto& [id, page] : edition.chapters->rows) {
        const int line = LineOf(*table, "#id", id);
        for (const std::string& level : page.levels) {
            if (!edition.levels->rows.contains(level)) {
                content.report.Add(
                    table->file, line,
                    fmt::format("#levels names {}, which is no level of the {} edition", level, edition.name));
            }
        }
        // A page may leave its main scene empty; a name that is given must have a scene file.
        if (!page.mainScene.empty() && !fs::exists(content.SceneFile(page.mainScene))) {
            content.report.Add(table->file, line, fmt::format("#mainScene \"{}\" is no scene", page.mainScene));
        }
    }
    for (const auto& [id, row] : edition.levels->rows) {
        if (row.type == C::CUTSCENE_TAG || row.type == C::MULTIPLAYER_LEVEL_TAG) continue;
        if (!edition.chapters->FindLastPageOf(id)) {
            // No row of the chapter table is at fault, so the line is 0 and the message points to
            // the level's own row.
            content.report.Add(
                table->file, 0,
                fmt::format("{} is on no page, although the {} edition plays it ({}:{})", id, edition.name,
                            edition.levelsTable->file.filename().string(), LineOf(*edition.levelsTable, "#level", id)));
        }
    }
}

}  // namespace

// Tries the editions in their order and takes the first line that is not 0. Each edition needs its
// levelsTable, so CheckLevelTables has to run before.
int Findings::LevelLine(const std::string& level) const {
    for (const Edition& edition : editions) {
        if (const int line = LineOf(*edition.levelsTable, "#level", level)) return line;
    }
    return 0;
}

// The pointers lead into the editions vector, so the result is good only while that vector is
// neither changed nor destroyed.
std::vector<std::pair<std::string, const Edition*>> Findings::AllLevels() const {
    std::vector<std::pair<std::string, const Edition*>> levels;
    for (const Edition& edition : editions) {
        for (const auto& [id, row] : edition.levels->rows) {
            const auto known = std::ranges::find(levels, id, &std::pair<std::string, const Edition*>::first);
            // A level that several editions play is listed once, paired with the first of them in
            // the vector.
            if (known == levels.end()) levels.emplace_back(id, &edition);
        }
    }
    return levels;
}

// The setting is global and stays until the next call. After CheckLevelTables it is that of the
// last edition handled, so a later check that depends on it must set it again.
void SetEdition(const Edition& edition) { C::IF_ENABLE_FREE_TO_PLAY = edition.freeToPlay; }

void CheckLevelTables(const Content& content, Findings& findings) {
    for (Edition& edition : findings.editions) {
        // Must come before the tables are read and before CheckStars, which looks at the setting.
        SetEdition(edition);
        edition.levelsTable = content.Find(edition.mainDocument, edition.levelsSheet);
        if (!edition.levelsTable) {
            content.report.Add(content.DocumentFolder(edition.mainDocument) / (edition.levelsSheet + ".csv"), 0,
                               "the level table is missing");
            continue;
        }
        const Table& table = *edition.levelsTable;
        edition.levels = content.Read<LevelSheet>(table, edition.mainDocument + "/" + edition.levelsSheet);
        if (const Table* chapters = content.Find(edition.mainDocument, edition.chaptersSheet)) {
            edition.chapters =
                content.Read<ChapterSheet>(*chapters, edition.mainDocument + "/" + edition.chaptersSheet);
        } else {
            edition.chapters = std::make_shared<ChapterSheet>("", "");
            TakeGameMessages();
        }
        for (const auto& [id, row] : edition.levels->rows) {
            const int line = LineOf(table, "#level", id);
            if (!LevelId::Parse(id).IsValid()) {
                content.report.Add(table.file, line,
                                   fmt::format("#level \"{}\" is no level id (location_number, as 1_3 or 1_3b)", id));
            }
            if (!engine::Contains(kTypes, row.type)) {
                content.report.Add(table.file, line,
                                   fmt::format("#type \"{}\" is none of {}", row.type, fmt::join(kTypes, ", ")));
            }
            for (const std::string* document : {&row.storyDoc, &row.gameplayDoc}) {
                if (!fs::is_directory(content.DocumentFolder(*document))) {
                    content.report.Add(table.file, line, fmt::format("\"{}\" is no folder of tables", *document));
                }
            }
            CheckStars(content, table, line, row);
            CheckFlags(content, table, line, row);
            // Additional and multiplayer levels need no level object of their own, but cutscenes
            // do.
            if (!LevelId::IsAdditional(id) && row.type != C::MULTIPLAYER_LEVEL_TAG &&
                !fs::exists(content.TemplateFile(fmt::format("Level/{}", id)))) {
                content.report.Add(table.file, line,
                                   fmt::format("{} has no level object, templates/Level/{}.json", id, id));
            }
        }
        for (const auto& [field, level] : edition.configuredLevels) {
            if (edition.levels->rows.contains(level)) continue;
            // The field is written in the configuration that the edition's builds on, or in the edition's own.
            fs::path file = content.TemplateFile(kSharedConfig);
            if (LineOfObject(file, field) == 0) file = content.TemplateFile(edition.configTemplate);
            content.report.Add(
                file, LineOfObject(file, field),
                fmt::format("\"{}\" names {}, which is no level of the {} edition", field, level, edition.name));
        }
        // The first edition is the measure for the others, so it must stand first in the vector:
        // its levels are read by the time a later edition is compared with them.
        const Edition& everyLevel = findings.editions.front();
        CheckUnlockChain(content, edition, everyLevel);
        if (&edition != &everyLevel && everyLevel.levels) CheckSameLevels(content, edition, everyLevel);
        CheckChapters(content, edition);
    }
}

void CheckLevelColumns(const Content& content, const Findings& findings) {
    // Levels that share a gameplay document are checked together, since their columns stand side
    // by side in the same tables.
    std::map<std::string, std::set<std::string>> keysOfDocument;
    for (const auto& [id, edition] : findings.AllLevels()) {
        const LevelSheetData& row = edition->levels->rows.at(id);
        if (row.type == C::CUTSCENE_TAG) continue;
        keysOfDocument[row.gameplayDoc].insert(LevelId::Parse(id).Key());
    }
    for (const auto& [document, keys] : keysOfDocument) {
        std::optional<std::pair<std::string, std::set<std::string>>> first;
        for (const char* sheet : kGameplayTables) {
            const Table* table = content.Find(document, sheet);
            if (!table) {
                const fs::path file = content.DocumentFolder(document) / (std::string(sheet) + ".csv");
                // Find also gives null for a file that exists but has no rows, and such a file is
                // not called missing.
                if (!fs::exists(file)) content.report.Add(file, 0, "the table is missing");
                continue;
            }
            std::set<std::string> columns;
            for (const std::string& name : table->rows.front().cells) {
                // A column counts as a level's when its name completes a level id: "#3b" is tried
                // as "0_3b". The location 0 is only there to make the id whole, and other columns
                // are left out of the comparison.
                if (name.starts_with('#') && LevelId::Parse("0_" + name.substr(1)).IsValid()) {
                    columns.insert(name.substr(1));
                }
            }
            for (const std::string& key : keys) {
                if (!columns.contains(key)) {
                    content.report.Add(table->file, 1,
                                       fmt::format("has no column #{} for a level of {}", key, document));
                }
            }
            // The first table present sets the columns that the later ones are compared with. It
            // has itself been checked against the levels' keys only.
            if (!first) {
                first.emplace(table->file.filename().string(), columns);
                continue;
            }
            for (const std::string& column : columns) {
                if (!first->second.contains(column)) {
                    content.report.Add(table->file, 1,
                                       fmt::format("has the column #{}, which {} lacks", column, first->first));
                }
            }
            for (const std::string& column : first->second) {
                // A missing column that a level needs was reported above already. If the first
                // table has #4 and this one lacks it, the message here appears only when no level
                // of the document has the key 4.
                if (!columns.contains(column) && !keys.contains(column)) {
                    content.report.Add(table->file, 1,
                                       fmt::format("lacks the column #{}, which {} has", column, first->first));
                }
            }
        }
    }
}
