#include "economy/rewards/in_game_purchases_sheet.h"
#include "goals/achievements/achievements_message_popup.h"
#include "goals/achievements/achievements_popup.h"
#include "goals/achievements/achievements_popup_row.h"
#include "goals/goals_visit.h"
#include "level/flow/level_manager.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/items/item.h"
#include "level/world/operatives/operative.h"
#include "ui/effects/flying_object.h"

namespace {

AchievementsPopupRow& RowOf(const std::string& title) {
    for (const auto& row : M::UI()->achievementsPopup->Rows()) {
        if (row->GetAchievement()->title == title) return *row;
    }
    throw std::runtime_error("no row for " + title);
}

void OpenAchievements(GoalsVisit& game) {
    game.RunUntil([] { return !M::UI()->achievementsMessagePopup->isOpen; });
    game.TapAndSettle("Features/Achievements");
    game.RunSeconds(1);
}

TEST(Achievements, InFreeToPlayTheCountWaitsAtAGoalUntilItsRewardIsClaimed) {
    GoalsVisit game(Edition::FreeToPlay, "1_2");
    M::MM()->InGamePurchasesSheet()->rows["achievement_reward_1"].content = {"PC_10", "CC_100"};
    game.ReportWins(4);
    EXPECT_FALSE(M::UI()->achievementsMessagePopup->isOpen);
    game.ReportWins(3);
    EXPECT_EQ(game.Goal("ach_day").Count(), 5);

    std::vector<std::string> announced;
    for (auto& message = *M::UI()->achievementsMessagePopup; message.isOpen; game.RunSeconds(3.3f)) {
        announced.push_back(message.achievementRow->nameText->GetText());
        if (announced.size() == 1) game.RunSeconds(1), game.Photograph("achievement_message");
    }
    EXPECT_THAT(announced, testing::ElementsAre("Busy Day", "Like Clockwork"));

    OpenAchievements(game);
    game.Photograph("achievements_f2p");
    AchievementsPopupRow& row = *M::UI()->achievementsPopup->Rows().front();
    ASSERT_EQ(row.GetAchievement()->title, "ach_day");
    const int gems = M::PP()->GetPremiumCurrency(), coins = M::PP()->GetVirtualCurrency();
    std::string source;
    M::EM()->PremiumCurrencyEarned.Subscribe(&game,
                                             [&](int, const std::string&, const std::string& from) { source = from; });
    game.Tap(row.claimButton);
    std::set<int> icons;
    const float seconds = game.RunUntil(
        [&] {
            for (const auto& icon : engine::FindAllOfType<FlyingObject>()) icons.insert(icon->InstanceId());
            return icons.size() == 10;
        },
        3);
    EXPECT_NEAR(seconds, 0.9f, 0.2f);
    EXPECT_EQ(M::PP()->GetPremiumCurrency() - gems, 10);
    EXPECT_EQ(M::PP()->GetVirtualCurrency() - coins, 100);
    EXPECT_EQ(source, "ach_day_stage_1");

    game.Relaunch();
    game.ReportWins(1);
    EXPECT_EQ(game.Goal("ach_day").Count(), 6);
    EXPECT_EQ(game.Goal("ach_streak").Count(), 5);
}

TEST(Achievements, AStreakThatReachesAClaimedGoalAgainEarnsNoSecondReward) {
    GoalsVisit game(Edition::FreeToPlay, "1_2");
    game.ReportWins(5);
    OpenAchievements(game);
    game.TapAndSettle("ClaimStage");
    game.TapAndSettle("ClaimStage");
    game.PressKey(engine::Key::Escape);
    game.RunSeconds(1);

    M::EM()->OnLevelFailed("1_1");
    EXPECT_EQ(game.Goal("ach_streak").Count(), 0);
    game.ReportWins(5);
    EXPECT_FALSE(game.Goal("ach_streak").Seen());
    OpenAchievements(game);
    AchievementsPopupRow& row = RowOf("ach_streak");
    EXPECT_FALSE(row.claimButton->GetObject()->IsActive());
    const int gems = M::PP()->GetPremiumCurrency();
    row.OnClaimButtonClick();
    EXPECT_EQ(M::PP()->GetPremiumCurrency(), gems);
}

TEST(Achievements, ThePremiumListCatchesUpSilentlyAndPresentsEachUnseenUnlock) {
    GoalsVisit game(Edition::Premium, "1_5");
    M::EM()->OnBonusEarned(BonusType::FullOrder, 1, 2600);
    OpenAchievements(game);
    EXPECT_EQ(game.Goal("ach_levels").Count(), 4);
    EXPECT_FALSE(M::UI()->achievementsMessagePopup->isOpen);
    EXPECT_EQ(M::UI()->achievementsPopup->Control, ControlType::None);
    EXPECT_FALSE(game.Goal("ach_bonuses").Seen());

    game.RunUntil([] { return M::UI()->achievementsPopup->Control == ControlType::Singleplayer; }, 10);
    game.RunSeconds(1);
    game.Photograph("achievements_premium");
    EXPECT_EQ(M::PP()->GetSeenAchievements(false).size(), 2u);
    EXPECT_EQ(RowOf("ach_bonuses").progressText->GetText(), "2600 / 8000");
    EXPECT_TRUE(M::UI()->achievementsPopup->GetComponent<AchievementsRectScroller>()->IfObjectFitsRect(
        RowOf("ach_bonuses").GetObject()));
}

TEST(Achievements, ClosingTheListEarlyMarksEveryUnlockAsSeen) {
    GoalsVisit game(Edition::Premium, "1_5");
    M::EM()->OnBonusEarned(BonusType::FullOrder, 1, 500);
    OpenAchievements(game);
    ASSERT_FALSE(game.Goal("ach_bonuses").Seen());
    game.TapAndSettle("AchievementsPopup/Body/Window/Return");
    EXPECT_EQ(M::PP()->GetSeenAchievements(false).size(), 2u);
}

TEST(Achievements, AJournalReplayThatEndsOnTheTitleDoesNotKeepThemFromCounting) {
    GoalsVisit game(Edition::Premium, "1_5");
    M::LM()->ToggleSkipInteractableEvent(true);
    M::CFG()->achievementConfig->FixAchievements();  // must come to an end
    EXPECT_EQ(game.Goal("ach_levels").Count(), 0);

    game.GoTo(ContentType::MainMenu);
    game.TapAndSettle("Play");
    M::CFG()->achievementConfig->FixAchievements();
    EXPECT_EQ(game.Goal("ach_levels").Count(), 4);
}

TEST(Achievements, EachKindCountsItsOwnEvents) {
    GoalsVisit game(Edition::Premium, "1_2");
    EventManager& events = *M::EM();
    const auto tea = engine::Object::Create("Tea")->AddComponent<Item>(),
               bun = engine::Object::Create("Bun")->AddComponent<Item>();
    const auto guest = engine::Object::Create("Guest");
    guest->SetActive(false);
    const auto customer = guest->AddComponent<Customer>();
    const auto cook = guest->AddComponent<Operative>();
    const auto order = Order::Create();
    order->customer = customer;
    const auto pay = [&](float satisfaction) {
        customer->satisfaction = satisfaction, events.OnCustomerPaid(customer);
    };
    const auto win = [&](const char* level, bool first, std::vector<bool> flags) {
        events.OnLevelComplete(level, first, flags);
    };
    const std::vector<bool> nothing(5);

    const std::tuple<const char*, int, std::function<void()>> cases[] = {
        {"ach_levels", 1, [&] { win("1_1", true, nothing), win("1_1", false, nothing), win("4_1", true, nothing); }},
        {"ach_stars", 1,
         [&] {
             win("1_1", false, {1, 1, 0, 0, 0}), win("1_1", false, {0, 0, 1, 0, 0});
         }},
        {"ach_awards", 3,
         [&] {
             win("1_1", false, {1, 1, 0, 1, 0});
         }},
        {"ach_round", 1,
         [&] {
             win("1_1", false, {0, 0, 0, 1, 0}), win("1_1", false, {1, 1, 1, 0, 1});
         }},
        {"ach_crowns", 1,
         [&] {
             win("1_1", false, {0, 0, 0, 0, 1}), win("1_1", false, {1, 1, 1, 1, 0});
         }},
        {"ach_tea", 2,
         [&] {
             events.OnOrderService(cook, order.get(), {tea, bun, tea});
         }},
        {"ach_orders", 1,
         [&] { events.OnOrderComplete(order.get(), true), events.OnOrderComplete(order.get(), false); }},
        {"ach_missed", 1,
         [&] { events.OnOrderComplete(order.get(), true), events.OnOrderComplete(order.get(), false); }},
        {"ach_carry", 1, [&] { events.OnItemPicked(cook, bun); }},
        {"ach_happy", 1, [&] { pay(4), pay(4.01f); }},
        {"ach_tables", 1, [&] { pay(1), customer->visitedTargetsTypes = {OrderTargetType::Table}, pay(1); }},
        {"ach_combos", 1,
         [&] { events.OnBonusEarned(BonusType::Combo, 2, 9), events.OnBonusEarned(BonusType::InARow, 2, 9); }},
        {"ach_lesson", 1, [&] { events.OnTutorialFinished(true), events.OnTutorialFinished(false); }},
        {"ach_story", 1,
         [&] {
             for (const char* type : {"TM", "CS"}) events.OnCutsceneWatchedFirstTime("1_1", TimelineType::Intro, type);
         }},
    };
    for (const auto& [title, gain, happen] : cases) {
        const int before = game.Goal(title).Count();
        happen();
        EXPECT_EQ(game.Goal(title).Count() - before, gain) << title;
    }
}

}  // namespace
