#include <gmock/gmock.h>

#include "engine/input/input.h"

#include "core/event_manager.h"
#include "level/flow/events/tutorial_events.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline_event.h"
#include "level/world/items/item.h"
#include "level/world/operatives/operative.h"
#include "level/world/stations/operative_target.h"
#include "support/game/game.h"
#include "support/game/player/level_player.h"
#include "support/named_case.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "ui/input/input_manager.h"

namespace {

/// A script's hint that waits for its tap is up.
bool ScriptHintUp() {
    Handle<TimelineEvent> hint;
    Handle<engine::Object> awaited;
    M::IN()->GetTutorialBlocker(hint, awaited);
    return hint && awaited;
}

std::function<bool()> StepOnShow(std::string id) {
    return [id] {
        const Handle<Tutorial> step = M::TutorialManager()->CurrentTutorial();
        return step && step->OnShow() && step->uniqueId == id;
    };
}

/// What the lesson on show waits for a tap on, a step of the table or a script's hint alike.
Handle<engine::Object> LessonsTarget() {
    Action action;
    Handle<engine::Object> awaited;
    M::IN()->GetTutorialBlocker(action, awaited);
    return awaited;
}

struct RushBeforeALesson : NamedCase {
    const char* level;
    std::function<bool()> lessonUp;
    /// Stations tapped so many frames before the lesson comes up, each of which gives an item.
    std::vector<std::pair<int, std::string>> taps;
};

class LessonInTheRush : public testing::TestWithParam<RushBeforeALesson> {};
INSTANTIATE_TEST_SUITE_P(
    , LessonInTheRush,
    testing::Values(RushBeforeALesson{{"DirtyTable"}, "1_1", ScriptHintUp, {{90, "Tea"}, {40, "Sandwich"}}},
                    RushBeforeALesson{{"Paper"}, "1_4", StepOnShow("cafe_paper"), {{90, "Tea"}, {40, "Cocoa"}}}),
    ByCaseName);

// A player at work taps on as a lesson comes up mid-rush: one station that sets the waiter off, and another that she
// queues behind it. The lesson stops the shift's time with both still to do; the tap that it asks for adds its own
// visit behind them, and once it has passed, the waiter fetches what both taps asked for.
TEST_P(LessonInTheRush, TheWorkQueuedBeforeItGoesOnAfterIt) {
    const RushBeforeALesson rush = GetParam();
    const int lessonFrame = WhenTheLessonComesUp(rush.level, Pace::Slow, rush.lessonUp).frame;
    ASSERT_GT(lessonFrame, 0);

    // The same shift again, with the taps made just before the lesson comes up.
    Game game;
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel(rush.level);
    const int start = engine::Time::Frame();
    size_t next = 0;
    bool shown = false;
    game.afterEachFrame = [&] {
        shown = shown || rush.lessonUp();
        if (next == rush.taps.size() || engine::Time::Frame() - start < lessonFrame - rush.taps[next].first) return;
        ASSERT_FALSE(shown) << "the lesson came up before the tap on " << rush.taps[next].second;
        engine::Input& input = engine::Service<engine::Input>();
        input.Post(engine::input::PointerMove{Game::ScreenPointOf(Game::Find(rush.taps[next++].second))});
        input.Post(engine::input::PointerButton{true});
        input.Post(engine::input::PointerButton{false});
    };
    std::vector<std::string> picked;
    M::EM()->ItemPicked.Subscribe(&game, [&](Operative*, Item* item) { picked.push_back(item->Name()); });
    LevelPlayer(game, Pace::Slow).PlayUntil([&] { return next > 0; }, 300);
    game.RunUntil([&] { return shown; }, 30, "the lesson");
    game.afterEachFrame = nullptr;
    ASSERT_EQ(next, rush.taps.size());
    picked.clear();

    game.RunSeconds(1);
    const Handle<Operative> odile = M::LM()->GetMainOperative();
    for (const auto& [before, station] : rush.taps) {
        EXPECT_TRUE(odile->HasTargetInSchedule(Game::Find<OperativeTarget>(station).Get()))
            << station << " was dropped from her work as the lesson came up";
    }
    const Handle<engine::Object> awaited = LessonsTarget();
    ASSERT_TRUE(awaited);
    game.Tap(awaited.Get());
    game.RunUntil([&] { return !odile->IsBusy(); }, 20, "the waiter done");
    for (const auto& [before, station] : rush.taps) {
        EXPECT_THAT(picked, testing::Contains(station)) << station << " was never fetched";
    }
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

}  // namespace

namespace {

/// A script's hint that has started and lets the script go on while it waits for its moment, not yet shown.
bool HintWaitsForItsMoment() {
    return std::ranges::any_of(engine::FindAllOfType<TimelineEventTUTORIALHINT>(),
                               [](const auto& hint) { return hint->started && hint->StillToCome(); });
}

struct WaitingHint : NamedCase {
    const char* level;
    /// What the player sets the waiter to while the hint waits.
    const char* station;
    Edition edition;
};

class TapWhileAHintWaits : public testing::TestWithParam<WaitingHint> {};
INSTANTIATE_TEST_SUITE_P(, TapWhileAHintWaits,
                         testing::Values(WaitingHint{{"HeartToWin"}, "3_3", "Steamer", Edition::FreeToPlay},
                                         WaitingHint{{"HeartToWinPremium"}, "3_3", "Steamer", Edition::Premium},
                                         WaitingHint{{"WantShown"}, "3_4", "Hamper", Edition::FreeToPlay}),
                         ByCaseName);

// A hint of the script that waits for its moment, such as the one on Bram's cheer, lets the shift go on meanwhile, and
// so do the player's taps: the one on a station sends the waiter there, long before the hint shows.
TEST_P(TapWhileAHintWaits, SendsTheWaiterOff) {
    const WaitingHint hint = GetParam();
    Game game({.edition = hint.edition});
    game.RunUntilContent(ContentType::MainMenu);
    game.StartLevel(hint.level);
    LevelPlayer(game, Pace::Idle).PlayUntil(HintWaitsForItsMoment, 120);
    const Handle<Operative> odile = M::LM()->GetMainOperative();
    ASSERT_FALSE(odile->IsBusy());
    ASSERT_FALSE(LessonsTarget()) << "the hint has shown already";

    const Handle<OperativeTarget> station = Game::Find<OperativeTarget>(hint.station);
    game.Tap(station.Get());
    EXPECT_TRUE(odile->HasTargetInSchedule(station.Get())) << "the tap on " << hint.station << " was lost";
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

}  // namespace
