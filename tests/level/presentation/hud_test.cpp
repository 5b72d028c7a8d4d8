/*
 * Checks the HUD's score bar and clock, the side objective panel and the labels that float up from
 * earned points, by reading the live widgets. The first tests call the bar and clock formulas
 * directly, the InLevel tests act on a level through Gameplay(), M::UI() or the label canvas, and
 * the last ones start shipped levels themselves. Time passes as the test runs the game, so a check
 * placed straight after a call also demands that the effect is there when the call returns. The
 * newest label stands at the front of scoreLabels, so a test takes its handle before it shows
 * another.
 */
#include "level/presentation/hud/hud.h"

#include "engine/animation/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "level/flow/objectives/objective_set.h"
#include "level/flow/objectives/side_objective.h"
#include "level/presentation/hud/clock.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/hud/objectives_ui.h"
#include "level/presentation/labels/score_label_canvas.h"
#include "level/presentation/presentation_test.h"
#include "support/game/game.h"
#include "support/game/rules_test.h"
#include "ui/camera/camera_manager.h"
#include "ui/camera/drawn_rect.h"
#include "ui/localisation/lang_manager.h"

namespace {

using HudRules = RulesTest;

TEST_F(HudRules, TheBarPassesItsMarksAtTheThresholds) {
    const HUD hud;
    // With thresholds 100, 200 and 300 the marks sit at 0.5, 0.7 and 0.9 of the bar, and the fill
    // is linear between them: 150 is halfway from 0.5 to 0.7, so 0.6.
    const std::pair<int, float> premium[] = {{50, 0.25f}, {100, 0.5f}, {150, 0.6f}, {200, 0.7f}, {300, 0.9f}, {400, 1}};
    for (const auto& [score, bar] : premium) EXPECT_FLOAT_EQ(hud.ProgressFor(score, {100, 200, 300}), bar) << score;
    // When two thresholds are equal, the score that reaches both stands at the higher mark, 0.9
    // and not 0.7.
    EXPECT_FLOAT_EQ(hud.ProgressFor(200, {100, 200, 200}), 0.9f);

    // The same HUD object answers differently from here on, so ProgressFor must read the flag at
    // each call; the premium cases have to come first.
    C::IF_ENABLE_FREE_TO_PLAY = true;
    // Here the bar is one straight line that reaches 0.9 at the last threshold: 150 / 300 * 0.9 =
    // 0.45. A score of 334 would give 1.002 and is held at 1.
    const std::pair<int, float> free[] = {{150, 0.45f}, {300, 0.9f}, {334, 1}};
    for (const auto& [score, bar] : free) EXPECT_FLOAT_EQ(hud.ProgressFor(score, {100, 200, 300}), bar) << score;
}

TEST_F(HudRules, TheClockRunsDownASecondEarlyOrNotAtAll) {
    // The speed is one turn over the duration less a second: 61 - 1 = 60.
    EXPECT_FLOAT_EQ(Clock::SpeedFor(61), 1.f / 60);
    // A duration of 1 leaves 0 seconds to divide by, and the clock must then stand still.
    EXPECT_EQ(Clock::SpeedFor(1), 0);
}

// The handles below are initialised right after the base class's constructor, before any SetUp, so
// the UI with its menu and label canvas must exist by then.
class InLevel : public PresentationTest {
protected:
    // Makes a side objective current and starts it. The goal is set before Init, because callers
    // look at the panel without running a frame in between.
    Handle<SideObjective> AddObjective(int goal) {
        const auto objective = engine::Object::Create("Objective")->AddComponent<SideObjective>();
        objective->goal = goal;
        Gameplay()->currentSideObjective = objective;
        objective->Init();
        return objective;
    }

    Handle<IngameMenu> menu = M::UI()->gamePlayMenu.GetHandle();
    Handle<ScoreLabelCanvas> labels = M::UI()->scoreLabelCanvas.GetHandle();
};

TEST_F(InLevel, AdditionsCountUpTogetherInTwoSecondsOfGameTime) {
    const auto shown = [&] { return std::stoi(menu->currentHUD->scoreLabel->GetText()); };
    // Both additions share one count: 1010 points in 2 seconds, so about 505 after the first. The
    // tolerance of 12 points is about 0.024 seconds of counting.
    M::UI()->AddScore(1000);
    M::UI()->AddScore(10);
    EXPECT_EQ(shown(), 2);
    game.RunSeconds(1);
    EXPECT_NEAR(shown(), 505, 12);

    // At scale 0 the run of 3 seconds adds no game time, so the count must resume from where it
    // was; 1.05 seconds more then complete the 2 with a little to spare.
    engine::Time::SetScale(0);
    game.RunSeconds(3);
    EXPECT_NEAR(shown(), 505, 12);
    engine::Time::SetScale(1);
    game.RunSeconds(1.05f);
    EXPECT_EQ(shown(), 1010);
}

TEST_F(InLevel, TheScreensShapeChoosesTheHudWhichShowsTheScoreAtOnce) {
    EXPECT_EQ(menu->currentHUD, menu->hudVertical);
    // Scored while the other HUD is on show, so the one switched in must pick up the total by
    // itself instead of counting up from zero.
    Gameplay()->AddScore(150);
    game.SetScreenSize(1024, 768);
    game.RunUntil([&] { return menu->hudHorizontal->GetObject()->IsActive(); }, 2);

    const HUD& hud = *menu->hudHorizontal;
    EXPECT_FALSE(menu->hudVertical->GetObject()->IsActive());
    EXPECT_EQ(hud.scoreLabel->GetText(), "150");
    // 0.6 lies between the marks at 0.5 and 0.7, which is why the first star is lit and the second
    // is not.
    EXPECT_FLOAT_EQ(hud.progressSlider->Value(), 0.6f);
    const std::string lit = M::UI()->GetDifficultyStarSprite(Gameplay()->currentDifficulty, true)->Name();
    EXPECT_EQ(hud.star1Image->sprite->Name(), lit);
    EXPECT_NE(hud.star2Image->sprite->Name(), lit);
    EXPECT_FALSE(menu->skipButton->GetObject()->IsActive());
    EXPECT_FALSE(menu->boosterShown);
    game.RunSeconds(1);
    game.Screenshot("bare_hud");
}

TEST_F(InLevel, AnObjectiveSlidesInClosesByItselfAndFliesItsCrown) {
    const auto objective = AddObjective(10);
    ObjectivesUI& panel = *menu->objectives;
    // RunUntil returns the seconds it ran, so the 5 seconds on the next line count from the
    // panel's opening.
    EXPECT_NEAR(game.RunUntil([&] { return panel.IsOpen(); }), 0.7f, 0.04f);
    EXPECT_NEAR(game.RunUntil([&] { return !panel.IsOpen(); }), 5, 0.04f);
    for (int i = 0; i < 3; ++i) objective->Score();
    EXPECT_EQ(panel.progressText->GetText(), "3/10");
    EXPECT_TRUE(panel.progressTextContainer->IsActive());
    EXPECT_FLOAT_EQ(panel.progressBar->fillAmount, 0.3f);
    game.Tap(&panel);
    EXPECT_TRUE(panel.IsOpen());
    game.Tap(&panel);

    objective->Complete(true);
    // Once the objective is complete, a toggle must leave the panel closed, and the crown still
    // has to set off and light the HUD's diamond.
    panel.Toggle();
    EXPECT_FALSE(panel.IsOpen());
    game.RunUntil([&] { return panel.CrownSet->StartMoving; }, 1);
    game.RunUntil([&] { return menu->currentHUD->diamondRawImage->IsEnabled(); }, 5);
}

TEST_F(InLevel, ASmallGoalGetsASegmentedFrameAndNoGoalAnEmptyBar) {
    AddObjective(4);
    EXPECT_FALSE(menu->objectives->progressTextContainer->IsActive());
    // A goal of 0 must not reach a division: 0 / 0 would give NaN, which equals nothing and so
    // fails the check.
    AddObjective(0);
    EXPECT_EQ(menu->objectives->progressBar->fillAmount, 0);
}

TEST_F(InLevel, ANewLabelPushesAnOlderOneUpWithoutLengtheningItsLife) {
    labels->ShowScoreLabel(Vec3(), 45);
    const Handle<ScoreLabel> older = labels->scoreLabels.front();
    EXPECT_TRUE(older->scoreText->GetText().ends_with("+45"));
    game.RunSeconds(0.1f);
    labels->ShowScoreLabel(Vec3(), 5);
    const Handle<ScoreLabel> newer = labels->scoreLabels.front();
    // The older label makes room by the newer one's height plus a gap of 2 units.
    EXPECT_NEAR(older->startMovementPosition.y - newer->startMovementPosition.y, newer->rectTransform()->Height() + 2,
                0.01f);

    // 0.1 seconds have passed already, so the older label still lives 1 second in all. The newer
    // one, shown 0.1 seconds later, is gone within the next 0.2.
    EXPECT_NEAR(game.RunUntil([&] { return !older->GetObject()->IsActive(); }), 0.9f, 0.04f);
    game.RunSeconds(0.2f);
    EXPECT_TRUE(labels->scoreLabels.empty());
    EXPECT_EQ(labels->scoreLabelPool.availableObjectsInPool.size(), 5u);
}

TEST_F(InLevel, AWarningIsTranslatedAndStaysOnTheScreen) {
    labels->ShowWarningLabel(AddSpeaker({-635, 380}), "inventory_full");
    const auto label = labels->scoreLabels.front().As<BonusLabel>();
    EXPECT_EQ(label->title->GetText(), M::LANG()->Item("inventory_full"));
    // A lookup that merely handed back its key would satisfy the check above, so the title must
    // also differ from the key.
    EXPECT_NE(label->title->GetText(), "inventory_full");
    EXPECT_EQ(label->scoreText->GetText(), "");
    // Kept 10 units inside what the level shows, right of the HUD along the left edge.
    const float hudEdge = menu->currentHUD->RectTransform()->ScreenBounds().max.x;
    // Without a HUD of some width at the left, the next check would only measure the margin to the
    // screen's edge.
    EXPECT_GT(hudEdge, 0);
    EXPECT_NEAR(label->rectTransform()->ScreenBounds().min.x, hudEdge + 10, 0.5f);
    // Lowered so that its top starts whole under the screen's top edge.
    EXPECT_NEAR(label->startMovementPosition.y, 335, 0.5f);
    // The label travels down by 60 units, from 335 to 275.
    EXPECT_NEAR(label->endMovementPosition.y, 275, 0.5f);
}

// The amount follows a bonus's title after a moment of play, and at once if time stops before then, as the lesson on
// the bonus stops it, so that the title never stands alone while the player reads.
TEST_F(InLevel, ABonusShowsItsAmountAfterItsTitleOrAtOnceWhenTimeStops) {
    const Handle<BubbleSpeaker> speaker = AddSpeaker({0, 0});
    Gameplay()->EarnBonus(BonusType::Combo, "Combo: 2", 10, 1, speaker->GetObject());
    const Handle<ScoreLabel> running = labels->scoreLabels.front();
    EXPECT_FALSE(running->scoreText->GetObject()->IsActive());
    game.RunSeconds(0.5f);
    EXPECT_TRUE(running->scoreText->GetObject()->IsActive());

    Gameplay()->EarnBonus(BonusType::Combo, "Combo: 3", 20, 1, speaker->GetObject());
    const Handle<ScoreLabel> stopped = labels->scoreLabels.front();
    // Stopped before any frame runs, so the amount cannot appear through elapsed game time and
    // must come from the stop itself.
    engine::Time::SetScale(0);
    game.RunSeconds(0.1f);
    EXPECT_TRUE(stopped->scoreText->GetObject()->IsActive());
    EXPECT_TRUE(stopped->scoreText->GetText().ends_with("+20"));
    engine::Time::SetScale(1);
}

TEST_F(InLevel, ABonusIsNamedInThePlayersLanguageWithItsCount) {
    const Handle<BubbleSpeaker> speaker = AddSpeaker({0, 0});
    // Earns a bonus and reads its title at once, from the label just put at the front.
    const auto titleOf = [&](BonusType type, const std::string& message) {
        Gameplay()->EarnBonus(type, message, 10, 1, speaker->GetObject());
        return labels->scoreLabels.front().As<BonusLabel>()->title->GetText();
    };
    EXPECT_EQ(titleOf(BonusType::Combo, "Combo: 3"), "Combo: 3");
    EXPECT_EQ(titleOf(BonusType::InARow, "12 in a row"), "12 in a row");

    C::SetLanguage(SupportedLanguages::de);
    game.RunSeconds(0.5f);
    // The messages are passed in English whatever the language; the words are translated and the
    // count in them, such as the 12, is carried over.
    const std::tuple<BonusType, const char*, const char*> cases[] = {
        {BonusType::FullOrder, "Full order", "Ganze Bestellung"},
        {BonusType::Combo, "Combo: 3", "Kombo: 3"},
        {BonusType::InARow, "12 in a row", "12 in Folge"},
        {BonusType::Critter, "Snail Found", "Schnecke gefunden"},
    };
    for (const auto& [type, message, title] : cases) EXPECT_EQ(titleOf(type, message), title) << message;
}

}  // namespace

// The lesson in the dining car comes before the first level, and has no number to show beside the clock.
TEST(ShippedHud, NamesALevelByItsNumberAndALessonNotAtAll) {
    Game game;
    for (const auto& [level, label] : {std::pair{"9_1", ""}, std::pair{"1_1", "Level 1"}}) {
        game.StartLevel(level);
        game.RunSeconds(1);
        EXPECT_EQ(M::UI()->gamePlayMenu->currentHUD->levelLabel->GetText(), label) << level;
    }
}

// Points earned while the shift's banner is on show rise clear of it; once it has played it stays active, faded out,
// and points earned where it stood stand there.
TEST(ShippedHud, PointsKeepClearOfTheBannerOnlyWhileItShows) {
    Game game;
    game.StartLevel("1_2");
    const Handle<IngameMenu> menu = M::UI()->gamePlayMenu.GetHandle();
    game.RunUntil([&] { return menu->StartGameplayAnimator->GetObject()->IsActive(); }, 10, "the banner");
    // Lets the banner play a little before its place is measured. That rectangle is kept and used
    // again after the banner has ended, so both checks concern the same spot.
    game.RunSeconds(0.3f);
    const Handle<ScoreLabelCanvas> labels = M::UI()->scoreLabelCanvas.GetHandle();
    const engine::Rect banner = engine::RectTransform::Of(menu->StartGameplayAnimator->GetObject())->ScreenBounds();
    // Earns points at the middle of a screen rectangle, turned into a world position for the
    // canvas, and tells whether the new label is drawn over that rectangle. A label that draws
    // nothing counts as not over it.
    const auto pointsAt = [&](const engine::Rect& place) {
        labels->ShowScoreLabel(M::CM()->gameplayCamera->ScreenToWorldPoint(place.Center()), 10);
        game.RunSeconds(0.05f);
        const std::optional<engine::Rect> drawn = DrawnRect(*labels->scoreLabels.front()->GetObject());
        return drawn && drawn->Overlaps(place);
    };
    ASSERT_TRUE(menu->StartBannerShowing());
    EXPECT_FALSE(pointsAt(banner)) << "the points stand over the banner on show";
    game.RunUntil([&] { return !menu->StartBannerShowing(); }, 5, "the banner's end");
    ASSERT_TRUE(menu->StartGameplayAnimator->GetObject()->IsActive());
    EXPECT_TRUE(pointsAt(banner)) << "the points keep clear of a banner no longer shown";
}
