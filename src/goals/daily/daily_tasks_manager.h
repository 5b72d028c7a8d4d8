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
    /// Puts a task that is not among the day's three in the place of the one at index `id`.
    void ChangeDailyTask(int id);
    void ChangeCurrentDailyTaskToNext();
    /// The last configured record with that id, or null.
    static std::shared_ptr<DailyTaskData> GetDailyTaskData(const std::string& id);

    Handle<DailyTask> CurrentDailyTask() const { return _currentDailyTask; }

private:
    void Start() override;
    void OnProfileSelected();
    void StopCurrentTask();

    Handle<DailyTask> _currentDailyTask;
};
