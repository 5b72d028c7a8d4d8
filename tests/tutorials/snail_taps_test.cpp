#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/widgets/image.h"

#include "core/event_manager.h"
#include "economy/boosters/boosters_popup.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/world/props/critter.h"
#include "profile/player_profile.h"
#include "support/game/bare_screens.h"
#include "support/game/bubble_saying.h"
#include "support/game/game.h"
#include "support/game/map_visit.h"
#include "support/game/player/level_player.h"
#include "support/named_case.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/ui_manager.h"

namespace {

std::string StepUpOverTheSnail() {
    const auto step = M::TutorialManager()->CurrentTutorial();
    return step && step->OnShow() ? step->uniqueId : "";
}

/// A lesson that lights something else than the snail, in a shift where the snail is out, and how far right of the
/// snail the tap lands: on a thing there, nearer to the finger than the snail is, though the snail is within its reach.
struct SnailUnderLesson : NamedCase {
    const char* level;
    const char* lesson;
    const char* snail;
    float beside = 0;
};

class SnailTappedAsALessonComesUp : public testing::TestWithParam<SnailUnderLesson> {};
INSTANTIATE_TEST_SUITE_P(, SnailTappedAsALessonComesUp,
                         testing::Values(SnailUnderLesson{{"Newspaper"}, "1_4", "cafe_paper", "SnailFloor"},
                                         SnailUnderLesson{{"Bath"}, "3_1", "inn_bath_dirty", "SnailYard"},
                                         SnailUnderLesson{{"BesideIt"}, "1_4", "cafe_paper", "SnailFloor", 0.15f}),
                         ByCaseName);

// The player taps the snail just as a lesson on something else comes up over it. In the free edition the snail can
// decide whether the shift is won: the tap catches it, the lesson stays for its own tap, and once it has been answered
// the snail counts in the HUD. A tap on a thing beside the snail was aimed at that thing, and leaves the snail out.
TEST_P(SnailTappedAsALessonComesUp, CatchesItAndLeavesTheLessonUp) {
    const SnailUnderLesson& c = GetParam();
    Game game({.edition = Edition::FreeToPlay});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel(c.level);
    game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); }, 10, "the curtain to lift");
    const Handle<MinigameTimeManagement> shift = M::LM()->MainGameplay();
    shift->CritterSetup(std::string(c.snail), true, true);
    const Handle<Critter> snail = Harness::Find<Critter>(c.snail);
    bool counted = false;
    M::EM()->CritterFound.Subscribe(&game, [&](const std::string&) { counted = true; });
    bool tapped = false;
    game.afterEachFrame = [&] {
        engine::Input& input = engine::Service<engine::Input>();
        if (tapped || StepUpOverTheSnail() != c.lesson || input.Mouse().held) return;
        tapped = true;
        ASSERT_TRUE(snail->TakesTaps()) << "the snail went in as the lesson came";
        Vec2 at = Harness::ScreenPointOf(snail->GetObject());
        if (c.beside > 0) {
            const engine::Rect drawn = snail->GetComponent<engine::Collider>()->Bounds();
            const Handle<engine::Object> thing = engine::Object::Create("Thing");
            thing->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.4f};
            thing->SetPosition({drawn.max.x + c.beside, drawn.Center().y, 0});
            at = Harness::ScreenPointOf(thing.Get());
        }
        input.Post(engine::input::PointerMove{at});
        input.Post(engine::input::PointerButton{true});
        input.Post(engine::input::PointerButton{false});
    };
    LevelPlayer player(game, Pace::Newcomer);
    player.critterNoticeSeconds = 1e6f;  // only the test's tap goes to the snail
    player.PlayUntil([&] { return tapped; }, 900);
    game.afterEachFrame = nullptr;
    game.RunSeconds(0.2f);
    EXPECT_EQ(StepUpOverTheSnail(), c.lesson) << "the tap answered the lesson";
    if (c.beside > 0) {
        EXPECT_FALSE(shift->CritterFound()) << "a tap aimed beside the snail caught it";
        return;
    }
    EXPECT_TRUE(shift->CritterFound()) << "the tap on the snail was lost";
    player.FollowTutorials();
    game.RunSeconds(3);
    EXPECT_TRUE(counted) << "the snail caught under the lesson is not counted";
}

// A snail caught just as the lesson on the empty booster slot comes up stays over the room, its flight to the HUD held
// with the time that the lesson stops. The slot's tap opens the choice of boosters, whose lesson, on the popup and
// clear of the snail, says what to do there rather than leave the player before an OK that a choice has yet to enable.
TEST(SnailCaughtUnderTheSlotLesson, LeavesTheChoiceItsLesson) {
    MapVisit game(Edition::FreeToPlay, "1_4", {}, UseBareLevelScreens);
    M::PP()->AddBooster("frost", 2);
    M::PP()->SetSeenUITutorial("cafe_booster_use");
    game.TapAndSettle("CafeMarker/Sign");
    game.TapAndSettle("1_4");
    game.TapAt(Game::ScreenPointOf(Game::Find("Start")));
    game.RunUntilContent(ContentType::GamePlay);
    const Handle<MinigameTimeManagement> shift = M::LM()->MainGameplay();
    shift->CritterSetup(std::string("SnailFloor"), true, true);
    LevelPlayer player(game, Pace::Newcomer);
    player.critterNoticeSeconds = 1e6f;
    player.PlayUntil([] { return StepUpOverTheSnail() == "cafe_booster_empty"; }, 300);
    // The tap made on the snail as the lesson came up, which went to the snail.
    shift->OnCritterClicked(Harness::Find<Critter>("SnailFloor"));
    game.RunSeconds(0.6f);
    ASSERT_EQ(StepUpOverTheSnail(), "cafe_booster_empty");
    game.TapAt(Game::ScreenPointOf(Game::Find("GamePlayMenu/Booster")));
    game.RunSeconds(0.8f);
    ASSERT_TRUE(M::UI()->boostersPopup->isOpen) << "the slot's tap offers the boosters";
    EXPECT_EQ(StepUpOverTheSnail(), "booster_choice_empty");
    EXPECT_TRUE(BubbleSaying(M::LANG()->Item("tut_booster_choice_empty")));
}

}  // namespace
