#pragma once

#include "engine/engine.h"

#include "data/tables/daily_tasks_sheet.h"
#include "goals/subscriptions.h"

namespace engine {
class Sprite;
}

/// The base of the daily tasks: something to count up to a goal while the task is the current one.
class DailyTask : public engine::Tracked {
public:
    /// `args` are the words of the task's parameter cell, the goal first. An active task stays as it is.
    virtual void Activate(const std::vector<std::string>& args, const std::string& id, DailyTaskDifficulty difficulty,
                          int currentProgress, bool firstActivated);
    /// Null when the configured icon serves.
    virtual Asset<engine::Sprite> GetIcon() const { return nullptr; }
    virtual void Complete();
    virtual void ResetProgress();
    /// Stops counting.
    virtual void RemoveEvents();

    void IncreaseProgress() { IncreaseProgressByValue(1); }
    void IncreaseProgressByValue(int value);

    const std::string& Id() const { return _id; }
    DailyTaskDifficulty Difficulty() const { return _difficulty; }
    int Goal() const { return _goal; }
    int CurrentProgress() const { return _currentProgress; }
    bool Completed() const { return _completed; }
    bool Activated() const { return _activated; }

protected:
    /// Takes what follows the goal in the parameter cell. A task that refuses it is not activated.
    virtual bool ReadArgument(const std::string& /*argument*/) { return true; }
    /// Subscribes the task's counters, with Listen.
    virtual void AddEvents() {}
    template <class Function, class... Args>
    void Listen(Event<Args...>& event, Function function) {
        _subscriptions.Add(event, this, std::move(function));
    }

private:
    void SaveProgress(int progress);

    Subscriptions _subscriptions;
    std::string _id;
    DailyTaskDifficulty _difficulty = DailyTaskDifficulty::Easy;
    int _goal = 0;
    int _currentProgress = 0;
    bool _completed = false;
    bool _activated = false;
};

/// Ties a task id of the table to an icon and to the class that counts it.
class DailyTaskData {
public:
    void Describe(engine::Fields& fields);

    const std::string& Id() const { return id; }
    const Asset<engine::Sprite>& Icon() const { return icon; }
    /// Made on first use and kept. Null when `taskType` names no class.
    Handle<DailyTask> GetTaskInstance();

    std::string id;
    Asset<engine::Sprite> icon;
    std::string taskType;

private:
    std::shared_ptr<DailyTask> _dailyTaskInstance;
};
