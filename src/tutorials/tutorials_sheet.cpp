#include "tutorials/tutorials_sheet.h"

#include "debug/debug_manager.h"

TutorialsSheet::TutorialsSheet(const std::string& text, const std::string& name) : SheetTarget(name) {
    Read(text);
    if (rows.empty()) DebugManager::LogWarning("Couldn't read the tutorials table");
}

void TutorialsSheet::SetColumnNames(const SheetRow& columnNames) {
    SheetTarget::SetColumnNames(columnNames);
    RequireColumns({"#uniqueId", "#parameter", "#tutorialId", "#triggerEvent", "#message", "#objectToSelect",
                    "#bubbleSpeakerId", "#conditions"});
}

void TutorialsSheet::AddRow(const SheetRow& row) {
    GuardRow("Couldn't read TutorialsSheet row ", DebugManager::LogError, [&] {
        TutorialsSheetData data{
            .uniqueId = _columns.Text(row, "#uniqueId"),
            .parameter = _columns.Text(row, "#parameter"),
            .tutorialId = _columns.Text(row, "#tutorialId"),
            .triggerEvent = _columns.Text(row, "#triggerEvent"),
            .message = _columns.List(row, "#message"),
            .objectsToSelect = _columns.List(row, "#objectToSelect"),
            .bubbleSpeakerId = _columns.List(row, "#bubbleSpeakerId"),
            .conditions = _columns.List(row, "#conditions"),
        };
        rows[data.uniqueId] = data;
    });
}
