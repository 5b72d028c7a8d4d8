#pragma once

#include <map>
#include <memory>

#include "bake/tables.h"
#include "data/tables/sheet_reader.h"
#include "report.h"

/// One table of the content, read as the game reads it: row 0 is the header.
struct Table {
    fs::path file;
    std::vector<bake::TableRow> rows;
};

/// The content being checked: its tables, read from their CSV files and handed to the game in place of the baked
/// ones, and its scenes and templates, which the game finds before those of the build.
class Content {
public:
    Content(fs::path folder, Report& report);

    /// The table DOCUMENT/SHEET, or null when there is none.
    const Table* Find(const std::string& document, const std::string& sheet) const;
    /// The sheets of a document, sorted.
    std::vector<std::string> SheetsOf(const std::string& document) const;
    const fs::path& Folder() const { return _folder; }
    fs::path TemplateFile(const std::string& name) const { return _folder / "templates" / (name + ".json"); }
    fs::path SceneFile(const std::string& name) const { return _folder / "scenes" / (name + ".json"); }
    fs::path DocumentFolder(const std::string& document) const { return _folder / "tables" / document; }

    /// Feeds a table to a game table, row by row, and reports what the game says about each row at its line.
    /// The table's constructor gets a document with only the header, so what it says of an empty table is dropped
    /// unless the table is empty.
    template <class Sheet, class... Arguments>
    std::shared_ptr<Sheet> Read(const Table& table, const Arguments&... arguments) const {
        auto sheet = std::make_shared<Sheet>(HeaderDocument(table), arguments...);
        ReportGameMessages(table, 1, table.rows.size() > 1);
        for (size_t row = 1; row < table.rows.size(); ++row) {
            sheet->AddRow(table.rows[row].cells);
            ReportGameMessages(table, table.rows[row].line, true);
        }
        return sheet;
    }
    /// The same for a table that the game builds empty and then feeds.
    template <class Sheet>
    std::shared_ptr<Sheet> Feed(const Table& table) const {
        auto sheet = std::make_shared<Sheet>();
        if (table.rows.empty()) return sheet;
        sheet->SetColumnNames(table.rows.front().cells);
        ReportGameMessages(table, 1, false);
        for (size_t row = 1; row < table.rows.size(); ++row) {
            sheet->AddRow(table.rows[row].cells);
            ReportGameMessages(table, table.rows[row].line, false);
        }
        return sheet;
    }

    /// Reports what the game has said since the last call at this line of the table.
    void ReportGameMessages(const Table& table, int line, bool dropEmptyTable = false) const;

    Report& report;

private:
    static std::string HeaderDocument(const Table& table);

    fs::path _folder;
    std::map<std::string, Table> _tables;  // by "DOCUMENT/SHEET"
    std::shared_ptr<engine::Files::Package> _package;
};
