#pragma once

#include "goals/daily/daily_task.h"

/// A new task of the class with that name, such as "DailyTaskClean"; null when there is no such class.
std::shared_ptr<DailyTask> MakeDailyTask(const std::string& className);
