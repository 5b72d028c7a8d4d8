// The screens that the game ships with, over the café's first level.

#include "engine/animation/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"

#include "frontend/settings/settings_popup.h"
#include "level/flow/objectives/objective_set.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/bubbles/bubble_item.h"
#include "level/presentation/hud/clock.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/hud/objectives_ui.h"
#include "level/presentation/labels/score_label_canvas.h"
#include "level/presentation/presentation_test.h"
#include "level/presentation/summary/summary_popup.h"
#include "level/presentation/summary/summary_star.h"
#include "level/world/items/inventory_view.h"
#include "level/world/items/item_view.h"
#include "profile/player_profile.h"
#include "support/game/player/level_player.h"

namespace {

class CafeScreens : public testing::Test {
protected:
    /// With no orders given, the level keeps its own.
    explicit CafeScreens(Edition edition = Edition::Premium, std::vector<std::string> orders = {})
        : game({.edition = edition, .beforeBoot = [orders] { UseOrders(orders); }}) {
        game.StartLevel("1_1");
    }

    static void UseOrders(std::vector<std::string> rows) {
        OverrideSheet("MainDocument", "Tutorials", {});
        if (rows.empty()) return;
        rows.insert(rows.begin(), {"#event|#delay|#actor|#place|#arg", "INIT_PC||Odile", "INVENTORY||Odile||3"});
        rows.push_back("ENDLEVEL|60");
        OverrideSheet("CafeGameplay", "1", rows);
    }

    static Handle<MinigameTimeManagement> Gameplay() { return M::LM()->MainGameplay(); }
    static HUD& Hud() { return *M::UI()->gamePlayMenu->currentHUD; }
    static float TimeLeft() {
        return Hud().Clock()->GetObject()->Find("Time")->GetComponent<engine::Image>()->fillAmount;
    }
    static SummaryPopup& Summary() { return *M::UI()->summaryPopup; }

    Game game;
    LevelPlayer player{game};
};

TEST_F(CafeScreens, APaymentFloatsUpAndIsCountedIntoTheScore) {
    const auto& labels = M::UI()->scoreLabelCanvas->scoreLabels;
    const auto isPayment = [](const Handle<ScoreLabel>& label) { return !label.As<BonusLabel>(); };
    player.PlayUntil([&] { return std::ranges::any_of(labels, isPayment); }, 90);
    EXPECT_NE((*std::ranges::find_if(labels, isPayment))->scoreText->GetText().find('+'), std::string::npos);
    EXPECT_LT(std::stoi(Hud().scoreLabel->GetText()), Gameplay()->score());
    game.RunSeconds(2.1f);
    EXPECT_EQ(std::stoi(Hud().scoreLabel->GetText()), Gameplay()->score());
}

TEST_F(CafeScreens, TheOtherHudTakesOverTheStarsTheClockAndTheTray) {
    const Asset<engine::Sprite> emptyStar = Hud().star1Image->sprite;
    game.RunSeconds(20);
    Gameplay()->AddScore((Gameplay()->star1Treshold + Gameplay()->star2Treshold) / 2);
    game.RunSeconds(4);
    const float timeLeft = TimeLeft();
    ASSERT_LT(timeLeft, 0.9f);

    for (const auto& [width, height] : {std::pair(1024, 768), {2560, 1080}}) {
        const HUD* before = &Hud();
        game.SetScreenSize(width, height);
        game.RunSeconds(1.5f);
        ASSERT_NE(&Hud(), before);
        EXPECT_NEAR(Hud().progressSlider->Value(), 0.6f, 0.01f);
        EXPECT_NE(Hud().star1Image->sprite, emptyStar);
        EXPECT_EQ(Hud().star2Image->sprite, emptyStar);
        EXPECT_LT(TimeLeft(), timeLeft - 0.005f);
        EXPECT_GT(TimeLeft(), timeLeft - 0.05f);
        ASSERT_TRUE(Hud().inventory->GetSlot(2));
        EXPECT_EQ(game.WhyUntappable(Hud().inventory->GetSlot(2)->GetObject()), "");
    }
}

TEST_F(CafeScreens, TheNextLevelStartsWithEmptyStars) {
    const Asset<engine::Sprite> empty = Hud().star1Image->sprite;
    Gameplay()->AddScore(Gameplay()->star1Treshold);
    game.RunUntil([&] { return Hud().star1Image->sprite != empty; }, 4);
    game.StartLevel("1_2");
    EXPECT_EQ(Hud().star1Image->sprite, empty);
    EXPECT_EQ(Hud().scoreLabel->GetText(), "0");
}

TEST_F(CafeScreens, TheClockHaltsInThePauseMenuAndThroughAFreeze) {
    const auto isRunning = [&] {
        const float before = TimeLeft();
        game.RunSeconds(1);
        return TimeLeft() < before;
    };
    game.RunSeconds(5);
    for (const bool frozen : {false, true}) {
        if (frozen) Hud().Clock()->FreezeEnter();
        game.Tap(Hud().menuButton);
        EXPECT_FALSE(isRunning());
        game.PressKey(engine::Key::Escape);
        EXPECT_EQ(isRunning(), !frozen);
    }
    Hud().Clock()->FreezeLeave();
    EXPECT_TRUE(isRunning());
}

TEST_F(CafeScreens, TheGoalFoldsAwayFillsUpAndWinsItsCrown) {
    ObjectivesUI& panel = *M::UI()->gamePlayMenu->objectives;
    const auto isUnfolded = [&] { return panel.descriptionFrame->LocalScale().x > 0.9f; };
    game.RunUntil([&] { return panel.IsOpen(); }, 1);
    game.RunSeconds(4);
    EXPECT_TRUE(isUnfolded());
    game.RunUntil([&] { return !isUnfolded(); }, 1.5f);
    game.RunSeconds(0.5f);
    game.Tap(&panel);
    game.RunUntil(isUnfolded, 1);

    player.PlayUntil([&] { return panel.progressBar->fillAmount > 0; });
    EXPECT_FALSE(Hud().diamondRawImage->IsEnabled());
    player.PlayUntil([&] { return panel.CrownSet->StartMoving; });
    game.RunUntil([&] { return !panel.CrownSet->GetObject()->IsActive(); }, 1);
    EXPECT_TRUE(Hud().diamondRawImage->IsEnabled());
    EXPECT_TRUE(panel.iconSuccess->IsActive());
}

TEST_F(CafeScreens, ThePremiumSummaryFillsItsStarsAndCountsEachNewGem) {
    const LevelResult result = player.PlayToResult();
    ASSERT_TRUE(result.won);
    const int gems = M::PP()->GetPremiumCurrency();
    EXPECT_EQ(Summary().coinsLabel->GetText(), "0");
    EXPECT_EQ(gems, result.stars + int(M::LM()->MainGameplay()->CritterFound()) + int(result.objective));
    game.RunSeconds(6);
    game.Screenshot("summary_premium");
    EXPECT_EQ(Summary().coinsLabel->GetText(), std::to_string(gems));
    EXPECT_EQ(Summary().star1->GetIcon()->fillAmount, 1);
    EXPECT_EQ(Summary().star1->GetIcon()->color.a, 1);
    EXPECT_TRUE(Summary().isOpen);
}

class FreeCafeScreens : public CafeScreens {
protected:
    FreeCafeScreens() : CafeScreens(Edition::FreeToPlay) {}
};

TEST_F(FreeCafeScreens, TheSummaryCountsTheScoreIntoTheCoinsAndFliesTheGems) {
    const LevelResult result = player.PlayToResult();
    ASSERT_TRUE(result.won);
    const auto coinsShown = [&] {
        return std::stoi(game.Find<engine::Text>("SummaryPopup/Body/Coins/Text")->GetText());
    };
    EXPECT_EQ(coinsShown(), M::PP()->GetVirtualCurrency() - result.score);
    EXPECT_LT(std::stoi(Summary().coinsLabel->GetText()), M::PP()->GetPremiumCurrency());
    game.RunSeconds(6);
    game.Screenshot("summary_free");
    EXPECT_EQ(coinsShown(), M::PP()->GetVirtualCurrency());
    EXPECT_EQ(std::stoi(Summary().coinsLabel->GetText()), M::PP()->GetPremiumCurrency());
    EXPECT_EQ(Summary().star1->GetIcon()->color.a, 1);
    EXPECT_EQ(Summary().star2->GetIcon()->color.a, 0);
}

TEST_F(FreeCafeScreens, AMissedGoalDimsTheRoomAndThenCanBeGivenUp) {
    LevelPlayer(game, Pace::Idle).PlayToResult();
    game.RunSeconds(1);
    game.Tap("PaymentPopup/Body/Window/Page/Answers/Cancel");
    game.RunUntilContent(ContentType::MapMenu);
}

class CafeOrder : public CafeScreens {
protected:
    CafeOrder() : CafeScreens(Edition::Premium, {"ORDER|1|Ewe|TABLE|Tea Sandwich Cocoa"}) {}
};

TEST_F(CafeOrder, ThreeItemsStandInTwoRowsAndAServedOneIsTickedOff) {
    Handle<Bubble> order;
    game.RunUntil([&] {
        for (Bubble* bubble : M::UI()->bubbleCanvas->bubbles) {
            if (bubble->GetBubbleType() == BubbleType::Hearts) order = bubble;
        }
        return order && order->RectangularI()->color.a == 1;
    });
    const std::vector<Handle<engine::Object>> rows = order->ItemsRT()->GetObject()->Children();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Children().size(), 2u);

    const Handle<BubbleItem> tea = order->BubbleItems().front();
    const auto tick = tea->GetObject()->Find("Checkmark")->GetComponent<engine::Image>();
    player.PlayUntil([&] { return tick->color.a == 1; }, 30);
    EXPECT_EQ(tea->GetComponent<engine::Image>()->color.a, 0);
}

}  // namespace
