/*
 * Runs one set of tests over six puzzles, opening each by the name given as the test's parameter.
 * The player makes the moves and the minigame tells whether it was interrupted. Once the level
 * goes on, the same puzzle opens again for a second run.
 */
#include "engine/widgets/button.h"

#include "support/game/minigames/minigame_test.h"

namespace {

class EveryPuzzle : public MinigameTest, public testing::WithParamInterface<std::string> {};

TEST_P(EveryPuzzle, IsWonTwiceInOneLevel) {
    Open(GetParam());
    WinTwice();
}

TEST_P(EveryPuzzle, CanBeLeftHalfDoneAndIsThenWonFromTheStart) {
    Open(GetParam());
    minigame->ToggleCloseButton(true);
    for (int move = 0; move < 3; ++move) player.Step();
    game.Tap(Frame()->closeButton.front());
    EXPECT_TRUE(minigame->Interrupted());
    ExpectLevelGoesOn();

    RunUntilOpen();
    player.PlayToEnd();
    EXPECT_FALSE(minigame->Interrupted());
    ExpectLevelGoesOn();
}

TEST_P(EveryPuzzle, SolvesItselfAndCanThenBePlayedAgain) {
    Open(GetParam());
    player.Step();
    minigame->ShowMinigameResultAndFinish();
    ExpectLevelGoesOn();
    EXPECT_FALSE(minigame->Interrupted());

    RunUntilOpen();
    // A puzzle still solved from the run before would end after little more than the finish delay.
    EXPECT_GT(player.PlayToEnd(), minigame->finishDelay + 1) << "it must not be solved already";
}

INSTANTIATE_TEST_SUITE_P(, EveryPuzzle,
                         testing::Values("aim", "colour_order", "drag_and_drop", "gears", "rotate_puzzle", "slider"),
                         [](const auto& info) { return info.param; });

}  // namespace
