#pragma once

#include "bake/files.h"

namespace bake {

/// Turns CSV text into a table document: {"values": [rows]}, each row padded to the header's width.
/// Throws an error that gives the line.
std::string TableDocument(std::string_view csv);

/// Bakes TABLES/DOC/SHEET.csv to OUTPUT/DOC/SHEET.json and removes the documents that have no source any more.
/// Returns one line per error.
std::vector<std::string> BakeTables(const fs::path& tablesFolder, const fs::path& outputFolder);

}  // namespace bake
