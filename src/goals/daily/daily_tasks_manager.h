#pragma once

#include "engine/engine.h"

#include "goals/daily/daily_task.h"

/// Draws the three tasks of a day and keeps the current one counting.
class DailyTasksManager : public engine::Component {
public:
    using DailyTaskDifficulty = ::DailyTaskDifficulty;

    static constexpr int kTasksPerDay = 3;

    bool DailyTasksUnlocked() const;
    /// Shows the button on the map and draws the first tasks.
    void UnlockDailyTasks();
    void RandomizeAndActivateNewDailyTasks();
    void ActivateCurrentDailyTask(bool activatedForFirstTime);
    /// The last configured record with that id, or null.
    static std::shared_ptr<DailyTaskData> GetDailyTaskData(const std::string& id);

    Handle<DailyTask> CurrentDailyTask() const { return _currentDailyTask; }
    void SetCurrentDailyTask(DailyTask* task) { _currentDailyTask = task; }

private:
    Handle<DailyTask> _currentDailyTask;
};
