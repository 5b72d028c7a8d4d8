/*
 * Drives the debug tools through key presses, taps and typed text on a running game, then reads
 * the outcome from the managers reached through M. Tests built on the fixture begin on the map
 * with debug mode on, while the standalone ones start their own Game or MapVisit because they need
 * another edition, config or starting place. What happens over time is caught by subscribing to
 * M::EM() before the key is pressed and polling with RunUntil. Content has to be loaded before a
 * key is sent, so most tests wait for it first.
 */
#include <gmock/gmock.h>

#include "engine/platform/key_value_store.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/tables/sheet_reader.h"
#include "data/tables/timeline_sheet.h"
#include "debug/animation_viewer.h"
#include "debug/animation_viewer_list.h"
#include "debug/common_debug_panel.h"
#include "debug/debug_manager.h"
#include "debug/timeline_debug_panel.h"
#include "frontend/settings/settings_popup.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/summary/summary_popup.h"
#include "level/world/stations/operative_target.h"
#include "profile/player_profile.h"
#include "profile/time_manager.h"
#include "support/game/bubble_saying.h"
#include "support/game/map_visit.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "ui/camera/camera_manager.h"
#include "ui/input/input_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

using engine::Key;

// Gives each test its own game, already taken through the main menu to the map. The game member is
// initialised before the constructor body runs, so the body can drive it at once.
class DebugTools : public testing::Test {
protected:
    DebugTools() {
        game.RunUntilContent(ContentType::MainMenu);
        game.GoTo(ContentType::MapMenu);
    }

    // Hands back the current timeline only if it has the wanted type and no scene is loading,
    // otherwise a null handle. That makes it fit for polling across a scene change, but a caller
    // that dereferences the result directly must know that the timeline is running.
    static Handle<Timeline> Running(TimelineType type) {
        const Handle<Timeline> timeline = M::LM()->currentTimeline;
        return timeline && timeline->type == type && !M::MM()->IsLoadingScene() ? timeline : Handle<Timeline>();
    }
    // The level data is dereferenced unchecked, so pass only ids that the profile has data for.
    static bool IsCompleted(const std::string& level) { return M::PP()->GetLevelData(level)->completed; }

    // The config is a bare key and value, without braces around it.
    Game game{{.edition = Edition::FreeToPlay, .config = R"("debugMode": true)"}};
};

TEST(DebugModeOff, NoShortcutActs) {
    Game game({.edition = Edition::FreeToPlay});
    game.RunUntilContent(ContentType::MainMenu);
    // Read before the keys are pressed, so the check holds whatever speed the main menu runs at.
    const float speed = engine::Time::Scale();
    // Each key has its own check below: F12 the time scale, A autoplay, D the common panel and V
    // the animation viewer.
    for (const Key key : {Key::F12, Key::D, Key::A, Key::V}) game.PressKey(key);
    EXPECT_EQ(engine::Time::Scale(), speed);
    EXPECT_FALSE(M::DM()->autoplay);
    EXPECT_FALSE(M::DM()->debugControll->GetObject()->IsActive());
    EXPECT_FALSE(M::DM()->animationViewer->GetObject()->IsActive());
}

TEST(DebugModeOff, RetryingRefusedTablesOnTheMapReadsThemAgainAndShowsTheMap) {
    MapVisit game(Edition::FreeToPlay, "1_2");
    // Counts map loads from here on only, so a count of one means that the map was loaded again
    // after the retry.
    int maps = 0;
    M::EM()->ContentLoaded.Subscribe(
        &game, [&](ContentType content, ContentType, const std::string&) { maps += content == ContentType::MapMenu; });
    TimelineSheet refused;
    // The reply carries an error object in place of table rows. Loading it has to bring up the
    // confirmation popup, which the test then answers.
    SheetReader::LoadSheet(R"({"error": {"code": 429, "status": "RESOURCE_EXHAUSTED"}})", refused);
    game.RunSeconds(0.5f);
    ASSERT_TRUE(M::UI()->confirmationPopup->isOpen);

    game.Answer(true);  // there is no script to wind back to outside a level
    // Both conditions are needed, because the load event alone does not show that the scene change
    // is over.
    game.RunUntil([&] { return maps == 1 && !M::MM()->IsLoadingScene(); }, 20, "the map again");
    EXPECT_EQ(M::MM()->GetContentType(), ContentType::MapMenu);
    EXPECT_FALSE(M::DM()->isReloading);
}

TEST_F(DebugTools, TheTimelineCanBeSpedUpRewoundAndReplayedToItsOutro) {
    // No level is running on the map, so these timeline keys must leave the player there. Inside a
    // level, O leads to the outro, as the end of this test shows.
    for (const Key key : {Key::I, Key::P, Key::O, Key::F}) game.PressKey(key);
    EXPECT_EQ(M::MM()->GetContentType(), ContentType::MapMenu);

    game.StartLevel("1_2", 0, TimelineType::Intro);
    game.PressKey(Key::F12);
    EXPECT_EQ(engine::Time::Scale(), 2);
    game.RunSeconds(5);
    game.PressKey(Key::T);
    const Handle<TimelineDebugPanel> panel = M::DM()->timelineControll;
    // The panel counts rows from one and the timeline from zero: event index 4 is shown as "Row:
    // 5".
    EXPECT_EQ(panel->lineText->GetText(),
              fmt::format("Row: {}", Running(TimelineType::Intro)->CurrentEventIndex() + 1));
    game.Screenshot("debug_timeline_panel");

    const int line = Running(TimelineType::Intro)->CurrentBlockIndex();
    // Stepping back needs an earlier block to land on. With a line of at least 2, the block
    // expected after the undo is at least 1.
    ASSERT_GT(line, 1);
    game.Tap(panel->undoLineButton);
    // The time that passes here proves the pause: a timeline still running could move on from the
    // block it was wound back to.
    game.RunSeconds(2);
    EXPECT_TRUE(Running(TimelineType::Intro)->IsPaused());
    EXPECT_EQ(Running(TimelineType::Intro)->CurrentBlockIndex(), line - 1);

    game.PressKey(Key::O);
    // While the scene changes, Running gives a null handle, so the poll simply goes on until the
    // outro has started.
    game.RunUntil([] { return Running(TimelineType::Outro) != nullptr; });
    // Jumping to the outro must leave a score worth three stars, although nobody played the level.
    EXPECT_GE(M::LM()->MainGameplay()->score(), M::LM()->MainGameplay()->star3Treshold);
}

TEST_F(DebugTools, ALevelIdAndEnterLeadToTheMapWithAllEarlierLevelsComplete) {
    game.PressKey(Key::D);
    game.Screenshot("debug_common_panel");
    // The tap puts the focus on the field, so that the typed id and Return go there.
    game.Tap(M::DM()->debugControll->targetLevelName);
    game.Type("1_3");
    game.PressKey(Key::Return);
    game.RunUntilContent(ContentType::MapMenu);
    // Levels follow the story's order and not their numbers: 9_1 comes before 1_3 and is completed
    // with it. The target itself stays open and becomes the current level.
    EXPECT_TRUE(IsCompleted("9_1") && IsCompleted("1_2"));
    EXPECT_FALSE(IsCompleted("1_3"));
    EXPECT_EQ(M::PP()->GetSelectedSlot()->currentLevel, "1_3");

    const int crowns = M::PP()->GetCompletedLevelObjectives();
    // Completing the same levels a second time must not add their crowns again.
    M::DM()->CompleteLevels("1_3");
    EXPECT_EQ(M::PP()->GetCompletedLevelObjectives(), crowns);
}

TEST_F(DebugTools, MistypedCheatsChangeNothing) {
    M::PP()->AddPremiumCurrency(7, "test", "test");
    // Taken after the seven are added, so the comparison would show an unknown level id that
    // changed the balance.
    const int premium = M::PP()->GetSelectedSlot()->coins;
    M::DM()->CompleteLevels("1_99");
    EXPECT_EQ(M::PP()->GetSelectedSlot()->coins, premium);
    // The target is left out of what gets completed, and 1_1 comes after 9_1, so neither may be
    // done.
    M::DM()->CompleteLevels("9_1");
    EXPECT_FALSE(IsCompleted("9_1") || IsCompleted("1_1"));
    M::DM()->CompleteLevels("");
    EXPECT_TRUE(IsCompleted("3_8"));

    // The order matters. The first date is accepted and sets the year to 2031; the second is
    // written in another form and must be refused, or the year would read 2032.
    for (const char* date : {"24/12/2031", "2032-01-01"}) {
        M::DM()->debugControll->targetDate->SetText(date);
        M::DM()->ChangeDate();
        EXPECT_EQ(M::TimeManager()->CurrentDateTime().Year(), 2031);
    }
}

// Levels won from the title, before the story's opening was ever seen: "Play" goes on to the map, where the café's
// lesson speaks from the player's pin on the café, and not through the opening, which would set her back at the first
// place and leave the lesson without words.
TEST(DebugCheats, LevelsWonFromTheTitleLeadToTheMapsLessonOnTheirPlace) {
    Game game;
    game.SetScreenSize(1024, 768);
    game.Restart();
    game.RunUntilContent(ContentType::MainMenu);
    M::UI()->CloseOpenPopups();  // the name asked for at first
    game.RunSeconds(0.5f);
    M::DM()->CompleteLevels("1_2");
    // Passed as the first level's own story is, unwatched: the journal marks neither as seen through.
    EXPECT_EQ(M::PP()->GetSelectedSlot()->introIsWatched, M::PP()->GetLevelData("1_1")->introWatched);
    game.Tap("Play");
    // Waits for any content but the main menu, so that a wrong destination fails the check below
    // with its message instead of running into the time limit.
    game.RunUntil([] { return M::MM()->GetContentType() != ContentType::MainMenu && !M::MM()->IsLoadingScene(); }, 10);
    EXPECT_EQ(M::MM()->GetContentType(), ContentType::MapMenu) << "the opening plays";
    // True only when the named step is the current tutorial and is also ready to be activated; a
    // null handle ends the test early.
    const auto shows = [](const char* step) {
        const Handle<Tutorial> shown = M::TutorialManager()->CurrentTutorial();
        return shown && shown->uniqueId == step && shown->PreparedForActivation();
    };
    // The opening is skipped as soon as it can be, should it come.
    game.RunUntil(
        [&] {
            const Handle<engine::Button> skip = M::UI()->gamePlayMenu->skipButton;
            if (skip->GetObject()->IsActive() && Game::WhyUntappable(skip->GetObject()).empty()) game.Tap(skip);
            return shows("map_welcome");
        },
        60, "the map's welcome");
    game.RunSeconds(0.5f);
    game.TapAt(Game::ScreenPointOf(Game::Find("TutorialObjects/Welcome")));
    game.RunUntil([&] { return shows("map_cafe"); }, 2, "the café's lesson");
    game.RunSeconds(1);
    game.Screenshot("debug_levels_won_cafe_lesson");
    EXPECT_TRUE(Game::Find("CafeMarker/Pin")) << "the player's pin is not on the café";
    EXPECT_TRUE(BubbleSaying(M::LANG()->Item("tutorial_marker"))) << "the café's lesson says nothing";
}

TEST(DebugCheats, TheDailyGiftLevelIsKnownByItsWholeId) {
    Game game({.edition = Edition::FreeToPlay, .config = R"("dailyRewardUnlockLevel": "1_4b")"});
    game.RunUntilContent(ContentType::MainMenu);
    const engine::DateTime longAgo = M::TimeManager()->CurrentDateTime() - engine::TimeSpan::FromDays(400);
    // Days from longAgo to the stored stamp, with 86400 seconds to a day. An untouched stamp gives
    // 0, one moved to the present about 400, which is why the limits below are 1 and 399.
    const auto daysSince = [&] { return (M::PP()->GetLastDailyRewardTimestamp() - longAgo).TotalSeconds() / 86400; };
    M::PP()->SetLastDailyRewardTimestamp(longAgo);
    // Completes 1_4 but not the target 1_4b. The stamp must stay put, which fails if the
    // configured id is matched by its beginning alone.
    M::DM()->CompleteLevels("1_4b");
    EXPECT_LT(daysSince(), 1) << "1_4 is done, 1_4b is not";

    M::DM()->CompleteLevels("");
    EXPECT_GT(daysSince(), 399);
}

TEST_F(DebugTools, TheViewerPausesAnimatesAndRemembersItsLists) {
    game.StartLevel("1_2");
    game.PressKey(Key::V);
    EXPECT_EQ(engine::Time::Scale(), 0);
    game.Tap("ViewerAdd");
    const Handle<AnimationViewerSlot> slot = M::DM()->animationViewer->horizontalLists.at(0)->slots.at(0);
    game.RunSeconds(0.5f);
    game.Screenshot("debug_viewer");
    game.Tap(slot);
    EXPECT_EQ(engine::Clipboard::Text(), "ambient");
    EXPECT_EQ(engine::Store().GetString("VIEWER_ACTORS"), "Bram@");
    game.PressKey(Key::V);
    EXPECT_EQ(engine::Time::Scale(), 1);

    // Escape opens a popup that pauses the game too. The viewer is then opened and closed on top
    // of it, and closing must not set the scale back to 1 while the popup still needs 0.
    game.PressKey(Key::Escape);
    game.PressKey(Key::V);
    game.PressKey(Key::V);
    EXPECT_EQ(engine::Time::Scale(), 0) << "a pausing popup is still open";

    game.Restart();
    game.RunUntilContent(ContentType::MainMenu);
    game.PressKey(Key::V);
    // ViewerAdd is not tapped again after the restart, so this list has to come from what was
    // stored.
    EXPECT_EQ(M::DM()->animationViewer->horizontalLists.size(), 1u);
}

TEST_F(DebugTools, WithOneDisplayTheViewerStaysWhereItIs) {
    game.PressKey(Key::V);
    const Handle<engine::Camera> tools = M::CM()->toolsCamera;
    const Color background = tools->backgroundColor;
    // Displays are numbered from zero, so with a count of one there is no display 1 to move to.
    // The tap must then leave the camera, its background and the button as they were.
    ASSERT_EQ(engine::Screen::DisplayCount(), 1);
    game.Tap("ViewerScreen");
    EXPECT_EQ(tools->targetDisplay, 0);
    EXPECT_EQ(tools->backgroundColor, background);
    EXPECT_FALSE(engine::Screen::IsDisplayActive(1));
    EXPECT_TRUE(M::DM()->animationViewer->changeScreenButton->GetObject()->IsActive());
}

TEST(DebugAutoplay, OnTheMapPlaysTheCurrentLevelByItsHintsAndGoesOnToTheNext) {
    MapVisit game(Edition::Premium, "1_2", R"("debugMode": true)", [] {});
    int paid = 0;
    // Times by timeline type. Reading a missing key with [] would insert a zero, hence the
    // contains checks before the subtraction.
    std::map<TimelineType, double> started, skipped;
    M::EM()->CustomerPaid.Subscribe(&game, [&](Customer*) { ++paid; });
    M::EM()->TimelineStarted.Subscribe(&game,
                                       [&](TimelineType type, Timeline*) { started[type] = engine::Time::Now(); });
    M::EM()->TimelineSkipped.Subscribe(
        &game, [&](TimelineType type, Timeline*, int, bool) { skipped[type] = engine::Time::Now(); });

    game.PressKey(Key::A);
    game.RunUntil([] { return M::PP()->IsLevelCompleted("1_2"); }, 600, "the level won by following the hints");
    EXPECT_EQ(M::LM()->LevelID(), "1_2");
    ASSERT_TRUE(started.contains(TimelineType::Intro) && skipped.contains(TimelineType::Intro));
    // Autoplay lets the intro run for one second before skipping it.
    EXPECT_NEAR(skipped[TimelineType::Intro] - started[TimelineType::Intro], 1, 0.05);
    EXPECT_GT(paid, 0);
    EXPECT_FALSE(skipped.contains(TimelineType::Gameplay)) << "won by play, not by a forced completion";
    EXPECT_GE(M::PP()->GetLevelData("1_2")->bestScore, M::LM()->MainGameplay()->star1Treshold);

    game.RunUntil([] { return M::MM()->GetContentType() == ContentType::GamePlay && M::LM()->LevelID() == "1_3"; }, 60,
                  "the next level");
    EXPECT_FALSE(M::UI()->summaryPopup->isOpen);
}

// Left to the map, autoplay does not stay there: once the map has loaded it starts the next level again by itself.
TEST(DebugAutoplay, LeavingALevelForTheMapStartsTheNextLevelAgain) {
    MapVisit game(Edition::Premium, "1_3", R"("debugMode": true)");
    // Cuts the level's script down to these two rows, since only the loading of scenes matters
    // here.
    SetBareScript("1_3", {"FADEIN|||0.1", "CAMERA|||60"});
    std::vector<std::string> loaded;
    M::EM()->ContentLoaded.Subscribe(&game, [&](ContentType type, ContentType, const std::string& level) {
        loaded.push_back(fmt::format("{} {}", engine::EnumName(type), level));
    });
    game.PressKey(Key::A);
    game.RunUntilContent(ContentType::GamePlay);
    ASSERT_TRUE(M::DM()->autoplay);

    M::UI()->settingsPopup->Open();
    game.RunSeconds(0.5f);
    game.TapAndSettle("Pause/ToMap");
    game.Answer(true);
    // Taken after the test's own last tap, so any later pointer event would show up as a
    // difference.
    const int events = game.PointerEvents();
    // The three loads are the level started by autoplay, the map the player left for, and the
    // level again.
    game.RunUntil([&] { return loaded.size() >= 3; }, 30, "the level started again from the map");
    game.RunUntilContent(ContentType::GamePlay);
    EXPECT_THAT(loaded, testing::ElementsAre("GamePlay 1_3", "MapMenu 1_3", "GamePlay 1_3"));
    EXPECT_EQ(game.PointerEvents(), events) << "with no tap of the player's";
    EXPECT_EQ(M::LM()->LevelID(), "1_3");
}

// A lesson that waits for a tap on a station is tapped for the player, so the level plays on by itself.
TEST(DebugAutoplay, TurnedOnDuringALessonTapsWhatItWaitsFor) {
    MapVisit game(Edition::Premium, "3_2", R"("debugMode": true)", [] {});
    game.StartLevel("3_2");
    std::vector<std::string> forced, sent;
    M::EM()->TutorialClickForced.Subscribe(&game, [&](engine::Object* object) { forced.push_back(object->Name()); });
    M::EM()->OperativeTargetAdded.Subscribe(
        &game, [&](OperativeTarget* target, Operative*) { sent.push_back(target->GetObject()->Name()); });

    game.RunUntil([] { return Harness::WhyUntappable(engine::FindByName("Yes")).empty(); }, 20, "the question");
    game.Tap(engine::FindByName("Yes"));
    // The blocker call fills both handles. A lesson without a target is not waiting for a tap, so
    // both must be set.
    const auto waitsForATap = [] {
        Handle<TimelineEvent> lesson;
        Handle<engine::Object> target;
        M::IN()->GetTutorialBlocker(lesson, target);
        return lesson && target;
    };
    game.RunUntil(waitsForATap, 60, "the lesson on the keys");
    game.RunSeconds(1);
    ASSERT_EQ(engine::Time::Scale(), 0) << "the lesson holds the level";
    // Nothing was tapped for the player while autoplay was off, so the single "Key" found later is
    // due to pressing A.
    EXPECT_THAT(forced, testing::IsEmpty());

    game.PressKey(Key::A);
    game.RunSeconds(0.5f);
    EXPECT_THAT(forced, testing::ElementsAre("Key"));
    EXPECT_FALSE(M::IN()->TutorialBlockActive());
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_THAT(sent, testing::Contains("Key")) << "Odile is sent to the keys";
}

}  // namespace

// Levels completed by the panel leave the crowns that the game counts when it starts again: the episodes they pass are
// reached without the chapters' unlock, whose price the crowns of the episode before would have paid.
TEST_F(DebugTools, LevelsCompletedByTheCheatKeepTheirCrownsAcrossARestart) {
    M::DM()->CompleteLevels("3_1");
    game.GoTo(ContentType::MapMenu);
    const int crowns = M::PP()->GetCompletedLevelObjectives();
    int max = 0, inTheEpisode = 0;
    M::PP()->GetCrownsCountForEpisode(PlayerProfile::GetEpisodeIdFromLevelName("3_1"), max, inTheEpisode);
    // Keeps the next comparison from passing as zero against zero.
    ASSERT_GT(inTheEpisode, 0);
    EXPECT_EQ(crowns, inTheEpisode);
    game.Restart();
    game.RunUntilContent(ContentType::MainMenu);
    EXPECT_EQ(M::PP()->GetCompletedLevelObjectives(), crowns);
}
