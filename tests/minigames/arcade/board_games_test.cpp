/*
 * Plays the tap, drag and button minigames inside a running level. One parameterised fixture puts
 * every listed game through the same two courses: won twice in a row, and skipped after one step
 * before being won. The other pins down the rules of single games, such as what counts, what is a
 * miss and what a restart resets. The player makes whole moves with Step and PlayToEnd, while
 * direct taps and drags stand for a particular gesture. Second runs matter throughout, because
 * state left over from the first would show there.
 */
#include "engine/physics/collider.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

#include "core/m.h"
#include "level/flow/minigame/minigame_element.h"
#include "level/flow/minigame_time_management.h"
#include "minigames/build_path/minigame_build_path.h"
#include "minigames/search/hidden_difference.h"
#include "minigames/search/minigame_choose.h"
#include "minigames/sequence/minigame_button_sequence.h"
#include "minigames/simple/minigame_pump.h"
#include "minigames/simple/minigame_slide.h"
#include "minigames/simple/minigame_struggle.h"
#include "minigames/sort_items/minigame_sort_items.h"
#include "support/game/minigames/minigame_test.h"

namespace {

class ArcadeGame : public MinigameTest, public testing::WithParamInterface<const char*> {};

TEST_P(ArcadeGame, IsWonTwiceAndTheLevelGoesOn) {
    Open(GetParam());
    game.Screenshot(std::string("minigame_") + GetParam());
    WinTwice();
}

TEST_P(ArcadeGame, IsSkippedHalfPlayedAndThenWon) {
    Open(GetParam());
    // One move leaves the game partly played when it is skipped, so the second opening has to
    // clear that move away before the game can be won.
    player.Step();
    minigame->OnMinigameSkip();
    ExpectLevelGoesOn();
    RunUntilOpen();
    player.PlayToEnd();
    ExpectLevelGoesOn();
}

// The lambda names each case after its game, so a failure reads "pump" and not an index. Test
// names allow letters, digits and underscores only, which binds the names in this list too.
INSTANTIATE_TEST_SUITE_P(, ArcadeGame,
                         testing::Values("click_button", "pump", "slide", "struggle", "button_sequence", "search",
                                         "search_differences", "choose", "sort_items", "build_path", "qte"),
                         [](const auto& info) { return std::string(info.param); });

class BoardGames : public MinigameTest {
protected:
    // Aims at the middle of the collider, not at the object's origin, so the element must have a
    // collider.
    void TapOn(const engine::Component* element) {
        player.Tap(element->GetComponent<engine::Collider>()->Bounds().Center());
    }
    // Leaves the test in the second run of the same game, where leftovers of the first can be
    // checked.
    void WinAndReopen() {
        player.PlayToEnd();
        RunUntilOpen();
    }
    static std::string Counter() { return Frame()->counterText->GetText(); }

    // A point with nothing to hit, for taps that should miss.
    static constexpr Vec2 kEmptyCorner{-5, -3.75f};
};

TEST_F(BoardGames, PopupRowIsLeftByAnyTap) {
    Open("search", "", "POPUP|||Game");
    player.Tap(kEmptyCorner);
    ExpectLevelGoesOn();
    // A tap closes this row without a win, so it counts as interrupted, and the counter has
    // nothing to show.
    EXPECT_TRUE(minigame->Interrupted());
    EXPECT_FALSE(Frame()->counter->IsActiveSelf());
}

TEST_F(BoardGames, TheBellRingsFromItsBellAndRopeButNotFromTheAirBesideThem) {
    Open("click_button");
    const Vec2 bell(Part("Bell")->Position());
    // From the bell's top, where it hangs: beside the bracket, beside the rope, below the handle; then on them.
    for (const Vec2& miss : {Vec2(-1.3f, 0), Vec2(1.2f, -3.6f), Vec2(0, -5.1f)}) {
        player.Tap(bell + miss);
        // Gives a tap that was wrongly accepted time to end the game before it is checked.
        game.RunSeconds(0.2f);
        EXPECT_TRUE(minigame->IsActive()) << miss.x << ", " << miss.y;
    }
    // Each hit differs from a miss in one coordinate: (0, -3.6) is on the rope where (1.2, -3.6)
    // was beside it, and (1.2, -2.4) is on the bell, above that same miss.
    player.Tap(bell + Vec2(0, -3.6f));
    ExpectLevelGoesOn();
    EXPECT_FALSE(minigame->Interrupted());
    RunUntilOpen();
    player.Tap(bell + Vec2(1.2f, -2.4f));
    ExpectLevelGoesOn();
}

TEST_F(BoardGames, SlideCountsAlternateEndsAndStartsAfresh) {
    Open("slide", R"("components": { "MinigameSlide": { "requiredSlides": 3 } })");
    const auto display = Part("Strokes")->GetComponentInChildren<engine::Text>();
    const Vec2 middle = Harness::ScreenPointOf(Part("Pane"));
    // A stroke counts when it goes to the other end from the last. The first one, to the left,
    // leaves 3; the right one makes 2; a second to the right changes nothing; left again makes 1.
    for (const auto& [side, shown] : {std::pair{-1, "x 3"}, {1, "x 2"}, {1, "x 2"}, {-1, "x 1"}}) {
        game.Drag(middle, middle + Vec2(350 * side, 0));
        EXPECT_EQ(display->GetText(), shown);
    }
    WinAndReopen();
    EXPECT_EQ(display->GetText(), "x 3");
    player.Step();
    EXPECT_EQ(display->GetText(), "x 2");
}

TEST_F(BoardGames, PumpSinksBackAndKeepsItsFullSizeAfterBeingLeft) {
    Open("pump", R"("components": { "MinigamePUMP": { "fillPercentPerPush": 60, "dropPercentPerSecond": 20 } })");
    player.Step();
    // One push fills 60 percent and a second of sinking takes 20 away, so the scale should be 0.4.
    game.RunSeconds(1);
    EXPECT_NEAR(Part("Station")->LocalScale().x, 0.4f, 0.03f);
    minigame->OnMinigameSkip();
    RunUntilOpen();
    // The new run starts from nothing, and winning it must reach the full scale of 1, not the 0.4
    // at which the game was left.
    EXPECT_EQ(Part("Station")->LocalScale(), Vec2(0));
    player.PlayToEnd();
    EXPECT_EQ(Part("Station")->LocalScale(), Vec2(1));
}

TEST_F(BoardGames, StruggleTakesShortStrokesAndSlidesBackInEveryRun) {
    Open("struggle");
    WinAndReopen();
    const auto slider = Part("Track")->GetComponent<engine::Slider>();
    EXPECT_EQ(slider->Value(), 0);

    const Vec2 door = Part("Door")->Position();
    // The slider is already at 0, so a pull the wrong way cannot take it lower.
    player.Drag(door, door - Vec2(1, 0));
    EXPECT_EQ(slider->Value(), 0);
    player.Drag(door, door + Vec2(5, 0));
    const float afterStroke = slider->Value();
    // Of the 5 units dragged just 1.6 count, on a track of 6, which is about 0.27. One long stroke
    // therefore cannot open the door.
    EXPECT_NEAR(afterStroke, 1.6f / 6, 0.04f);
    game.RunSeconds(1);
    EXPECT_LT(slider->Value(), afterStroke - 0.03f);
}

TEST_F(BoardGames, NumberedButtonsGoInOrderAndMissesAreMarked) {
    Open("button_sequence", R"("with": { "count": 2 })");
    const auto sequence = As<MinigameButtonSequence>();
    EXPECT_EQ(sequence->numberIndicators[1]->GetText(), "2");
    EXPECT_EQ(sequence->numberIndicators[1]->color, sequence->nonValidButtonToPressColor);
    EXPECT_FALSE(sequence->buttonsToPress[1]->GetComponent<engine::Collider>()->IsEnabled());

    player.Tap(kEmptyCorner);
    // The marker goes to where the tap landed, and the press count stays at 0.
    EXPECT_LT(glm::distance(Vec2(Part("Miss")->Position()), kEmptyCorner), 0.05f);
    EXPECT_EQ(sequence->buttonsPressedCount, 0);

    TapOn(sequence->buttonsToPress[0]);
    EXPECT_EQ(sequence->numberIndicators[1]->color, sequence->validButtonToPressColor);
    TapOn(sequence->buttonsToPress[1]);
    // A second release of a button that has already been counted must not raise the count above 2.
    sequence->OnButtonUp(sequence->buttonsToPress[1]);
    EXPECT_EQ(sequence->buttonsPressedCount, 2);
    // The game stays open for about a second after the last press before it closes.
    EXPECT_NEAR(game.RunUntil([] { return !MinigamePlayer::Current(); }), 1, 0.1f);
}

TEST_F(BoardGames, UnorderedButtonCountsOnce) {
    Open("button_sequence", R"("with": { "mode": "noClickOrder" })");
    const auto sequence = As<MinigameButtonSequence>();
    // The same button is released twice, and any button may come first in this mode, so the count
    // shows whether repeats are ignored.
    for (int tap = 0; tap < 2; ++tap) sequence->OnButtonUp(sequence->buttonsToPress[3]);
    EXPECT_EQ(sequence->buttonsPressedCount, 1);
    WinTwice();
}

TEST_F(BoardGames, ButtonsShownOneAtATimeAreWonTwice) {
    Open("button_sequence", R"("with": { "mode": "ClickAndShowNextMode" })");
    EXPECT_EQ(Part("Playfield")->GetComponentsInChildren<MinigameElementButton>().size(), 1);
    WinTwice();
}

TEST_F(BoardGames, CoinSearchAtAStationPaysForTheStarsLeftEachTime) {
    OpenAtStation("search", "coinBasedMinigame");
    // The first round idles for 22 seconds and is paid 100; the second starts at once and is paid
    // 150. The score runs on from one round to the next, so each payment is taken as a difference.
    for (const auto& [secondsLost, payment] : {std::pair{22.f, 100}, {0.f, 150}}) {
        const int before = M::LM()->MainGameplay()->score();
        Launch();
        game.RunSeconds(secondsLost);
        for (int found = 0; found < 4; ++found) {
            EXPECT_EQ(Counter(), fmt::format("{}/4", found));
            player.Step();
        }
        EXPECT_EQ(Counter(), "4/4");
        ExpectLevelGoesOn();
        EXPECT_EQ(M::LM()->MainGameplay()->score() - before, payment);
        // Lets the finished round clear away before the station launches the next one.
        game.RunSeconds(2);
    }
}

TEST_F(BoardGames, SearchRunsOutOfTimeAndPaysNothing) {
    OpenAtStation("search", "coinBasedMinigame");
    Launch();
    // No move is made, so the game's own clock has to close it; 120 is just the limit for the
    // wait.
    game.RunUntil([] { return !MinigamePlayer::Current(); }, 120);
    ExpectLevelGoesOn();
    EXPECT_EQ(M::LM()->MainGameplay()->score(), 0);
}

TEST_F(BoardGames, RestartedSearchSolvesItselfWithTheShownSpotsOnly) {
    Open("search");
    player.Step();
    game.Tap(Frame()->RestartButton);
    EXPECT_EQ(Counter(), "0/4");
    // The spot found before the restart must be hidden again and found anew. The solver ends at
    // exactly 4, so it does not count spots beyond those shown.
    minigame->ShowMinigameResultAndFinish();
    game.RunSeconds(2);
    EXPECT_EQ(Counter(), "4/4");
    ExpectLevelGoesOn();
}

TEST_F(BoardGames, DifferenceIsFoundOnceOnEitherPicture) {
    Open("search_differences");
    const auto spot = As<MinigameSearchDifferences>()->differencesToHide[0];
    TapOn(spot->originalEquivalentButton);
    EXPECT_EQ(Counter(), "1/5");
    // The spot and its twin on the other picture are one difference. Once the twin is found,
    // tapping the spot leaves the count at 1 and is marked as a miss.
    TapOn(spot);
    EXPECT_EQ(Counter(), "1/5");
    EXPECT_LT(glm::distance(Vec2(Part("Miss")->Position()), Vec2(spot->Position())), 0.05f);
}

TEST_F(BoardGames, OnlyWhatIsFullyGrownCanBeChosen) {
    Open("choose", R"("components": { "MinigameChoose": { "ammountOfStatesToGrow": 2, "timeToGrow": 8 } })");
    // Tapped too early, none of them counts, but they must not be used up either: the same five
    // are taken after 3.5 seconds.
    for (const auto& spot : As<MinigameChoose>()->differencesToHide) TapOn(spot);
    EXPECT_EQ(Counter(), "0/5");
    game.RunSeconds(3.5f);
    for (const auto& spot : As<MinigameChoose>()->differencesToHide) TapOn(spot);
    EXPECT_EQ(Counter(), "5/5");
}

TEST_F(BoardGames, ItemOutOfTurnBringsAllBackToTheirFirstPlaces) {
    Open("sort_items");
    const auto items = As<MinigameSORTITEMS>()->elementButtons;
    const Vec3 home = items[0]->Position();
    WinAndReopen();
    EXPECT_EQ(items[0]->Position(), home);

    // Item 0 is right and item 2 is out of turn, since 1 was due. At 0.4 s after the wrong tap
    // item 0 is still away from home; half a second later it is back and input is open again.
    for (const int index : {0, 2}) {
        TapOn(items[index]);
        game.RunSeconds(0.4f);
        EXPECT_GT(glm::distance(items[0]->Position(), home), 1);
    }
    game.RunSeconds(0.5f);
    EXPECT_LT(glm::distance(items[0]->Position(), home), 0.001f);
    EXPECT_FALSE(As<MinigameSORTITEMS>()->inputLocked);
}

TEST_F(BoardGames, TilesTurnClockwiseRestartAndSolveThemselves) {
    using Direction = BuildPathElement::Direction;
    Open("build_path");
    BuildPathElement& straight = As<MinigameBuildPath>()->elements[0];
    straight.SetStableRotation(Direction::North);
    for (const Direction next : {Direction::East, Direction::South, Direction::West, Direction::North}) {
        player.Tap(straight.Tr->Position());
        EXPECT_EQ(straight.currentDirection, next);
        // A straight piece looks the same upside down, so both North and South are correct, while
        // East and West are not.
        EXPECT_EQ(MinigameBuildPath::CheckCorectness(straight), next == Direction::North || next == Direction::South);
    }
    // Turned to the opposite of its first direction, so that the restart has something to undo.
    straight.SetStableRotation(BuildPathElement::GetElementOppositeDirection(straight.initialDirection));
    game.Tap(Frame()->RestartButton);
    EXPECT_EQ(straight.currentDirection, straight.initialDirection);

    int successes = 0;
    minigame->onSuccess.Subscribe(&game, [&] { ++successes; });
    minigame->ShowMinigameResultAndFinish();
    ExpectLevelGoesOn();
    EXPECT_TRUE(As<MinigameBuildPath>()->CheckIfWin());
    EXPECT_EQ(successes, 2);
}

}  // namespace
