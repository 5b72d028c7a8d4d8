// The shipped goals name items, spots and places of the shipped levels, so only playing those shows that they count.

#include <gmock/gmock.h>

#include "engine/widgets/text.h"

#include "data/tables/daily_tasks_sheet.h"
#include "goals/achievements/achievements_popup.h"
#include "goals/daily/daily_task.h"
#include "goals/daily/daily_tasks_manager.h"
#include "goals/goals_visit.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/summary/summary_popup.h"
#include "level/world/props/critter.h"
#include "profile/player_profile.h"
#include "support/game/player/trial.h"
#include "support/harness.h"
#include "ui/localisation/lang_manager.h"

namespace {

TEST(EarnedGoals, PlayingALevelWellCountsTowardsItsAchievements) {
    const std::map<std::string, std::vector<std::string>> achievementsOfLevel = {
        {"9_1", {"ach_lesson"}},
        {"1_3",
         {"ach_levels", "ach_tea", "ach_stars", "ach_snail", "ach_happy", "ach_tables", "ach_carry", "ach_combos",
          "ach_objectives", "ach_orders", "ach_story", "ach_bonuses", "ach_awards", "ach_crowns", "ach_round"}},
        {"3_4", {"ach_spots"}},
        {"4_1", {"ach_mysteries"}},
    };
    for (const auto& [level, titles] : achievementsOfLevel) {
        Trial{.level = level}.Run([&](Game&, LevelPlayer& player) {
            player.PlayUntil([&] { return M::PP()->GetLevelData(level)->completed; });
            for (const std::string& title : titles) EXPECT_GT(GoalsVisit::Goal(title).Count(), 0) << title;
        });
    }
}

TEST(EarnedGoals, OnlyASideGoalMetCountsTowardsMeetingSideGoals) {
    // The dining car's shift has no side goal, the first café shift has one: winning both meets exactly one.
    Game game({.edition = Edition::Premium});
    game.RunUntil([] { return M::MM()->GetContentType() != ContentType::SplashScreen; });
    M::PP()->SetCurrentName("Ada");
    for (const char* level : {"9_1", "1_1"}) {
        game.StartLevel(level, 0, TimelineType::Intro);
        LevelPlayer player(game);
        const LevelResult result = player.PlayToResult();
        ASSERT_TRUE(result.won) << level;
        if (M::UI()->summaryPopup->isOpen) player.LeaveSummary();
    }
    ASSERT_GE(M::PP()->GetLevelData("1_1")->diamond, 0);
    EXPECT_EQ(GoalsVisit::Goal("ach_objectives").Count(), 1);
    // Opening the list catches each count up with the saved results; that must not add a goal that was never there.
    M::UI()->achievementsPopup->Open();
    game.RunSeconds(1);
    EXPECT_EQ(GoalsVisit::Goal("ach_objectives").Count(), 1);
}

// A shift closed short of its first star is lost, whatever else it held: the snail caught and the goal met in it are
// not won, and pay no gem, so the next go still plays for them.
TEST(EarnedGoals, ALostShiftWinsNeitherTheSnailCaughtNorTheGoalMetInIt) {
    Game game({.edition = Edition::Premium, .beforeBoot = [] { OverrideSheet("MainDocument", "Tutorials", {}); }});
    game.RunUntil([] { return M::MM()->GetContentType() != ContentType::SplashScreen; });
    M::PP()->SetCurrentName("Ada");
    const int gems = M::PP()->GetPremiumCurrency();
    const int crowns = M::PP()->GetCompletedLevelObjectives();
    game.StartLevel("1_2", 0);
    LevelPlayer idle(game, Pace::Idle);
    const auto snail = Harness::Find<Critter>("SnailShelf");
    idle.PlayUntil([&] { return snail->visible && !snail->Hiding(); }, 300);
    game.TapAt(Harness::ScreenPointOf(snail->GetObject()));
    ASSERT_TRUE(M::LM()->MainGameplay()->CritterFound());

    ASSERT_FALSE(idle.PlayToResult().won);
    ASSERT_TRUE(M::LM()->MainGameplay()->IsObjectiveSuccess()) << "nothing was burnt, so the goal was met";
    const auto record = M::PP()->GetLevelData("1_2");
    EXPECT_LT(record->critter, 0);
    EXPECT_LT(record->diamond, 0);
    EXPECT_EQ(M::PP()->GetCompletedLevelObjectives(), crowns);
    EXPECT_EQ(M::PP()->GetPremiumCurrency(), gems);
}

// The dining car's shift has no goal, and its first win pays the gem of the crown it shows nowhere: the count on its
// results and the words under it agree.
TEST(EarnedGoals, TheGemsOfAShiftWithNoGoalAreCountedAsTheyAreExplained) {
    Game game({.edition = Edition::Premium});
    game.RunUntil([] { return M::MM()->GetContentType() != ContentType::SplashScreen; });
    M::PP()->SetCurrentName("Ada");
    const int gems = M::PP()->GetPremiumCurrency();
    game.StartLevel("9_1", 0, TimelineType::Intro);
    LevelPlayer player(game);
    const LevelResult result = player.PlayToResult();
    ASSERT_TRUE(result.won);
    game.RunSeconds(6);
    game.Screenshot("summary_no_goal_gems");
    const Handle<SummaryPopup> summary = M::UI()->summaryPopup.GetHandle();
    EXPECT_EQ(M::PP()->GetPremiumCurrency() - gems, result.stars + 1);
    EXPECT_EQ(summary->gatheredDiamondsCounter->GetText(), fmt::format("X{}", result.stars + 1));
    const auto words = summary->gemsMeaning->GetComponent<engine::Text>();
    EXPECT_EQ(words->GetText(), M::LANG()->Item("ui_summary_gems_meaning_no_goal"));
    EXPECT_FALSE(words->Overflows());
    EXPECT_FALSE(M::UI()->gamePlayMenu->skipButton->GetObject()->IsActive())
        << "the story's skip button stands over the results";
}

TEST(EarnedGoals, ADayInTheCafeCountsTowardsEveryDailyTask) {
    Trial{.level = "1_3", .edition = Edition::FreeToPlay}.Run([](Game&, LevelPlayer& player) {
        const auto& table = M::MM()->DailyTasksSheet();
        std::vector<Handle<DailyTask>> tasks;
        for (const auto& [id, row] : table->rows) {
            if (id == "playLevels") continue;  // the level has started already
            constexpr auto kDifficulty = DailyTaskDifficulty::Medium;
            tasks.push_back(DailyTasksManager::GetDailyTaskData(id)->GetTaskInstance());
            tasks.back()->Activate(table->GetParamsOfTask(id, kDifficulty), id, kDifficulty, 0, true);
        }
        player.PlayUntil([] { return M::PP()->GetLevelData("1_3")->completed; });
        for (const Handle<DailyTask>& task : tasks) EXPECT_GT(task->CurrentProgress(), 0) << task->Id();
    });
}

}  // namespace
