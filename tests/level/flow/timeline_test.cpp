/*
 * Builds small scripts from sheet rows and checks how they split into blocks, what time they take,
 * and what happens when they are played, skipped or faulty. Some tests only build a timeline and
 * read its blocks or whole time. The others play the script in a started level and read
 * startedRows and startTimes, with the count of Tarts as the trace that STOCKER rows leave behind.
 * Expected numbers are source rows counted from zero below the heading, so a row that makes no
 * event still uses up its number.
 */
#include "debug/debug_manager.h"
#include "level/flow/timeline/timeline_event.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/world/customers/order_manager.h"
#include "level/world/mechanics/stocker.h"
#include "profile/player_profile.h"
#include "scripted_level.h"
#include "ui/ui_manager.h"

namespace {

using Rows = std::vector<int>;

class TimelineTest : public ScriptedLevel {
protected:
    /// The rows of each block of a script.
    static std::vector<Rows> BlocksOf(const Timeline& timeline) {
        std::vector<Rows> blocks;
        for (const Timeline::Block& block : timeline.Blocks()) {
            blocks.emplace_back();
            for (const Handle<TimelineEvent>& event : block.events) blocks.back().push_back(event->sourceRow);
        }
        return blocks;
    }

    /// Builds a script without playing it.
    static Handle<Timeline> Build(Script rows) {
        // Without this heading the first script row would stand where the column names belong. It
        // is no row itself: the expected blocks start from row 0 below it.
        rows.insert(rows.begin(), "#event|#delay|#actor|#place|#arg|#cond");
        std::shared_ptr<TimelineSheet> sheet;
        MainManager::SetTimelineSheet(SheetText(rows), sheet);
        const Handle<Timeline> timeline = engine::Object::Create("Script")->AddComponent<Timeline>();
        // Init only fills the timeline from the sheet, so blocks and whole time can be read
        // without any event having started.
        timeline->Init(sheet);
        return timeline;
    }

    static int Tarts() { return Find<Stocker>("Tart")->Count(); }
};

// An ORDER leaves its block open and an ACT closes it, so two of each give {0, 1, 2} and {3}.
// Trailing dots keep a block open, leading dots join the block before, and with no block before
// they change nothing. ENDLEVEL stands apart even with trailing dots, yet a row with leading dots
// can still join it. The row with only a delay, the BREAK and the MINIGAME with an unknown place
// make no event but do end the block.
TEST_F(TimelineTest, RowsAreGroupedIntoBlocks) {
    Start({.gameplay = {kLongWait}});
    const std::vector<std::pair<Script, std::vector<Rows>>> cases = {
        {{"ORDER", "ORDER", "ACT", "ACT"}, {{0, 1, 2}, {3}}},
        {{"ORDER", "|0", "ACT"}, {{0}, {2}}},
        {{"ACT...", "BREAK", "ACT"}, {{0}, {2}}},
        {{"ACT", "ACT...", "ACT", "...ACT"}, {{0}, {1, 2, 3}}},
        {{"...ACT", "ACT"}, {{0}, {1}}},
        {{"ENDLEVEL...", "ACT", "ENDLEVEL", "...ACT"}, {{0}, {1}, {2, 3}}},
        {{"CRITTER", "SIMPLE_SERVICE", "ORDERTABLE", "TEXT", "TEXT"}, {{0, 1, 2, 3}, {4}}},
        {{"ACT...", "MINIGAME||||Nowhere", "ACT"}, {{0}, {2}}},
    };
    for (const auto& [script, blocks] : cases) EXPECT_EQ(BlocksOf(*Build(script)), blocks) << engine::Join(script, " ");
}

// Only delays up to the last order count: 5 + 3 + 4 = 12 leaves out the final ACT's 2. With an
// ENDLEVEL the sum runs to it instead, 5 + 3 + 4 + 2 + 1 = 15, and the order after closing adds
// nothing. A row whose difficulty does not match takes its delay with it, leaving 4, and the
// tutorial case counts 1 + 4 without the tutorial's 7 or the 9 that follows it.
TEST_F(TimelineTest, WholeTimeRunsToTheLastOrderOrClosingTime) {
    Start({.gameplay = {kLongWait}});
    const std::vector<std::pair<Script, float>> cases = {
        {{"ORDER|5", "ACT|3", "...ORDER|4", "ACT|2"}, 12},
        {{"ORDER|5", "ACT|3", "ORDER|4", "ACT|2", "ENDLEVEL|1", "ORDER|50"}, 15},
        {{"ORDER|5||||diff(h)", "ORDER|4||||diff(e,premium)"}, 4},
        {{"TUTORIAL|7|||3", "ORDER|9", "ACT|1", "ORDER|4"}, 5},
    };
    for (const auto& [script, seconds] : cases) {
        EXPECT_EQ(Build(script)->GetWholeTime(), seconds) << engine::Join(script, " ");
    }
}

TEST_F(TimelineTest, DelaysCountFromThePreviousStartAndConditionsLeaveRowsOut) {
    Start({.gameplay = {"FADEIN...|||||| 9", "STOCKER...|2", "STOCKER...", "STOCKER...|5|Tart||0||||diff(f2p)",
                        "STOCKER|1", kLongWait}});
    game->RunSeconds(4);
    // Row 3 is for another edition, so it neither starts nor lends its 5 seconds to row 4, which
    // comes 1 second after row 2. From here on an index into startTimes is a position in this
    // list, not a row number: startTimes[3] belongs to row 4.
    ASSERT_EQ(startedRows, (Rows{0, 1, 2, 4}));
    EXPECT_NEAR(startTimes[1] - startTimes[0], 2, 0.05);
    EXPECT_EQ(startTimes[2], startTimes[1]);
    EXPECT_NEAR(startTimes[3] - startTimes[2], 1, 0.05);
    EXPECT_EQ(Tarts(), 2);
    EXPECT_EQ(Running()->CurrentBlockIndex(), 0) << "the fade still holds its block";
}

// The delays of 60 seconds show that a skip does not wait: the counts are read right after it,
// with no time run. From a stock of 2 the first skip gives 2 + 2 - 1 = 3 and halts at the BREAK.
// The second takes the rest, where -9 is more than there is and the count stops at 0.
TEST_F(TimelineTest, SkippingStopsAtEachBreakAndDoesTheRowsWork) {
    Start(
        {.intro = {"STOCKER|60|Tart||+2", "STOCKER|60|Tart||-1", "BREAK", "STOCKER|60|Tart||5", "STOCKER|60|Tart||-9"},
         .gameplay = {kLongWait}});
    M::LM()->SkipCurrentTimeline();
    EXPECT_EQ(Tarts(), 3);
    EXPECT_EQ(Running()->CurrentStepNumber(), 2);

    M::LM()->SkipCurrentTimeline();
    EXPECT_EQ(Tarts(), 0);
    RunUntilStep(TimelineType::Gameplay);
    EXPECT_EQ(M::PP()->GetLevelData(kLevel)->introWatched, 1);
}

TEST_F(TimelineTest, FaultyRowsAreReportedWithTheirLineAndTheScriptGoesOn) {
    const Script faulty = {"order",
                           "ACT||Nobody",
                           "TELEPORT||Nobody|Lookout",
                           "INVENTORY||Nobody||3",
                           "VIDEO||||no_such_clip",
                           "DESPAWN||Nobody",
                           "ORDER||Otter|NOWHERE|Tea",
                           "ORDERTABLE"};
    Start({.intro = faulty, .gameplay = {kLongWait}});
    RunUntilStep(TimelineType::Gameplay);
    EXPECT_EQ(
        TakeScriptErrors(),
        (Texts{
            R"(content/tables/Scripted/Intro 1.csv:2: Intro LINE 2: Unrecognized timeline event name "order")",
            R"(content/tables/Scripted/Intro 1.csv:3: Intro LINE 3: Actor not spawned "Nobody")",
            R"(content/tables/Scripted/Intro 1.csv:3: Intro LINE 3: Actor is not in the scene "Nobody")",
            R"(content/tables/Scripted/Intro 1.csv:4: Intro LINE 4: Actor is not in the scene "Nobody")",
            R"(content/tables/Scripted/Intro 1.csv:5: Intro LINE 5: INVENTORY Actor is not in the scene "Nobody")",
            R"(content/tables/Scripted/Intro 1.csv:7: Intro LINE 7: Trying to despawn actor that has not been spawned. "Nobody")",
            R"(content/tables/Scripted/Intro 1.csv:8: Intro LINE 8: ORDER bad unknown place "NOWHERE")"}));

    // Here each faulty row sits behind a long wait, so it is the skip that has to get past it, and
    // the level must still reach its gameplay.
    for (const std::string& row : faulty) {
        Start({.intro = {kLongWait, row}, .gameplay = {kLongWait}});
        M::LM()->SkipCurrentTimeline(true, true);
        RunUntilStep(TimelineType::Gameplay);
    }

    // An item that the level does not offer is left out of the order, and the customer still comes.
    Start({.gameplay = {"ORDER||Otter|Booth|Nothing Tea", "SIMPLE_SERVICE||Otter|Enquiries|Nothing", "STOCKER|1"}});
    game->RunSeconds(2);
    EXPECT_EQ(TakeScriptErrors(),
              (Texts{R"(content/tables/Scripted/1.csv:2: Gameplay LINE 2: Item not available "Nothing")",
                     R"(content/tables/Scripted/1.csv:3: Gameplay LINE 3: Item not available "Nothing")"}));
    EXPECT_EQ(startedRows.back(), 2);
    EXPECT_EQ(M::OM()->customers.size(), 2);

    // A place that no path leads to is given up, and the actor plays on where it stands.
    Start({.intro = {"SPAWN||Odile|Lookout", "ACT||Odile|Outpost", "STOCKER", kLongWait},
           .gameplay = {kLongWait},
           .objects = R"({"name": "Island", "components": {"Node": {}}},
                         {"name": "Outpost", "template": "world/paths/place", "with": {"node": "#Island"}})"});
    game->RunSeconds(1);
    EXPECT_EQ(TakeScriptErrors(),
              Texts{R"(content/tables/Scripted/Intro 1.csv:3: Intro LINE 3: Actor cannot walk to its place "Odile")"});
    // The STOCKER after the failed walk has started, so the ACT did not hold its block for an
    // arrival that cannot come.
    EXPECT_EQ(startedRows.back(), 2);
}

// A script with a tutorial question in row 2, the lesson in rows 3 to 5 and row 6 as the point
// where both answers meet again.
class TutorialRows : public TimelineTest {
protected:
    // The break and the extension make no events, so rows and events are numbered differently.
    const Script script = {"BREAK", "STOCKER",          "TUTORIAL|0.2|||4",  "STOCKER||Tart||0",
                           "BREAK", "STOCKER||Tart||1", "STOCKER||Tart||+1", kLongWait};
};

TEST_F(TutorialRows, DecliningJumpsToTheRowAfterTheTutorial) {
    Start({.gameplay = script});
    game->RunSeconds(1);
    M::UI()->bubbleCanvas->TutorialNo();
    game->RunSeconds(1);
    EXPECT_EQ(startedRows, (Rows{1, 2, 6}));
    // Row 6 alone adds one to the starting 2. Had the lesson's rows touched the stock as well, the
    // count would differ.
    EXPECT_EQ(Tarts(), 3);
}

TEST_F(TutorialRows, AcceptingPlaysThemAndAnnouncesTheEnd) {
    Start({.gameplay = script});
    std::vector<bool> endings;
    // Subscribed before the answer is given, since the lesson ends within the second that follows.
    // The list also shows that the end is announced just once, and as not skipped.
    M::EM()->TutorialFinished.Subscribe(this, [&](bool skipped) { endings.push_back(skipped); });
    game->RunSeconds(1);
    M::UI()->bubbleCanvas->TutorialYes();
    game->RunSeconds(1);
    EXPECT_EQ(startedRows, (Rows{1, 2, 3, 5, 6}));
    EXPECT_EQ(endings, std::vector{false});
}

// Read straight after the skip, 3 means that the lesson's stock rows were passed over while row 6
// still did its work.
TEST_F(TutorialRows, SkippingCountsAsDecliningAndMissesNoLaterRow) {
    Start({.intro = script, .gameplay = {kLongWait}});
    M::LM()->SkipCurrentTimeline(true, true);
    EXPECT_EQ(Tarts(), 3);
}

}  // namespace
