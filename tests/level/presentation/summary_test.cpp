/*
 * Plays a level to its end by adding score, then checks the popup that tells the results: its
 * stars, its rewards, its counters and the ways out of it. Each test calls FinishWith first, which
 * returns as soon as the popup counts as open, while its contents may still be hidden and its
 * buttons closed to taps. From there the tests move the game's clock by set amounts and read
 * labels, pending animator triggers and the closings counter that the fixture keeps. Summary plays
 * the premium edition by default, and FreeSummary repeats the setup in the free one, where coins
 * are counted up and may be doubled.
 */
#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/widgets/button.h"

#include "core/main_manager.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "data/tables/level_sheet.h"
#include "level/presentation/presentation_test.h"
#include "level/presentation/summary/summary_popup.h"
#include "level/presentation/summary/summary_star.h"
#include "profile/player_profile.h"

namespace {

using testing::ElementsAre;

class Summary : public PresentationTest {
protected:
    explicit Summary(Edition edition = Edition::Premium, const std::string& level = "1_1")
        : PresentationTest(edition, level, 3) {
        M::EM()->SummaryPopupClosed.Subscribe(&game, [this] { ++closings; });
    }

    // Returns on the first frame with isOpen set, which comes before IsVisible, so a test that
    // looks at the popup has to run on for a while first.
    void FinishWith(int score) {
        Gameplay()->AddScore(score);
        game.RunUntil([&] { return summary->isOpen; }, 20, "the summary");
    }

    /// The bare controller takes none of these triggers, so those that were set stay pending.
    std::vector<std::string> Triggered(const std::vector<std::string>& names) const {
        // Filtering a copy keeps the order of the names passed in, so ElementsAre must list its
        // expectations in that order and not in the order in which the popup set them.
        std::vector<std::string> pending = names;
        std::erase_if(pending, [&](const std::string& name) { return !summary->Animator->GetBool(name); });
        return pending;
    }

    // Initialised after the base constructor and before this constructor's body, so
    // PresentationTest must already have brought the UI up.
    Handle<SummaryPopup> summary = M::UI()->summaryPopup.GetHandle();
    // Counts how often the event is raised, not how often the popup closes: one full closing
    // raises it twice, so 2 means closed once and 1 means halfway.
    int closings = 0;
};

TEST_F(Summary, ShowsTheStarsTheirFillAndTheNewRewards) {
    FinishWith(260);
    EXPECT_FALSE(summary->IsVisible());
    game.RunSeconds(1.2f);
    game.Screenshot("bare_summary");
    EXPECT_TRUE(summary->IsVisible());
    EXPECT_EQ(summary->scoreCount->GetText(), "260");
    EXPECT_EQ(summary->star3->TresholdText()->GetText(), "300");
    EXPECT_EQ(summary->gatheredDiamondsCounter->GetText(),
              "X3");  // A level with no side objective grants that reward too.
    // Star2_fill_25 and its like are not asked about, only the names listed here. CoinCritter is
    // listed though it must not be set, so its absence from the result is checked too.
    EXPECT_THAT(
        Triggered({"Star2_fill_full", "Star3_fill_25", "Star3_fill_50", "Star3_fill_75", "Star3_fill_full", "CoinStar1",
                   "CoinStar2", "CoinStar3", "CoinCritter", "LevelComplete"}),
        ElementsAre("Star2_fill_full", "Star3_fill_50", "CoinStar1", "CoinStar2", "CoinStar3", "LevelComplete"));
    EXPECT_EQ(summary->Animator->CurrentState(summary->Animator->LayerIndex("Characters2")).name, "Characters2");
    // The ends of the scale: a progress of 0.005 is too small for any trigger, and one as large as
    // 4 still gives the 75 step, so this method does not hand out Star3_fill_full for it.
    EXPECT_EQ(summary->GetTriggerForProgress("Star3", 0.005f), "");
    EXPECT_EQ(summary->GetTriggerForProgress("Star3", 4), "Star3_fill_75");
}

// Replay is chosen first, and three other ways of leaving follow before a frame has been asked
// for. Each must find the choice already made: a continue that got through would raise the closed
// event and spoil the count of 0.
TEST_F(Summary, TheFirstWayOutWins) {
    FinishWith(150);
    game.RunUntil([&] { return summary->ButtonsAnswer(); }, 10, "the buttons to answer");
    game.Tap(summary->buttonSuccReplay);
    // Raised directly instead of tapped, so the refusal has to come from what the click calls and
    // not from a button that ignores taps.
    summary->buttonSuccContinue->onClick.Raise();
    bool handled = false;
    // The back key still has to be reported as handled, even though it changes nothing here.
    summary->Escape(handled);
    summary->ShowPremiumCurrencyAnimation();
    game.RunUntil([] { return M::MM()->IsLoadingScene(); }, 1);
    game.RunUntilContent(ContentType::GamePlay);
    game.RunSeconds(1);
    EXPECT_TRUE(handled);
    EXPECT_EQ(closings, 0);
    EXPECT_EQ(M::MM()->GetContentType(), ContentType::GamePlay);
    EXPECT_FALSE(summary->isOpen);
    // A score of 0 instead of 150 shows that the level was started anew.
    EXPECT_EQ(Gameplay()->score(), 0);
}

// Taps on the buttons while the results are still being counted are not taken, whichever button; the back key, which
// is pressed on purpose, goes on at once.
TEST_F(Summary, TakesNoTapUntilTheResultsAreToldButTheBackKeyGoesOn) {
    FinishWith(150);
    game.RunSeconds(0.5f);
    ASSERT_TRUE(summary->IsVisible());
    game.Tap(summary->buttonSuccContinue);
    game.Tap(summary->buttonSuccReplay);
    game.RunSeconds(0.2f);
    EXPECT_EQ(closings, 0);
    EXPECT_TRUE(summary->isOpen);
    EXPECT_FALSE(M::MM()->IsLoadingScene());

    bool handled = false;
    summary->Escape(handled);
    // The two closing events come half a second apart, as TheClosingSequenceContinuesByItself
    // measures, so 0.7 seconds is enough for both.
    game.RunSeconds(0.7f);
    EXPECT_EQ(closings, 2);
    EXPECT_FALSE(summary->isOpen);
}

// The stars and prizes told, the buttons still look greyed out and wait until every gem is on its counter.
TEST_F(Summary, TheButtonsWaitForTheGemsToBeCounted) {
    FinishWith(150);
    game.RunSeconds(2);
    const std::array buttons{summary->buttonSuccContinue, summary->buttonSuccReplay};
    EXPECT_FALSE(std::ranges::any_of(buttons, [](const auto& button) { return button->IsInteractable(); }));
    // The label reads like "X3", so the first character is dropped before the number is parsed.
    const int gems = std::stoi(summary->gatheredDiamondsCounter->GetText().substr(1));
    ASSERT_GT(gems, 0);
    // Counts all gems but one: with "X3" the loop makes two calls, the buttons must still be
    // closed, and the third call below opens them. The frames run after each stage give the popup
    // time to react.
    for (int gem = 1; gem < gems; ++gem) summary->IncrementCoinCountOnLabel();
    game.RunFrames(2);
    EXPECT_FALSE(summary->buttonSuccContinue->IsInteractable()) << "one gem is still to come";
    summary->IncrementCoinCountOnLabel();
    game.RunFrames(2);
    EXPECT_TRUE(std::ranges::all_of(buttons, [](const auto& button) { return button->IsInteractable(); }));
}

TEST_F(Summary, TheClosingSequenceContinuesByItself) {
    FinishWith(300);
    summary->ShowPremiumCurrencyAnimation();
    // RunUntil gives back the seconds it waited, here about 3.5 to the first event. The next wait
    // starts from that event, so its 0.5 is the gap between the two.
    EXPECT_NEAR(game.RunUntil([&] { return closings == 1; }), 0.3f + 4 * 0.3f + 2, 0.1f);
    EXPECT_NEAR(game.RunUntil([&] { return closings == 2; }), 0.5f, 0.04f);
}

class FreeSummary : public Summary {
protected:
    /// This level asks for no critter, so the score alone wins it.
    FreeSummary() : Summary(Edition::FreeToPlay, "9_1") {}

    // Parses the label as a bare number, so it works only while the text begins with digits.
    int CoinsShown() { return std::stoi(game.Find<engine::Text>("SummaryPopup/Coins")->GetText()); }
};

TEST_F(FreeSummary, CountsTheCurrenciesUpAndFinishesOnceHoweverOftenContinueIsPressed) {
    FinishWith(320);
    // Read after the popup has opened, when the winnings are already in the profile. The labels
    // therefore start below these amounts: with 1000 coins in the profile the label begins at 680
    // and climbs by the 320 scored.
    const int coins = M::PP()->GetVirtualCurrency();
    const int gems = M::PP()->GetPremiumCurrency();
    const int gemsWon = std::stoi(M::MM()->LevelSheet()->Find("9_1")->premiumCurrencyRewardEasy);
    EXPECT_EQ(summary->scoreCount->GetText(), "320/300");
    EXPECT_EQ(CoinsShown(), coins - 320);
    // Despite its name, coinsLabel shows the premium currency; the coins are on the label that
    // CoinsShown reads.
    EXPECT_EQ(summary->coinsLabel->GetText(), std::to_string(gems - gemsWon));
    // Waits for the first change so that the next line times only the counting, about two seconds,
    // without the pause before it.
    game.RunUntil([&] { return CoinsShown() > coins - 320; });
    EXPECT_NEAR(game.RunUntil([&] { return CoinsShown() == coins; }), 2, 0.05f);
    EXPECT_EQ(summary->coinsLabel->GetText(), std::to_string(gems));
    EXPECT_TRUE(summary->star2->GetLockedIcon()->GetObject()->IsActive());

    game.Tap(summary->buttonSuccContinue);
    summary->buttonSuccContinue->onClick.Raise();
    game.RunSeconds(2);
    // Two events are what a single closing raises; had the second press been taken as well, there
    // would be more.
    EXPECT_EQ(closings, 2);
}

TEST_F(FreeSummary, AThirdStarNoHigherThanTheSecondFillsWhole) {
    // Set before the score comes in, so that the popup opens with no distance left between the
    // second and third star. Progress over that empty span has to count as full instead of being
    // divided by zero.
    Gameplay()->star2Treshold = 300;
    FinishWith(320);
    game.RunSeconds(1.2f);
    EXPECT_THAT(Triggered({"Star3_fill_25", "Star3_fill_50", "Star3_fill_75", "Star3_fill_full"}),
                ElementsAre("Star3_fill_full"));
}

TEST_F(FreeSummary, DoubleCoinsPayOnlyWhenAnAdvertisementWasWatched) {
    *M::CFG()->mainConfig->FindField("dailyDoubleCoinsAdsLimit").As<int>() = 3;
    FinishWith(320);
    game.RunUntil([&] { return summary->ButtonsAnswer(); }, 10, "the buttons to answer");
    const int coins = M::PP()->GetVirtualCurrency();
    Action reward;
    // Stands in for the advertisement: the offered reward is kept and paid only when the test
    // calls it, so the coins can be checked in between.
    M::EM()->UserOptToWatchAd.Subscribe(&game, [&](const Action& offered, const std::string&) { reward = offered; });
    game.Tap(summary->buttonSuccReplay);
    EXPECT_EQ(M::PP()->GetVirtualCurrency(), coins);

    reward();
    // A little over the two seconds that the coin label takes to count up.
    game.RunSeconds(2.1f);
    EXPECT_EQ(CoinsShown(), coins + 320);
    EXPECT_EQ(M::PP()->GetDoubleCoinsAdsToday(), 1);
    EXPECT_FALSE(summary->buttonSuccReplay->GetObject()->IsActive());
}

}  // namespace
