// A pad player of the free edition is asked, the first time the chapters open, for the first chapter's page. The pad's
// selection stands on that page while the lesson waits, and the press that would choose the page answers the lesson.

#include <gmock/gmock.h>

#include "engine/widgets/button.h"

#include "core/m.h"
#include "economy/rewards/reward_manager.h"
#include "economy/rewards/reward_popup.h"
#include "frontend/briefing/briefing_popup.h"
#include "frontend/chapters/chapter_panel.h"
#include "frontend/chapters/chapter_popup.h"
#include "frontend/chapters/episode_panel.h"
#include "frontend/level_bar/level_button.h"
#include "frontend/level_bar/navbar_popup.h"
#include "frontend/map/location_marker.h"
#include "frontend/menus/map_menu.h"
#include "frontend/scroll_snap/horizontal_scroll_snap.h"
#include "profile/player_profile.h"
#include "support/game/map_visit.h"
#include "support/game/player/level_player.h"
#include "support/game/player/pad_hand.h"
#include "support/virtual_pad.h"
#include "tutorials/sequences/ui_tutorial_sequence.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "ui/input/input_manager.h"
#include "ui/input/input_view.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/overlays/button_blocker.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_widgets.h"

namespace {

std::string StepOnShow() {
    const Handle<Tutorial> step = M::TutorialManager()->CurrentTutorial();
    return step && step->OnShow() ? step->uniqueId : "";
}

/// A lesson of the menus whose id starts with `id` is on show.
bool StepOnShowOrSequence(const std::string& id) {
    if (StepOnShow().starts_with(id)) return true;
    return std::ranges::any_of(M::IN()->UITutorialSequences, [&](const auto& sequence) {
        return sequence && sequence->GetSequeneID().starts_with(id);
    });
}

Handle<SelectableObject> PageOf(const std::string& episode) {
    const Handle<EpisodePanel> panel = M::UI()->chapterPopup->FindPanel(episode);
    return panel ? panel->ChapterButton()->GetComponent<SelectableObject>() : nullptr;
}

/// A free edition's player with a pad, on the map at a level of the first chapter, whose lessons but those whose ids
/// start with `unseen` are behind.
struct PadOnTheMap {
    MapVisit game;
    VirtualPad pad{game};
    PadHand hand{game, pad};
    LevelPlayer player{game, hand};

    explicit PadOnTheMap(const std::string& level = "1_2", const std::string& unseen = "playEpisode1")
        : game(Edition::FreeToPlay, level, R"("useController": true)", [] {}) {
        for (const auto& step : M::TutorialManager()->Tutorials()) {
            if (!step->uniqueId.starts_with(unseen)) M::PP()->SetSeenUITutorial(step->uniqueId);
        }
        for (const std::string sequence : {"briefing_play", "map_cafe", "map_achievements", "map_shop", "map_tasks",
                                           "map_journal", "map_room", "levelbar_upgrades", "levelbar_story"}) {
            if (!sequence.starts_with(unseen)) M::PP()->SetSeenUITutorial(sequence);
        }
        M::PP()->AddAnimationUnlockPlayed("episode_1");
        M::PP()->AddRewardedEpisodeCrown("episode_0");
        M::TutorialManager()->Refresh();
        M::UI()->buttonBlocker->Hide();
        game.RunSeconds(3);
        // A lesson that is to be watched is left on show.
        if (StepOnShowOrSequence(unseen)) return;
        for (int glance = 0; glance < 10 && !StepOnShowOrSequence(unseen); ++glance) {
            if (!player.ObeyTutorial()) game.RunSeconds(1);
        }
        if (StepOnShowOrSequence(unseen)) return;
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

    // The page stood among the map's selectables only for the lesson: the pad is back on the map, which does not hold
    // the page. Opened again without a lesson, the chapters take the pad themselves, on the page in their middle.
    game.RunSeconds(1);
    EXPECT_FALSE(M::IN()->CurrentView()->HasSelectableObject(page));
    ASSERT_TRUE(PadHand::Selected());
    EXPECT_NE(PadHand::Selected(), page);
    ASSERT_NO_FATAL_FAILURE(map.OpenTheChapters());
    game.RunSeconds(1.5f);
    EXPECT_EQ(StepOnShow(), "");
    EXPECT_EQ(M::IN()->CurrentView(), Handle<InputView>(popup.Get()));
    EXPECT_EQ(PadHand::Selected(), page) << "the pad is on " << PadHand::SelectedName();
    EXPECT_FALSE(M::UI()->mapMenu->HasSelectableObject(page));
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

/// The pad player of `PadOnTheMap` with every lesson behind, in the chapters opened from the map, which have taken
/// the pad.
class PadChapters : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(map.OpenTheChapters());
        game.RunSeconds(1.5f);
        ASSERT_EQ(M::IN()->CurrentView(), Handle<InputView>(popup.Get()));
    }

    PadOnTheMap map{"1_2", "-"};
    Game& game = map.game;
    const Handle<ChapterPopup> popup = M::UI()->chapterPopup;
    HorizontalScrollSnap& strip = *popup->HorizontalScrollSnap();
};

// The first chapter's page lent to the chapters while another page is on show is given back with the lesson; once the
// strip has come to that page, the card is the chapters' own, and stays theirs, the pad on it.
TEST_F(PadChapters, ThePageLentToTheChaptersStaysTheirsOnceTheyShowIt) {
    const auto pageOf = [&](const std::string& episode) {
        const Handle<engine::Object> panel = popup->FindPanel(episode)->GetObject();
        return static_cast<int>(std::ranges::find(strip.ChildObjects, panel) - strip.ChildObjects.begin());
    };
    const Handle<SelectableObject> card = PageOf("episode_1");
    const Handle<ButtonBlocker> blocker = M::UI()->buttonBlocker;
    const Handle<engine::Button> exception = Harness::Find("TutorialEpisode1Click")->GetComponent<engine::Button>();
    const auto lendOnTheDiningCar = [&] {
        strip.GoToScreen(pageOf("episode_0"));
        game.RunSeconds(1.5f);
        ASSERT_FALSE(popup->HasSelectableObject(card));
        blocker->Show(exception.Get());
        game.RunSeconds(0.5f);
        ASSERT_EQ(PadHand::Selected(), card) << "the pad is on " << PadHand::SelectedName();
    };

    ASSERT_NO_FATAL_FAILURE(lendOnTheDiningCar());
    blocker->Hide();
    game.RunSeconds(0.5f);
    EXPECT_FALSE(popup->HasSelectableObject(card)) << "the dining car's page is on show";
    EXPECT_EQ(PadHand::Selected(), popup->StartSlot) << "the pad is on " << PadHand::SelectedName();

    ASSERT_NO_FATAL_FAILURE(lendOnTheDiningCar());
    strip.GoToScreen(pageOf("episode_1"));
    game.RunSeconds(1.5f);
    blocker->Hide();
    game.RunSeconds(0.5f);
    EXPECT_TRUE(popup->HasSelectableObject(card));
    EXPECT_EQ(PadHand::Selected(), card) << "the pad is on " << PadHand::SelectedName();
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

// On a page with nothing to choose the pad starts on the chapters' way out, but only while that shows: a window in
// front hides it, and the chapters then offer the pad only what can still be chosen, never the hidden button.
TEST_F(PadChapters, AWayOutHiddenByAWindowInFrontIsNoStartForThePad) {
    // A chapter's title page, before its episodes, has nothing to choose on it.
    const auto titlePage = std::ranges::find_if(
        strip.ChildObjects, [](const engine::Object* page) { return page && page->GetComponent<ChapterPanel>(); });
    ASSERT_NE(titlePage, strip.ChildObjects.end());
    strip.GoToScreen(static_cast<int>(titlePage - strip.ChildObjects.begin()));
    game.RunSeconds(1.5f);
    const Handle<SelectableObject> wayOut =
        Game::Find("ChapterPopup")->FindDescendant("Return")->GetComponent<SelectableObject>();
    ASSERT_EQ(popup->StartSlot, wayOut) << (popup->StartSlot ? popup->StartSlot->GetObject()->Path() : "nothing");

    // The crowns' reward, as the chapters show it over themselves once an episode is done.
    const Handle<RewardPopup> reward = M::UI()->rewardPopup;
    reward->Init(M::RewardManager()->DecodeContentToSprite({"CC_200", "PC_50"}), {});
    reward->Open("", "");
    game.RunSeconds(1);
    ASSERT_FALSE(wayOut->CanBeSelected()) << "the reward leaves the chapters' way out in sight";
    // The page is offered again, as when the strip settles under the reward.
    popup->OfferPageToGamepad();
    EXPECT_NE(popup->StartSlot, wayOut);
    EXPECT_TRUE(!popup->StartSlot || popup->StartSlot->CanBeSelected()) << popup->StartSlot->GetObject()->Path();

    reward->Close();
    game.RunSeconds(1);
    ASSERT_EQ(M::IN()->CurrentView(), Handle<InputView>(popup.Get()));
    popup->OfferPageToGamepad();
    EXPECT_EQ(popup->StartSlot, wayOut);
    EXPECT_EQ(PadHand::Selected(), wayOut) << "the pad is on " << PadHand::SelectedName();
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

/// The pad stands on the one button that the lesson on show waits for behind the blocker, and its press there passes
/// the lesson.
void ExpectThePadAnswers(Game& game, PadHand& hand, const std::string& lesson) {
    const Handle<ButtonBlocker> blocker = M::UI()->buttonBlocker;
    ASSERT_TRUE(blocker->blockerShown && blocker->GetExceptionButton()) << "the lesson waits for no button";
    const Handle<engine::Object> awaited = blocker->GetExceptionButton()->GetObject();
    const Handle<SelectableObject> selectable = PadHand::Selected();
    ASSERT_TRUE(selectable) << "the pad stands nowhere";
    EXPECT_EQ(selectable->GetInteractionGameObject(ActionButtonType::ButtonRight), awaited)
        << "the pad is on " << PadHand::SelectedName();
    game.Screenshot("pad_lesson_" + lesson);
    ASSERT_TRUE(hand.Press(awaited.Get())) << "no face button reaches " << awaited->Path();
    game.RunUntil([&] { return engine::Contains(M::PP()->GetSeenUITutorials(), lesson); }, 5, "passed");
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

// The other lessons of the menus that wait for one button behind the blocker.
struct MenuLesson {
    std::string name, level;
};

class PadMenuLesson : public testing::TestWithParam<MenuLesson> {};

TEST_P(PadMenuLesson, ThePadStandsOnTheButtonItWaitsForAndItsPressGoesOn) {
    const MenuLesson& lesson = GetParam();
    PadOnTheMap map(lesson.level, lesson.name);
    Game& game = map.game;
    if (lesson.name.starts_with("map_")) {
        game.RunUntil([&] { return StepOnShowOrSequence(lesson.name); }, 10, lesson.name);
        game.RunSeconds(1.5f);
        // A lesson of the map's buttons takes the pad's right button wherever its selection is, as its prompt says.
        ASSERT_TRUE(M::UI()->buttonBlocker->GetExceptionButton()) << "the lesson waits for no button";
        map.hand.Press(ActionButtonType::ButtonRight);
        game.RunUntil([&] { return engine::Contains(M::PP()->GetSeenUITutorials(), lesson.name); }, 5, "passed");
        return;
    }
    const Handle<BriefingPopup> briefing = M::UI()->briefingPopup;
    for (int tries = 0; tries < 6 && !briefing->isOpen; ++tries) {
        if (M::UI()->navbarPopup->isOpen) {
            map.hand.Tap(M::UI()->navbarPopup->GetLevelButton(lesson.level)->GetObject());
        } else {
            for (const Handle<LocationMarker>& marker : engine::FindAllOfType<LocationMarker>()) {
                if (marker->IsCurrent()) map.hand.Tap(marker->GetLocationMarkerButton()->GetObject());
            }
        }
        game.RunSeconds(1);
    }
    ASSERT_TRUE(briefing->isOpen) << game.Screenshot("pad_briefing_not_open_" + lesson.name);
    game.RunUntil([&] { return StepOnShow() == lesson.name; }, 5, lesson.name);
    game.RunSeconds(1.5f);
    ExpectThePadAnswers(game, map.hand, lesson.name);
}

INSTANTIATE_TEST_SUITE_P(, PadMenuLesson,
                         testing::Values(MenuLesson{"briefing_boosters", "1_3"}, MenuLesson{"map_shop", "1_3"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
