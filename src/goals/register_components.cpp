/*
 * Adds the component classes of achievements, collectibles, daily goals and the journal to the
 * engine's registry, each under a string equal to its class name. The function keeps no state of
 * its own and works on the registry that the caller passes in.
 */
#include "app/register_components.h"

#include "engine/engine.h"

#include "goals/achievements/achievements_config.h"
#include "goals/achievements/achievements_message_popup.h"
#include "goals/achievements/achievements_popup.h"
#include "goals/achievements/achievements_popup_row.h"
#include "goals/achievements/kinds/counting_achievement.h"
#include "goals/achievements/story_achievement.h"
#include "goals/achievements/story_posters.h"
#include "goals/collectibles/collectible.h"
#include "goals/collectibles/collectible_root.h"
#include "goals/collectibles/collectibles_menu.h"
#include "goals/collectibles/random_object_spawner.h"
#include "goals/daily/daily_reward_popup.h"
#include "goals/daily/daily_tasks_manager.h"
#include "goals/daily/daily_tasks_popup.h"
#include "goals/journal/story_journal_popup.h"
#include "goals/journal/story_journal_row.h"

void RegisterGoalComponents(engine::Registry& registry) {
    RegisterAchievementKinds(registry);
    registry.Add<AchievementsConfig>("AchievementsConfig");
    registry.Add<AchievementsMessagePopup>("AchievementsMessagePopup");
    registry.Add<AchievementsPopup>("AchievementsPopup");
    registry.Add<AchievementsPopupRow>("AchievementsPopupRow");
    registry.Add<AchievementsRectScroller>("AchievementsRectScroller");
    registry.Add<AchievementStar>("AchievementStar");
    registry.Add<StoryAchievement>("StoryAchievement");
    registry.Add<StoryAchievementDisplay>("StoryAchievementDisplay");
    registry.Add<StoryAchievementsButton>("StoryAchievementsButton");
    registry.Add<StoryAchievementsConfig>("StoryAchievementsConfig");
    registry.Add<StoryAchievementsMenu>("StoryAchievementsMenu");

    registry.Add<Collectible>("Collectible");
    registry.Add<CollectibleRoot>("CollectibleRoot");
    registry.Add<CollectiblesMenu>("CollectiblesMenu");
    registry.Add<RandomObjectSpawner>("RandomObjectSpawner");

    registry.Add<DailyRewardPopup>("DailyRewardPopup");
    // The panel is a component in its own right, which the popup reaches through handles, so it
    // has an entry besides that of the popup.
    registry.Add<DailyTaskPanel>("DailyTaskPanel");
    registry.Add<DailyTasksManager>("DailyTasksManager");
    registry.Add<DailyTasksPopup>("DailyTasksPopup");

    // The shared bases JournalPopup and JournalRow have no entry: each has a pure virtual method,
    // so only the classes derived from them can be created.
    registry.Add<StoryJournal>("StoryJournal");
    registry.Add<StoryJournalPopup>("StoryJournalPopup");
    registry.Add<StoryJournalRow>("StoryJournalRow");
    registry.Add<TestRow>("TestRow");
}
