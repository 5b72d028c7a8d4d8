/*
 * Gives tables their header, line count and error reports, and defines the two key-value tables.
 * Read leads to AddRow for each data row, where GuardRow confines a missing cell to its own row,
 * so the rest still load.
 */
#include "data/tables/sheet_target.h"

#include "debug/debug_manager.h"

void SheetTarget::SetColumnNames(const SheetRow& columnNames) { _columns = SheetColumns(columnNames); }

void SheetTarget::LogWarning(const std::string& msg) const {
    DebugManager::PromptWarning(SheetSource::PlaceOf(_file) + _sheetName + " - " + msg);
}

void SheetTarget::LogSheetError(const std::string& text, const std::string& value) const {
    DebugManager::LogSheetError(_sheetName, text, value, _file);
}

void SheetTarget::RequireColumns(std::initializer_list<std::string_view> names) const {
    for (std::string_view name : names) {
        if (!_columns.Has(name)) LogSheetError("Missing column", std::string(name));
    }
}

void SheetTarget::GuardRow(std::string_view prefix, void (*report)(const std::string&),
                           const std::function<void()>& read) {
    CountRow();
    try {
        read();
    } catch (const MissingCell& failure) {
        report(fmt::format("{}{}{}): {} in {}", SheetSource::PlaceOf(_file, _rowNumber), prefix, _rowNumber,
                           failure.what(), _sheetName));
    }
}

Sheet::Sheet(const std::string& text, const std::string& name) : SheetTarget(name) {
    // Read must be called from here: during the base constructor, the virtual AddRow would not yet
    // reach this class.
    Read(text);
    if (rows.empty()) LogWarning("Unable to read data from document");
}

void Sheet::AddRow(const SheetRow& row) {
    GuardRow("Couldn't read Sheet row ", DebugManager::PromptError, [&] {
        const std::string& id = _columns.Cell(row, "#id");
        // Trailing empty cells may be absent, so a short row means an empty value; a missing
        // "#value" column still throws.
        const bool endsEarly = _columns.Has("#value") && !_columns.Reaches(row, "#value");
        rows[id] = endsEarly ? std::string() : _columns.Cell(row, "#value");
    });
}

MainSheet::MainSheet(const std::string& text, const std::string& name) : SheetTarget(name) { Read(text); }

void MainSheet::AddRow(const SheetRow& row) {
    GuardRow("Couldn't read MainSheet row (", DebugManager::PromptError, [&] {
        const std::string& id = _columns.Cell(row, "#id");
        const std::string& value = _columns.Cell(row, "#value");
        if (id == "BalanceSheetName") BalanceSheetName = value;
    });
}
