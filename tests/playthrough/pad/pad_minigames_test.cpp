#include <gmock/gmock.h>

#include "engine/widgets/rect_transform.h"

#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline.h"
#include "support/game/minigames/minigame_test.h"
#include "support/virtual_pad.h"
#include "ui/input/cursor/controller_cursor.h"
#include "ui/input/input_manager.h"

namespace {

using engine::PadButton;

constexpr const char* kPadConfig = R"("useController": true)";

/// Every kind of minigame that a popup shows, won with the controller cursor alone.
class PadMinigame : public MinigameTest, public testing::WithParamInterface<const char*> {
protected:
    PadMinigame() : MinigameTest(GameOptions{.config = kPadConfig}) { player.pad = &pad; }

    VirtualPad pad{game};
};

TEST_P(PadMinigame, IsWonTwiceWithTheCursorAndNoPointer) {
    Open(GetParam());
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        if (round > 1) RunUntilOpen();
        player.PlayToEnd();
        EXPECT_FALSE(minigame->Interrupted());
        // A pad player is slower than the script's second round, which may open at once.
        game.RunUntil([this] { return MinigamePlayer::Current() != minigame; }, 10, "the end of the minigame");
    }
    ExpectLevelGoesOn();
    EXPECT_EQ(game.PointerEvents(), 0);
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, PadMinigame,
                         testing::Values("click_button", "pump", "slide", "struggle", "button_sequence", "search",
                                         "search_differences", "choose", "sort_items", "build_path", "aim",
                                         "colour_order", "drag_and_drop", "gears", "rotate_puzzle", "slider"),
                         [](const auto& info) { return std::string(info.param); });

class PadCursorInPopup : public MinigameTest {
protected:
    PadCursorInPopup() : MinigameTest(GameOptions{.config = kPadConfig}) {}

    VirtualPad pad{game};
};

TEST_F(PadCursorInPopup, ShowsOnTheMinigameAndGivesWayToATouch) {
    Open("click_button");
    const Handle<ControllerCursor> cursor = M::IN()->controllerCursor;
    EXPECT_FALSE(cursor->IsActive());
    pad.Hold(PadButton::RightBumper, true);
    ASSERT_TRUE(cursor->IsActive());
    const engine::Rect picture = Frame()->PictureRect()->ScreenBounds();
    EXPECT_NEAR(glm::distance(cursor->ScreenPosition(), picture.Center()), 0, 1);
    EXPECT_EQ(M::IN()->PointerScreenPosition(), cursor->ScreenPosition());

    // Held down, it steers and presses; let go, it hides.
    pad.Tilt({1, 0});
    EXPECT_GT(cursor->ScreenPosition().x, picture.Center().x);
    pad.Tilt({0, 0});
    pad.Hold(PadButton::RightBumper, false);
    EXPECT_FALSE(cursor->IsActive());

    pad.Hold(PadButton::RightBumper, true);
    ASSERT_TRUE(cursor->IsActive());
    game.TapAt(picture.min);
    EXPECT_FALSE(cursor->IsActive()) << "a touch ends the pad's pointing";
    pad.Hold(PadButton::RightBumper, false);

    // The minigame is still to be won, by the pointer as well.
    MinigamePlayer{game}.PlayToEnd();
    ExpectLevelGoesOn();
}

TEST_F(PadCursorInPopup, APopupRowIsLeftByAFaceButton) {
    Open("search", "", "POPUP|||Game");
    pad.Press(PadButton::South);
    ExpectLevelGoesOn();
    EXPECT_TRUE(minigame->Interrupted());
    EXPECT_EQ(game.PointerEvents(), 0);
}

/// The first minigame that a newcomer meets, in its own level's story, by pad from the first line to the last.
TEST(PadStoryMinigame, TheBellInTheCafeIntroIsRungByPad) {
    Game game({.config = kPadConfig});
    VirtualPad pad(game);
    MinigamePlayer player(game, pad);
    game.StartLevel("1_4", 0, TimelineType::Intro);

    bool rung = false;
    for (int press = 0; press < 60 && !rung; ++press) {
        if (MinigamePlayer::Current()) {
            game.RunSeconds(0.5f);
            player.PlayToEnd();
            rung = true;
        } else {
            // Each press closes a line of dialogue.
            pad.Press(PadButton::South);
            game.RunSeconds(0.5f);
        }
    }
    ASSERT_TRUE(rung) << "the intro never opened its minigame";
    game.RunUntil([] { return M::LM()->currentTimeline && M::LM()->currentTimeline->type == TimelineType::Gameplay; },
                  30, "the level's gameplay");
    EXPECT_EQ(game.PointerEvents(), 0);
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

}  // namespace
