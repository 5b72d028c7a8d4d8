/*
 * Loads the CSV tables of a content folder twice over: as rows with line numbers for the checks,
 * and as JSON documents mounted for the game to read. Lookups then go by "DOCUMENT/SHEET" in one
 * sorted map filled by the constructor. What the game says while it reads is collected afterwards
 * and reported at the row that caused it.
 */
#include "content.h"

#include <regex>

#include <fmt/ranges.h>

#include "bake/files.h"
#include "debug/debug_manager.h"

Content::Content(fs::path folder, Report& report) : report(report), _folder(std::move(folder)) {
    _package = std::make_shared<engine::Files::Package>();
    const fs::path tables = _folder / "tables";
    for (const fs::path& file : bake::FindFiles(tables, ".csv")) {
        const std::string name = file.lexically_relative(tables).replace_extension().generic_string();
        // The entry is made before the file is read, so a table that fails to parse stays listed
        // by SheetsOf, while Find gives null for it.
        Table& table = _tables[name];
        table.file = file;
        try {
            const std::string text = bake::ReadFile(file);
            table.rows = bake::ReadTable(text);
            (*_package)["GameSheets/" + name + ".json"] = bake::TableDocument(text);
        } catch (const std::exception& error) {
            // The baker's message begins with the line.
            const std::string what = error.what();
            const size_t colon = what.find(": ");
            const int line = what.starts_with("line ") ? engine::ParseInt(what.substr(5, colon - 5)).value_or(0) : 0;
            report.Add(file, line, line > 0 ? what.substr(colon + 2) : what);
        }
    }
    engine::Files::AddRoot(_folder.string());
    engine::Files::Mount(_package);
}

const Table* Content::Find(const std::string& document, const std::string& sheet) const {
    const auto found = _tables.find(document + "/" + sheet);
    // A table without rows counts as absent, so callers may use rows.front() on whatever they get.
    return found == _tables.end() || found->second.rows.empty() ? nullptr : &found->second;
}

std::vector<std::string> Content::SheetsOf(const std::string& document) const {
    std::vector<std::string> sheets;
    for (const auto& [name, table] : _tables) {
        if (name.starts_with(document + "/")) sheets.push_back(name.substr(document.size() + 1));
    }
    return sheets;
}

std::string Content::HeaderDocument(const Table& table) {
    std::vector<std::string> cells;
    if (!table.rows.empty()) {
        for (const std::string& cell : table.rows.front().cells) cells.push_back(bake::JsonString(cell));
    }
    return fmt::format("{{\"values\": [[{}]]}}", fmt::join(cells, ","));
}

void Content::ReportGameMessages(const Table& table, int line, bool dropEmptyTable) const {
    for (std::string message : TakeGameMessages()) {
        // The game names the file of the tables that it reads itself; here the row is known better.
        static const std::regex kPlace(R"(^content/tables/[^:]+\.csv(:\d+)?: )");
        message = std::regex_replace(message, kPlace, "");
        // A message that was nothing but the place has nothing left to report.
        if (message.empty()) continue;
        const bool aboutEmptyTable = engine::HasText(message, "Unable to read data from document") ||
                                     engine::HasText(message, "Couldn't read the tutorials table");
        if (!(dropEmptyTable && aboutEmptyTable)) report.Add(table.file, line, message);
    }
}
