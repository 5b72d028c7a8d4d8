/*
 * Turns the text of the tutorials table into rows keyed by unique id, and checks the names in each
 * row as it is added. A bad name is therefore reported with its place in the table, before a step
 * is built from it.
 */
#include "tutorials/tutorials_sheet.h"

#include "debug/debug_manager.h"
#include "tutorials/steps/tutorial_kinds.h"
#include "tutorials/steps/tutorial_settings.h"

// Reading starts in this body, not in the base's constructor: only from here do virtual calls
// reach this class's overrides, and `rows` exists to be filled.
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
        ReportUnknownNames(data);
        // The row is stored whatever the check reported. A second row with the same id overwrites
        // the first.
        rows[data.uniqueId] = data;
    });
}

void TutorialsSheet::ReportUnknownNames(const TutorialsSheetData& row) const {
    const auto report = [&](std::string_view column, const std::string& what, std::string_view kind) {
        DebugManager::PromptError(fmt::format("{}row {} of {}: {} \"{}\" is no {}",
                                              SheetSource::PlaceOf(_file, RowNumber()), RowNumber(), _sheetName, column,
                                              what, kind));
    };
    const TutorialSettings settings = TutorialSettings::Parse(row);
    // The step is created only to learn whether its kind is known, and is dropped at once.
    if (!CreateTutorial(settings.kind)) report("#tutorialId", settings.kind, "kind of step");
    if (!Tutorial::IsTrigger(settings.triggerEvent)) report("#triggerEvent", settings.triggerEvent, "trigger");
    // Each condition is reported by itself: an unknown kind and two unknown conditions make three
    // reports.
    for (const std::string& entry : row.conditions) {
        if (!TutorialCondition::Parse(entry)) report("#conditions", entry, "condition");
    }
}
