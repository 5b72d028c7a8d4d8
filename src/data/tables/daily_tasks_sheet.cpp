/*
 * Reads the daily tasks, with separate lists of parameters and awards for each difficulty, and
 * answers questions about one task on one difficulty. Which difficulties a task offers is not
 * stored: it is worked out from the parameter lists on each call.
 */
#include "data/tables/daily_tasks_sheet.h"

#include "debug/debug_manager.h"

namespace {

using Words = std::vector<std::string>;

Words OnDifficulty(DailyTaskDifficulty difficulty, const Words& easy, const Words& medium, const Words& hard) {
    // There is no default case, so compilers that check switches can point here when a difficulty
    // is added. The return after the switch covers a value outside the enumeration.
    switch (difficulty) {
        case DailyTaskDifficulty::Easy: return easy;
        case DailyTaskDifficulty::Medium: return medium;
        case DailyTaskDifficulty::Hard: return hard;
    }
    return {};
}

}  // namespace

DailyTasksSheet::DailyTasksSheet(const std::string& text, const std::string& name) : SheetTarget(name) {
    Read(text);
    if (rows.empty()) DebugManager::LogWarning("Unable to read data from Daily Tasks Sheet");
}

void DailyTasksSheet::SetColumnNames(const SheetRow& columnNames) {
    SheetTarget::SetColumnNames(columnNames);
    RequireColumns({"#id", "#paramsEasy", "#awardEasy", "#paramsMedium", "#awardMedium", "#paramsHard", "#awardHard"});
}

void DailyTasksSheet::AddRow(const SheetRow& row) {
    // Problems with a row go to LogError here, while the balance, chapter and level tables pass
    // PromptError.
    GuardRow("Couldn't read DailyTasksSheet row (", DebugManager::LogError, [&] {
        const DailyTaskSheetData task{
            .id = _columns.Text(row, "#id"),
            .paramsEasy = _columns.List(row, "#paramsEasy"),
            .awardEasy = _columns.List(row, "#awardEasy"),
            .paramsMedium = _columns.List(row, "#paramsMedium"),
            .awardMedium = _columns.List(row, "#awardMedium"),
            .paramsHard = _columns.List(row, "#paramsHard"),
            .awardHard = _columns.List(row, "#awardHard"),
        };
        rows[task.id] = task;
    });
}

std::vector<DailyTaskDifficulty> DailyTasksSheet::AvailableDifficultiesOfTask(const std::string& taskId) const {
    // An unknown id is only logged. The code goes on, finds no parameters on any difficulty and so
    // returns an empty list.
    if (!rows.contains(taskId)) {
        DebugManager::LogError("Tried to get available difficulties for task : " + taskId +
                               ", but row with such task doesn't exist.");
    }
    std::vector<DailyTaskDifficulty> offered = engine::EnumValues<DailyTaskDifficulty>();
    // Starts from all difficulties and strikes out those without parameters: with lists for easy
    // and hard only, the result is easy and hard. Awards play no part, so a difficulty without an
    // award is still offered.
    std::erase_if(offered, [&](DailyTaskDifficulty difficulty) { return GetParamsOfTask(taskId, difficulty).empty(); });
    return offered;
}

Words DailyTasksSheet::GetParamsOfTask(const std::string& id, DailyTaskDifficulty difficulty) const {
    const DailyTaskSheetData* task = rows.Find(id);
    // The lists are returned as copies, so the caller may keep or change them.
    return task ? OnDifficulty(difficulty, task->paramsEasy, task->paramsMedium, task->paramsHard) : Words();
}

Words DailyTasksSheet::GetAwardOfTask(const std::string& id, DailyTaskDifficulty difficulty) const {
    const DailyTaskSheetData* task = rows.Find(id);
    return task ? OnDifficulty(difficulty, task->awardEasy, task->awardMedium, task->awardHard) : Words();
}
