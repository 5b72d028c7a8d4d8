/*
 * Reads one level's column from tables that have names in rows. The base finds the column and
 * hands each name with its cell to AddCell, where a derived table gives the cell its meaning. When
 * the column is missing, a warning is shown and no cell is handed over, so the empty sets or map
 * act as the default.
 */
#include "data/tables/level_object_sheets.h"

#include "debug/debug_manager.h"

LevelColumnSheet::LevelColumnSheet(std::string nameColumn, const std::string& levelId)
    : _levelId("#" + levelId), _nameColumn(std::move(nameColumn)) {}

void LevelColumnSheet::SetColumnNames(const SheetRow& columnNames) {
    SheetTarget::SetColumnNames(columnNames);
    if (!_columns.Has(_levelId)) DebugManager::PromptWarning(SheetSource::PlaceOf(_file, 1) + MissingColumnWarning());
}

void LevelColumnSheet::AddRow(const SheetRow& row) {
    // Runs before the early return, so skipped rows pass through CountRow as well.
    _rowPlace = SheetSource::PlaceOf(_file, CountRow());
    if (!_columns.Has(_levelId) || !_columns.Reaches(row, _nameColumn)) return;
    AddCell(_columns.Cell(row, _nameColumn), _columns.Trimmed(row, _levelId));
}

OrderTargetsSheet::OrderTargetsSheet(const std::string& text, const std::string& levelId)
    : LevelColumnSheet("#object", levelId) {
    Read(text);
}

void OrderTargetsSheet::AddCell(const std::string& name, const std::string& cell) {
    // An empty cell disables the target, "L" or "l" locks it, and any other text leaves it in
    // neither set.
    if (cell.empty()) _disabled.insert(name);
    if (engine::EqualsIgnoreCase(cell, "l")) _locked.insert(name);
}

std::string OrderTargetsSheet::MissingColumnWarning() const {
    return "Could not read Order Target data for level: " + _levelId + ". Using default: all enabled.";
}

CritterSheet::CritterSheet(const std::string& text, const std::string& levelId) : LevelColumnSheet("#object", levelId) {
    Read(text);
}

void CritterSheet::AddCell(const std::string& name, const std::string& cell) {
    // The reverse of the order targets: here an empty cell means off, and any text means on.
    if (!cell.empty()) _enabled.insert(name);
}

std::string CritterSheet::MissingColumnWarning() const {
    return "Could not read Critter data for level: " + _levelId + ". Using default: all disabled.";
}

LevelModifiersSheet::LevelModifiersSheet(const std::string& text, const std::string& levelId)
    : LevelColumnSheet("#modifier", levelId) {
    Read(text);
}

void LevelModifiersSheet::AddCell(const std::string& name, const std::string& cell) {
    if (cell.empty()) return;
    // A comma groups digits here, unlike in the customer and master values tables, where it is a
    // decimal point. A cell that does not parse adds no modifier.
    if (const std::optional<float> amount = engine::ParseFloat(cell, engine::Comma::Grouping)) {
        levelModifiers[name] = *amount;
    } else {
        DebugManager::PromptWarning(_rowPlace + "Could not parse level modifier: " + cell + " for level: " + _levelId);
    }
}

std::string LevelModifiersSheet::MissingColumnWarning() const {
    return "Could not read Level Modifiers data for level: " + _levelId + ". Using default: no modifiers.";
}
