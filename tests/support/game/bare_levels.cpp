/*
 * Replaces the shipped level tables, rooms and scripts with minimal ones by overriding files.
 * Table changes go through EditRows, which reads a sheet, lets a callback change its cells and
 * overrides the file with the result. Repeated edits of one sheet add up only if ReadJson returns
 * what an earlier Override put there. UseBareLevels writes a default script for each row of
 * Levels, so a test's own SetBareScript belongs after it.
 */
#include "support/game/bare_levels.h"

#include "engine/engine.h"

#include "core/level_id.h"
#include "support/game/bare_screens.h"
#include "support/game/sheet_text.h"

namespace {

using engine::Json;

constexpr const char* kRoom = R"({"objects": [{"name": "1_Room", "components": {"Root.Root": {}},
    "children": [{"name": "Grid", "components": {"StoryGrid": {}}}, {"name": "Customers"}, {"name": "Operatives"}]}]})";

std::string DocumentOf(const std::string& level) { return fmt::format("Bare{}", LevelId::Parse(level).location); }

/// Lets `change` edit each row of a shipped worksheet of the main document, through its cells by column name.
template <class Change>
void EditRows(const std::string& worksheet, Change change) {
    const std::string path = "GameSheets/MainDocument/" + worksheet + ".json";
    std::vector<Json> rows = engine::Files::ReadJson(path).value().At("values").Items();
    std::vector<std::string> header;
    for (const Json& name : rows.front().Items()) header.push_back(name.AsString());
    // The first row holds the column names that the cells are looked up by, so the edits begin
    // with the second.
    for (Json& row : std::span(rows).subspan(1)) {
        change([&](const char* column) -> Json& { return row.Items().at(engine::IndexOf(header, column)); });
    }
    Json values = Json::Array();
    values.Items() = rows;
    engine::Files::Override(path, R"({"values": )" + values.Dump() + "}");
}

}  // namespace

void UseBareLevels() {
    UseBareLevelScreens();
    engine::Files::Override("scenes/bare_room.json", kRoom);
    for (const char* worksheet : {"Chapters", "ChaptersPremium"}) {
        EditRows(worksheet, [](auto cell) { cell("#mainScene") = "bare_room"; });
    }
    EditRows("Levels", [](auto cell) {
        const std::string level = cell("#level").AsString();
        // Both columns name the document that SetBareScript writes to, as both get the name from
        // DocumentOf.
        cell("#storyDocument") = cell("#gameplayDocument") = DocumentOf(level);
        cell("#replayable") = "";
        engine::Files::Override("templates/Level/" + level + ".json", "{}");
        // The fields follow the script's header: FADEIN is the event, actor and argument are
        // empty, and 3 is the duration.
        SetBareScript(level, {"FADEIN|||3"});
    });
    // The premium edition's table holds the same levels, less the lettered ones.
    EditRows("LevelsPremium", [](auto cell) {
        cell("#storyDocument") = cell("#gameplayDocument") = DocumentOf(cell("#level").AsString());
    });
    OverrideSheet("MainDocument", "Tutorials", {});
}

void SetLevelCell(const std::string& level, const char* column, const std::string& value) {
    for (const char* worksheet : {"Levels", "LevelsPremium"}) {
        EditRows(worksheet, [&](auto cell) {
            // A level without a row in one of the tables is passed over there without an error.
            if (cell("#level").AsString() == level) cell(column) = value;
        });
    }
}

void SetBareScript(const std::string& level, const std::vector<std::string>& lines) {
    std::vector<std::string> script{"#event|#actor|#arg|#duration"};
    script.insert(script.end(), lines.begin(), lines.end());
    const std::string key = LevelId::Parse(level).Key();
    // Levels whose id begins with 0_ have their script under the key with "Intro " in front.
    const bool isCutscene = level.starts_with("0_");
    OverrideSheet(DocumentOf(level), isCutscene ? "Intro " + key : key, script);
}
