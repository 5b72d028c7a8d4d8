/*
 * Runs the life of one task: Activate takes goal and progress and subscribes, events reach
 * IncreaseProgressByValue, and Complete or RemoveEvents ends the counting. Progress goes to the
 * player profile at each step, so that a later Activate can be given the count again. The instance
 * may be activated many times, but not while it is active.
 */
#include "goals/daily/daily_task.h"

#include "engine/render/sprite.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "debug/debug_manager.h"
#include "goals/daily/daily_task_kinds.h"
#include "profile/player_profile.h"

void DailyTask::Activate(const std::vector<std::string>& args, const std::string& id, DailyTaskDifficulty difficulty,
                         int currentProgress, bool firstActivated) {
    // The active test comes first, so a second call cannot overwrite the argument of a running
    // task.
    if (_activated || !ReadArgument(args.size() > 1 ? args[1] : std::string())) return;
    const std::optional<float> goal =
        args.empty() ? std::nullopt : engine::ParseFloat(args[0], engine::Comma::Grouping);
    // A goal must be whole: 2.5 is refused, logged and replaced by 0, which a progress of 0
    // already meets.
    const bool readable = goal && *goal == std::floor(*goal);
    if (!readable) DebugManager::LogError("Couldn't parse goal of daily task " + engine::ClassName(typeid(*this)));
    DebugManager::Log("ACTIVATED");

    _id = id;
    _difficulty = difficulty;
    _goal = readable ? engine::RoundToInt(*goal) : 0;
    _currentProgress = currentProgress;
    _completed = _currentProgress >= _goal;
    M::EM()->OnDailyTaskStarted(_id, static_cast<int>(_difficulty), firstActivated);
    _activated = true;
    // Last, because an override may use what was set above, as the coin task does with Id().
    AddEvents();
}

void DailyTask::IncreaseProgressByValue(int value) {
    if (_completed) return;
    // Progress is not cut to the goal: 4 of 5 plus 3 is stored as 7.
    SaveProgress(_currentProgress + value);
    if (_currentProgress >= _goal) Complete();
}

void DailyTask::Complete() {
    M::EM()->OnDailyTaskCompleted(_id, static_cast<int>(_difficulty));
    _completed = true;
    RemoveEvents();
}

void DailyTask::ResetProgress() {
    if (_completed) return;
    SaveProgress(0);
    M::EM()->OnDailyTaskInterrupted(_id, static_cast<int>(_difficulty));
}

void DailyTask::RemoveEvents() {
    DebugManager::Log("REMOVED");
    _subscriptions.RemoveAll(this);
    // Lets the instance, which DailyTaskData keeps, be activated again.
    _activated = false;
}

void DailyTask::SaveProgress(int progress) {
    _currentProgress = progress;
    M::PP()->SetDailyTaskProgress(progress);
    M::PP()->Save();
}

void DailyTaskData::Describe(engine::Fields& fields) {
    fields("id", id);
    fields("icon", icon);
    fields("taskType", taskType);
}

Handle<DailyTask> DailyTaskData::GetTaskInstance() {
    if (!_dailyTaskInstance) _dailyTaskInstance = MakeDailyTask(taskType);
    if (!_dailyTaskInstance)
        DebugManager::LogError("Couldn't return task instance. " + id + " has no Task Type assigned.");
    return _dailyTaskInstance.get();
}
