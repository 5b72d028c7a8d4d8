/*
 * Checks the game clock and the timers that hang on it: life refills, infinite lives, the daily
 * stamp and the daily tasks. DeviceTime moves a simulated clock forward with Pass and reads the
 * timers afterwards. TimeService takes its date from a loopback server that is held back from
 * SetUp on, so the game starts without a date and a test decides with AwaitAnswer when one
 * arrives. ReadDate swaps the server's answer, asks again and waits, which lets a test lose the
 * date or move it on.
 */
#include <thread>

#include "engine/platform/platform.h"

#include "goals/daily/daily_tasks_manager.h"
#include "support/game/small_story.h"
#include "support/loopback_server.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

TimeManager& GameClock() { return *M::TimeManager(); }
int WholeMinutes(TimeSpan span) { return engine::RoundToInt(span.TotalMinutes()); }

using DeviceTime = SmallStoryTest;

TEST_F(DeviceTime, TheClockRunsOnFromTheDevicesDateThroughAPause) {
    Start();
    // With the scale at zero scaled time stands still, so the clock must advance by unscaled time.
    engine::Time::SetScale(0);
    game->RunSeconds(3.2f);
    EXPECT_EQ(GameClock().CurrentDateTime().ToString(), "05/17/2024 14:03:12");
    // Midnight is 9:56:48 after 14:03:12, but a fraction of the next second has already run, and
    // what is left is cut to whole seconds.
    EXPECT_EQ(GameClock().GetTimeToNewDay(), TimeSpan(9, 56, 47));
    // The test date is read day first and printed month first; the time of day is kept.
    GameClock().SetTestDateNow("24/12/2023");
    EXPECT_EQ(GameClock().CurrentDateTime().ToString(), "12/24/2023 14:03:12");
    // Little more than 24 hours lie between the two, but the 29th of February is crossed, so
    // calendar dates are counted and not elapsed time.
    EXPECT_EQ(TimeManager::DaysBetween({2024, 2, 28, 23, 59, 59}, {2024, 3, 1, 0, 0, 0}), 2);
}

TEST_F(DeviceTime, TheRefillClockStartsWithTheFirstLifeLost) {
    Start(Edition::FreeToPlay);
    // Hours spent with full lives must not count towards a refill, or the timer below would
    // already have run out.
    Pass(TimeSpan::FromHours(3));
    Profile().RemoveLife();
    Pass(TimeSpan::FromMinutes(5));
    Profile().RemoveLife();
    // A life takes 20 minutes. Five have gone since the first loss, and the second loss does not
    // restart the count: 15 are left for the next life and 15 + 20 = 35 for both.
    EXPECT_EQ(WholeMinutes(GameClock().GetTimeToRefillNextHeart()), 15);
    EXPECT_EQ(WholeMinutes(GameClock().GetTimeLeftToFullLifes()), 35);
    // Three lives are left, so the five removals go two beyond empty and the count must stop at 0.
    for (int i = 0; i < 5; ++i) Profile().RemoveLife();
    EXPECT_EQ(Profile().GetLifes(), 0);
}

TEST_F(DeviceTime, InfiniteLivesCostNothingAndANewGrantProlongsThem) {
    Start(Edition::FreeToPlay);
    Profile().GrantInfiniteLives(30);
    Profile().RemoveLife();
    EXPECT_EQ(Profile().GetLifes(), 5);
    Pass(TimeSpan::FromMinutes(15));
    Profile().GrantInfiniteLives(60);
    // The new grant is added to what is left of the old one: 30 - 15 + 60 = 75.
    EXPECT_EQ(WholeMinutes(Profile().GetInfiniteLivesTimeLeft()), 75);
    Pass(TimeSpan::FromMinutes(80));
    EXPECT_EQ(Profile().GetInfiniteLivesTimeLeft(), TimeSpan::Zero());
    // The clock reports the raw remainder, 75 - 80 = -5, while the profile cuts it off at zero.
    EXPECT_EQ(WholeMinutes(GameClock().GetInfiniteLiveTimeSpanRemaining()), -5);
}

TEST_F(DeviceTime, TheDaysTasksAreDrawnOnceAndTakenUpAgainAfterARestart) {
    Start(Edition::FreeToPlay);
    Finish("1_1", 0, 1);
    GameClock().DailyCheck();
    EXPECT_FALSE(Profile().HasDailyTasks()) << "they unlock at 2_1";

    Profile().SetCurrentLevel("2_1");
    GameClock().DailyCheck();
    const Texts drawn = Slot().dailyTasks;
    // The order of the draw is left open here, but after the restart the list must match in order
    // too.
    EXPECT_THAT(drawn, testing::UnorderedElementsAre("a", "b", "c"));
    M::DailyTasksManager()->CurrentDailyTask()->IncreaseProgressByValue(2);

    Start(Edition::FreeToPlay);
    GameClock().DailyCheck();
    EXPECT_EQ(Slot().dailyTasks, drawn);
    EXPECT_EQ(M::DailyTasksManager()->CurrentDailyTask()->CurrentProgress(), 2);
}

class TimeService : public SmallStoryTest {
protected:
    void BeforeStart() override { engine::Platform::SetTimeServiceAddress(server.Address()); }

    /// Gives the server real time to answer, a frame at a time.
    void AwaitAnswer() {
        bool refreshed = false;
        engine::Tracked listener;
        // Subscribed before the server is released, so that the refresh cannot go by unheard.
        M::EM()->TimeRefreshed.Subscribe(&listener, [&refreshed] { refreshed = true; });
        server.Hold(false);
        game->RunUntil([&refreshed] { return std::this_thread::sleep_for(std::chrono::milliseconds(2)), refreshed; });
        // Held again so that a later request, such as the one a restart makes, stays unanswered
        // until a test asks for it.
        server.Hold(true);
    }
    void ReadDate(const std::string& answer) {
        server.Answer(answer);
        // The tests with garbled and refused answers wait here as well, so they rely on
        // TimeRefreshed being raised even when no usable date came.
        GameClock().StartRoutine(GameClock().SetDateTimeOnStart({}));
        AwaitAnswer();
    }
    void SetUp() override {
        server.Hold(true);
        Start(Edition::FreeToPlay);
    }

    LoopbackServer server{"2031-01-10T12:00:00\n"};
};

TEST_F(TimeService, TheGameRunsWhileItWaitsAndThenTakesTheAnswer) {
    game->RunSeconds(1);
    EXPECT_FALSE(GameClock().HasDate());
    AwaitAnswer();
    EXPECT_EQ(GameClock().CurrentDateTime().ToString(), "01/10/2031 12:00:00");
}

TEST_F(TimeService, AGarbledOrRefusedAnswerLeavesTheClockWithoutADate) {
    AwaitAnswer();
    ReadDate("<html>Sign in to this network</html>");
    EXPECT_EQ(GameClock().CurrentDateTime(), TimeManager::NoConnectionDate);
    ReadDate("01/11/2031 08:00:00");
    // The clock must hold a date at this point, otherwise the refused request below would prove
    // nothing about losing it.
    ASSERT_TRUE(GameClock().HasDate());
    GameClock().urlDate = LoopbackServer::RefusingAddress();
    ReadDate("");
    EXPECT_EQ(GameClock().CurrentDateTime(), TimeManager::NoConnectionDate);
}

TEST_F(TimeService, WithoutADateNoTimeElapsesAndNoDayBegins) {
    AwaitAnswer();
    Finish("1_1", 0, 1);
    // The life goes before the grant, because under infinite lives a removal costs nothing and
    // would start no refill timer.
    Profile().RemoveLife();
    Profile().GrantInfiniteLives(60);
    const std::string dailyStamp = Slot().lastDailyRewardTimestamp;
    const auto expectTimersAt = [&](int elapsed) {
        EXPECT_EQ(WholeMinutes(GameClock().GetLiveTimeSpanRemaining()), elapsed);
        EXPECT_EQ(WholeMinutes(Profile().GetInfiniteLivesTimeLeft()), 60 - elapsed);
        EXPECT_FALSE(GameClock().DailyCheck());
        EXPECT_EQ(Slot().lastDailyRewardTimestamp, dailyStamp);
    };
    ReadDate("2031-01-10T12:10:00");
    ReadDate("no idea");
    // The timers stay where the last good date, 12:10, left them: 10 minutes gone and 50 of the 60
    // remaining.
    expectTimersAt(10);

    Start(Edition::FreeToPlay);
    expectTimersAt(0);
}

TEST_F(TimeService, AGrantWithoutADateDoesNotReviveOneThatHasEnded) {
    Slot().currentInfiniteLivesTimestamp = "02:00:00";
    Slot().lastInfiniteLivesTiestamp = "01/01/2031 12:00:00";
    // The stored two hours ended long before the server's date, but without a date that cannot be
    // seen. The result must be 30 and not 120 + 30 = 150.
    Profile().GrantInfiniteLives(30);
    EXPECT_EQ(WholeMinutes(Profile().GetInfiniteLivesTimeLeft()), 30);
}

TEST_F(TimeService, TimersThatBeginWithoutADateStartWhenItArrives) {
    Profile().RemoveLife();
    Profile().GrantInfiniteLives(60);
    Finish("1_1", 0, 1);
    // Dates are written month/day/year, so this catches a stamp from the year 1 being stored in
    // place of a real date.
    EXPECT_THAT(Slot().Encode(), testing::Not(testing::HasSubstr("/0001")));

    AwaitAnswer();
    ReadDate("2031-01-10T12:07:00");
    // Both timers count from 12:00, the first date to arrive, and not from when they were asked
    // for: at 12:07 that makes 7 gone and 60 - 7 = 53 left.
    EXPECT_EQ(WholeMinutes(GameClock().GetLiveTimeSpanRemaining()), 7);
    EXPECT_EQ(WholeMinutes(Profile().GetInfiniteLivesTimeLeft()), 53);
    EXPECT_EQ(Slot().lastDailyRewardTimestamp, "01/10/2031 12:00:00");
}

}  // namespace
