#pragma once

#include "bake/files.h"

namespace bake {

/// A row of a table as the game reads it, with the line of the CSV text on which it starts (from 1).
struct TableRow {
    int line = 0;
    std::vector<std::string> cells;
};

/// The rows of CSV text, each padded to the header's width. Throws an error that gives the line.
std::vector<TableRow> ReadTable(std::string_view csv);

/// Turns CSV text into a table document: {"values": [rows]}, each row padded to the header's width.
/// Throws an error that gives the line.
std::string TableDocument(std::string_view csv);

/// Bakes TABLES/DOC/SHEET.csv to OUTPUT/DOC/SHEET.json and removes the documents that have no source any more.
/// Returns one line per error.
std::vector<std::string> BakeTables(const fs::path& tablesFolder, const fs::path& outputFolder);

}  // namespace bake
