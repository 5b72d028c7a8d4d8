#include "app/register_components.h"

#include "engine/engine.h"

#include "goals/achievements/achievements_config.h"
#include "goals/achievements/story_achievement.h"
#include "goals/daily/daily_reward_popup.h"
#include "goals/daily/daily_tasks_manager.h"

void RegisterGoalComponents(engine::Registry& registry) {
    registry.Add<AchievementsConfig>("AchievementsConfig");
    registry.Add<DailyRewardPopup>("DailyRewardPopup");
    registry.Add<DailyTasksManager>("DailyTasksManager");
    registry.Add<StoryAchievement>("StoryAchievement");
    registry.Add<StoryAchievementsConfig>("StoryAchievementsConfig");
}
