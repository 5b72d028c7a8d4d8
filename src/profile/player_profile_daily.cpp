/*
 * Keeps the daily reward and daily task state of the current save slot and decides when the daily
 * feature starts. The reward side is a start flag, a text timestamp and a day index. The task side
 * is two parallel lists, ids and difficulties, with one shared index and progress:
 * SetNewDailyTasks replaces them together, HasDailyTasks checks both sizes, and the getters read
 * the task that the index points to.
 */
#include "core/date_time_extension.h"
#include "goals/daily/daily_tasks_manager.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/time_manager.h"

bool PlayerProfile::DailyCheckInitiated() {
    // Once true, the flag is returned as it stands, so later changes to the level records don't
    // undo it here.
    if (Current().dailyCheckInitiated) return true;
    const std::string& level = GameData::Config().DailyRewardUnlockLevel();
    const auto previous = GetLevelData(GetPreviousLevel(level));
    // Reaching the unlock level while the level before it is still uncompleted counts as well;
    // without a record for that earlier level, only completion counts.
    const bool skippedAhead = IsLevelUnlocked(level) && previous && !previous->completed;
    return Current().dailyCheckInitiated = IsLevelCompleted(level) || skippedAhead;
}

engine::DateTime PlayerProfile::GetLastDailyRewardTimestamp() const {
    return DateTimeExtension::TryExtractingDateFromString(Current().lastDailyRewardTimestamp, false);
}

void PlayerProfile::SetLastDailyRewardTimestamp(engine::DateTime timestamp) {
    SetLastDailyRewardTimestamp(TimeManager::StampOf(timestamp));
}

void PlayerProfile::SetLastDailyRewardTimestamp(const std::string& timestamp) {
    SetAndSave(Current().lastDailyRewardTimestamp, timestamp);
}

void PlayerProfile::NextCurrentRewardIndex() {
    int& index = Current().currentRewardIndex;
    // The cap itself is a valid index: with a cap of 6 the index runs from 0 to 6 and then returns
    // to 0.
    index = index < GameData::Config().RewardedDaysCap() ? index + 1 : 0;
}

void PlayerProfile::SetNewDailyTasks(const std::vector<std::string>& ids,
                                     const std::vector<DailyTaskDifficulty>& difficulties) {
    Slot& slot = Current();
    slot.dailyTasks = ids;
    slot.dailyTasksDifficulties.clear();
    // at() throws when there are fewer difficulties than ids; surplus difficulties are ignored.
    for (size_t i = 0; i < ids.size(); ++i) slot.dailyTasksDifficulties.push_back(static_cast<int>(difficulties.at(i)));
    slot.currentDailyTaskIndex = 0;
    slot.currentDailyTaskProgress = 0;
    slot.allCompletedRewardTaken = false;
}

bool PlayerProfile::HasDailyTasks() const {
    return engine::Count(Current().dailyTasks) == DailyTasksManager::kTasksPerDay &&
           engine::Count(Current().dailyTasksDifficulties) == DailyTasksManager::kTasksPerDay;
}

std::vector<std::string>* PlayerProfile::GetDailyTasks(std::vector<DailyTaskDifficulty>& difficulties,
                                                       int& currentDailyTaskIndex,
                                                       int& currentDailyTaskProgress) const {
    difficulties.clear();
    // Reset before the check, so a nullptr result comes with an empty list and zeros. Otherwise
    // the returned pointer leads to the slot's own list, which ChangeDailyTask edits in place.
    currentDailyTaskIndex = currentDailyTaskProgress = 0;
    if (!HasDailyTasks()) return nullptr;

    Slot& slot = Current();
    for (const int stored : slot.dailyTasksDifficulties)
        difficulties.push_back(static_cast<DailyTaskDifficulty>(stored));
    currentDailyTaskIndex = slot.currentDailyTaskIndex;
    currentDailyTaskProgress = slot.currentDailyTaskProgress;
    return &slot.dailyTasks;
}

void PlayerProfile::ChangeDailyTask(int idIndex, const std::string& newDailyTask) {
    if (engine::IsIndexOf(Current().dailyTasks, idIndex)) Current().dailyTasks[idIndex] = newDailyTask;
}

std::string PlayerProfile::GetCurrentDailyTaskId() const {
    const Slot& slot = Current();
    if (!engine::IsIndexOf(slot.dailyTasks, slot.currentDailyTaskIndex)) return {};
    return slot.dailyTasks[slot.currentDailyTaskIndex];
}

DailyTaskDifficulty PlayerProfile::GetCurrentDailyTaskDifficulty() const {
    const Slot& slot = Current();
    // Easy also stands for an index outside the list, so this answer alone doesn't show that a
    // task exists.
    if (!engine::IsIndexOf(slot.dailyTasksDifficulties, slot.currentDailyTaskIndex)) return DailyTaskDifficulty::Easy;
    return static_cast<DailyTaskDifficulty>(slot.dailyTasksDifficulties[slot.currentDailyTaskIndex]);
}
