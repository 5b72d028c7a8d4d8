/*
 * Builds the JSON form of a worksheet, an object whose "values" holds an array of rows, and serves
 * it in place of the file at that sheet's path.
 */
#include "support/game/sheet_text.h"

#include "engine/engine.h"

using engine::Json;

std::string SheetText(const std::vector<std::string>& lines) {
    Json rows = Json::Array();
    for (const std::string& line : lines) {
        Json row = Json::Array();
        // An empty line becomes a row without cells, while "a|b" becomes two.
        if (!line.empty()) {
            for (const std::string& cell : engine::Split(line, '|')) row.Add(cell);
        }
        rows.Add(std::move(row));
    }
    Json document = Json::Object();
    document.Set("values", std::move(rows));
    return document.Dump();
}

void OverrideSheet(const std::string& document, const std::string& worksheet, const std::vector<std::string>& lines) {
    engine::Files::Override(fmt::format("GameSheets/{}/{}.json", document, worksheet), SheetText(lines));
}
