/*
 * Plays six puzzles by taps, drags and button presses and checks the rules particular to each,
 * then what timed and premium launches pay. A test opens its puzzle with JSON settings laid over
 * the shipped ones, acts through the player or the frame's buttons, lets game time run, and reads
 * the result from the puzzle's own component. Game time moves only when a test runs it, so the
 * waits between inputs are part of what is tested. Several tests leave or finish a run and wait
 * for the puzzle to open again, to see what carries over.
 */
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"

#include "economy/boosters/booster_manager.h"
#include "level/flow/minigame/minigame_reward_popups.h"
#include "level/flow/minigame_time_management.h"
#include "minigames/aim/gun_script.h"
#include "minigames/aim/object_holder.h"
#include "minigames/aim/object_to_create.h"
#include "minigames/slider/grid_builder.h"
#include "minigames/slider/minigame_slider.h"
#include "profile/player_profile.h"
#include "support/game/minigames/minigame_test.h"
#include "support/game/minigames/solvers.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

// Doubled braces are fmt's escape for single ones. The result is a bare member, "components": {
// "Name": { fields } }, without braces around it, so a caller can join further members to it with
// a comma, as the aim settings do with "overrides".
std::string Settings(const std::string& component, const std::string& fields) {
    return fmt::format(R"("components": {{ "{}": {{ {} }} }})", component, fields);
}

// Aim

class AimGame : public MinigameTest {
protected:
    /// With still boats and a sack of nothing but apples, three of which make the only card.
    void OpenWithApples(const std::string& fields) {
        const std::string apples = R"(["@minigames/parts/apple", "@minigames/parts/apple", "@minigames/parts/apple"])";
        // The same three apples are both what the gun shoots and what the card asks for, so every
        // hit counts towards the card. The caller's fields follow a comma and so must not be
        // empty.
        Open("aim", Settings("MinigameAim",
                             R"("rotateBaseCircle": false, "whatToCreateObjects": ["#Lunch"], "objectsToShoot": )" +
                                 apples + "," + fields) +
                        R"(, "overrides": { "Lunch": { )" + Settings("ObjectToCreate", R"("itemToCreate": )" + apples) +
                        " } }");
        aim = As<MinigameAim>();
    }
    void RunUntilReady() {
        game.RunUntil([this] { return aim->CanShoot(); });
    }
    void Toss(Vec2 point, float seconds) {
        player.Tap(point);
        game.RunSeconds(seconds);
    }
    void Hit(float seconds = 0.5f) { Toss(Part("RedBoat")->Position(), seconds); }
    void Miss(float seconds = 1) { Toss({-1.2f, -3}, seconds); }
    static Handle<ConfirmationPopup> Question() { return M::UI()->confirmationPopup; }

    Handle<MinigameAim> aim;
};

TEST_F(AimGame, MissingTheLastShotAsksAndYesRestoresAllButTheSpeed) {
    OpenWithApples(R"("availableShotsCount": 4)");
    const Handle<ObjectToCreate> card = aim->whatToCreateObjects.front();
    // Two cards are now wanted instead of one, so that a finished card leaves the game unwon. The
    // minigame is initialised again to take the new count up.
    card->IngredientsCount = 2;
    aim->InitializeMinigame();
    const float speed = aim->baseCircle->ToRotate;
    Hit();
    EXPECT_EQ(aim->ShotsLeft(), 4) << "the first second fires nothing";

    RunUntilReady();
    // Three apples finish one card, which takes the count from 2 to 1 and leaves one of the four
    // shots for the miss.
    for (int shot = 0; shot < 3; ++shot) Hit();
    EXPECT_EQ(card->CurrentIngredientsCount(), 1);
    // The last shot is spent but still flying after 0.1 seconds, so the question must not be up
    // yet; it comes once the shot has missed.
    Miss(0.1f);
    EXPECT_FALSE(Question()->isOpen);
    game.RunSeconds(1);
    ASSERT_TRUE(Question()->isOpen);

    game.Tap(Question()->confirmButton);
    RunUntilReady();
    EXPECT_EQ(aim->ShotsLeft(), 4);
    EXPECT_EQ(card->CurrentIngredientsCount(), 2);
    // The card finished before the question raised the speed by one step. Answering yes gives back
    // the shots and the card count but keeps that step.
    EXPECT_EQ(aim->baseCircle->ToRotate, speed + aim->angleToIncreas);

    // Three misses and one hit use up the four shots again with two cards still to make, so even a
    // last shot that hits brings the question.
    for (int shot = 0; shot < 3; ++shot) Miss();
    Hit(1);
    game.Tap(Question()->declineButton);
    EXPECT_TRUE(aim->Interrupted());
    ExpectLevelGoesOn();
}

TEST_F(AimGame, AMissDoesNotAskWhileTheWinningShotStillFlies) {
    OpenWithApples(R"("availableShotsCount": 4, "speedOfBullets": 2)");
    RunUntilReady();
    Hit(1);
    Hit(1);
    // The slow miss gets a head start of 1.5 seconds and the winning hit is fired right behind it.
    // That spends all four shots, so the miss ends with none left while the third apple is still
    // on its way.
    Miss(1.5f);
    Hit(0);
    // Stops at whichever comes first, the question or the end of the minigame, so a question
    // raised too early is still open when it is checked.
    game.RunUntil([] { return Question()->isOpen || !MinigamePlayer::Current(); });
    EXPECT_FALSE(Question()->isOpen);
}

TEST_F(AimGame, LeavingWhileTheLastShotFliesAsksNothing) {
    OpenWithApples(R"("availableShotsCount": 1, "speedOfBullets": 1)");
    RunUntilReady();
    // A shot is counted as spent when it is fired, so none is left after 0.2 seconds although this
    // one is still in the air.
    Miss(0.2f);
    ASSERT_EQ(aim->ShotsLeft(), 0);
    aim->OnMinigameSkip();
    ExpectLevelGoesOn();
    EXPECT_FALSE(Question()->isOpen);
}

TEST_F(AimGame, WithAllTenOfAKindInFlightNothingIsFiredOrSpent) {
    OpenWithApples(R"("speedOfBullets": 1)");
    RunUntilReady();
    // Twelve taps in 0.6 seconds, at a bullet speed of 1, leave the earlier shots flying. Ten are
    // fired; the last two taps must cost no shot, and the gun must stay loaded.
    for (int shot = 0; shot < 12; ++shot) Miss(0.05f);
    EXPECT_EQ(aim->ShotsLeft(), aim->availableShotsCount - 10);
    EXPECT_FALSE(aim->gunScript->currentBulletIsEmpty());
}

// Colour order

class ColourGame : public MinigameTest {
protected:
    ColourGame() : MinigameTest(Edition::FreeToPlay) {}

    void Guess(const std::vector<std::string>& colours) {
        for (const std::string& colour : colours) player.Tap(Part(colour)->Position());
    }
    /// Of the first row: + right, ? elsewhere, x wrong.
    std::string Marks() const {
        const Handle<MinigameCorrectColorOrder> lamps = As<MinigameCorrectColorOrder>();
        std::string marks;
        // Marks are read in the order of the row's children. Any sprite but the two known ones
        // reads as x, and a row without marks gives an empty string, which is how a cleared board
        // shows.
        for (const auto& mark : lamps->correctPointsRow->GetComponentsInChildren<engine::SpriteRenderer>()) {
            marks += mark->sprite == lamps->correctPointSprite    ? '+'
                     : mark->sprite == lamps->questionPointSprite ? '?'
                                                                  : 'x';
        }
        return marks;
    }
    int Chosen() const { return engine::Count(As<MinigameCorrectColorOrder>()->ChosenColors()); }
};

TEST_F(ColourGame, MarksEachGuessAndClearsTheBoardAfterTheLastTry) {
    Open("colour_order");
    Guess({"Red", "Red", "Yellow", "Green"});
    // Place by place: the first Red belongs elsewhere, the second Red and the Green are right, and
    // the Yellow is wrong.
    EXPECT_EQ(Marks(), "?+x+");
    for (int row = 2; row <= 5; ++row) Guess({"Red", "Red", "Red", "Red"});
    // After five guesses the newest child of the puzzle is the row of marks for the sixth. The
    // handle is kept because it turns false once that row is destroyed, which the end of the test
    // checks.
    const Handle<engine::Object> sixthMarks = minigame->GetObject()->Children().back();
    EXPECT_LT(glm::distance(sixthMarks->Position() - Part("Marks")->Position(), Vec3(4.8, -0.9, 0)), 0.001);

    // With the first guess and rows 2 to 5 this makes eight, the last try. The board is then
    // cleared while the puzzle itself stays open.
    for (int row = 6; row <= 8; ++row) Guess({"Red", "Red", "Red", "Red"});
    game.RunSeconds(3);
    EXPECT_EQ(Marks(), "");
    EXPECT_FALSE(sixthMarks);
    EXPECT_TRUE(minigame->IsActive());
}

TEST_F(ColourGame, TheBoosterEntersTheCodeWhileTapsAreIgnored) {
    Open("colour_order");
    // One colour is already entered when the booster starts. Were it kept, the count would stand
    // at 1 at once instead of after 0.2 seconds, and the first time check below would fail.
    Guess({"Yellow"});
    const auto booster = std::make_shared<BoosterData>();
    booster->SetId("solver");
    engine::Fields fields;
    booster->Describe(fields);
    // The pairs are reached through the field table that Describe fills, so both the name and the
    // vector type asked for here must match what the booster registers.
    fields.Find("parameterValuePairs")
        .As<std::vector<BoosterData::ParameterValuePair>>()
        ->push_back({Parameter::nextLevel});
    M::PP()->AddBooster("solver", 1);
    M::BoosterManager()->CurrentBooster = booster;
    M::BoosterManager()->ActivateCurrentBooster();

    const double start = engine::Time::RealNow();
    for (int colour = 1; colour <= 4; ++colour) {
        // A tap that was accepted would put the count ahead of the booster's pace. Times are
        // measured from the start, so the fourth colour is due at 0.8 seconds and small delays do
        // not add up.
        Guess({"Yellow"});
        game.RunUntil([&] { return Chosen() == colour; }, 1);
        EXPECT_NEAR(engine::Time::RealNow() - start, 0.2 * colour, 0.07);
    }
    EXPECT_EQ(Marks(), "++++");
    // RunUntil returns the seconds it ran, so this checks that the solved puzzle closes about two
    // seconds after the last colour.
    EXPECT_NEAR(game.RunUntil([] { return !MinigamePlayer::Current(); }), 2, 0.05);
}

TEST_F(ColourGame, AShortCodeEndsItWithAMessage) {
    OpenAtStation("colour_order", "coinBasedMinigame", Settings("MinigameCorrectColorOrder", R"("correctColors": [])"));
    game.Tap("Launcher");
    game.RunUntil([] { return M::UI()->confirmationPopup->isOpen; }, 10);
    EXPECT_FALSE(MinigamePlayer::Current());
}

// Drag and drop

using SewingBox = MinigameTest;

TEST_F(SewingBox, AWrongDropGoesHomeAndASecondLaunchStartsFromTheFirstHomes) {
    // A failed drop hides the piece and shows it again after a delay. It is therefore already
    // home, though hidden, when its position is checked, and active again about one second later.
    Open("drag_and_drop", Settings("MinigameDRAGANDDROP", R"("onFailedAttempt":
        [ { "call": "HideActiveElement" }, { "call": "ShowActiveElementWithDelay" } ])"));
    const Handle<engine::Object> spool = Part("Spool");
    const Vec2 home = spool->Position();
    player.Drag(home, Part("TapeSlot")->Position());
    EXPECT_EQ(Vec2(spool->Position()), home);
    EXPECT_NEAR(game.RunUntil([&] { return spool->IsActive(); }), 1, 0.05);

    const Vec2 slot = Part("SpoolSlot")->Position();
    player.Drag(home, slot + Vec2(0.3, 0), 0.05f);
    player.Drag(slot, home);
    EXPECT_EQ(Vec2(spool->Position()), slot) << "it snaps in, however fast it came, and stays";

    // The first run leaves the spool in its slot. The second must put it back where it lay before
    // that run, not take the slot as its new home.
    player.PlayToEnd();
    RunUntilOpen();
    EXPECT_EQ(Vec2(spool->Position()), home);
}

// Gears

class SignalGears : public MinigameTest {
protected:
    Handle<Gear> Wheel(const std::string& name) const { return Part(name)->GetComponent<Gear>(); }
    void Put(const std::string& gear, const std::string& axle) {
        // The gear is gripped 0.2 off its centre and released as far off the axle's, so its centre
        // meets the axle if it keeps its distance from the pointer while dragged.
        const Vec2 grip{0.2f, 0};
        player.Drag(Vec2(Part(gear)->Position()) + grip, Vec2(Part(axle + "Axle")->Position()) + grip);
    }
    /// Anticlockwise, over half a second.
    float TurnOf(const std::string& gear) {
        const float before = Part(gear)->Rotation();
        game.RunSeconds(0.5f);
        // The remainder brings the turn into the range -180 to 180: from 350 to 10 degrees reads
        // as 20, not -340. A turn of more than half a circle within the half second would be
        // misread.
        return std::remainder(Part(gear)->Rotation() - before, 360.f);
    }
    /// Plays with only these gears, moved to stand there.
    void PlayWith(const std::map<std::string, Vec2>& places) {
        Open("gears");
        Gear::Gears& gears = As<MinigameGears>()->gears;
        // The list is held by reference, so gears not named are struck from the one the minigame
        // itself uses. The rest are set down directly, without being dragged onto an axle.
        std::erase_if(gears, [&](const auto& gear) { return !places.contains(gear->Name()); });
        Part("Signal")->SetActive(false);
        for (const auto& [name, place] : places) Part(name)->SetPositionXY(place);
        game.Tap(Frame()->PlayButton);
    }
};

TEST_F(SignalGears, OnlyTheRightGearLocksAndAnUnfinishedTrainSwingsBack) {
    Open("gears");
    Put("Medium", "Medium");
    EXPECT_TRUE(Wheel("Medium")->gearIsLocked);
    Put("Small", "Large");
    EXPECT_TRUE(Wheel("Small")->isPlaced && !Wheel("Small")->gearIsLocked);
    Put("Large", "Large");
    EXPECT_FALSE(Wheel("Large")->isPlaced) << "the axle is taken";
    Put("Huge", "Huge");
    Put("Large", "Small");
    EXPECT_FALSE(Wheel("Large")->isPlaced) << "it reaches into a hub";

    // Small stands on an axle that is not its own, so the train cannot win. Medium turns at first
    // and must be back at this angle within three seconds, even though the button is pressed again
    // meanwhile.
    const float rest = Part("Medium")->Rotation();
    game.Tap(Frame()->PlayButton);
    EXPECT_GT(TurnOf("Medium"), 10);
    game.Tap(Frame()->PlayButton);
    game.RunSeconds(3);
    EXPECT_NEAR(Part("Medium")->Rotation(), rest, 0.01);
    EXPECT_TRUE(minigame->IsActive());
}

TEST_F(SignalGears, TheRestartPadTakesEveryGearBackToItsTray) {
    Open("gears");
    const Vec2 home = Part("Small")->Position();
    // Small merely stands on a foreign axle while Medium locks on its own, so the restart is tried
    // on both a loose and a locked gear.
    Put("Small", "Large");
    Put("Medium", "Medium");
    ASSERT_TRUE(Wheel("Small")->isPlaced && Wheel("Medium")->gearIsLocked);
    game.Tap(Frame()->RestartButton);
    game.RunSeconds(1);
    EXPECT_FALSE(Wheel("Small")->isPlaced);
    EXPECT_FALSE(Wheel("Medium")->isPlaced || Wheel("Medium")->gearIsLocked);
    EXPECT_EQ(Vec2(Part("Small")->Position()), home);
    Put("Small", "Small");
    EXPECT_TRUE(Wheel("Small")->gearIsLocked) << "the board plays on after the restart";
}

TEST_F(SignalGears, AGearDrivenFromTwoSidesTurnsAtItsOwnSpeed) {
    // Drive reaches Large both through Medium and through Small. The size of a gear in between
    // cancels out: Drive's 20 degrees turn Medium by 20 * 0.875 / 0.5 = 35 the other way, and that
    // turns Large by 35 * 0.5 / 0.625 = 28 in Drive's direction. Both paths agree, so nothing
    // jams.
    PlayWith({{"Drive", {0, 1}}, {"Medium", {1.2, 2.1}}, {"Small", {1.2, 0}}, {"Large", {2.2, 1}}});
    ASSERT_TRUE(As<MinigameGears>()->IsTurning());
    EXPECT_NEAR(TurnOf("Drive"), -20, 0.1);
    EXPECT_NEAR(TurnOf("Medium"), 20 * 0.875 / 0.5, 0.1);
    EXPECT_NEAR(TurnOf("Large"), -20 * 0.875 / 0.625, 0.1);
}

TEST_F(SignalGears, ThreeThatAllMeshJam) {
    // Meshed gears turn opposite ways. Drive would turn Medium and Small in the same direction,
    // but these two touch as well, so no turning suits all three, although the win check passes.
    PlayWith({{"Drive", {0, 1}}, {"Medium", {1.5, 1.6}}, {"Small", {1.4, 0.4}}});
    EXPECT_TRUE(As<MinigameGears>()->CheckIfWin());
    EXPECT_FALSE(As<MinigameGears>()->IsTurning());
}

// Rotate puzzle

using OldMap = MinigameTest;

TEST_F(OldMap, TapsTurnByTheirSideAndDragsByWholeSteps) {
    Open("rotate_puzzle", Settings("MinigameRotatePuzzle", R"("rotationIncrement": 30)"));
    const Handle<engine::Object> piece = Part("Piece6");
    const Vec2 middle = piece->Position();
    const auto turnOf = [&](const std::function<void()>& input) {
        const float before = piece->Rotation();
        input();
        game.RunSeconds(0.5f);
        // Rounding drops the small error of the float angles, so that whole degrees can be
        // compared exactly.
        return engine::RoundToInt(std::remainder(piece->Rotation() - before, 360.f));
    };
    const Vec2 right{0.5f, 0};
    EXPECT_EQ(turnOf([&] { player.Tap(middle - right); }), 30);
    EXPECT_EQ(turnOf([&] { player.Tap(middle + right), player.Tap(middle + right); }), -30) << "one turn at a time";
    // A drag of 75 degrees is two and a half steps of 30; only the two whole ones count, which
    // gives 60.
    EXPECT_EQ(turnOf([&] { player.Drag(middle + right, middle + engine::Rotated(right, 75), 0); }), 60);
}

// Slider

class ParcelFloor : public MinigameTest {
protected:
    /// One push for each of the letters u, d, l and r.
    void Push(const std::string& ways) {
        // The pads stand in the order of the letters in "udlr", since a letter's place there picks
        // the pad. Any other letter makes at() throw.
        const std::array pads{Frame()->upButton, Frame()->downButton, Frame()->leftButton, Frame()->rightButton};
        for (const char way : ways) {
            game.Tap(pads.at(std::string("udlr").find(way)));
            game.RunUntil([this] { return !As<MinigameSlider>()->slider->Moving; }, 5);
            game.RunFrames(2);
        }
    }
    // One cell to the right adds 6 to the index, so along the bottom row 0, 6, 12 and 18 are the
    // first four columns.
    int Cell() const {
        return minigame->GetComponent<GridBuilder>()->GetElementIndexByPosition(Part("Trolley")->Position());
    }
};

TEST_F(ParcelFloor, ACartonTakesThreeRunUpsAndComesBackWhenTheTrolleyIsLost) {
    // The bottom row has a crate in the first column; this adds a carton in the fourth and clears the rest.
    Open("slider",
         Settings("MinigameSlider", R"("PlayerSpawnPositionIndex": 6, "CrushableObsticlePositionIndexes": [18],
                                                 "invisibleWallsIndexes": [12, 48], "enableWalls": false)"));
    const Handle<CrushableObject> carton = minigame->GetComponentInChildren<CrushableObject>();
    Push("rr");
    EXPECT_EQ(Cell(), 12);
    EXPECT_EQ(carton->currentStageOfCrush, 2) << "leaning on it is no hit";
    // The first push already rolled from 6 to 12 and hit the carton at 18. Each "lr" backs off to
    // the crate and runs up again, so two more hits bring the stage from 2 to 0.
    Push("lrlr");
    EXPECT_EQ(carton->currentStageOfCrush, 0);
    Push("r");
    EXPECT_EQ(Cell(), 6) << "it rolled off the floor and starts again";
    Push("r");
    // Stopping at 12 again, instead of rolling off, shows that the carton is back at 18.
    EXPECT_EQ(Cell(), 12);

    // Leaving and opening again must rebuild the floor with exactly one carton, neither lost nor
    // doubled.
    minigame->OnMinigameSkip();
    RunUntilOpen();
    EXPECT_THAT(minigame->GetComponentsInChildren<CrushableObject>(), testing::SizeIs(1));
    Push("r");
    EXPECT_EQ(Cell(), 12);
}

TEST_F(ParcelFloor, LeavingWhileTheTrolleyRollsOffRestartsNothingAndTheNextRunIsPlayable) {
    Open("slider", Settings("MinigameSlider", R"("PlayerSpawnPositionIndex": 6)"));
    int restarts = 0;
    minigame->onRestart.Subscribe(&game, [&] { ++restarts; });
    game.Tap(Frame()->downButton);
    // The trolley is lost as soon as the push sends it off the bottom row, and the restart would
    // follow later. Leaving in between must cancel it, so the counter is read only after the next
    // run has opened.
    ASSERT_TRUE(As<MinigameSlider>()->slider->Lost);
    minigame->OnMinigameSkip();
    RunUntilOpen();
    EXPECT_EQ(restarts, 0);
    EXPECT_FALSE(As<MinigameSlider>()->slider->Moving);
    EXPECT_EQ(Cell(), 6);
}

// The trolley that rolled off starts again with a full clock: the sign says so for a while, in place of the
// instruction, which then comes back.
TEST_F(ParcelFloor, ATrolleyThatRollsOffSaysWhyItStartsAgain) {
    Open("slider", Settings("MinigameSlider", R"("PlayerSpawnPositionIndex": 6)"));
    const Handle<engine::WorldText> sign = Part("Instruction")->GetComponent<engine::WorldText>();
    const std::string instruction = M::LANG()->Item("minigame_slider");
    ASSERT_EQ(sign->text, instruction);
    game.Tap(Frame()->downButton);
    ASSERT_TRUE(As<MinigameSlider>()->slider->Lost);
    game.RunUntil([this] { return !As<MinigameSlider>()->slider->Lost; }, 5, "the trolley back at the start");
    game.RunFrames(2);
    EXPECT_EQ(sign->text, M::LANG()->Item("minigame_slider_off"));
    game.Screenshot("slider_rolled_off");
    game.RunSeconds(As<MinigameSlider>()->rolledOffSeconds + 0.5f);
    EXPECT_EQ(sign->text, instruction);

    // Leaving while it is said leaves the instruction for the next run.
    game.Tap(Frame()->downButton);
    game.RunUntil([this] { return !As<MinigameSlider>()->slider->Lost; }, 5, "the trolley back at the start");
    minigame->OnMinigameSkip();
    RunUntilOpen();
    game.RunFrames(2);
    EXPECT_EQ(sign->text, instruction);
}

// Against the clock

class TimedPuzzle : public MinigameTest, public testing::WithParamInterface<std::string> {};

TEST_P(TimedPuzzle, RunningOutOfTimePaysNothingAndAWinPaysItsStars) {
    OpenAtStation(GetParam(), "coinBasedMinigame");
    Launch();
    // Nobody plays, so only the clock can close the puzzle.
    game.RunUntil([] { return !MinigamePlayer::Current(); }, 60);
    ExpectLevelGoesOn();
    EXPECT_EQ(M::LM()->MainGameplay()->score(), 0);

    game.RunSeconds(2);
    Launch();
    player.PlayToEnd();
    ExpectLevelGoesOn();
    // The score is that of the whole level, so it equals three stars' worth only if the run that
    // timed out added nothing.
    EXPECT_EQ(M::LM()->MainGameplay()->score(), 3 * minigame->scorePerStar);
}

INSTANTIATE_TEST_SUITE_P(, TimedPuzzle, testing::Values("aim", "gears", "rotate_puzzle", "slider"),
                         [](const auto& info) { return info.param; });

using PremiumPuzzle = MinigameTest;

TEST_F(PremiumPuzzle, ItsGemsAreCountedUpInAPopupThatClosesItself) {
    OpenAtStation("slider", "premiumCurrencyBasedMinigame");
    const int before = M::PP()->GetPremiumCurrency();
    Launch();
    player.PlayToEnd();
    const Handle<MinigameGameplayRewardPopup> reward = M::UI()->minigameGameplayRewardPopup;
    // The gems reach the profile in full at once. Only the label lags behind: half a second later
    // it still shows another number, and it has caught up by the time the popup closes.
    EXPECT_EQ(M::PP()->GetPremiumCurrency(), before + 3 * minigame->scorePerStar);
    game.RunSeconds(0.5f);
    EXPECT_NE(reward->coinsLabel->GetText(), std::to_string(M::PP()->GetPremiumCurrency()));
    game.RunUntil([&] { return !reward->isOpen; }, 3);
    EXPECT_EQ(reward->coinsLabel->GetText(), std::to_string(M::PP()->GetPremiumCurrency()));
    ExpectLevelGoesOn();
}

}  // namespace
