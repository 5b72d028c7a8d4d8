// The first time a newcomer of the free-to-play edition opens the chapters while still in the first chapter, the
// popup opens on the dining car's page, done, then moves on to the first chapter's page and asks for a tap on it.

#include <gmock/gmock.h>

#include "engine/widgets/button.h"
#include "engine/widgets/toggle.h"

#include "core/m.h"
#include "economy/shop/shop_popup.h"
#include "frontend/chapters/chapter_popup.h"
#include "frontend/chapters/episode_panel.h"
#include "frontend/level_bar/navbar_popup.h"
#include "frontend/menus/map_menu.h"
#include "frontend/scroll_snap/horizontal_scroll_snap.h"
#include "frontend/settings/settings_popup.h"
#include "profile/player_profile.h"
#include "support/game/player/newcomer.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "ui/input/input_manager.h"
#include "ui/overlays/button_blocker.h"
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

TEST(FreeChaptersLesson, ShowsTheDoneDiningCarThenMovesToTheFirstChapterWhoseTapGoesOn) {
    Game game({.edition = Edition::FreeToPlay});
    PlayToTheMapAfterTheFirstCafeShift(game);
    ASSERT_NO_FATAL_FAILURE(ClearTheMap(game));
    const Handle<ChapterPopup> popup = M::UI()->chapterPopup;

    game.Tap(M::UI()->mapMenu->ChaptersButton());
    game.RunUntil([] { return StepOnShow() == "playEpisode1_tut2a"; }, 5, "the dining car's lesson");
    game.RunSeconds(2);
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

}  // namespace
