/*
 * Turns CSV tables into JSON documents in a mirrored folder tree. CsvReader walks the text once
 * and hands out rows of cells, ReadTable brings these to the header's width, and TableDocument
 * writes them as JSON arrays. BakeTables first removes documents without a source, then bakes
 * table by table and gathers the errors.
 */
#include "bake/tables.h"

#include <algorithm>

#include <fmt/format.h>

namespace bake {
namespace {

class CsvReader {
public:
    // Skips a UTF-8 byte order mark, which would otherwise become part of the first header cell.
    explicit CsvReader(std::string_view text) : _text(text) { Take("\xEF\xBB\xBF"); }

    bool AtEnd() const { return _at == _text.size(); }

    std::vector<std::string> ReadRow() {
        _rowStart = _at;
        std::vector<std::string> cells;
        // Runs at least once, so an empty line is a row with one empty cell, and "a," gives "a"
        // and an empty cell.
        do {
            cells.push_back(Take("\"") ? ReadQuotedCell() : ReadPlainCell());
        } while (Take(","));
        if (!AtEnd() && !Take("\r\n") && !Take("\n")) Fail("a cell goes on after its end");
        return cells;
    }

    /// The line on which the row that is being read starts.
    int RowLine() {
        // Counts only the line breaks since the last call, so the text is scanned once in all.
        // Breaks within quoted cells count too, which keeps the number true to the text.
        _line += static_cast<int>(std::count(_text.begin() + _counted, _text.begin() + _rowStart, '\n'));
        _counted = _rowStart;
        return _line;
    }

    [[noreturn]] void Fail(std::string_view problem) {
        throw std::runtime_error(fmt::format("line {}: {}", RowLine(), problem));
    }

private:
    bool Take(std::string_view expected) {
        if (!_text.substr(_at).starts_with(expected)) return false;
        _at += expected.size();
        return true;
    }

    std::string ReadPlainCell() {
        const size_t start = _at;
        _at = std::min(_text.find_first_of(",\r\n", _at), _text.size());
        return std::string(_text.substr(start, _at - start));
    }

    std::string ReadQuotedCell() {
        std::string cell;
        while (!AtEnd()) {
            // The doubled quote must be tried first, or its first half would close the cell: "say
            // ""hi""" reads as say "hi".
            if (Take("\"\"")) {
                cell += '"';
            } else if (Take("\"")) {
                return cell;
            } else {
                cell += _text[_at++];
            }
        }
        Fail("a quote is never closed");
    }

    std::string_view _text;
    size_t _at = 0;
    size_t _rowStart = 0;
    size_t _counted = 0;
    int _line = 1;
};

}  // namespace

std::vector<TableRow> ReadTable(std::string_view csv) {
    CsvReader reader(csv);
    std::vector<TableRow> rows;
    size_t width = 0;
    while (!reader.AtEnd()) {
        std::vector<std::string> cells = reader.ReadRow();
        // The first row sets the width. Longer rows may lose empty cells at their end, but a
        // filled one too many is an error.
        if (rows.empty()) width = cells.size();
        while (cells.size() > width && cells.back().empty()) cells.pop_back();
        if (cells.size() > width) reader.Fail("there are more cells than in the header (is a comma unquoted?)");
        cells.resize(width);
        rows.push_back({reader.RowLine(), std::move(cells)});
    }
    return rows;
}

std::string TableDocument(std::string_view csv) {
    std::vector<std::string> rows;
    for (TableRow& row : ReadTable(csv)) {
        for (std::string& cell : row.cells) cell = JsonString(cell);
        rows.push_back(fmt::format("[{}]", fmt::join(row.cells, ",")));
    }
    return fmt::format("{{\"values\": [\n{}\n]}}\n", fmt::join(rows, ",\n"));
}

std::vector<std::string> BakeTables(const fs::path& tablesFolder, const fs::path& outputFolder) {
    for (const fs::path& document : FindFiles(outputFolder, ".json")) {
        const fs::path source = tablesFolder / document.lexically_relative(outputFolder).replace_extension(".csv");
        if (!fs::exists(source)) fs::remove(document);
    }
    std::vector<std::string> errors;
    for (const fs::path& source : FindFiles(tablesFolder, ".csv")) {
        // Caught per table, so one bad table neither stops the others nor touches its own earlier
        // document.
        try {
            WriteFileIfChanged(outputFolder / source.lexically_relative(tablesFolder).replace_extension(".json"),
                               TableDocument(ReadFile(source)));
        } catch (const std::exception& error) {
            errors.push_back(fmt::format("{}: {}", source.string(), error.what()));
        }
    }
    return errors;
}

}  // namespace bake
