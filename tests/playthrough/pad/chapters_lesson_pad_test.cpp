// A pad player of the free edition is asked, the first time the chapters open, for the first chapter's page. The pad's
// selection stands on that page while the lesson waits, and the press that would choose the page answers the lesson.

#include <gmock/gmock.h>

#include "engine/widgets/button.h"

#include "core/m.h"
#include "frontend/chapters/chapter_popup.h"
#include "frontend/chapters/episode_panel.h"
#include "frontend/menus/map_menu.h"
#include "profile/player_profile.h"
#include "support/game/map_visit.h"
#include "support/game/player/level_player.h"
#include "support/game/player/pad_hand.h"
#include "support/virtual_pad.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "ui/input/input_manager.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/overlays/button_blocker.h"
#include "ui/ui_manager.h"

namespace {

std::string StepOnShow() {
    const Handle<Tutorial> step = M::TutorialManager()->CurrentTutorial();
    return step && step->OnShow() ? step->uniqueId : "";
}

Handle<SelectableObject> PageOf(const std::string& episode) {
    const Handle<EpisodePanel> panel = M::UI()->chapterPopup->FindPanel(episode);
    return panel ? panel->ChapterButton()->GetComponent<SelectableObject>() : nullptr;
}

/// A free edition's player with a pad, on the map in the first chapter, whose lessons but the chapters' are behind.
struct PadOnTheMap {
    MapVisit game{Edition::FreeToPlay, "1_2", R"("useController": true)", [] {}};
    VirtualPad pad{game};
    PadHand hand{game, pad};
    LevelPlayer player{game, hand};

    PadOnTheMap() {
        for (const auto& step : M::TutorialManager()->Tutorials()) {
            if (!step->uniqueId.starts_with("playEpisode1")) M::PP()->SetSeenUITutorial(step->uniqueId);
        }
        for (const char* sequence : {"briefing_play", "map_achievements", "map_shop", "map_tasks", "map_journal",
                                     "levelbar_upgrades", "levelbar_story"}) {
            M::PP()->SetSeenUITutorial(sequence);
        }
        M::PP()->AddAnimationUnlockPlayed("episode_1");
        M::PP()->AddRewardedEpisodeCrown("episode_0");
        M::TutorialManager()->Refresh();
        M::UI()->buttonBlocker->Hide();
        game.RunSeconds(3);
        for (int glance = 0; glance < 10; ++glance) {
            if (!player.ObeyTutorial()) game.RunSeconds(1);
        }
        M::UI()->CloseOpenPopups();
        game.RunSeconds(1);
    }

    void OpenTheChapters() {
        ASSERT_TRUE(hand.Press(M::UI()->mapMenu->ChaptersButton()->GetObject())) << PadHand::SelectedName();
        game.RunUntil([] { return M::UI()->chapterPopup->isOpen; }, 5, "the chapters");
    }
};

TEST(PadChaptersLesson, ThePadStandsOnTheFirstChaptersPageAndItsPressChoosesItAndGoesOn) {
    PadOnTheMap map;
    Game& game = map.game;
    ASSERT_NO_FATAL_FAILURE(map.OpenTheChapters());
    const Handle<ChapterPopup> popup = M::UI()->chapterPopup;
    game.RunUntil([] { return StepOnShow() == "playEpisode1_tut2a"; }, 5, "the dining car's lesson");
    game.RunSeconds(2);
    map.hand.TapAnywhere();
    game.RunUntil([] { return StepOnShow() == "playEpisode1_tut2b"; }, 5, "the first chapter's lesson");
    game.RunSeconds(1);
    game.Screenshot("pad_chapters_lesson_next");

    const Handle<SelectableObject> page = PageOf("episode_1");
    ASSERT_TRUE(page);
    EXPECT_EQ(PadHand::Selected(), page) << "the pad is on " << PadHand::SelectedName();
    // The stick cannot take it away from the page while the lesson waits.
    for (const Vec2& way : {Vec2(-1, 0), Vec2(1, 0), Vec2(0, -1)}) {
        map.pad.Push(way);
        game.RunSeconds(0.3f);
        EXPECT_EQ(PadHand::Selected(), page) << "pushed to " << PadHand::SelectedName();
        EXPECT_EQ(StepOnShow(), "playEpisode1_tut2b");
    }
    EXPECT_TRUE(popup->isOpen);

    // The face button that chooses a page, pressed on the page, is the tap on it.
    map.hand.TapException(Harness::Find("TutorialEpisode1Click").Get());
    game.RunUntil([&] { return !popup->isOpen; }, 5, "the popup closed by the press on the page");
    EXPECT_TRUE(engine::Contains(M::PP()->GetSeenUITutorials(), std::string("playEpisode1_tut2a")));
    EXPECT_TRUE(engine::Contains(M::PP()->GetSeenUITutorials(), std::string("playEpisode1_tut2b")));
    EXPECT_EQ(M::PP()->GetCurrentEpisodeId(), "episode_1");
    EXPECT_FALSE(M::UI()->buttonBlocker->blockerShown);

    // The page stood among the map's selectables only for the lesson: the pad is back on the map, and no push of the
    // stick finds the page of the closed popup again, there or once the chapters are open without a lesson.
    game.RunSeconds(1);
    EXPECT_FALSE(M::IN()->CurrentView()->HasSelectableObject(page));
    ASSERT_TRUE(PadHand::Selected());
    EXPECT_NE(PadHand::Selected(), page);
    ASSERT_NO_FATAL_FAILURE(map.OpenTheChapters());
    game.RunSeconds(1.5f);
    EXPECT_EQ(StepOnShow(), "");
    for (const Vec2& way : {Vec2(-1, 0), Vec2(1, 0), Vec2(0, -1), Vec2(0, 1)}) {
        map.pad.Push(way);
        game.RunSeconds(0.3f);
        EXPECT_NE(PadHand::Selected(), page) << "the page is still within the pad's reach";
    }
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

}  // namespace
