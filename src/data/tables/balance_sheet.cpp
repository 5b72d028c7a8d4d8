/*
 * Reads tuning values from text tables. One table keeps a row of texts for each parameter, the
 * other turns a text into a number each time it is asked.
 */
#include "data/tables/balance_sheet.h"

#include "debug/debug_manager.h"

BalanceSheet::BalanceSheet(const std::string& text, const std::string& name) : SheetTarget(name) { Read(text); }

void BalanceSheet::AddRow(const SheetRow& row) {
    GuardRow("Couldn't read BalanceSheet row (", DebugManager::PromptError, [&] {
        const BalanceSheetData values{
            .parameter = _columns.Text(row, "#parameter"),
            .easy = _columns.Text(row, "#easy"),
            .medium = _columns.Text(row, "#medium"),
            .hard = _columns.Text(row, "#hard"),
            .f2p = _columns.OptionalText(row, "#f2p"),
        };
        // A parameter listed twice keeps the values of its later row.
        rows[values.parameter] = values;
    });
}

float MasterValuesSheet::GetValue(const std::string& parameterName) const {
    const std::string* text = rows.Find(parameterName);
    if (!text) {
        DebugManager::LogError("Master Values sheet doesn't have parameter: " + parameterName + ".");
        return 0;
    }
    // "0,25" gives 0.25. A stored 0 and a failure return the same number, so only the log tells
    // them apart.
    const std::optional<float> value = engine::ParseFloat(*text, engine::Comma::DecimalPoint);
    if (!value)
        DebugManager::LogError(
            fmt::format("Couldn't parse value {} of parameter {} from MasterValues.", *text, parameterName));
    return value.value_or(0);
}
