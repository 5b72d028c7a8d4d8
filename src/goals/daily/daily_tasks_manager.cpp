/*
 * Draws the day's tasks, records them in the player profile and keeps the current one counting.
 * The profile holds ids, index and progress, while this component has just a handle to the
 * counting instance. A draw, a swap or a step to the next task therefore changes the profile first
 * and then calls ActivateCurrentDailyTask, which reads it back. The old task is stopped before a
 * new one starts, or both would write to the same progress.
 */
#include "goals/daily/daily_tasks_manager.h"

#include "engine/widgets/button.h"

#include "core/event_manager.h"
#include "debug/debug_manager.h"
#include "frontend/menus/map_menu.h"
#include "goals/daily/daily_tasks_popup.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "ui/ui_manager.h"

namespace {

std::vector<std::string> ConfiguredTaskIds() {
    std::vector<std::string> ids;
    for (const auto& task : M::CFG()->balanceConfig->DailyTasks()) ids.push_back(task->Id());
    return ids;
}

}  // namespace

void DailyTasksManager::Start() {
    M::EM()->PlayerProfileSelected.Subscribe(this, &DailyTasksManager::OnProfileSelected);
}

void DailyTasksManager::OnProfileSelected() {
    // Stopped before the handle is dropped, or the old task would go on counting with nothing here
    // left to stop it.
    StopCurrentTask();
    _currentDailyTask = nullptr;
    if (M::MM()->DailyTasksSheet()) ActivateCurrentDailyTask(false);
}

void DailyTasksManager::StopCurrentTask() {
    if (_currentDailyTask && _currentDailyTask->Activated()) _currentDailyTask->RemoveEvents();
}

bool DailyTasksManager::DailyTasksUnlocked() const {
    // Reaching the unlock level is enough: equal numbers give true.
    return PlayerProfile::GetLevelNumber(M::PP()->GetCurrentSingleplayerLevel(), true) >=
           PlayerProfile::GetLevelNumber(GameData::Config().DailyTasksUnlockLevel(), true);
}

void DailyTasksManager::UnlockDailyTasks() {
    M::UI()->mapMenu->DailyTasksButton()->SetActive(true);
    RandomizeAndActivateNewDailyTasks();
}

void DailyTasksManager::RandomizeAndActivateNewDailyTasks() {
    std::vector<std::string> ids = ConfiguredTaskIds();
    if (engine::Count(ids) < kTasksPerDay) {
        DebugManager::LogError(
            "Can't randomize new daily tasks because less than 3 daily tasks are assigned in Balance Config.");
        return;
    }
    const auto& table = M::MM()->DailyTasksSheet();
    if (!table) return;
    // Shuffling and keeping the first three draws at random without taking one entry twice.
    engine::Random::Shuffle(ids);
    ids.resize(kTasksPerDay);

    std::vector<DailyTaskDifficulty> difficulties;
    for (const std::string& id : ids) {
        const std::vector<DailyTaskDifficulty> offered = table->AvailableDifficultiesOfTask(id);
        // Leaves before the profile is touched, so the tasks it holds stay as they were.
        if (offered.empty()) return;
        difficulties.push_back(offered[engine::Random::Range(0, engine::Count(offered))]);
    }
    M::PP()->SetNewDailyTasks(ids, difficulties);
    M::PP()->SetCurrentDailyTaskChanged(false);
    ActivateCurrentDailyTask(true);
}

void DailyTasksManager::ActivateCurrentDailyTask(bool activatedForFirstTime) {
    // Activate ignores an active task, so without this stop a kept instance would retain its old
    // goal and progress. With false, a task that is already running simply goes on.
    if (activatedForFirstTime) StopCurrentTask();
    const PlayerProfile& profile = *M::PP();
    const std::string id = profile.GetCurrentDailyTaskId();
    const auto data = profile.HasDailyTasks() && !id.empty() ? GetDailyTaskData(id) : nullptr;
    const Handle<DailyTask> task = data ? data->GetTaskInstance() : nullptr;
    if (!task) return;

    const DailyTaskDifficulty difficulty = profile.GetCurrentDailyTaskDifficulty();
    task->Activate(M::MM()->DailyTasksSheet()->GetParamsOfTask(id, difficulty), id, difficulty,
                   profile.GetSelectedSlot()->currentDailyTaskProgress, activatedForFirstTime);
    _currentDailyTask = task;
}

void DailyTasksManager::ChangeDailyTask(int id) {
    PlayerProfile& profile = *M::PP();
    std::vector<std::string> others = ConfiguredTaskIds();
    // The task to be replaced is still on the day's list, so it is left out as well. If the day's
    // three are all that is configured, none remains and nothing changes.
    std::erase_if(
        others, [&](const std::string& task) { return engine::Contains(profile.GetSelectedSlot()->dailyTasks, task); });
    if (others.empty()) return;

    profile.ChangeDailyTask(id, others[engine::Random::Range(0, engine::Count(others))]);
    profile.SetCurrentDailyTaskChanged(true);
    // Reset before the activation, which takes its starting progress from the profile.
    profile.SetDailyTaskProgress(0);
    ActivateCurrentDailyTask(true);
    profile.Save();
}

void DailyTasksManager::ChangeCurrentDailyTaskToNext() {
    PlayerProfile& profile = *M::PP();
    profile.IncrementDailyTaskIndex();
    profile.SetDailyTaskProgress(0);
    profile.SetCurrentDailyTaskChanged(false);
    ActivateCurrentDailyTask(true);
    // Follows the activation, since the open panel takes its goal from the current task.
    M::UI()->dailyTasksPopup->Refresh();
    profile.Save();
}

std::shared_ptr<DailyTaskData> DailyTasksManager::GetDailyTaskData(const std::string& id) {
    std::shared_ptr<DailyTaskData> last;
    for (const auto& task : M::CFG()->balanceConfig->DailyTasks()) {
        // The loop goes on after a match, so a later record with the same id wins.
        if (task->Id() == id) last = task;
    }
    return last;
}
