#pragma once

#include "data/tables/sheet_target.h"
#include "goals/daily/daily_task_difficulty.h"

/// One kind of daily task. A difficulty without parameters is not offered.
struct DailyTaskSheetData {
    std::string id;
    std::vector<std::string> paramsEasy, awardEasy;
    std::vector<std::string> paramsMedium, awardMedium;
    std::vector<std::string> paramsHard, awardHard;
};

/// The goals and awards of the daily tasks, by task id. An unknown id gives empty lists.
class DailyTasksSheet : public SheetTarget {
public:
    using DailyTaskSheetData = ::DailyTaskSheetData;

    DailyTasksSheet(const std::string& text, const std::string& name);

    void SetColumnNames(const SheetRow& columnNames) override;
    void AddRow(const SheetRow& row) override;

    std::vector<DailyTaskDifficulty> AvailableDifficultiesOfTask(const std::string& taskId) const;
    std::vector<std::string> GetParamsOfTask(const std::string& id, DailyTaskDifficulty difficulty) const;
    std::vector<std::string> GetAwardOfTask(const std::string& id, DailyTaskDifficulty difficulty) const;

    engine::OrderedMap<std::string, DailyTaskSheetData> rows;
};
