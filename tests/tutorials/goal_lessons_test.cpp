// Lessons on what a shift's goal asks for that no other lesson shows, and on the lives that a lost shift costs.

#include <gmock/gmock.h>

#include "engine/widgets/button.h"
#include "engine/widgets/rect_transform.h"

#include "core/m.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "economy/shop/shop_popup.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/objectives/side_objective.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/world/mechanics/stocker.h"
#include "profile/player_profile.h"
#include "support/game/bare_screens.h"
#include "support/game/bubble_saying.h"
#include "support/game/map_visit.h"
#include "support/game/player/level_player.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "ui/input/input_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/message_popups.h"
#include "ui/ui_manager.h"

namespace {

std::string StepOnShow() {
    const auto step = M::TutorialManager()->CurrentTutorial();
    return step && step->OnShow() ? step->uniqueId : "";
}

Handle<engine::Object> AwaitedInTheRoom() {
    Handle<TimelineEvent> hint;
    Handle<engine::Object> awaited;
    M::IN()->GetTutorialBlocker(hint, awaited);
    return awaited;
}

// The rail's lesson comes as the rail is down to its last scarf, never while more are left. It waits for the wool,
// refusing a tap on the hats beside it, and that tap sends Odile to fill the rail up, which keeps the goal.
TEST(WoolLesson, ComesWithTheLastScarfAndItsTapFillsTheRail) {
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel("2_5");
    const Handle<Stocker> rail = Harness::Find<Stocker>("Scarf");
    LevelPlayer player(game, Pace::Newcomer);
    int fewestBefore = rail->Count();
    player.PlayUntil([&] {
        if (StepOnShow() == "tailor_wool") return true;
        fewestBefore = std::min(fewestBefore, rail->Count());
        return false;
    });
    EXPECT_GT(fewestBefore, 1) << "the rail ran low without a word";
    EXPECT_EQ(rail->Count(), 1);
    ASSERT_EQ(AwaitedInTheRoom(), Game::Find("Wool"));

    game.TapAt(Game::ScreenPointOf(Game::Find("Hat")));
    EXPECT_EQ(StepOnShow(), "tailor_wool") << "a tap on the hats passed the lesson";
    game.TapAt(Game::ScreenPointOf(Game::Find("Wool")));
    EXPECT_EQ(StepOnShow(), "");
    game.RunUntil([&] { return rail->Count() == 5; }, 30, "the rail to fill up");
    EXPECT_FALSE(M::LM()->MainGameplay()->currentSideObjective->IsComplete()) << "the goal was lost";
}

// A life lost is explained on the map the player comes back to, with the light on the lives, once: the map that a
// player with full lives comes back to says nothing of them, and neither does the premium edition, which has none.
class LivesLesson : public EditionTest {
protected:
    /// Plays a level that is lost and given up, back to the map.
    static void LoseALevel(MapVisit& game) {
        game.EnterQuietLevel("1_4");
        M::LM()->OnLevelFailed();
        game.RunSeconds(0.5f);
        game.Answer(false);
        game.RunUntilContent(ContentType::MapMenu);
        game.RunSeconds(2);
    }
};
INSTANTIATE_TEST_SUITE_P(, LivesLesson, kBothEditions, testing::PrintToStringParamName());

TEST_P(LivesLesson, ComesOnTheMapAfterTheFirstLifeLostAndOnlyThen) {
    const bool free = GetParam() == Edition::FreeToPlay;
    MapVisit game(GetParam(), "1_4", {}, UseBareLevelScreens);
    for (const char* step : {"map_bar_close", "map_welcome", "map_cafe"}) M::PP()->SetSeenUITutorial(step);
    game.WinCurrentLevel();
    game.RunSeconds(2);
    EXPECT_EQ(StepOnShow(), "") << "full lives";

    LoseALevel(game);
    EXPECT_EQ(M::PP()->GetLifes() < M::CFG()->mainConfig->StartLivesCount(), free);
    ASSERT_EQ(StepOnShow(), free ? "map_lives" : "");
    if (!free) return;
    game.Screenshot("lesson_map_lives");
    const engine::Rect lives = engine::RectTransform::Of(Game::Find("Lives"))->ScreenBounds();
    const std::vector<engine::Rect> lights = Game::LessonLights();
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_EQ(lights.front().Intersection(lives), lives) << "the light leaves part of the lives out";
    const Handle<Bubble> bubble = BubbleSaying(M::LANG()->Item("tut_map_lives"));
    ASSERT_TRUE(bubble);
    const engine::Rect body = bubble->BackgroundsRT()->ScreenBounds();
    EXPECT_FALSE(body.Overlaps(lives)) << "the bubble covers the lives";
    const auto prompt = M::UI()->clickToContinueTutorialPopup.GetHandle().As<ContinuePopup>();
    ASSERT_TRUE(prompt->isOpen) << "no tap to continue";
    EXPECT_FALSE(prompt->ShownLine().Overlaps(lives));

    // Any tap passes it, and reaches nothing on the map: the shop of lives stays shut.
    game.TapAt(Game::ScreenPointOf(Game::Find("Lives")));
    game.RunSeconds(1);
    EXPECT_EQ(StepOnShow(), "");
    EXPECT_FALSE(M::UI()->shopPopup->isOpen);
    EXPECT_THAT(M::PP()->GetSeenUITutorials(), testing::Contains("map_lives"));
    EXPECT_FALSE(M::UI()->buttonBlocker->blockerShown);

    LoseALevel(game);
    EXPECT_EQ(StepOnShow(), "") << "told twice";
}

}  // namespace
