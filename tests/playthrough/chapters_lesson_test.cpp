// The first time a newcomer of the free-to-play edition opens the chapters while still in the first chapter, the
// popup opens on the dining car's page, done, then moves on to the first chapter's page and asks for a tap on it.

#include <gmock/gmock.h>

#include "engine/widgets/button.h"
#include "engine/widgets/toggle.h"

#include "core/c.h"
#include "core/m.h"
#include "economy/shop/shop_popup.h"
#include "frontend/chapters/chapter_panel.h"
#include "frontend/chapters/chapter_popup.h"
#include "frontend/chapters/episode_panel.h"
#include "frontend/level_bar/navbar_popup.h"
#include "frontend/menus/map_menu.h"
#include "frontend/scroll_snap/horizontal_scroll_snap.h"
#include "frontend/settings/settings_popup.h"
#include "level/presentation/bubbles/bubble.h"
#include "profile/player_profile.h"
#include "support/game/bubble_saying.h"
#include "support/game/player/newcomer.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/tutorial_specific_events.h"
#include "ui/input/input_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/popups/message_popups.h"
#include "ui/ui_manager.h"

namespace {

/// The newcomer plays the dining car and the café's first shift, and is back on the map with its lessons answered.
void PlayToTheMapAfterTheFirstCafeShift(Game& game) {
    Newcomer(game).PlayUntil([] {
        return Newcomer::IsOnMap() && M::PP()->GetNextLevel() == "1_2" && !M::TutorialManager()->LessonUnderWay() &&
               M::IN()->UITutorialSequences.empty() && !M::UI()->buttonBlocker->blockerShown &&
               engine::Contains(M::PP()->GetSeenUITutorials(), "levelbar_upgrades");
    });
}

/// Closes, by their own buttons, whatever the map has open over it, until its chapters button takes a tap.
void ClearTheMap(Game& game) {
    const Handle<engine::Object> chapters = M::UI()->mapMenu->ChaptersButton()->GetObject();
    for (int tries = 0; tries < 20 && !Game::WhyUntappable(chapters.Get()).empty(); ++tries) {
        std::vector<Handle<engine::Object>> closers;
        for (const auto& close : M::UI()->navbarPopup->closeButton) {
            if (close) closers.push_back(close->GetObject());
        }
        // The level bar's lesson on the upgrades leaves them open in the shop.
        if (const auto upgrades = M::UI()->shopPopup->GetObject()->FindDescendant("UpgradesPanel"))
            closers.push_back(upgrades->FindDescendant("Return"));
        for (const char* name : {"Claim", "Continue"}) closers.push_back(engine::FindByName(name));
        for (const Handle<engine::Object>& closer : closers) {
            if (closer && closer->IsActive() && Game::WhyUntappable(closer.Get()).empty()) {
                game.Tap(closer.Get());
                break;
            }
        }
        game.RunSeconds(1.5f);
    }
    ASSERT_EQ(Game::WhyUntappable(chapters.Get()), "") << game.Screenshot("chapters_button_covered");
}

Handle<EpisodePanel> Page(const std::string& episode) {
    for (const Handle<EpisodePanel>& panel : M::UI()->chapterPopup->EpisodePanels()) {
        if (panel->GetId() == episode) return panel;
    }
    return nullptr;
}

/// The episode whose page the strip rests on.
std::string EpisodeInTheMiddle() {
    const Handle<ChapterPopup> popup = M::UI()->chapterPopup;
    const int page = popup->HorizontalScrollSnap()->CurrentPage();
    for (const Handle<EpisodePanel>& panel : popup->EpisodePanels()) {
        if (panel->GetObject()->SiblingIndex() == page) return panel->GetId();
    }
    return "";
}

std::string StepOnShow() {
    const Handle<Tutorial> step = M::TutorialManager()->CurrentTutorial();
    return step && step->OnShow() ? step->uniqueId : "";
}

/// A newcomer back on the map after the café's first shift opens the chapters, and their first step has been in sight a
/// while.
void OpenTheChaptersOnTheirFirstStep(Game& game) {
    PlayToTheMapAfterTheFirstCafeShift(game);
    ASSERT_NO_FATAL_FAILURE(ClearTheMap(game));
    game.Tap(M::UI()->mapMenu->ChaptersButton());
    game.RunUntil([] { return StepOnShow() == "playEpisode1_tut2a"; }, 5, "the dining car's lesson");
    game.RunSeconds(2);
}

float Area(const engine::Rect& rect) {
    const Vec2 size = glm::max(rect.Size(), Vec2(0));
    return size.x * size.y;
}

std::string Text(const engine::Rect& rect) {
    return fmt::format("({:.0f},{:.0f})-({:.0f},{:.0f})", rect.min.x, rect.min.y, rect.max.x, rect.max.y);
}

engine::Rect Drawn(const Handle<engine::Object>& object) {
    EXPECT_TRUE(object) << "nothing drawn there";
    return object ? engine::RectTransform::Of(object.Get())->ScreenBounds() : engine::Rect{};
}

/// The bubble saying `text`, and the line that asks for a tap when the step waits for any, leave in sight the page
/// that the step names, the strip's arrows and the popup's close button, and stand inside the popup's window; the
/// bubble's tail turns to the page from beside it. A chapter's title page in the window beside it stays readable: the
/// words may lie over its picture, not over its name or its subtitle.
void ExpectClearOfThePopup(const std::string& text, const std::string& episode, bool withPrompt) {
    const Handle<Bubble> bubble = BubbleSaying(text);
    ASSERT_TRUE(bubble) << text;
    const Handle<engine::Object> popup = M::UI()->chapterPopup->GetObject();
    const engine::Rect body = bubble->BackgroundsRT()->ScreenBounds();
    std::vector<std::pair<std::string, engine::Rect>> shown = {
        {"the page", Drawn(Page(episode)->GetObject()->Find("Card"))}};
    for (const char* name : {"Earlier", "Later", "Return"})
        shown.emplace_back(name, Drawn(popup->FindDescendant(name)));
    const engine::Rect window = Drawn(popup->FindDescendant("Window"));
    for (const Handle<ChapterPanel>& chapter : engine::FindAllOfType<ChapterPanel>()) {
        if (!chapter->GetObject()->IsActive()) continue;
        for (const char* part : {"Title", "Subtitle"}) {
            const engine::Rect words = Drawn(chapter->GetObject()->FindDescendant(part));
            if (Area(words.Intersection(window)) > 0)
                shown.emplace_back(fmt::format("the {} of the title page", part), words);
        }
    }
    std::vector<std::pair<std::string, engine::Rect>> drawn = {{"the bubble", body}};
    if (withPrompt) {
        const auto prompt = M::UI()->clickToContinueTutorialPopup.GetHandle().As<ContinuePopup>();
        ASSERT_TRUE(prompt->isOpen && prompt->StandsBy() == bubble) << "no line asks for the tap";
        const engine::Rect line = prompt->ShownLine();
        const engine::Rect near{body.min - 1.2f * line.Size(), body.max + 1.2f * line.Size()};
        EXPECT_EQ(line.Intersection(near), line)
            << "the line " << Text(line) << " strays from its bubble " << Text(body);
        drawn.emplace_back("the line", line);
    }
    for (const auto& [what, rect] : drawn) {
        EXPECT_EQ(rect.Intersection(window), rect)
            << what << " " << Text(rect) << " leaves the window " << Text(window);
        for (const auto& [name, kept] : shown) {
            EXPECT_LT(Area(rect.Intersection(kept)), 1)
                << what << " " << Text(rect) << " covers " << name << " " << Text(kept);
        }
    }
    const engine::Rect page = shown.front().second;
    const Handle<engine::RectTransform> tail = bubble->TipRT();
    ASSERT_TRUE(tail && tail->GetObject()->IsActive()) << "the bubble has no tail";
    const engine::Rect tip = tail->ScreenBounds();
    const Vec2 gap = glm::max(glm::max(tip.min - page.max, page.min - tip.max), Vec2(0));
    EXPECT_LT(glm::length(gap), 0.1f * page.Width()) << "the tail " << Text(tip) << " stops away from the page";
    EXPECT_GT(glm::dot(tip.Center() - body.Center(), page.Center() - tip.Center()), 0)
        << "the tail " << Text(tip) << " turns away from the page " << Text(page);
    EXPECT_GT(tip.Center().y, page.min.y) << "the tail points below the page";
    EXPECT_LT(tip.Center().y, page.max.y) << "the tail points above the page";
}

TEST(FreeChaptersLesson, ShowsTheDoneDiningCarThenMovesToTheFirstChapterWhoseTapGoesOn) {
    Game game({.edition = Edition::FreeToPlay});
    ASSERT_NO_FATAL_FAILURE(OpenTheChaptersOnTheirFirstStep(game));
    const Handle<ChapterPopup> popup = M::UI()->chapterPopup;
    game.Screenshot("chapters_lesson_done");
    EXPECT_EQ(EpisodeInTheMiddle(), "episode_0");
    // Any tap passes the first step; the second waits while the strip moves on to the first chapter.
    game.TapAt(Harness::ScreenPointOf(popup->GetObject()) + Vec2(0, 250));
    game.RunUntil([] { return StepOnShow() != "playEpisode1_tut2a"; }, 5, "the first step answered");
    game.RunSeconds(0.9f);
    EXPECT_EQ(StepOnShow(), "") << "the second step came before the strip had moved";
    game.RunUntil([] { return StepOnShow() == "playEpisode1_tut2b"; }, 3, "the first chapter's lesson");
    EXPECT_EQ(EpisodeInTheMiddle(), "episode_1");
    game.RunSeconds(1);
    game.Screenshot("chapters_lesson_next");

    // A tap beside the page is refused; one on it chooses the first chapter and closes the popup.
    game.TapAt(Harness::ScreenPointOf(Page("episode_0")->GetObject()));
    game.RunSeconds(1);
    EXPECT_EQ(StepOnShow(), "playEpisode1_tut2b");
    EXPECT_TRUE(popup->isOpen);
    game.TapAt(Harness::ScreenPointOf(Page("episode_1")->GetObject()));
    game.RunUntil([&] { return !popup->isOpen; }, 5, "the popup closed by the tap on the page");
    EXPECT_TRUE(engine::Contains(M::PP()->GetSeenUITutorials(), std::string("playEpisode1_tut2b")));
    EXPECT_EQ(M::PP()->GetCurrentEpisodeId(), "episode_1");
    EXPECT_FALSE(M::UI()->buttonBlocker->blockerShown);
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

TEST(FreeChaptersLesson, StaysAwayWithLessonsOff) {
    Game game({.edition = Edition::FreeToPlay});
    PlayToTheMapAfterTheFirstCafeShift(game);
    ASSERT_NO_FATAL_FAILURE(ClearTheMap(game));
    const Handle<SettingsPopup> settings = M::UI()->settingsPopup;
    game.Tap(M::UI()->mapMenu->mainMenuButton);
    game.RunUntil([&] { return settings->IsHalfOpen() || settings->isOpen; }, 5, "the menu");
    game.RunSeconds(1);
    game.Tap(settings->settingsButton);
    game.RunSeconds(1);
    game.Tap(settings->showTutorialsToggle);
    game.RunSeconds(0.5f);
    ASSERT_FALSE(M::PP()->GetCurrentShowEventTutorials());
    game.PressKey(engine::Key::Escape);
    game.RunUntil([&] { return !settings->isOpen && !settings->IsHalfOpen(); }, 5, "the menu closed");
    ASSERT_NO_FATAL_FAILURE(ClearTheMap(game));

    game.Tap(M::UI()->mapMenu->ChaptersButton());
    game.RunUntil([] { return M::UI()->chapterPopup->isOpen; }, 5, "the chapters");
    game.RunSeconds(3);
    EXPECT_EQ(StepOnShow(), "");
    EXPECT_FALSE(M::UI()->buttonBlocker->blockerShown);
    EXPECT_EQ(EpisodeInTheMiddle(), "episode_1") << "the chapters opened on another page than the one played";
}

// The back key closes the popup under the lesson, which goes down with it unrecorded and comes again at its next
// opening, the map's buttons free meanwhile.
TEST(FreeChaptersLesson, GoesDownWithThePopupUnderTheBackKeyAndComesAgain) {
    Game game({.edition = Edition::FreeToPlay});
    PlayToTheMapAfterTheFirstCafeShift(game);
    ASSERT_NO_FATAL_FAILURE(ClearTheMap(game));
    const Handle<ChapterPopup> popup = M::UI()->chapterPopup;
    for (const char* step : {"playEpisode1_tut2a", "playEpisode1_tut2b"}) {
        game.Tap(M::UI()->mapMenu->ChaptersButton());
        game.RunUntil([] { return StepOnShow() == "playEpisode1_tut2a"; }, 5, "the dining car's lesson");
        if (step == std::string("playEpisode1_tut2b")) {
            game.RunSeconds(2);
            game.TapAt(Harness::ScreenPointOf(popup->GetObject()) + Vec2(0, 250));
            game.RunUntil([] { return StepOnShow() == "playEpisode1_tut2b"; }, 5, "the first chapter's lesson");
        }
        game.RunSeconds(1);
        game.PressKey(engine::Key::Escape);
        game.RunUntil([&] { return !popup->isOpen; }, 5, "the popup closed by the back key");
        game.RunSeconds(1);
        EXPECT_EQ(StepOnShow(), "") << step;
        EXPECT_FALSE(M::UI()->buttonBlocker->blockerShown) << step;
        EXPECT_FALSE(engine::Contains(M::PP()->GetSeenUITutorials(), std::string(step))) << step;
        ASSERT_EQ(Game::WhyUntappable(M::UI()->mapMenu->ChaptersButton()->GetObject()), "") << step;
    }
    EXPECT_TRUE(Newcomer::IsOnMap());
}

// The popup's own close button takes it down while the strip moves on to the first chapter, before the second step
// has come: that step goes down with it, never over the map, and the whole lesson comes again at the next opening.
TEST(FreeChaptersLesson, ClosedWhileTheStripMovesOnTakesTheSecondStepDownUnseen) {
    Game game({.edition = Edition::FreeToPlay});
    ASSERT_NO_FATAL_FAILURE(OpenTheChaptersOnTheirFirstStep(game));
    const Handle<ChapterPopup> popup = M::UI()->chapterPopup;
    game.TapAt(Harness::ScreenPointOf(popup->GetObject()) + Vec2(0, 250));
    game.RunUntil([] { return StepOnShow() != "playEpisode1_tut2a"; }, 5, "the first step answered");

    const std::string words = M::LANG()->Item("tut_chapters_next");
    bool cameOverTheMap = false;
    game.afterEachFrame = [&] { cameOverTheMap = cameOverTheMap || (!popup->isOpen && BubbleSaying(words)); };
    game.Tap(popup->GetObject()->FindDescendant("Return"));
    game.RunUntil([&] { return !popup->isOpen; }, 5, "the popup closed by its button");
    game.RunSeconds(2);
    game.afterEachFrame = nullptr;
    EXPECT_FALSE(cameOverTheMap) << "the second step came over the map";
    EXPECT_EQ(StepOnShow(), "");
    EXPECT_FALSE(M::TutorialManager()->LessonUnderWay()) << "the chain runs on without its popup";
    EXPECT_FALSE(M::UI()->buttonBlocker->blockerShown);
    EXPECT_FALSE(engine::Contains(M::PP()->GetSeenUITutorials(), std::string("playEpisode1_tut2a")));
    ASSERT_EQ(Game::WhyUntappable(M::UI()->mapMenu->ChaptersButton()->GetObject()), "");

    game.Tap(M::UI()->mapMenu->ChaptersButton());
    game.RunUntil([] { return StepOnShow() == "playEpisode1_tut2a"; }, 5, "the dining car's lesson again");
}

// In every language, on a screen of any shape, both steps leave in sight the page each names, the strip's arrows and
// the close button, and stay inside the popup, which the back key takes down each time, the lesson unrecorded.
class ChaptersLessonOnScreen : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ChaptersLessonOnScreen, CoversNothingTheLessonShowsInEveryLanguage) {
    const auto [width, height] = GetParam();
    Game game({.edition = Edition::FreeToPlay});
    game.SetScreenSize(width, height);
    PlayToTheMapAfterTheFirstCafeShift(game);
    ASSERT_NO_FATAL_FAILURE(ClearTheMap(game));
    const Handle<ChapterPopup> popup = M::UI()->chapterPopup;
    const EnglishAfterwards english;
    for (int language = 0; language <= int(SupportedLanguages::tr); ++language) {
        const std::string name = C::GetLanguageName(SupportedLanguages(language));
        SCOPED_TRACE(fmt::format("{} {}x{}", name, width, height));
        C::SetLanguage(SupportedLanguages(language));
        game.RunFrames(5);  // the language's font comes
        // The steps steer the strip once a run; each opening here is a first one.
        TutorialSpecificEvents::SetSpecificEvents();
        const std::string shape = fmt::format("{}_{}x{}", name, width, height);
        const bool look = name == "en" || name == "de" || name == "ru" || name == "ja";

        game.Tap(M::UI()->mapMenu->ChaptersButton());
        game.RunUntil([] { return StepOnShow() == "playEpisode1_tut2a"; }, 5, "the dining car's lesson");
        game.RunSeconds(2);
        ASSERT_EQ(EpisodeInTheMiddle(), "episode_0");
        ExpectClearOfThePopup(M::LANG()->Item("tut_chapters_done"), "episode_0", true);
        if (look || HasFailure()) game.Screenshot("chapters_lesson_done_" + shape);
        game.TapAt(Harness::ScreenPointOf(popup->GetObject()) + Vec2(0, 250));
        game.RunUntil([] { return StepOnShow() == "playEpisode1_tut2b"; }, 5, "the first chapter's lesson");
        game.RunSeconds(1);
        ASSERT_EQ(EpisodeInTheMiddle(), "episode_1");
        ExpectClearOfThePopup(M::LANG()->Item("tut_chapters_next"), "episode_1", false);
        if (look || HasFailure()) game.Screenshot("chapters_lesson_next_" + shape);

        game.PressKey(engine::Key::Escape);
        game.RunUntil([&] { return !popup->isOpen; }, 5, "the popup closed by the back key");
        game.RunSeconds(1);
        ASSERT_EQ(StepOnShow(), "");
        ASSERT_FALSE(engine::Contains(M::PP()->GetSeenUITutorials(), std::string("playEpisode1_tut2b")));
        ASSERT_EQ(Game::WhyUntappable(M::UI()->mapMenu->ChaptersButton()->GetObject()), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ChaptersLessonOnScreen,
                         testing::Values(std::pair(1280, 720), std::pair(1024, 768), std::pair(2560, 1080),
                                         std::pair(1280, 800)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.first, info.param.second); });

}  // namespace
