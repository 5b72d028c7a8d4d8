// A pad player on the map opens each of its menus, walks what the menu offers with the stick, uses it and leaves it by
// the back button, and nothing but the pad's own buttons and stick is pressed on the way.

#include <gmock/gmock.h>

#include "engine/platform/device_clock.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"

#include "core/c.h"
#include "core/m.h"
#include "economy/rewards/reward_popup.h"
#include "economy/shop/shop_popup.h"
#include "frontend/briefing/briefing_popup.h"
#include "frontend/chapters/chapter_popup.h"
#include "frontend/chapters/episode_panel.h"
#include "frontend/extras/level_popup.h"
#include "frontend/extras/scene_preview_popup.h"
#include "frontend/map/location_marker.h"
#include "frontend/menus/map_menu.h"
#include "frontend/scroll_snap/horizontal_scroll_snap.h"
#include "goals/daily/daily_reward_popup.h"
#include "goals/daily/daily_tasks_popup.h"
#include "goals/journal/story_journal_popup.h"
#include "profile/player_profile.h"
#include "support/game/map_visit.h"
#include "support/game/player/pad_hand.h"
#include "support/virtual_pad.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "ui/camera/camera_manager.h"
#include "ui/input/input_manager.h"
#include "ui/input/input_view.h"
#include "ui/input/selection/flying_selection_frame.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/overlays/button_blocker.h"
#include "ui/popups/popup.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_widgets.h"

namespace {

/// A player with a pad on the map, at a level of the first chapter, whose lessons and rewards are behind.
struct PadOnTheMap {
    MapVisit game;
    VirtualPad pad{game};
    PadHand hand{game, pad};

    PadOnTheMap(Edition edition, const std::string& level) : game(edition, level, R"("useController": true)", [] {}) {
        for (const auto& step : M::TutorialManager()->Tutorials()) M::PP()->SetSeenUITutorial(step->uniqueId);
        M::TutorialManager()->ToggleTutorials(false);
        M::PP()->SetCurrentShowEventTutorials(false);
        // The chapters open without an episode's reward or unlock to show first.
        M::PP()->AddAnimationUnlockPlayed("episode_1");
        M::PP()->AddRewardedEpisodeCrown("episode_0");
        M::UI()->buttonBlocker->Hide();
        M::UI()->CloseOpenPopups();
        game.RunSeconds(2);
    }
};

/// The selected object, which is the popup's, and the frame that stands on it, seen whole on the screen.
void ExpectFramedWithin(const Popup& popup) {
    const Handle<SelectableObject> selected = PadHand::Selected();
    ASSERT_TRUE(selected) << "nothing is selected in " << popup.Name();
    EXPECT_TRUE(selected->GetObject()->IsWithin(popup.GetObject())) << PadHand::SelectedName();
    EXPECT_TRUE(selected->CanBeSelected()) << PadHand::SelectedName();
    for (const engine::Object* above = selected->GetObject(); above; above = above->Parent()) {
        const auto group = above->GetComponent<engine::CanvasGroup>();
        EXPECT_FALSE(group && group->alpha <= 0) << PadHand::SelectedName() << " has faded from sight";
    }
    const Handle<FlyingSelectionFrame> frame = M::IN()->SelectionFrame(0);
    const auto image = frame->GetComponentInChildren<engine::Graphic>();
    EXPECT_TRUE(image && image->IsActiveAndEnabled()) << "the frame is hidden";
    const Handle<engine::RectTransform> frameRect = frame->GetComponent<engine::RectTransform>();
    const Handle<engine::RectTransform> target =
        selected->FrameTargetRect ? selected->FrameTargetRect : selected->GetComponent<engine::RectTransform>();
    ASSERT_TRUE(target);
    const engine::Rect framed = frameRect->WorldBounds(), wanted = target->WorldBounds();
    EXPECT_NEAR(glm::distance(framed.min, wanted.min), 0, 0.02f) << PadHand::SelectedName();
    EXPECT_NEAR(glm::distance(framed.max, wanted.max), 0, 0.02f) << PadHand::SelectedName();
    EXPECT_TRUE(C::IsFullyVisibleFrom(frameRect, M::CM()->gameplayCamera)) << "the frame is off the screen";
}

/// Every thing that the popup offers the pad, each reached by the stick from the one before.
void ExpectEachReached(PadHand& hand, const Popup& popup) {
    std::vector<Handle<SelectableObject>> offered;
    for (const Handle<SelectableObject>& each : popup.SelectableObjects) {
        if (each && each->CanBeSelected() && each->GetObject()->IsWithin(popup.GetObject())) offered.push_back(each);
    }
    EXPECT_GE(offered.size(), 2u) << popup.Name() << " offers the pad one thing or none";
    // A long list is walked as far as its first rows.
    if (offered.size() > 8) offered.resize(8);
    for (const Handle<SelectableObject>& each : offered) {
        EXPECT_TRUE(hand.Reach(each)) << "the stick finds no way from " << PadHand::SelectedName() << " to "
                                      << each->GetObject()->Path();
    }
}

struct MenuCase {
    std::string name;
    Edition edition;
    /// The map's button that opens it.
    std::function<Handle<engine::Object>()> opener;
    std::function<Handle<Popup>()> popup;
    /// Uses the open menu; leaves it open unless it says so.
    std::function<void(PadOnTheMap&, Popup&)> use = nullptr;
    /// Using it closes the menu.
    bool useCloses = false;
    /// Where the player has come to: far enough for the menu to be on the map.
    std::string level = "1_3";
    /// The menus of the title are opened from there.
    bool fromTheTitle = false;
    /// For a menu that comes by itself: what brings it, in place of the press of the opener.
    std::function<void(MapVisit&)> comesBy = nullptr;
};

void PrintTo(const MenuCase& menu, std::ostream* out) { *out << menu.name; }

Handle<engine::Object> OnTheMap(const std::string& name) { return M::UI()->mapMenu.object->FindDescendant(name); }

class PadMenus : public testing::TestWithParam<MenuCase> {};

TEST_P(PadMenus, TheMenuTakesThePadFramesItsChoicesLetsTheStickReachEachAndTheBackButtonLeavesIt) {
    const MenuCase& menu = GetParam();
    PadOnTheMap map(menu.edition, menu.level);
    Game& game = map.game;
    if (menu.fromTheTitle) {
        game.GoTo(ContentType::MainMenu);
        game.RunSeconds(1.5f);
    }
    const ContentType screen = M::MM()->GetContentType();
    const bool selectedBeneath = PadHand::Selected();
    if (menu.comesBy) {
        menu.comesBy(map.game);
    } else {
        const Handle<engine::Object> opener = menu.opener();
        ASSERT_TRUE(opener && opener->IsActive()) << "the map shows no way to " << menu.name;
        ASSERT_TRUE(map.hand.Press(opener.Get())) << "the pad cannot reach " << opener->Path();
    }
    const Handle<Popup> popup = menu.popup();
    game.RunUntil([&] { return popup->isOpen; }, 5, menu.name);
    game.RunSeconds(1.5f);
    ASSERT_EQ(M::IN()->CurrentView(), Handle<InputView>(popup.Get())) << menu.name << " leaves the pad to the map";
    ExpectFramedWithin(*popup);
    game.Screenshot("pad_menu_" + menu.name);
    ExpectEachReached(map.hand, *popup);
    EXPECT_TRUE(map.hand.Reach(popup->StartSlot)) << "no way back to where the pad started";
    game.RunSeconds(1);
    ExpectFramedWithin(*popup);

    if (menu.use) menu.use(map, *popup);
    if (!menu.useCloses) {
        map.hand.Back();
        game.RunUntil([&] { return !popup->isOpen; }, 5, "the back button to close " + menu.name);
    }
    if (M::MM()->GetContentType() == screen) {
        game.RunSeconds(1);
        EXPECT_EQ(M::IN()->CurrentView(), Handle<InputView>(M::UI()->currentMenu.Get()));
        if (selectedBeneath) EXPECT_TRUE(PadHand::Selected()) << "the screen beneath has lost its selection";
    }
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

/// The page of the strip on show, and whether the episode's page is that one.
Handle<engine::Object> ShownPage(const ChapterPopup& chapters) {
    const Handle<HorizontalScrollSnap> strip = chapters.HorizontalScrollSnap();
    return strip->ChildObjects.at(strip->CurrentPage());
}

/// Turns the pages by the stick to the episode after this one, which is still locked, and back past this one to the
/// opening chapter's episode, and chooses that.
void ChooseTheOpeningEpisode(PadOnTheMap& map, Popup& popup) {
    auto& chapters = dynamic_cast<ChapterPopup&>(popup);
    const Handle<engine::Object> current = ShownPage(chapters);
    for (int push = 0; push < 5 && ShownPage(chapters) == current; ++push) {
        map.pad.Push({1, 0});
        map.game.RunSeconds(0.3f);
    }
    const Handle<EpisodePanel> later = ShownPage(chapters)->GetComponent<EpisodePanel>();
    ASSERT_TRUE(later && later->GetObject() != current) << "the stick turns no page";
    map.game.RunSeconds(1.5f);
    EXPECT_EQ(PadHand::Selected(), later->LockedButton()->GetComponent<SelectableObject>())
        << "the pad is on " << PadHand::SelectedName();
    ExpectFramedWithin(popup);
    map.game.Screenshot("pad_menu_chapters_locked_page");

    const Handle<EpisodePanel> opening = chapters.FindPanel("episode_0");
    ASSERT_TRUE(opening);
    const int before = chapters.HorizontalScrollSnap()->CurrentPage();
    for (int push = 0; push < 10 && ShownPage(chapters) != opening->GetObject(); ++push) {
        map.pad.Push({-1, 0});
        map.game.RunSeconds(0.3f);
    }
    ASSERT_EQ(ShownPage(chapters), opening->GetObject()) << "the stick turns no page";
    EXPECT_LT(chapters.HorizontalScrollSnap()->CurrentPage(), before);
    map.game.RunSeconds(1.5f);
    const Handle<SelectableObject> card = opening->ChapterButton()->GetComponent<SelectableObject>();
    EXPECT_EQ(PadHand::Selected(), card) << "the pad is on " << PadHand::SelectedName();
    ExpectFramedWithin(popup);
    map.game.Screenshot("pad_menu_chapters_opening_page");
    map.hand.Press(ActionButtonType::ButtonRight);
    map.game.RunUntil([&] { return !popup.isOpen; }, 5, "the chosen episode to close the chapters");
    EXPECT_EQ(M::PP()->GetCurrentEpisodeId(), "episode_0");
}

/// Plays the first level of the list from its briefing.
void StartTheFirstLevel(PadOnTheMap& map, Popup& popup) {
    const Handle<engine::Object> row = popup.GetObject()->FindDescendant("LevelRow_1");
    ASSERT_TRUE(row);
    // The row is one choice, whose buttons answer the face buttons that their prompts show: play is the lower one.
    ASSERT_TRUE(map.hand.Reach(row->FindDescendant("Buttons")->GetComponent<SelectableObject>()));
    map.hand.Press(ActionButtonType::ButtonDown);
    const Handle<BriefingPopup> briefing = M::UI()->briefingPopup;
    map.game.RunUntil([&] { return briefing->isOpen; }, 5, "the level's briefing");
    map.game.RunSeconds(1.5f);
    ASSERT_EQ(M::IN()->CurrentView(), Handle<InputView>(briefing.Get()));
    ASSERT_TRUE(map.hand.Press(briefing->GetObject()->FindDescendant("Start")));
    map.game.RunUntilContent(ContentType::GamePlay);
}

/// The player leaves the game for a day and comes back to it.
void ComeBackTheNextDay(MapVisit& game) {
    M::PP()->SetLastDailyRewardTimestamp(engine::DeviceClock::Now());
    game.ComeBackAfterDays(1);
}

/// Today's gift, chosen where the pad starts, shows what it gave, and taking that closes the calendar.
void TakeTodaysGift(PadOnTheMap& map, Popup& calendar) {
    map.hand.Press(ActionButtonType::ButtonRight);
    const Handle<Popup> gift = M::UI()->rewardPopup.GetHandle();
    map.game.RunUntil([&] { return gift->isOpen; }, 5, "what today's gift is");
    map.game.RunSeconds(1.5f);
    ASSERT_EQ(M::IN()->CurrentView(), Handle<InputView>(gift.Get()));
    ExpectFramedWithin(*gift);
    map.hand.Press(ActionButtonType::ButtonRight);
    map.game.RunUntil([&] { return !calendar.isOpen && !gift->isOpen; }, 5, "the gift taken to close the calendar");
}

std::vector<MenuCase> Menus() {
    std::vector<MenuCase> menus{
        {"chapters", Edition::FreeToPlay, [] { return M::UI()->mapMenu->ChaptersButton()->GetObject(); },
         [] { return Handle<Popup>(M::UI()->chapterPopup.GetHandle()); }, ChooseTheOpeningEpisode, true},
        {"daily_tasks", Edition::FreeToPlay, [] { return M::UI()->mapMenu->DailyTasksButton()->GetObject(); },
         [] { return Handle<Popup>(M::UI()->dailyTasksPopup.GetHandle()); }, nullptr, false, "2_4"},
        {"shop", Edition::FreeToPlay, [] { return OnTheMap("Shop"); },
         [] { return Handle<Popup>(M::UI()->shopPopup.GetHandle()); }},
        {"journal", Edition::Premium, [] { return OnTheMap("Journal"); },
         [] { return Handle<Popup>(M::UI()->storyJournalPopup.GetHandle()); }},
    };
    MenuCase profiles{"profiles", Edition::Premium, [] { return Harness::Find("ChangeProfile"); },
                      [] { return Handle<Popup>(M::UI()->changeProfilePopup.GetHandle()); }};
    profiles.fromTheTitle = true;
    menus.push_back(profiles);
    MenuCase calendar{"daily_reward", Edition::FreeToPlay,
                      nullptr,        [] { return Handle<Popup>(M::UI()->dailyRewardPopup.GetHandle()); },
                      TakeTodaysGift, true,
                      "2_4"};
    calendar.comesBy = ComeBackTheNextDay;
    menus.push_back(calendar);
    for (const Edition edition : {Edition::Premium, Edition::FreeToPlay}) {
        const std::string suffix = edition == Edition::Premium ? "_premium" : "_free";
        menus.push_back({"level_list" + suffix, edition, [] { return OnTheMap("LevelList"); },
                         [] { return Handle<Popup>(M::UI()->levelPopup.GetHandle()); }, StartTheFirstLevel, true});
        menus.push_back({"scenes" + suffix, edition, [] { return OnTheMap("Scenes"); },
                         [] { return Handle<Popup>(M::UI()->scenePreviewPopup.GetHandle()); }});
    }
    return menus;
}

INSTANTIATE_TEST_SUITE_P(, PadMenus, testing::ValuesIn(Menus()), [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

// The markers come to their states as the map shows: the pad starts on the next level's place all the same, and keeps
// it when a popup that leaves the pad to the map opens over it.
TEST(PadMap, ThePadStartsOnTheMarkerOfTheNextLevel) {
    for (const char* level : {"1_3", "2_4"}) {
        SCOPED_TRACE(level);
        PadOnTheMap map(Edition::FreeToPlay, level);
        Handle<SelectableObject> current;
        for (const Handle<LocationMarker>& marker : engine::FindAllOfType<LocationMarker>()) {
            if (marker->IsCurrent()) current = marker->GetLocationMarkerButton()->GetComponent<SelectableObject>();
        }
        ASSERT_TRUE(current) << "no marker is current";
        EXPECT_EQ(M::UI()->mapMenu->StartSlot, current);
        EXPECT_EQ(PadHand::Selected(), current) << "the pad is on " << PadHand::SelectedName();
        EXPECT_THAT(map.game.TakeProblems(), testing::IsEmpty());
    }
}

}  // namespace
