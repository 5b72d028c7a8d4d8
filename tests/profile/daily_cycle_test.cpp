/*
 * Plays the daily reward calendar by closing what is open, moving the clock some days, running the
 * daily check and reading from the popup's buttons which day can be claimed. The tests chain such
 * visits, so each result depends on the stamp and the position that the earlier ones left in the
 * profile.
 */
#include "engine/widgets/button.h"

#include "economy/rewards/reward_popup.h"
#include "support/game/small_story_screens.h"

namespace {

using engine::TimeSpan;
using testing::ElementsAre;

class DailyCycle : public SmallStoryScreensTest {
protected:
    void SetUp() override {
        Start(Edition::FreeToPlay);
        Finish("1_1", 0, 1, 0);
    }

    /// Comes back after some days, and gives the day that the calendar then offers, from 1; 0 for none.
    int ComeBackAfter(int days) {
        M::UI()->CloseOpenPopups();
        Pass(TimeSpan::FromDays(days));
        M::TimeManager()->DailyCheck();
        return OfferedDay();
    }
    int OfferedDay() {
        game->RunFrames();
        if (!IsOpen("dailyRewardPopup")) return 0;
        const auto days = Part("dailyRewardPopup/content")->GetComponentsInChildren<engine::Button>();
        // The position of the first button that can be pressed, counted from 1; if none could be,
        // this would be one more than the number of buttons.
        return std::ranges::find_if(days, [](const auto& day) { return day->Interactable(); }) - days.begin() + 1;
    }
};

TEST_F(DailyCycle, TheCalendarRunsThroughItsWeekAndStartsAgainAfterItOrAfterAGap) {
    std::vector<int> days;
    // A second visit on the same day offers nothing and does not break the run. After day 7 comes
    // day 1, and a gap of 3 also leads back to 1 instead of on to 3.
    for (const int gap : {0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 3}) days.push_back(ComeBackAfter(gap));
    EXPECT_THAT(days, ElementsAre(0, 1, 2, 0, 3, 4, 5, 6, 7, 1, 2, 1));
}

TEST_F(DailyCycle, ANewDayPaysItsRewardAndClearsTheAdvertisementCounts) {
    const int before = Profile().GetPremiumCurrency();
    Profile().AddLivesAdToday();
    ComeBackAfter(1);
    ComeBackAfter(1);
    // The game restarts with the second day's calendar still open, and its 2 must be paid all the
    // same.
    Start(Edition::FreeToPlay);
    EXPECT_EQ(Profile().GetPremiumCurrency() - before, 1 + 2);
    EXPECT_EQ(Profile().GetLivesAdsToday(), 0);
}

TEST_F(DailyCycle, AClockThatGoesBackBringsNoNewDayButCountsOnFromThere) {
    EXPECT_EQ(ComeBackAfter(1), 1);
    // The stamp follows the clock back. Counted from the start, the visits fall on days 1, -2 and
    // -1, and the last one offers day 2 although it lies before the first claim.
    EXPECT_EQ(ComeBackAfter(-3), 0);
    EXPECT_EQ(ComeBackAfter(1), 2);
}

TEST_F(DailyCycle, TheReturnRewardComesFirstAndTheBackKeyDoesNotCostTheDaysOwn) {
    const int before = Profile().GetPremiumCurrency();
    // Five days away bring the return reward, which stands before the calendar, so no day is on
    // offer until it is closed.
    EXPECT_EQ(ComeBackAfter(5), 0);
    EXPECT_EQ(Profile().GetVirtualCurrency(), 100);
    EXPECT_EQ(Profile().GetBoosterCount("skates"), 2);
    EXPECT_TRUE(Profile().HasInfiniteLifes());

    bool handled = false;
    M::UI()->rewardPopup->Escape(handled);
    Click("rewardPopup/rewardCloseButton");
    EXPECT_EQ(OfferedDay(), 1);
    EXPECT_EQ(Profile().GetPremiumCurrency() - before, 1);
}

}  // namespace
