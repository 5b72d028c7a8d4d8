/*
 * Drives the achievements from both ends: events and reported wins go in, and counts, unlock
 * messages, rewards and the list's layout are read back. The counting tests raise events on the
 * event manager, or write level records and let FixAchievements catch up, then compare
 * Goal(title).Count(). The list tests open the popup, wait until its Control is Singleplayer where
 * unlocks are presented first, and measure the rows' screen bounds against the "Viewport" object.
 * State lives in the managers behind M, so an event raised for one goal can move others too, and
 * order matters within a test.
 */
#include <set>

#include "engine/render/sprite.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "data/tables/upgrades_sheet.h"
#include "economy/boosters/booster_manager.h"
#include "economy/rewards/in_game_purchases_sheet.h"
#include "goals/achievements/achievements_message_popup.h"
#include "goals/achievements/achievements_popup.h"
#include "goals/achievements/achievements_popup_row.h"
#include "goals/goals_visit.h"
#include "level/flow/level_manager.h"
#include "level/flow/objectives/side_objective.h"
#include "level/world/customers/customer.h"
#include "level/world/customers/order.h"
#include "level/world/items/item.h"
#include "level/world/operatives/operative.h"
#include "profile/game_data.h"
#include "support/game/level_table.h"
#include "tutorials/steps/tutorial.h"
#include "ui/effects/flying_object.h"
#include "ui/input/input_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/overlays/notices.h"

namespace {

// Searches the popup's rows by the achievement's title. It throws when there is no such row, as
// when the list has not been filled yet, so callers use the result unchecked. The reference is to
// the popup's own row, and the tests here look it up again after they reopen the list.
AchievementsPopupRow& RowOf(const std::string& title) {
    for (const auto& row : M::UI()->achievementsPopup->Rows()) {
        if (row->GetAchievement()->title == title) return *row;
    }
    throw std::runtime_error("no row for " + title);
}

// Waits for the unlock messages to pass before it taps the trophy, then gives the list a second.
// It does not wait for unseen unlocks to be presented: a test that needs the list at rest waits
// for Control to become Singleplayer itself.
void OpenAchievements(GoalsVisit& game) {
    game.RunUntil([] { return !M::UI()->achievementsMessagePopup->isOpen; });
    game.TapAndSettle("Features/Achievements");
    game.RunSeconds(1);
}

/// What an achievement must gain when something happens.
struct CountCase {
    // Title of the goal whose count is read before and after.
    const char* title;
    // The exact change expected, not a minimum: 0 says that the event must be ignored, and a
    // negative number that the count falls.
    int gain;
    // Runs once, between the two readings. The lambdas refer to the test's locals, so the cases
    // must be run before that test returns.
    std::function<void()> happen;
};

// Runs the cases in order on one and the same game and checks differences, not totals, because one
// case's events can move another's goal. A win of 1_1 raised for ach_mysteries, for instance, also
// counts for ach_levels, whose own case then starts from the higher number. A case that fails does
// not stop those after it.
void ExpectGains(const std::vector<CountCase>& cases) {
    for (const auto& [title, gain, happen] : cases) {
        const int before = GoalsVisit::Goal(title).Count();
        happen();
        EXPECT_EQ(GoalsVisit::Goal(title).Count() - before, gain) << title;
    }
}

// Seven wins are reported against a goal of five: four bring no message, the next three carry
// ach_day to 5, where it stays. Once claimed it moves on with the next win, to 6, while
// ach_streak, left unclaimed, is still at 5.
TEST(Achievements, InFreeToPlayTheCountWaitsAtAGoalUntilItsRewardIsClaimed) {
    GoalsVisit game(Edition::FreeToPlay, "1_2");
    // Fixes what the first reward holds, so that the amounts checked below, 10 gems and 100 coins,
    // do not hang on the sheet's own numbers. It has to be in place before the list is opened and
    // the reward claimed.
    M::MM()->InGamePurchasesSheet()->rows["achievement_reward_1"].content = {"PC_10", "CC_100"};
    game.ReportWins(4);
    EXPECT_FALSE(M::UI()->achievementsMessagePopup->isOpen);
    game.ReportWins(3);
    EXPECT_EQ(game.Goal("ach_day").Count(), 5);

    std::vector<std::string> announced;
    // Each pass notes the message on show, and the step then runs the game long enough for it to
    // give way to the next one or to close. The name is read at the start of a pass, so the extra
    // second for the first photograph does not disturb it.
    for (auto& message = *M::UI()->achievementsMessagePopup; message.isOpen; game.RunSeconds(3.3f)) {
        announced.push_back(message.achievementRow->nameText->GetText());
        if (announced.size() == 1) game.RunSeconds(1), game.Photograph("achievement_message");
    }
    EXPECT_THAT(announced, testing::ElementsAre("Busy Day", "Like Clockwork"));

    OpenAchievements(game);
    game.Photograph("achievements_f2p");
    AchievementsPopupRow& row = *M::UI()->achievementsPopup->Rows().front();
    ASSERT_EQ(row.GetAchievement()->title, "ach_day");
    // The row shows all that it gives.
    EXPECT_EQ(row.rewardText->GetText(), "10");
    ASSERT_TRUE(row.coinRewardText->GetObject()->IsActive());
    EXPECT_EQ(row.coinRewardText->GetText(), "100");
    EXPECT_TRUE(row.coinRewardImage->GetObject()->IsActive());
    const int gems = M::PP()->GetPremiumCurrency(), coins = M::PP()->GetVirtualCurrency();
    std::string source;
    // Subscribed before the tap, so that the handler hears the claim and keeps the source named
    // for the gems. That source is made of the achievement's title and the stage.
    M::EM()->PremiumCurrencyEarned.Subscribe(&game,
                                             [&](int, const std::string&, const std::string& from) { source = from; });
    game.Tap(row.claimButton);
    std::set<int> icons;
    // Icons are gathered by instance id over the frames, as they need not all be in the air at
    // once, and the set keeps one seen in several frames from counting twice. The wait ends at 10
    // gems and 5 coins, 15 icons in all, and its length is checked too: between 0.7 and 1.1
    // seconds.
    const float seconds = game.RunUntil(
        [&] {
            for (const auto& icon : engine::FindAllOfType<FlyingObject>()) icons.insert(icon->InstanceId());
            return icons.size() == 10 + 10 / 2;  // a gem for each, and a coin for each ten of the hundred, five at most
        },
        3);
    EXPECT_NEAR(seconds, 0.9f, 0.2f);
    EXPECT_EQ(M::PP()->GetPremiumCurrency() - gems, 10);
    EXPECT_EQ(M::PP()->GetVirtualCurrency() - coins, 100);
    EXPECT_EQ(source, "ach_day_stage_1");

    // The claim has to outlive a relaunch: if it were lost, ach_day would be held at 5 again
    // instead of reaching 6.
    game.Relaunch();
    game.ReportWins(1);
    EXPECT_EQ(game.Goal("ach_day").Count(), 6);
    EXPECT_EQ(game.Goal("ach_streak").Count(), 5);
}

TEST(Achievements, AnEarnedMedalShowsItsPictureAsSoonAsTheListOpens) {
    GoalsVisit game(Edition::FreeToPlay, "1_2");
    game.ReportWins(5);
    game.RunUntil([] { return !M::UI()->achievementsMessagePopup->isOpen; });
    // A plain tap instead of OpenAchievements, whose extra waiting could let the unlock be
    // presented before the row is looked at.
    game.Tap("Features/Achievements");
    game.RunUntil(
        [] { return !M::UI()->achievementsPopup->Rows().empty() && !M::UI()->loadingDim->GetObject()->IsActive(); }, 5);
    // Before its unlock is presented: a medal earned but still dark would read as a picture that failed to load.
    const AchievementsPopupRow& row = RowOf("ach_day");
    // Both conditions pin the moment: the medal is earned, and its presentation has not yet marked
    // it as seen. Without them the picture's checks could pass on a medal already presented.
    ASSERT_TRUE(row.Unlocked());
    ASSERT_FALSE(row.Seen());
    EXPECT_NE(row.currentStageIcon->sprite, nullptr);
    EXPECT_GT(row.currentStageIcon->color.a, 0.99f);
}

TEST(Achievements, APadHintShowsOnlyToAPadAndLeavesWithTheClaimButton) {
    // Each pass starts a game of its own, with the pad switched on through the settings text or
    // left out, so nothing carries over from one pass to the next.
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "touch");
        GoalsVisit game(Edition::FreeToPlay, "1_2", pad ? R"("useController": true)" : "");
        game.ReportWins(5);
        OpenAchievements(game);
        const Handle<engine::RectTransform> hint = M::UI()->ControllerHintSets().front().controllerHintDown;
        AchievementsPopupRow& row = *M::UI()->achievementsPopup->Rows().front();
        ASSERT_TRUE(row.claimButton->GetObject()->IsActive());
        EXPECT_EQ(hint->GetObject()->IsActive(), pad);

        game.Tap(row.claimButton);
        // Time for the claim to run its course. The button must be gone before the hint is judged,
        // or the hint would have a reason to show.
        game.RunSeconds(2);
        ASSERT_FALSE(row.claimButton->GetObject()->IsActive());
        EXPECT_FALSE(hint->GetObject()->IsActive()) << "a hint for a button that is gone";
    }
}

// Five wins earn both ach_day and ach_streak, so both are claimed first. A failed level then takes
// the streak back to 0, and five more wins bring it again to the goal already paid.
TEST(Achievements, AStreakThatReachesAClaimedGoalAgainEarnsNoSecondReward) {
    GoalsVisit game(Edition::FreeToPlay, "1_2");
    game.ReportWins(5);
    OpenAchievements(game);
    // Two taps on the same name, one for each of the two rewards waiting.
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
    // With the button hidden there is nothing to tap, so its handler is called directly: it has to
    // refuse the reward by itself and not lean on the button being out of sight.
    row.OnClaimButtonClick();
    EXPECT_EQ(M::PP()->GetPremiumCurrency(), gems);
}

// Once all three of its rewards are claimed a streak is done: further wins count for nothing and offer no claim, also
// after a relaunch.
TEST(Achievements, AStreakWhoseEveryRewardIsClaimedStaysDoneAsTheWinsGoOn) {
    GoalsVisit game(Edition::FreeToPlay, "1_2");
    Achievement& streak = game.Goal("ach_streak");
    // The number of the last stage whose reward was taken, counted from zero: after three claims
    // it is 2.
    const auto claimed = [&] { return M::PP()->GetStageRewardTakenOfAchievement(streak.Type()); };
    // The batches bring the streak to 5, 10 and 20. Each reward is claimed before the next batch,
    // since the count would otherwise wait at the goal and the further wins would be lost to it.
    for (const int wins : {5, 5, 10}) {
        game.ReportWins(wins);
        OpenAchievements(game);
        game.Tap(RowOf("ach_streak").claimButton);
        game.RunSeconds(1.5f);
        game.PressKey(engine::Key::Escape);
        game.RunSeconds(1);
    }
    ASSERT_EQ(claimed(), 2);
    ASSERT_EQ(streak.Count(), 20);

    // Taken after the third claim, and compared only at the end, so it covers both the three
    // further wins and the one after the relaunch.
    const int gems = M::PP()->GetPremiumCurrency();
    game.ReportWins(3);
    OpenAchievements(game);
    EXPECT_FALSE(RowOf("ach_streak").claimButton->GetObject()->IsActive());
    EXPECT_EQ(streak.Count(), 20);
    EXPECT_EQ(claimed(), 2);

    game.Relaunch();
    game.ReportWins(1);
    EXPECT_EQ(game.Goal("ach_streak").Count(), 20);
    EXPECT_EQ(claimed(), 2);
    EXPECT_EQ(M::PP()->GetPremiumCurrency(), gems);
}

TEST(Achievements, ThePremiumListCatchesUpSilentlyAndPresentsEachUnseenUnlock) {
    GoalsVisit game(Edition::Premium, "1_5");
    // The last number is what is added to ach_bonuses: its row later reads 2600 of 8000.
    M::EM()->OnBonusEarned(BonusType::FullOrder, 1, 2600);
    OpenAchievements(game);
    EXPECT_EQ(game.Goal("ach_levels").Count(), level_table::CountBefore("1_5", "TM"));
    EXPECT_FALSE(M::UI()->achievementsMessagePopup->isOpen);
    // While unlocks are being presented the list takes no input. The checks here must come before
    // the wait below, which lasts until the control is handed over.
    EXPECT_EQ(M::UI()->achievementsPopup->Control, ControlType::None);
    EXPECT_FALSE(game.Goal("ach_bonuses").Seen());

    game.RunUntil([] { return M::UI()->achievementsPopup->Control == ControlType::Singleplayer; }, 10);
    game.RunSeconds(1);
    game.Photograph("achievements_premium");
    // Both unlocks count as seen once the presentation has come to its end.
    EXPECT_EQ(M::PP()->GetSeenAchievements(false).size(), 2u);
    EXPECT_EQ(RowOf("ach_bonuses").progressText->GetText(), "2600 / 8000");
    EXPECT_TRUE(M::UI()->achievementsPopup->GetComponent<AchievementsRectScroller>()->IfObjectFitsRect(
        RowOf("ach_bonuses").GetObject()));

    // The row at the top of the view shows whole, unless the list has come to its end.
    const auto boundsOf = [](const engine::Object& object) {
        return object.GetComponent<engine::RectTransform>()->ScreenBounds();
    };
    const engine::Rect view = boundsOf(*M::UI()->achievementsPopup->GetObject()->FindDescendant("Viewport"));
    const auto& rows = M::UI()->achievementsPopup->Rows();
    ASSERT_FALSE(rows.empty());
    const engine::Rect last = boundsOf(*rows.back()->GetObject());
    // At the end of the list the view stops at the last row, so the row at its top may rightly be
    // cut. The end is taken as the last row showing whole, to within a pixel.
    const bool atTheEnd = last.Intersection(view).Height() >= last.Height() - 1;
    for (const auto& row : rows) {
        const engine::Rect bounds = boundsOf(*row->GetObject());
        const float shown = bounds.Intersection(view).Height();
        // Rows scrolled out above the view show nothing and are passed over. The first row that
        // does show is the only one checked, as the loop breaks after it.
        if (shown < 1) continue;
        if (!atTheEnd) {
            EXPECT_NEAR(shown, bounds.Height(), 1) << "the top row is cut: " << row->GetAchievement()->title;
            // Its medal swells by a quarter as it is presented, and even then stands within the view.
            const engine::Rect medal = boundsOf(*row->GetObject()->FindDescendant("Medal"));
            // The medal grows about its centre: one 80 high swells to 100 and so needs 10 more
            // above and 10 below within the view.
            const engine::Rect swollen = engine::Rect::FromCenter(medal.Center(), medal.Size() * 1.25f);
            EXPECT_NEAR(swollen.Intersection(view).Height(), swollen.Height(), 0.5f) << "the medal is cut";
        }
        break;
    }
}

// Each unseen unlock is presented whole in the view, and the last one presented stays whole once the list is the
// player's, wherever it stands in the list.
TEST(Achievements, TheLastUnlockPresentedStaysWholeInView) {
    GoalsVisit game(Edition::Premium, "1_5");
    // Scored directly, far beyond what is needed, so the unlock does not depend on playing through
    // any lessons.
    game.Goal("ach_lesson").Score(1000, true);
    OpenAchievements(game);
    // The wait is longer than for a shorter presentation, because each unseen unlock is shown in
    // turn before the player gets control.
    game.RunUntil([] { return M::UI()->achievementsPopup->Control == ControlType::Singleplayer; }, 20);
    game.RunSeconds(1.5f);
    const auto boundsOf = [](const engine::Object& object) {
        return object.GetComponent<engine::RectTransform>()->ScreenBounds();
    };
    const engine::Rect view = boundsOf(*M::UI()->achievementsPopup->GetObject()->FindDescendant("Viewport"));
    const engine::Rect row = boundsOf(*RowOf("ach_lesson").GetObject());
    EXPECT_NEAR(row.Intersection(view).Height(), row.Height(), 1) << "Quick Learner is cut";
}

// After an unlock halfway down the list is presented, the scroll bar's thumb stands as far down its track as the list
// is scrolled, and not at its top although that row heads the view.
TEST(Achievements, TheScrollBarFollowsTheListToThePresentedUnlock) {
    GoalsVisit game(Edition::Premium, "1_2");
    // The size is set before the list opens, and the half second lets the layout follow it, so the
    // measurements below are all taken at one size.
    game.SetScreenSize(1280, 720);
    game.RunSeconds(0.5f);
    game.Goal("ach_lesson").Score(1000, true);
    OpenAchievements(game);
    AchievementsPopup& popup = *M::UI()->achievementsPopup;
    game.RunUntil([&] { return popup.Control == ControlType::Singleplayer; }, 20, "the unlock presented");
    game.RunSeconds(1);
    const auto boundsOf = [](const engine::Object& object) {
        return object.GetComponent<engine::RectTransform>()->ScreenBounds();
    };
    // Screen heights grow upwards.
    const engine::Rect view = boundsOf(*popup.GetObject()->FindDescendant("Viewport"));
    const engine::Rect first = boundsOf(*popup.Rows().front()->GetObject());
    const engine::Rect last = boundsOf(*popup.Rows().back()->GetObject());
    // The share of the possible scrolling already done. With rows 2000 high in all, a view of 500
    // and the first row's top 600 above the view's, it is 600 / (2000 - 500) = 0.4.
    const float scrolled = (first.max.y - view.max.y) / ((first.max.y - last.min.y) - view.Height());
    // Needed for the comparison to mean something: near the top, a thumb that never moved would
    // fall within the tolerance.
    ASSERT_GT(scrolled, 0.2f) << "the unlock is presented further down";
    const engine::Rect track = boundsOf(*popup.scrollbar->GetObject());
    const engine::Rect thumb = popup.scrollbar->handleRect->ScreenBounds();
    // The thumb's travel is the track less the thumb itself: on a track of 400 with a thumb of
    // 100, a gap of 120 at the top gives 120 / 300 = 0.4, the same share as the list's.
    EXPECT_NEAR((track.max.y - thumb.max.y) / (track.Height() - thumb.Height()), scrolled, 0.05f);
    EXPECT_TRUE(popup.prevButton->Interactable()) << "up leads back to the rows above";
}

// The arrows beside the list page it: up leads back to the first row, and down on to rows further on.
TEST(Achievements, TheArrowsPageTheListUpAndDown) {
    GoalsVisit game(Edition::Premium, "1_5");
    M::EM()->OnBonusEarned(BonusType::FullOrder, 1, 2600);
    OpenAchievements(game);
    AchievementsPopup& popup = *M::UI()->achievementsPopup;
    game.RunUntil([&] { return popup.Control == ControlType::Singleplayer; }, 10, "the unlock presented");
    const engine::Rect view =
        popup.GetObject()->FindDescendant("Viewport")->GetComponent<engine::RectTransform>()->ScreenBounds();
    // The place in the list of the first row that shows for the most part.
    const auto firstShown = [&] {
        const auto& rows = popup.Rows();
        for (size_t index = 0; index < rows.size(); ++index) {
            const engine::Rect bounds = rows[index]->GetObject()->GetComponent<engine::RectTransform>()->ScreenBounds();
            // More than half of the row must show, so a sliver left at the view's edge does not
            // count as the first row.
            if (bounds.Intersection(view).Height() > bounds.Height() / 2) return static_cast<int>(index);
        }
        // No row shows for the most part. The check for row 0 at the end of the way up would fail
        // on it.
        return -1;
    };
    ASSERT_GT(popup.Rows().size(), 8u);

    ASSERT_GT(firstShown(), 3) << "the unlock is presented further down";
    // Ends when the button goes out. The limit of ten presses keeps a button that never does from
    // holding the test for ever, and the check after the loop then reports it.
    for (int presses = 0; presses < 10 && popup.prevButton->Interactable(); ++presses) {
        const int before = firstShown();
        game.Tap(popup.prevButton);
        game.RunSeconds(1);
        EXPECT_LT(firstShown(), before) << "up leads back";
    }
    EXPECT_EQ(firstShown(), 0);
    EXPECT_FALSE(popup.prevButton->Interactable()) << "the list is at its top";

    game.Tap(popup.nextButton);
    game.RunSeconds(1);
    EXPECT_GE(firstShown(), 3) << "a page further on";
    EXPECT_TRUE(popup.prevButton->Interactable());
}

TEST(Achievements, ClosingTheListEarlyMarksEveryUnlockAsSeen) {
    GoalsVisit game(Edition::Premium, "1_5");
    M::EM()->OnBonusEarned(BonusType::FullOrder, 1, 500);
    OpenAchievements(game);
    // Makes sure that the presentation has not reached this unlock yet, so that closing the list
    // is what marks it.
    ASSERT_FALSE(game.Goal("ach_bonuses").Seen());
    game.TapAndSettle("AchievementsPopup/Body/Window/Return");
    EXPECT_EQ(M::PP()->GetSeenAchievements(false).size(), 2u);
}

TEST(Achievements, AJournalReplayThatEndsOnTheTitleDoesNotKeepThemFromCounting) {
    GoalsVisit game(Edition::Premium, "1_5");
    // Leaves the skipping of a replay switched on, as when the replay ends on the title. The
    // catch-up must then return without counting, which the 0 below confirms.
    M::LM()->ToggleSkipInteractableEvent(true);
    M::CFG()->achievementConfig->FixAchievements();  // must come to an end
    EXPECT_EQ(game.Goal("ach_levels").Count(), 0);

    // Going to the title and pressing Play has to clear that state: the same catch-up call now
    // counts every level won before 1_5.
    game.GoTo(ContentType::MainMenu);
    game.TapAndSettle("Play");
    M::CFG()->achievementConfig->FixAchievements();
    EXPECT_EQ(game.Goal("ach_levels").Count(), level_table::CountBefore("1_5", "TM"));
}

// Raises the events directly, without playing a level, on a bare customer, operative and order
// made just for this. A goal that filters its events is given one that counts beside one that does
// not, and the gain tells how many passed.
TEST(Achievements, EachKindCountsItsOwnEvents) {
    GoalsVisit game(Edition::Premium, "1_2");
    EventManager& events = *M::EM();
    const auto tea = engine::Object::Create("Tea")->AddComponent<Item>(),
               bun = engine::Object::Create("Bun")->AddComponent<Item>();
    const auto guest = engine::Object::Create("Guest");
    // The object is made inactive before any component is added to it. Keep that order for further
    // components.
    guest->SetActive(false);
    const auto customer = guest->AddComponent<Customer>();
    const auto cook = guest->AddComponent<Operative>();
    const auto order = Order::Create();
    order->customer = customer;
    // The satisfaction is set before the event is raised, since the goal reads it from the
    // customer: a payment at 4 does not count for ach_happy, one at 4.01 does.
    const auto pay = [&](float satisfaction) {
        customer->satisfaction = satisfaction, events.OnCustomerPaid(customer);
    };
    const auto win = [&](const char* level, bool first, std::vector<bool> flags) {
        events.OnLevelComplete(level, first, flags);
    };
    const std::vector<bool> nothing(5);
    // Each call adds a fresh SideObjective to the guest, so one ending never reuses the objective
    // of another.
    const auto endObjective = [&](bool success) {
        events.OnSideObjectiveComplete(guest->AddComponent<SideObjective>(), success);
    };
    // The tutorial lives only as long as this call, so a listener may read its id during the event
    // but must not keep the pointer.
    const auto finishTip = [&](const char* id) {
        Tutorial tip;
        tip.uniqueId = id;
        events.OnTutorialEventFinished(&tip);
    };

    ExpectGains({
        {"ach_tip", 0, [&] { finishTip("another_tip"); }},
        {"ach_tip", 1, [&] { finishTip("snail_tip"); }},
        {"ach_snail", 1, [&] { events.OnCritterFound("1_1"); }},
        {"ach_spots", 1, [&] { events.OnOrderTargetSpawned(nullptr, nullptr); }},
        {"ach_bonuses", 9, [&] { events.OnBonusEarned(BonusType::InARow, 2, 9); }},
        {"ach_objectives", 0, [&] { endObjective(false); }},
        {"ach_objectives", 1, [&] { endObjective(true); }},
        {"ach_mysteries", 1, [&] { win("1_1", true, nothing), win("4_1", true, nothing); }},
        {"ach_levels", 1, [&] { win("1_1", true, nothing), win("1_1", false, nothing), win("4_1", true, nothing); }},
        {"ach_stars", 1,
         [&] {
             // Two wins with three flags set between them, yet only one star is gained: not every
             // flag counts for this goal.
             win("1_1", false, {1, 1, 0, 0, 0}), win("1_1", false, {0, 0, 1, 0, 0});
         }},
        {"ach_awards", 3,
         [&] {
             // Here each flag that is set counts, so three set flags in a single win give 3.
             win("1_1", false, {1, 1, 0, 1, 0});
         }},
        {"ach_round", 1,
         [&] {
             // Only the fourth flag counts: the second win has all the others set and adds
             // nothing.
             win("1_1", false, {0, 0, 0, 1, 0}), win("1_1", false, {1, 1, 1, 0, 1});
         }},
        {"ach_crowns", 1,
         [&] {
             // The same check for the fifth flag, again with all the others set in the win that
             // must not count.
             win("1_1", false, {0, 0, 0, 0, 1}), win("1_1", false, {1, 1, 1, 1, 0});
         }},
        {"ach_tea", 2,
         [&] {
             // Counts items and not orders: the two teas give 2, the bun between them nothing.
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
             // The same intro is reported under two level types, and only one of them adds to the
             // count.
             for (const char* type : {"TM", "CS"}) events.OnCutsceneWatchedFirstTime("1_1", TimelineType::Intro, type);
         }},
    });
}

TEST(Achievements, EachKindOfTheFreeToPlayEditionCountsItsOwnEvents) {
    GoalsVisit game(Edition::FreeToPlay, "1_8", {}, [] {});  // bare levels cannot be replayed
    EventManager& events = *M::EM();
    PlayerProfile& profile = *M::PP();
    // Coins always come 70 at a time here, so a gain tells how many of the earnings were counted.
    const auto earn = [&](const char* sourceType, const char* level) {
        profile.AddVirtualCurrency(70, sourceType, level);
    };
    // Sets the booster's state by hand and reports a win without starting a level. Both parts
    // matter to ach_booster: frost unused and skates used give nothing, frost used gives 1.
    const auto winWithBooster = [&](bool used, const char* booster) {
        M::LM()->anyBoosterWasUsed = used;
        M::BoosterManager()->ChoosenBoosterId = booster;
        game.ReportWins(1);
    };
    // Starts the level first, so that the win is reported for this level and this difficulty.
    const auto winOn = [&](const char* level, int difficulty) {
        game.StartLevel(level, difficulty);
        game.ReportWins(1);
    };
    // Bought levels are numbered from zero, so an upgrade with three stars is complete at 2, and
    // the one named as missing is left at 1. The profile is written directly and the event raised
    // once afterwards, so the goal judges the finished state. Missing cafe_oven holds ach_refit
    // back, missing inn_tea does not.
    const auto buyEveryUpgradeBut = [&](const std::string& missing) {
        for (const auto& [id, row] : GameData::UpgradesTable().rows) {
            profile.GetBoughtUpgrades()[id] = profile.GetMaxUpgradeStarForCurrentEpisode(id) - (id == missing ? 2 : 1);
        }
        events.OnUpgradeBought("cafe_cocoa", 0);
    };

    // The order of the cases carries meaning: the three wins reported for ach_booster are what the
    // new day then takes from ach_day, hence its -3. Moving, adding or removing a case that
    // reports wins before it changes that number.
    ExpectGains({
        {"ach_coins", 70, [&] { earn("Gift", ""); }},
        {"ach_gems", 7, [&] { profile.AddPremiumCurrency(7, "Gift", ""); }},
        {"ach_spend", 3, [&] { events.OnPremiumCurrencySpent(3, "Shop", ""); }},
        {"ach_upgrades", 400, [&] { events.OnUpgradeBought("cafe_tea", 1); }},
        {"ach_refit", 0, [&] { buyEveryUpgradeBut("cafe_oven"); }},
        {"ach_refit", 1, [&] { buyEveryUpgradeBut("inn_tea"); }},
        {"ach_booster", 0, [&] { winWithBooster(false, "frost"), winWithBooster(true, "skates"); }},
        {"ach_booster", 1, [&] { winWithBooster(true, "frost"); }},
        {"ach_day", -3, [&] { events.OnNewDay(true); }},
        {"ach_days", 1, [&] { events.OnNewDay(false); }},
        {"ach_days", -1, [&] { events.OnNewDay(true); }},
        {"ach_overtime", 0, [&] { earn("LevelComplete", "1_8"); }},
        {"ach_overtime", 70,
         [&] {
             // Each level earns 70 twice, from LevelComplete and from Gift: 280 in all, of which
             // only 70 count.
             for (const char* level : {"1_7", "1_8"}) {
                 // A zero stands for an award won, not for a missing one: records filled the same
                 // way in the catch-up test give 1_1 its five awards.
                 std::ranges::fill(profile.GetLevelData(level)->stars, 0);
                 earn("LevelComplete", level), earn("Gift", level);
             }
         }},
        {"ach_replays", 0, [&] { winOn("1_8", C::EASY_DIFFICULTY); }},
        {"ach_replays", 1, [&] { winOn("1_8", C::REPLAY_DIFFICULTY); }},
    });
}

TEST(Achievements, TheyCatchUpWithTheLevelRecordsAndLeaveOutTheMysteriesAwards) {
    GoalsVisit game(Edition::Premium, "1_2");
    // Both levels get the same full record, so any difference in what they add to a goal comes
    // from the kind of level alone. The records are written directly and no event is raised: the
    // counts can come only from the catch-up.
    for (const char* level : {"1_1", "4_1"}) {
        LevelRecord& record = *M::PP()->GetLevelData(level);
        std::ranges::fill(record.stars, 0);
        record.completed = true;
        record.critter = record.diamond = 0;
        record.introWatched = LevelRecord::kWatched;
        record.outroWatched = LevelRecord::kSkipped;
    }
    M::CFG()->achievementConfig->FixAchievements();

    // The visit has won the first star of each level before 1_1's five awards.
    const int earlier = static_cast<int>(level_table::Before("1_1").size());
    // Each number says how much of the two equal records may count. Were there two levels before
    // 1_1, ach_awards would be 5 + 2 = 7, with nothing added for the awards of 4_1.
    const std::map<std::string, int> counts = {{"ach_levels", level_table::CountBefore("1_2", "TM")},
                                               {"ach_mysteries", 1},
                                               {"ach_stars", 1},
                                               {"ach_snail", 1},
                                               {"ach_crowns", 1},
                                               {"ach_awards", 5 + earlier},
                                               {"ach_story", 2},
                                               // 4_1 has no side objective: its saved crown is not one met.
                                               {"ach_objectives", 1}};
    for (const auto& [title, count] : counts) EXPECT_EQ(game.Goal(title).Count(), count) << title;
}

}  // namespace

// The list's buttons offer only a way it can go: at its top there is nothing above, at its end nothing below, and the
// end is the last row whole in view.
TEST(Achievements, TheListsButtonsGoOutAtItsTopAndAtItsEnd) {
    GoalsVisit game(Edition::FreeToPlay, "1_2");
    game.ReportWins(5);
    OpenAchievements(game);
    AchievementsPopup& popup = *M::UI()->achievementsPopup;
    // The buttons are held by reference, so every later question to them gives their state at that
    // moment.
    const engine::Button& up = *popup.prevButton;
    const engine::Button& down = *popup.nextButton;
    EXPECT_FALSE(up.IsInteractable()) << "at the top";
    ASSERT_TRUE(down.IsInteractable());

    const auto boundsOf = [](const engine::Object& object) {
        return object.GetComponent<engine::RectTransform>()->ScreenBounds();
    };
    const engine::Rect view = boundsOf(*popup.GetObject()->FindDescendant("Viewport"));
    // Only the row's object is kept. Its bounds are measured anew after the scrolling, since they
    // move with the list.
    const engine::Object& last = *popup.Rows().back()->GetObject();
    int taps = 0;
    // The limit of twenty taps keeps a button that never goes out from looping for ever, and the
    // check that follows tells that case from a list that came to its end.
    for (; down.IsInteractable() && taps < 20; ++taps) game.Tap(popup.nextButton), game.RunSeconds(0.5f);
    EXPECT_LT(taps, 20);
    EXPECT_NEAR(boundsOf(last).Intersection(view).Height(), boundsOf(last).Height(), 1) << "the last row is cut";
    EXPECT_FALSE(down.IsInteractable()) << "at the end";
    EXPECT_TRUE(up.IsInteractable());
    // And it looks so: its arrow fades with it.
    EXPECT_LT(down.GetComponent<engine::CanvasGroup>()->alpha, 0.5f);
    EXPECT_EQ(up.GetComponent<engine::CanvasGroup>()->alpha, 1);

    // The way back starts from the end that the first loop reached, so this covers the whole
    // length of the list upwards.
    for (taps = 0; up.IsInteractable() && taps < 20; ++taps) game.Tap(popup.prevButton), game.RunSeconds(0.5f);
    EXPECT_FALSE(up.IsInteractable());
    EXPECT_TRUE(down.IsInteractable());
    EXPECT_NEAR(boundsOf(*popup.Rows().front()->GetObject()).Intersection(view).Height(),
                boundsOf(*popup.Rows().front()->GetObject()).Height(), 1)
        << "back at the top";
}

// Each tap of an arrow brings the next row beyond those in view whole into view, and no row is ever cut by the edge of
// the view: paged from the top to the end and back, the list shows every row whole on the way.
TEST(Achievements, TheArrowsBringTheNextRowWholeIntoViewAndCutNone) {
    GoalsVisit game(Edition::FreeToPlay, "1_2");
    game.ReportWins(5);
    OpenAchievements(game);
    AchievementsPopup& popup = *M::UI()->achievementsPopup;
    const auto boundsOf = [](const engine::Object& object) {
        return object.GetComponent<engine::RectTransform>()->ScreenBounds();
    };
    const engine::Rect view = boundsOf(*popup.GetObject()->FindDescendant("Viewport"));
    // A copy of the rows, so that the iterators and indices used below all refer to one unchanging
    // sequence. The rows' objects are still the popup's, and their bounds are read live.
    const std::vector<AchievementsPopup::Row> rows = popup.Rows();
    ASSERT_GT(rows.size(), 6u);
    // A pixel is allowed for rounding, here and for what counts as hidden, so a row must show
    // either less than 1 or all but 1 of its height.
    const auto whole = [&](const AchievementsPopup::Row& row) {
        const engine::Rect bounds = boundsOf(*row->GetObject());
        return bounds.Intersection(view).Height() >= bounds.Height() - 1;
    };
    std::set<size_t> seen;
    // Checks every row in the list as it now stands and notes those that are whole. It has to run
    // after each movement, as a row not noted on the way counts as passed over in the end.
    const auto look = [&] {
        for (size_t i = 0; i < rows.size(); ++i) {
            const engine::Rect bounds = boundsOf(*rows[i]->GetObject());
            const float shown = bounds.Intersection(view).Height();
            EXPECT_TRUE(shown < 1 || whole(rows[i])) << "row " << i << " is cut, " << shown << " of it shown";
            if (whole(rows[i])) seen.insert(i);
        }
    };
    // The rows in view on opening are noted before the first tap, since that tap may move them
    // away.
    look();
    // Down comes first, because the list opens at its top. The way up then starts where the way
    // down ended.
    for (const auto& [button, name] : {std::pair(popup.nextButton, "down"), std::pair(popup.prevButton, "up")}) {
        for (int taps = 0; button->IsInteractable() && taps < 20; ++taps) {
            SCOPED_TRACE(fmt::format("{} tap {}", name, taps + 1));
            // The row just below the last one whole in view, or just above the first.
            const auto first = std::ranges::find_if(rows, whole);
            ASSERT_NE(first, rows.end());
            // With rows 2, 3 and 4 whole, first is 2 and last is 4, so a tap down must bring row 5
            // and a tap up row 1. If every row to the end is whole, last is the final row.
            const auto last = std::find_if(first, rows.end(), std::not_fn(whole)) - 1;
            const auto next = button == popup.nextButton ? last + 1 : first - 1;
            // A button that can still be tapped must have a row to lead to. This is checked before
            // next is followed.
            ASSERT_TRUE(next >= rows.begin() && next < rows.end());
            game.Tap(button);
            game.RunSeconds(0.5f);
            if (taps == 0) game.Screenshot(fmt::format("achievements_after_{}", name));
            EXPECT_TRUE(whole(*next)) << "the next row came short of the view";
            look();
        }
        EXPECT_FALSE(button->IsInteractable()) << name << " leads nowhere at last";
    }
    EXPECT_EQ(seen.size(), rows.size()) << "a row was passed over without being shown whole";
}

// The map's lesson on the trophy leads to the list, which opens on the achievement just earned: its row ends whole in
// sight, and the arrow up then leads back towards the top of the list, tap by tap.
TEST(Achievements, TheListThatTheTrophysLessonOpensEndsOnTheAchievementJustEarned) {
    GoalsVisit game(Edition::Premium, "1_2");
    game.SetScreenSize(1280, 720);
    // Marks these steps as seen, so that the lesson on the trophy is the one to come up.
    for (const char* step : {"map_bar_close", "map_welcome", "map_cafe", "briefing_play"}) {
        M::PP()->SetSeenUITutorial(step);
    }
    game.Goal("ach_lesson").Score(1000, true);
    // The message has to pass first, and only then is the lesson waited for.
    game.RunUntil([] { return !M::UI()->achievementsMessagePopup->isOpen; }, 10, "the unlock message to pass");
    game.RunUntil([] { return !M::IN()->UITutorialSequences.empty(); }, 10, "the trophy's lesson");
    game.RunSeconds(1);
    // Asks the blocker which button the lesson leaves open, and checks that it is the trophy
    // before tapping it.
    const Handle<engine::Button> trophy = M::UI()->buttonBlocker->GetExceptionButton();
    ASSERT_TRUE(trophy) << "the lesson holds no button";
    EXPECT_EQ(trophy->GetObject(), Game::Find("Features/Achievements"));
    // Tapped by its place on the screen, as a player would while the lesson is up.
    game.TapAt(Game::ScreenPointOf(trophy->GetObject()));
    AchievementsPopup& popup = *M::UI()->achievementsPopup;
    // A tap on the arrows while the list moves to the unlock is not taken, and leaves it on its way.
    game.RunUntil([&] { return popup.GetObject()->FindDescendant("Items")->LocalPosition().y > 300; }, 20, "a move");
    EXPECT_FALSE(popup.prevButton->Interactable()) << "up is offered while the list moves";
    // This tap lands while the button is out. The wait that follows shows that the move went on
    // and still ended with the list in the player's hands.
    game.TapAt(Game::ScreenPointOf(popup.prevButton->GetObject()));
    game.RunUntil([&] { return popup.isOpen && popup.Control == ControlType::Singleplayer; }, 20, "the unlock");
    game.RunSeconds(1.5f);
    game.Screenshot("achievements_from_the_lesson");

    const auto boundsOf = [](const engine::Object& object) {
        return object.GetComponent<engine::RectTransform>()->ScreenBounds();
    };
    const engine::Rect view = boundsOf(*popup.GetObject()->FindDescendant("Viewport"));
    const engine::Rect earned = boundsOf(*RowOf("ach_lesson").GetObject());
    EXPECT_NEAR(earned.Intersection(view).Height(), earned.Height(), 1) << "Quick Learner is not whole in sight";

    // Screen heights grow upwards: the first row rises out of the view's top as the list scrolls on.
    const auto firstRowTop = [&] { return boundsOf(*popup.Rows().front()->GetObject()).max.y; };
    // The list must be scrolled down to begin with, or the loop below would have nothing to prove.
    ASSERT_GT(firstRowTop(), view.max.y + 1) << "the list stands at its top";
    for (int taps = 0; taps < 10 && popup.prevButton->Interactable(); ++taps) {
        const float before = firstRowTop();
        game.Tap(popup.prevButton);
        game.RunSeconds(1);
        // Scrolling back up brings the first row down the screen, so its top must fall with every
        // tap. An assertion, so the test stops at the first tap that goes the wrong way.
        ASSERT_LT(firstRowTop(), before) << "the arrow up led down the list, tap " << taps + 1;
    }
    EXPECT_FALSE(popup.prevButton->Interactable()) << "up does not lead back to the top";
    const engine::Rect first = boundsOf(*popup.Rows().front()->GetObject());
    EXPECT_NEAR(first.Intersection(view).Height(), first.Height(), 1) << "up does not lead back to the top";
}

// The unlock message gives each achievement's description room within its plaque, in both editions, on the common
// shapes of screen and in the languages whose words run long: its second line stands clear of the plaque's frame, and
// the first of the name above.
class AchievementToast : public testing::TestWithParam<std::tuple<Edition, std::pair<int, int>>> {};
// Builds names such as FreeToPlay_1280x720. They keep to letters, digits and underscores, which
// GoogleTest requires of a parameterised test's name, and differ for each pair of edition and
// size.
std::string MessageCaseName(const testing::TestParamInfo<AchievementToast::ParamType>& info) {
    const auto& [edition, size] = info.param;
    return fmt::format("{}_{}x{}", engine::EnumName(edition), size.first, size.second);
}
// Every edition is combined with every size, which makes four cases.
INSTANTIATE_TEST_SUITE_P(, AchievementToast,
                         testing::Combine(testing::Values(Edition::FreeToPlay, Edition::Premium),
                                          testing::Values(std::pair(1024, 768), std::pair(1280, 720))),
                         MessageCaseName);

TEST_P(AchievementToast, StandOffThePlaquesFrame) {
    const auto& [edition, size] = GetParam();
    GoalsVisit game(edition, "1_2");
    game.SetScreenSize(size.first, size.second);
    AchievementsMessagePopup& message = *M::UI()->achievementsMessagePopup;
    // The plaque is the image on the row's own object, and its bounds serve as the frame.
    const engine::Image& plaque = *message.achievementRow->GetComponent<engine::Image>();
    for (const SupportedLanguages language :
         {SupportedLanguages::en, SupportedLanguages::de, SupportedLanguages::fr, SupportedLanguages::ru,
          SupportedLanguages::ja, SupportedLanguages::pl, SupportedLanguages::id}) {
        C::SetLanguage(language);
        game.RunFrames(5);  // the language's font comes
        for (const Handle<Achievement>& achievement : M::CFG()->achievementConfig->achievements) {
            SCOPED_TRACE(fmt::format("{} {}", C::GetLanguageName(language), achievement->title));
            // The achievement is put straight into the message's queue and shown without being
            // earned, so that each one in the configuration can be measured in each language.
            message.achievements.push_back(achievement);
            message.Open();
            game.RunSeconds(0.6f);
            ASSERT_TRUE(message.isOpen);
            engine::Text& words = *message.achievementRow->description;
            const engine::Rect box = words.GetRectTransform()->ScreenBounds();
            // Screen height of one layout unit, which turns the text's own measures into screen
            // ones. A box 40 units high that covers 60 on the screen gives 1.5, so a font size of
            // 20 makes a line of 30.
            const float perUnit = box.Height() / words.GetRectTransform()->Height();
            const float high = words.PreferredHeight() * perUnit, line = float(words.FontSize()) * perUnit;
            // The area that the text itself takes up, centred in its box. It may be higher than
            // the box, which is why the text and not the box is measured against the frame and the
            // name.
            const engine::Rect lines = engine::Rect::FromCenter(box.Center(), {box.Width(), high});
            const engine::Rect frame = plaque.GetRectTransform()->ScreenBounds();
            // The frame's rim takes some of that room.
            EXPECT_GE(lines.min.y - frame.min.y, 0.75f * line)
                << "the description " << words.GetText() << " comes down to the frame at " << frame.min.y;
            const engine::Rect name = message.achievementRow->nameText->GetRectTransform()->ScreenBounds();
            // A tenth of a line may overlap: with a line of 30 the text may reach 3 above the
            // lower edge of the name's box.
            EXPECT_LE(lines.max.y, name.min.y + 0.1f * line) << "the description runs up into the name";
            // Stops at the first description that does not fit, with a picture of it, and puts the
            // language back to English before it leaves.
            if (HasFailure()) {
                game.Screenshot(
                    fmt::format("achievement_message_{}_{}", C::GetLanguageName(language), achievement->title));
                C::SetLanguage(SupportedLanguages::en);
                return;
            }
            message.Close();
            game.RunSeconds(1);
            // Emptied only after the message has closed, so that the next pass queues its
            // achievement alone and the message opens on that one.
            message.achievements.clear();
        }
    }
    C::SetLanguage(SupportedLanguages::en);
}
