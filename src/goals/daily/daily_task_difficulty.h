/*
 * Grades a task; events receive it as a number, Easy being 0.
 */
#pragma once

enum class DailyTaskDifficulty { Easy, Medium, Hard };
