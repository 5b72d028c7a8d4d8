// The screens that the game ships with, over the café's first level.

#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/base/strings.h"
#include "engine/render/text_label.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

#include "frontend/settings/settings_popup.h"
#include "level/flow/objectives/objective_set.h"
#include "level/flow/objectives/side_objective.h"
#include "level/flow/timeline/timeline.h"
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
#include "ui/effects/flying_canvas.h"
#include "ui/effects/flying_object.h"
#include "ui/localisation/lang_manager.h"

namespace {

class CafeScreens : public testing::Test {
protected:
    /// With no orders given, the level keeps its own.
    explicit CafeScreens(Edition edition = Edition::Premium, std::vector<std::string> orders = {}, int difficulty = 0)
        : game({.edition = edition, .beforeBoot = [orders] { UseOrders(orders); }}) {
        game.RunUntilContent(ContentType::MainMenu);
        M::PP()->SetSeenUITutorial("level_goal");  // the shift's screens, without its lessons
        game.StartLevel("1_1", difficulty);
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
    static std::string SummaryStateOn(const std::string& layer) {
        const engine::Animator& clips = *Summary().Animator;
        return clips.CurrentState(clips.LayerIndex(layer)).name;
    }
    static bool IsLevelAt(TimelineType step) {
        return M::LM()->currentTimeline && M::LM()->currentTimeline->type == step;
    }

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

// A goal wrapped over two lines or more reads in lines of about one length, never with a word or two alone on the
// last one, in as many lines as the box's whole width takes.
TEST_F(CafeScreens, TheGoalsLinesComeOutOfAboutOneLength) {
    ObjectivesUI& panel = *M::UI()->gamePlayMenu->objectives;
    const float widest = panel.body->GetRectTransform()->Width();
    const auto linesAt = [&](float width) {
        engine::TextLabel label;
        label.SetText(panel.body->GetText());
        label.SetStyle(panel.body->Style());
        return label.Lines({width, panel.body->GetRectTransform()->Height()});
    };
    const auto widthOf = [&](const std::string& line) {
        engine::TextLabel label;
        label.SetText(line);
        label.SetStyle(panel.body->Style());
        return label.PreferredSize().x;
    };
    for (const char* key : {"objective_1_4", "objective_1_5", "objective_1_6", "objective_1_8", "objective_2_2",
                            "objective_2_5", "objective_3_4", "objective_3_5b", "objective_3_7"}) {
        SCOPED_TRACE(key);
        const auto objective = engine::Object::Create("Objective")->AddComponent<SideObjective>();
        objective->description = key;
        objective->goal = 3;
        panel.Init(objective.Get(), true, true);
        ASSERT_EQ(panel.body->GetText(), M::LANG()->Item(key));
        const std::vector<std::string> lines = linesAt(panel.body->GetRectTransform()->Width());
        EXPECT_EQ(lines.size(), linesAt(widest).size()) << "the goal takes more lines than its box needs";
        if (lines.size() < 2) continue;
        std::vector<float> widths;
        for (const std::string& line : lines) widths.push_back(widthOf(line));
        EXPECT_GT(std::ranges::min(widths), 0.6f * std::ranges::max(widths))
            << "lines of unlike length: " << engine::Join(lines, " / ");
    }
}

TEST_F(CafeScreens, AReachedStarIsAnnouncedAndThenSentUpToItsPlaceInTheHud) {
    Popup& notice = *M::UI()->gamePlayMenu->starReachedPopup;
    const FlyingCanvas& canvas = *M::UI()->flyingCanvas;
    const auto starsInFlight = [&] {
        std::vector<Handle<FlyingObject>> stars;
        for (engine::Object* child : canvas.GetObject()->Children()) {
            const Handle<FlyingObject> flying = child->GetComponent<FlyingObject>();
            if (flying && child->IsActive() && flying->flyingObjectType == FlyingObjectType::Star) {
                stars.push_back(flying);
            }
        }
        return stars;
    };
    player.PlayUntil([&] { return notice.isOpen; }, 120);
    EXPECT_EQ(Gameplay()->starsReached, 1);
    const Handle<engine::Image> star = notice.GetObject()->FindDescendant("Star")->GetComponent<engine::Image>();
    EXPECT_EQ(star->sprite->Name(), M::UI()->GetDifficultyStarSprite(Gameplay()->currentDifficulty, false)->Name());
    game.RunSeconds(0.6f);
    game.Screenshot("star_reached");
    EXPECT_EQ(Harness::WhyUntappable(Hud().menuButton->GetObject()), "") << "the notice lets the level go on";

    // The star that the level sent up is the notice's to show, and to send once it has closed: it is seen once.
    EXPECT_THAT(starsInFlight(), testing::IsEmpty());
    Handle<FlyingObject> sent;
    game.RunUntil(
        [&] {
            const std::vector<Handle<FlyingObject>> stars = starsInFlight();
            EXPECT_LE(stars.size(), 1u);
            if (!stars.empty()) sent = stars.front();
            return bool(sent);
        },
        1, "the notice's star");
    const Vec2 end = sent->ComputePath().back();
    const Vec3 slot = canvas.GetLocalPointFromWorld(Hud().star1Image->Position());
    EXPECT_NEAR(end.x, slot.x, 1);
    EXPECT_NEAR(end.y, slot.y, 1);
    game.RunUntil([&] { return starsInFlight().empty(); }, 3, "the star to land");
}

// What a thing adds to the frame: the pixels inside `area` that change as it is taken away.
int PixelsDrawnBy(Harness& game, engine::Object& thing, const engine::Rect& area) {
    const engine::Bitmap with = game.Draw();
    thing.SetActive(false);
    const engine::Bitmap without = game.Draw();
    thing.SetActive(true);
    int drawn = 0;
    for (int y = std::max(0, int(area.min.y)); y < std::min(with.height, int(area.max.y)); ++y) {
        for (int x = std::max(0, int(area.min.x)); x < std::min(with.width, int(area.max.x)); ++x) {
            drawn += with.At(x, with.height - 1 - y) != without.At(x, with.height - 1 - y);
        }
    }
    return drawn;
}

// The star notice's words are read over everything that moves in the room: a coin flying to the HUD passes behind
// them. A popup, such as the pause menu, still stands in front of the notice.
TEST_F(CafeScreens, TheStarNoticeStandsOverTheFlyingCoinsAndUnderThePopups) {
    Popup& notice = *M::UI()->gamePlayMenu->starReachedPopup;
    player.PlayUntil([&] { return notice.isOpen; }, 120);
    game.RunSeconds(0.6f);
    engine::Object& words = *notice.GetObject()->FindDescendant("Ribbon")->FindDescendant("Title");
    const engine::Rect wordsOnScreen = engine::RectTransform::Of(&words)->ScreenBounds();
    FlyingCanvas& canvas = *M::UI()->flyingCanvas;
    const Handle<FlyingObject> coin = canvas.FlyItem(canvas.prefab, FlyingObjectType::Coin, words.Position(),
                                                     Hud().GetProgressBarEndPosition(), M::UI()->payoutSpritesFlying());
    game.RunFrames(3);
    // Held where its path crosses the words.
    coin->SetEnabled(false);
    const Vec2 middle = engine::RectTransform::Of(&words)->WorldBounds().Center();
    coin->GetObject()->SetPosition({middle, words.Position().z});
    game.RunFrames(1);
    game.Screenshot("star_notice_over_a_coin");
    const engine::Rect coinOnScreen =
        engine::RectTransform::Of(coin->GetObject()->Find("Body/Picture"))->ScreenBounds();
    ASSERT_GT(coinOnScreen.Intersection(wordsOnScreen).Width(), 0) << "the coin is not behind the words";
    ASSERT_GT(PixelsDrawnBy(game, *coin->GetObject(), {{0, 0}, engine::Screen::Size()}), 0) << "the coin is not drawn";
    EXPECT_EQ(PixelsDrawnBy(game, *coin->GetObject(), wordsOnScreen), 0) << "the coin hides the notice's words";

    M::UI()->settingsPopup->Open();
    game.RunSeconds(0.5f);
    const engine::Rect window =
        engine::RectTransform::Of(M::UI()->settingsPopup->GetObject()->FindDescendant("Window"))->ScreenBounds();
    ASSERT_GT(window.Intersection(wordsOnScreen).Width(), 0);
    EXPECT_EQ(PixelsDrawnBy(game, words, window.Intersection(wordsOnScreen)), 0) << "the notice shows over the menu";
}

TEST_F(CafeScreens, ThePremiumSummaryFillsItsStarsAndCountsEachNewGem) {
    const LevelResult result = player.PlayToResult();
    ASSERT_TRUE(result.won);
    const int gems = M::PP()->GetPremiumCurrency();
    EXPECT_EQ(Summary().coinsLabel->GetText(), "0");
    EXPECT_EQ(gems, result.stars + int(M::LM()->MainGameplay()->CritterFound()) + int(result.objective));
    // The confetti bursts from behind the window, so that none of it hides the title or the awards.
    const engine::Object& body = *Summary().GetObject()->FindDescendant("Body");
    EXPECT_LT(body.Find("Confetti")->SiblingIndex(), body.Find("Window")->SiblingIndex());
    game.RunSeconds(6);
    game.Screenshot("summary_premium");
    EXPECT_EQ(Summary().coinsLabel->GetText(), std::to_string(gems));
    EXPECT_EQ(Summary().star1->GetIcon()->fillAmount, 1);
    EXPECT_EQ(Summary().star1->GetIcon()->color.a, 1);
    // A won goal's crown lands and then rings; a missed one never shows.
    EXPECT_EQ(SummaryStateOn("Crown"), result.objective ? "Crowned" : "Missed");
    EXPECT_TRUE(Summary().isOpen);
}

class CafeScreensOnMedium : public CafeScreens {
protected:
    CafeScreensOnMedium() : CafeScreens(Edition::Premium, {}, 1) {}
};

// A star the score fell short of shows how far it got, faintly and never larger than a star won, so that it cannot
// pass for one. A newcomer wins the first shift on easy with every star, and on medium falls short of the last.
TEST_F(CafeScreensOnMedium, ASummaryStarNotReachedReadsAsNotReached) {
    LevelPlayer slow(game, Pace::Newcomer);
    const LevelResult result = slow.PlayToResult();
    ASSERT_TRUE(result.won);
    ASSERT_LT(result.stars, 3) << "the slow player was to fall short of a star";
    game.RunSeconds(6);
    game.Screenshot("summary_star_short");
    const std::vector<Handle<SummaryStar>> stars = {Summary().star1, Summary().star2, Summary().star3};
    const auto holder = [](const Handle<SummaryStar>& star) { return star->GetIcon()->GetObject()->Parent(); };
    const float won = holder(stars[0])->WorldScale().x;
    for (int i = 0; i < 3; ++i) {
        const float alpha = holder(stars[i])->GetComponent<engine::CanvasGroup>()->alpha;
        if (i < result.stars) {
            EXPECT_EQ(stars[i]->GetIcon()->fillAmount, 1) << i;
            EXPECT_EQ(alpha, 1) << i;
        } else {
            EXPECT_LT(stars[i]->GetIcon()->fillAmount, 1) << i;
            EXPECT_LE(alpha, 0.4f) << i;
            EXPECT_LE(holder(stars[i])->WorldScale().x, won + 0.001f) << i;
        }
    }
}

TEST_F(CafeScreens, APremiumSummaryLeftAloneShowsTheNewGemsOnceMoreAndGoesOn) {
    const auto shown = [](int slot) {
        const engine::Animator& clips = *Summary().Animator;
        return clips.CurrentState(clips.LayerIndex(fmt::format("Slot{}", slot))).name == "Shown";
    };
    // The first play wins gems; the replay wins none, so it has none to show again.
    for (const bool replay : {false, true}) {
        if (replay) game.StartLevel("1_1");
        ASSERT_TRUE(player.PlayToResult().won);
        const int fresh = int(std::ranges::count(M::LM()->CoinsEarned(), true));
        ASSERT_EQ(fresh == 0, replay);
        // Long enough for a newcomer to read the results and choose: it stays, and nothing is shown again meanwhile.
        for (int second = 0; second < 30; ++second) {
            game.RunSeconds(1);
            ASSERT_TRUE(Summary().isOpen) << "gone after " << second + 1 << " s";
            ASSERT_FALSE(shown(1)) << "shown again after " << second + 1 << " s";
        }
        for (int slot = 1; slot <= fresh; ++slot) {
            game.RunUntil([&] { return shown(slot); }, 8, fmt::format("gem {} to be shown again", slot));
            for (int later = slot + 1; later <= 5; ++later) EXPECT_FALSE(shown(later)) << later;
            if (slot == 1) game.Screenshot("summary_premium_closing");
            EXPECT_TRUE(Summary().isOpen);
        }
        game.RunUntil([&] { return !Summary().isOpen; }, 8, "the summary to close by itself");
        for (int slot = fresh + 1; slot <= 5; ++slot) EXPECT_FALSE(shown(slot)) << slot;
        game.RunUntil([] { return !IsLevelAt(TimelineType::Summary); }, 2, "the level to go on");
    }
}

TEST_F(CafeScreens, APremiumSummaryCanStillBeReplayedWhileItWaits) {
    ASSERT_TRUE(player.PlayToResult().won);
    game.RunSeconds(28);
    ASSERT_TRUE(Summary().isOpen);
    game.Tap(Summary().buttonSuccReplay);
    game.RunUntil([] { return IsLevelAt(TimelineType::Intro); }, 10, "the level to start again");
    game.RunSeconds(10);
    EXPECT_TRUE(IsLevelAt(TimelineType::Intro)) << "the summary's own way on did not follow";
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
    EXPECT_EQ(SummaryStateOn("Crown"), "Crowned");
}

// The free edition's first win leaves two stars padlocked, to be earned on the harder settings: the panel says so under
// them, inside the shelf that holds them and clear of each star. The premium edition, whose stars are all open, says
// nothing of padlocks.
TEST_F(FreeCafeScreens, TheFirstWinSaysWhatThePadlocksOnItsStarsMean) {
    ASSERT_TRUE(player.PlayToResult().won);
    game.RunSeconds(6);
    game.Screenshot("summary_free_padlocks");
    ASSERT_TRUE(Summary().lockMeaning);
    ASSERT_TRUE(Summary().lockMeaning->IsActive());
    ASSERT_TRUE(Summary().star2->GetLockedIcon()->GetObject()->IsActive());
    EXPECT_FALSE(Summary().gemsMeaning->IsActive()) << "this edition pays no gem for each star";
    // Its count of gems under the score is the shift's reward, and says so, inside the window and clear of the count
    // and of the button under it.
    ASSERT_TRUE(Summary().freeGemsMeaning && Summary().freeGemsMeaning->IsActive());
    const auto said = Summary().freeGemsMeaning->GetComponent<engine::Text>();
    EXPECT_EQ(said->GetText(), M::LANG()->Item("ui_summary_gems_won_free"));
    EXPECT_FALSE(said->Overflows());
    const engine::Rect reward = engine::RectTransform::Of(Summary().freeGemsMeaning.Get())->ScreenBounds();
    for (const char* other : {"SummaryPopup/Body/Shift/Earned", "SummaryPopup/Body/Buttons/Continue"}) {
        EXPECT_FALSE(engine::RectTransform::Of(game.Find(other).Get())->ScreenBounds().Overlaps(reward)) << other;
    }
    const auto text = Summary().lockMeaning->GetComponent<engine::Text>();
    EXPECT_EQ(text->GetText(), M::LANG()->Item("ui_locked_stars_meaning"));
    EXPECT_FALSE(text->Overflows());
    const auto bounds = [](engine::Object& object) { return engine::RectTransform::Of(&object)->ScreenBounds(); };
    const engine::Rect words = bounds(*Summary().lockMeaning);
    const engine::Rect shelf = bounds(*game.Find("SummaryPopup/Body/Shift/Shelf"));
    EXPECT_TRUE(shelf.Contains(words.min) && shelf.Contains(words.max));
    for (const Handle<SummaryStar>& star : {Summary().star1, Summary().star2, Summary().star3}) {
        EXPECT_FALSE(bounds(*star->GetIcon()->GetObject()).Overlaps(words)) << star->Name();
    }
}

TEST_F(CafeScreens, APremiumWinSaysNothingOfPadlocks) {
    ASSERT_TRUE(player.PlayToResult().won);
    game.RunSeconds(2);
    EXPECT_FALSE(Summary().star2->GetLockedIcon()->GetObject()->IsActive());
    EXPECT_FALSE(Summary().lockMeaning->IsActive());
}

// The premium edition pays a gem for each star and prize the first time it is won: each has the place of its gem, and
// the count of the new ones stands under the score. The panel says so in a line of its own, clear of all of them and
// of the buttons. The free edition, whose gems are the level's own reward, has neither the places nor the line. The
// first shift of the cafe has a goal but no snail: a newcomer, who has not met one yet, reads of none there.
TEST_F(CafeScreens, APremiumWinSaysWhatItsGemsStandFor) {
    ASSERT_TRUE(player.PlayToResult().won);
    game.RunSeconds(6);
    game.Screenshot("summary_premium_gems_meaning");
    ASSERT_TRUE(Summary().gemsMeaning);
    ASSERT_TRUE(Summary().gemsMeaning->IsActive());
    EXPECT_FALSE(Summary().freeGemsMeaning->IsActive()) << "the free edition's line on its reward";
    const auto text = Summary().gemsMeaning->GetComponent<engine::Text>();
    EXPECT_EQ(text->GetText(), M::LANG()->Item("ui_summary_gems_meaning_no_snail"));
    EXPECT_FALSE(text->Overflows());
    EXPECT_FALSE(Summary().critter->GetObject()->IsActive()) << "a snail's place on the results of a shift without one";
    EXPECT_TRUE(Summary().diamond->GetObject()->IsActive()) << "the goal's crown";
    const auto bounds = [](engine::Object& object) { return engine::RectTransform::Of(&object)->ScreenBounds(); };
    const engine::Rect words = bounds(*Summary().gemsMeaning);
    const engine::Rect window = bounds(*game.Find("SummaryPopup/Body/Window"));
    EXPECT_TRUE(window.Contains(words.min) && window.Contains(words.max));
    for (const char* part : {"Shift/Earned", "Shift/Score", "Buttons/Replay", "Buttons/Continue"}) {
        EXPECT_FALSE(bounds(*game.Find(fmt::format("SummaryPopup/Body/{}", part))).Overlaps(words)) << part;
    }
    for (const Handle<SummaryStar>& prize :
         {Summary().star1, Summary().star2, Summary().star3, Summary().critter, Summary().diamond}) {
        EXPECT_FALSE(bounds(*prize->GetObject()).Overlaps(words)) << prize->Name();
    }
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
