/*
 * Drives the daily tasks and the reward calendar through a running game and reads the outcome from
 * the selected profile slot or the open popups. The task tests write a chosen set into the
 * profile, raise gameplay events through the event manager and compare the progress. The calendar
 * tests set the time of the last reward to now and then come back after whole days, because the
 * calendar opens and pays on a return. Gifts are collected by a tap followed by closing the reward
 * popup, so the helpers leave game time between the steps.
 */
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"

#include "core/event_manager.h"
#include "economy/rewards/reward_object.h"
#include "economy/rewards/reward_popup.h"
#include "frontend/map/location_marker.h"
#include "goals/daily/daily_reward_popup.h"
#include "goals/daily/daily_tasks_manager.h"
#include "goals/daily/daily_tasks_popup.h"
#include "goals/goals_visit.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/items/item.h"
#include "level/world/spots/order_target.h"
#include "profile/time_manager.h"
#include "ui/input/selection/selectable_object.h"

namespace {

class DailyGoals : public testing::Test {
protected:
    // The default level lets TEST_F build the fixture without arguments, while a derived fixture
    // can pass another one. The lambda runs before boot, so the bare levels and the clock are in
    // place when the game starts.
    explicit DailyGoals(const std::string& level = "2_3")
        : game(Edition::FreeToPlay, level, {}, [] {
              UseBareLevels();
              SetDeviceClockToAnAfternoon();
          }) {}

    // These look the object up on every call, so a test can go on using them after Relaunch or a
    // switch of profile. Current() dereferences the manager's current task and needs one to exist.
    // Once the third gift is taken the slot's index is 3, past the last task, and only Slot() is
    // read.
    static DailyTasksPopup& Tasks() { return *M::UI()->dailyTasksPopup; }
    static DailyTask& Current() { return *M::DailyTasksManager()->CurrentDailyTask(); }
    static ProfileSlot& Slot() { return *M::PP()->GetSelectedSlot(); }

    // Replaces the slot's tasks and activates the first id as the current one, with its progress
    // back at zero. The difficulties are a vector of three, so pass three ids; they are worked
    // through in the order given.
    static void Assign(const std::vector<std::string>& ids) {
        M::PP()->SetNewDailyTasks(ids, std::vector(3, DailyTaskDifficulty::Medium));
        M::DailyTasksManager()->ActivateCurrentDailyTask(true);
        M::PP()->Save();
    }
    void OpenTasks() {
        // An open popup would lie between the tap and the button on the map, so it is closed first
        // and given half a second to go.
        M::UI()->CloseOpenPopups();
        game.RunSeconds(0.5f);
        game.TapAndSettle("Features/DailyTasks");
    }
    void TakeReward(engine::Component* gift) {
        game.Tap(gift);
        ConfirmReward();
    }
    // Expects a reward popup to be on its way and presses the first button found in it.
    // ASSERT_TRUE leaves only this method when it fails; the calling test runs on.
    void ConfirmReward() {
        game.RunSeconds(2);
        ASSERT_TRUE(M::UI()->rewardPopup->isOpen);
        game.Tap(M::UI()->rewardPopup->GetComponentInChildren<engine::Button>());
        game.RunSeconds(1);
    }
    // Zero days is a return on the same day, which the calendar tests use to show that nothing
    // opens or pays twice.
    void ComeBackAfterDays(int days) {
        M::UI()->CloseOpenPopups();
        game.ComeBackAfterDays(days);
    }

    GoalsVisit game;
};

// Starts one level earlier, where the profile has no daily tasks yet, so the test can watch them
// being drawn.
class DailyGoalsBeforeTasks : public DailyGoals {
protected:
    DailyGoalsBeforeTasks() : DailyGoals("2_2") {}
};

TEST_F(DailyGoalsBeforeTasks, UnlockingTheirLevelDrawsThreeDistinctTasks) {
    EXPECT_FALSE(M::PP()->HasDailyTasks());
    M::UI()->CloseOpenPopups();
    game.WinCurrentLevel();
    game.RunUntil([] { return M::PP()->HasDailyTasks(); }, 20);
    // A set drops duplicates, so three ids with one repeated would give 2 here.
    EXPECT_EQ(std::set(Slot().dailyTasks.begin(), Slot().dailyTasks.end()).size(), 3u);
    EXPECT_EQ(Current().Id(), Slot().dailyTasks[0]);
}

TEST_F(DailyGoals, TasksCountOneAtATimeAndTheGiftForAllPaysOnce) {
    Assign({"winLevels", "getCombos", "playLevels"});
    game.ReportWins(1);
    M::EM()->OnBonusEarned(BonusType::Combo, 2, 10);
    game.Relaunch();
    OpenTasks();
    game.Photograph("daily_tasks");
    // One win of the three needed. The combo raised above belongs to the second task and added
    // nothing to the first, and the relaunch kept the count.
    EXPECT_EQ(Tasks().dailyTaskPanels[0]->progressText->GetText(), "1 / 3");
    EXPECT_FALSE(Tasks().dailyTaskPanels[0]->gift->Interactable());
    const auto shown = engine::TimeSpan::Parse(Tasks().timerText->GetText()).value();
    // The text and the clock are read at slightly different moments, hence the two seconds of
    // tolerance.
    EXPECT_NEAR(shown.TotalSeconds(), M::TimeManager()->GetTimeToNewDay().TotalSeconds(), 2);

    // Each step raises the event counted by the task at the same index in the Assign call above,
    // so the two lists must keep the same order.
    const std::function<void()> steps[] = {[&] { game.ReportWins(1); },
                                           [] { M::EM()->OnBonusEarned(BonusType::Combo, 2, 10); },
                                           [] { M::EM()->OnLevelStarted("1_1"); }};
    for (int index = 0; index < 3; ++index) {
        // What is left is worked out once, before the first event. The first task stands at 1 of 3
        // and gets two more wins; after its gift is taken, Current() is the next task.
        for (int left = Current().Goal() - Current().CurrentProgress(); left > 0; --left) steps[index]();
        OpenTasks();
        if (index == 1) game.Photograph("daily_tasks_ready");
        // Read after the steps and just before the tap, so that the difference is this gift alone.
        const int coins = M::PP()->GetVirtualCurrency();
        TakeReward(Tasks().dailyTaskPanels[index]->gift);
        EXPECT_EQ(M::PP()->GetVirtualCurrency() - coins, 200);
        EXPECT_EQ(game.Goal("ach_tasks").Count(), index + 1);
    }

    OpenTasks();
    EXPECT_EQ(Tasks().allCompletedProgressSlider->Value(), 1);
    const int gems = M::PP()->GetPremiumCurrency();
    TakeReward(Tasks().allCompletedGift);
    EXPECT_GT(M::PP()->GetPremiumCurrency(), gems);
    game.Relaunch();
    OpenTasks();
    // After a relaunch the gift for all three is gone, so it can't be collected again. Index 3 is
    // one past the tasks 0 to 2.
    EXPECT_FALSE(Tasks().allCompletedGift->GetObject()->IsActive());
    EXPECT_EQ(Slot().currentDailyTaskIndex, 3);
}

TEST_F(DailyGoals, TheTimerCountsOneSecondASecondAfterTheOpenPopupRefreshes) {
    Assign({"winLevels", "getCombos", "playLevels"});
    game.ReportWins(Current().Goal());
    OpenTasks();
    // Parses the text on screen, so the test measures what the player sees and not the manager's
    // clock.
    const auto shown = [] { return engine::TimeSpan::Parse(Tasks().timerText->GetText()).value().TotalSeconds(); };
    // Taking the gift refreshes the popup while it stays open.
    TakeReward(Tasks().dailyTaskPanels[0]->gift);
    ASSERT_TRUE(Tasks().isOpen);
    const double before = shown();
    game.RunSeconds(5);
    // A refresh that left a second countdown running beside the first would take about 10 seconds
    // off the text in these 5.
    EXPECT_NEAR(before - shown(), 5, 1);
}

TEST_F(DailyGoals, ATaskAtOnePlaceShowsThatPlacesPicture) {
    Assign({"serveInCafe", "winLevels", "playLevels"});
    OpenTasks();
    game.Photograph("daily_task_cafe");
    const Asset<engine::Sprite> cafe = Game::Find<LocationMarker>("CafeMarker")->locationPreviewSprite;
    // Without this check two empty sprites would compare equal below and the test would pass with
    // no picture at all.
    ASSERT_TRUE(cafe);
    EXPECT_EQ(Tasks().dailyTaskPanels[0]->dailyTaskIcon->sprite, cafe);
}

TEST_F(DailyGoals, AFailureBreaksAStreakButNotOneThatIsComplete) {
    Assign({"winInRow", "getCombos", "playLevels"});
    game.ReportWins(1);
    M::EM()->OnLevelFailed("1_1");
    EXPECT_EQ(Slot().currentDailyTaskProgress, 0);
    // The first win was wiped out by the failure, so these two bring the streak to 2. The next
    // failure comes after a relaunch, so the finished streak has to be recognised from the saved
    // profile.
    game.ReportWins(2);
    game.Relaunch();
    M::EM()->OnLevelFailed("1_1");
    EXPECT_EQ(Slot().currentDailyTaskProgress, 2);
}

TEST_F(DailyGoals, ATaskCountsOnlyForItsOwnProfile) {
    Assign({"winLevels", "getCombos", "playLevels"});
    game.ReportWins(1);
    M::PP()->AddSlot("Bob");
    M::PP()->SelectLastSlot();
    // This win is reported while Bob's slot is selected. It must reach neither profile's task: Bob
    // stays at 0, and the first slot goes from 1 to 2 with the next win, not to 3.
    game.ReportWins(1);
    EXPECT_EQ(Slot().currentDailyTaskProgress, 0);
    M::PP()->SelectSlot(0);
    game.ReportWins(1);
    EXPECT_EQ(Slot().currentDailyTaskProgress, 2);
}

TEST_F(DailyGoals, AnAdvertisementChangesTheTaskOnce) {
    Assign({"winLevels", "getCombos", "playLevels"});
    game.ReportWins(1);
    OpenTasks();
    // Answers the request for an advertisement by granting the reward at once, as if it had been
    // watched to the end.
    M::EM()->UserOptToWatchAd.Subscribe(&game, [](const Action& reward, const std::string&) { reward(); });
    Tasks().dailyTaskPanels[0]->ADButton->onClick.Raise();
    game.RunFrames();
    // The new task must differ from all three assigned ones, not just from the one it replaces,
    // and the win already counted is dropped with the old task.
    EXPECT_THAT(Current().Id(), testing::Not(testing::AnyOf("winLevels", "getCombos", "playLevels")));
    EXPECT_EQ(Slot().currentDailyTaskProgress, 0);
    EXPECT_FALSE(Tasks().dailyTaskPanels[0]->ADButton->GetObject()->IsActiveSelf());
}

TEST_F(DailyGoals, EveryShippedTaskStartsWithAGoal) {
    for (const auto& [id, row] : M::MM()->DailyTasksSheet()->rows) {
        // The id fills all three places because only the first is looked at. Every row of the
        // sheet is tried, and the id in the message tells which one failed.
        Assign({id, id, id});
        EXPECT_EQ(Current().Id(), id);
        EXPECT_TRUE(Current().Activated() && !Current().Completed()) << id;
    }
}

TEST_F(DailyGoals, EachKindOfTaskCountsItsOwnEvents) {
    EventManager& events = *M::EM();
    const auto props = engine::Object::Create("Props");
    // The object only carries the components that the events take as arguments. It is switched off
    // before they are added, to keep them out of the running scene.
    props->SetActive(false);
    const auto spot = props->AddComponent<OrderTarget>();
    const auto speaker = props->AddComponent<BubbleSpeaker>();
    const auto item = props->AddComponent<Item>();
    const auto order = Order::Create();
    order->customer = props->AddComponent<Customer>();
    const std::string cafe = PlayerProfile::GetLocationNameFromLocationNumber(1);
    const std::string tailor = PlayerProfile::GetLocationNameFromLocationNumber(2);

    using enum OrderTargetType;
    // The event receives only the speaker. The spot sits on the same object, so the type set here
    // is what tells a table from another place.
    const auto soil = [&](OrderTargetType type) { spot->type = type, events.OnCleanEvent(speaker); };
    const auto cook = [&](Item::Type type) { item->type = type, events.OnCookerItemPicked(nullptr, item); };
    const auto serve = [&](bool success) { events.OnOrderComplete(order.get(), success); };
    // Raises a different event from `serve`: this one also carries the spot and the location,
    // which the tasks tied to a place need.
    const auto serveAt = [&](OrderTargetType type, const std::string& location, bool success) {
        spot->type = type;
        events.OnOrderCompleteOnLocation(order.get(), success, spot, location);
    };
    const auto earnBonus = [&](BonusType type) { events.OnBonusEarned(type, 2, 10); };

    // Each case is a task id, the progress expected and what happens. Deliveries to tables count
    // even when the order fails, so one success and one failure give 2, while serving in the cafe
    // needs both success and that location. Coins count by amount, so 70 coins are 70 steps.
    const std::tuple<const char*, int, std::function<void()>> cases[] = {
        {"cleanTables", 1, [&] { soil(Table); }},
        {"cleanTables", 0, [&] { soil(Default); }},
        {"deliverToTables", 2, [&] { serveAt(Table, cafe, true), serveAt(Table, tailor, false); }},
        {"deliverToTables", 0, [&] { serveAt(Default, cafe, true); }},
        {"earnCoins", 70, [] { M::PP()->AddVirtualCurrency(70, "Gift", ""); }},
        {"getCombos", 0, [&] { earnBonus(BonusType::InARow); }},
        {"prepareFood", 2, [&] { cook(Item::Type::Food), cook(Item::Type::Drink), cook(Item::Type::Virtual); }},
        {"serveCustomers", 2, [&] { serve(true), serve(true), serve(false); }},
        {"serveInCafe", 1, [&] { serveAt(Default, cafe, true); }},
        {"serveInCafe", 0, [&] { serveAt(Table, cafe, false), serveAt(Table, tailor, true); }},
    };
    for (const auto& [id, progress, happen] : cases) {
        Assign({id, "winLevels", "playLevels"});
        happen();
        EXPECT_EQ(Slot().currentDailyTaskProgress, progress) << id;
    }
}

TEST_F(DailyGoals, TheCalendarPaysOnOpeningAndTheTapShowsWhat) {
    // Marks today's reward as taken, so that the first return a day later is the first one to pay.
    M::PP()->SetLastDailyRewardTimestamp(engine::DeviceClock::Now());
    ComeBackAfterDays(1);
    ComeBackAfterDays(1);
    // Read after two paid days, so the 200 below is the third day's reward alone. It is already
    // there before any tile is tapped.
    const int coins = M::PP()->GetVirtualCurrency();
    ComeBackAfterDays(1);
    DailyRewardPopup& calendar = *M::UI()->dailyRewardPopup;
    ASSERT_TRUE(calendar.isOpen);
    game.Photograph("daily_reward");
    EXPECT_EQ(M::PP()->GetVirtualCurrency() - coins, 200);

    const auto days = calendar.GetComponentsInChildren<RewardObject>();
    ASSERT_EQ(days.size(), 7u);
    EXPECT_EQ(days[2]->GetText()->GetText(), "Day 3");
    TakeReward(days[2]);
    EXPECT_FALSE(calendar.isOpen);
    ComeBackAfterDays(0);
    EXPECT_FALSE(M::UI()->dailyRewardPopup->isOpen);
    // Still 200 after the tap on the tile and a second return on the same day: neither pays again.
    EXPECT_EQ(M::PP()->GetVirtualCurrency() - coins, 200);
}

TEST_F(DailyGoals, TheCalendarRunsThroughItsDaysOnceADayAndStartsAgain) {
    std::vector<std::string> claimed;
    M::EM()->DailyRewardClaimed.Subscribe(&game, [&](const std::string& row, const std::string& lives) {
        claimed.push_back(lives.empty() ? row : row + " " + lives);
    });
    M::PP()->SetLastDailyRewardTimestamp(engine::DeviceClock::Now());
    std::vector<int> today;
    // Eight returns cover the seven days and the step back to the first.
    for (int day = 0; day < 8; ++day) {
        ComeBackAfterDays(1);
        ASSERT_TRUE(M::UI()->dailyRewardPopup->isOpen) << "day " << day;
        const auto days = M::UI()->dailyRewardPopup->GetComponentsInChildren<RewardObject>();
        ASSERT_EQ(days.size(), 7u);
        // Today's tile is the one whose button can be pressed. If none could be, the index would
        // be 7 and the comparison at the end would fail.
        const auto open =
            std::ranges::find_if(days, [](const auto& tile) { return tile->GetButton()->Interactable(); });
        today.push_back(static_cast<int>(open - days.begin()));
        ComeBackAfterDays(0);
        EXPECT_FALSE(M::UI()->dailyRewardPopup->isOpen);
    }
    EXPECT_THAT(today, testing::ElementsAre(0, 1, 2, 3, 4, 5, 6, 0));
    // A new player's first gift takes the place of the first day's.
    EXPECT_THAT(claimed, testing::ElementsAre("daily_reward_newplayer", "daily_reward_2", "daily_reward_3",
                                              "daily_reward_4 InfiniteLives+15m", "daily_reward_5", "daily_reward_6",
                                              "daily_reward_7", "daily_reward_1"));
}

// The pad starts on today's day, or on the way out where no day shown is today's: never on a day of an earlier opening,
// which went with it.
TEST_F(DailyGoals, ThePadStartsOnTodayOrOnTheWayOut) {
    M::PP()->SetLastDailyRewardTimestamp(engine::DeviceClock::Now());
    ComeBackAfterDays(1);
    DailyRewardPopup& calendar = *M::UI()->dailyRewardPopup;
    ASSERT_TRUE(calendar.isOpen);
    const Handle<SelectableObject> wayOut =
        calendar.GetObject()->FindDescendant("Return")->GetComponent<SelectableObject>();
    ASSERT_TRUE(wayOut);
    const auto days = calendar.GetComponentsInChildren<RewardObject>();
    EXPECT_EQ(calendar.StartSlot, days.at(0)->GetButton()->GetComponent<SelectableObject>());

    calendar.Close();
    game.RunSeconds(1);
    // Day indexes run from 0 to 6, so 7 matches no tile and the pad has to fall back to the way
    // out.
    calendar.Open(7, 7);
    game.RunSeconds(1);
    EXPECT_EQ(calendar.StartSlot, wayOut);
    calendar.Close();
    game.RunSeconds(1);
    calendar.Open(2, 7);
    game.RunSeconds(1);
    // The tiles are fetched again because `days` holds those of the first opening.
    EXPECT_EQ(calendar.StartSlot,
              calendar.GetComponentsInChildren<RewardObject>().at(2)->GetButton()->GetComponent<SelectableObject>());
}

TEST_F(DailyGoals, TheFifthDayGivesTwoFrostsAndTheTapShowsThem) {
    std::vector<std::pair<std::string, std::string>> claimed;
    M::EM()->BoosterClaimed.Subscribe(
        &game, [&](const std::string& booster, const std::string& source) { claimed.emplace_back(booster, source); });
    M::PP()->SetLastDailyRewardTimestamp(engine::DeviceClock::Now());
    for (int day = 0; day < 4; ++day) ComeBackAfterDays(1);
    EXPECT_THAT(claimed, testing::IsEmpty());
    // Read after four paid days. The fifth has index 4, which is why its source is "DailyReward4"
    // and its tile is at(4).
    const int frosts = M::PP()->GetBoosterCount("frost");
    ComeBackAfterDays(1);
    ASSERT_TRUE(M::UI()->dailyRewardPopup->isOpen);
    EXPECT_THAT(claimed, testing::ElementsAre(std::pair<std::string, std::string>("frost", "DailyReward4")));
    EXPECT_EQ(M::PP()->GetBoosterCount("frost") - frosts, 2);

    game.Tap(M::UI()->dailyRewardPopup->GetComponentsInChildren<RewardObject>().at(4));
    game.RunSeconds(2);
    const RewardPopup& shown = *M::UI()->rewardPopup;
    ASSERT_TRUE(shown.isOpen);
    ASSERT_EQ(shown.currentRewards.size(), 1u);
    EXPECT_EQ(shown.currentRewards[0].rewardType, RewardType::Booster);
    EXPECT_EQ(shown.currentRewards[0].rewardQuantity, "2");
    game.Photograph("daily_reward_booster");
    EXPECT_EQ(M::PP()->GetBoosterCount("frost") - frosts, 2) << "the tap shows the gift without giving it again";
}

TEST_F(DailyGoals, AfterFiveDaysAwayTheReturnRewardComesBeforeTheFirstDay) {
    M::PP()->SetLastDailyRewardTimestamp(engine::DeviceClock::Now());
    ComeBackAfterDays(1);
    // The first day was already claimed, and yet after the absence the calendar offers tile 0
    // again instead of going on with the second day. It stays closed until the return reward has
    // been confirmed.
    ComeBackAfterDays(5);
    EXPECT_FALSE(M::UI()->dailyRewardPopup->isOpen);
    ConfirmReward();
    ASSERT_TRUE(M::UI()->dailyRewardPopup->isOpen);
    EXPECT_TRUE(M::UI()->dailyRewardPopup->GetComponentsInChildren<RewardObject>().at(0)->GetButton()->Interactable());
}

}  // namespace
