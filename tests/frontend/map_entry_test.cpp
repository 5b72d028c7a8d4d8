#include <gmock/gmock.h>

#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/text.h"

#include "frontend/chapters/chapter_popup.h"
#include "frontend/level_bar/navbar_popup.h"
#include "frontend/scroll_snap/horizontal_scroll_snap.h"
#include "profile/player_profile.h"
#include "support/game/bare_levels.h"
#include "support/game/map_visit.h"
#include "ui/ui_manager.h"

namespace {

/// The tables of a game whose first level is an ordinary one rather than a lesson.
void StartWithAnOrdinaryLevel() {
    UseBareLevels();
    SetLevelCell("9_1", "#type", "TM");
}

/// The page that the bar shows, as the player sees it: open, and the level's button there to be tapped.
void ExpectBarOpenAt(const std::string& level) {
    NavbarPopup& bar = *M::UI()->navbarPopup;
    ASSERT_TRUE(bar.isOpen);
    EXPECT_EQ(bar.GetCurrentPage(), bar.GetPageFromLevelName(level));
    EXPECT_EQ(Game::WhyUntappable(Game::Find(level)), "");
}

class MapEntry : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(, MapEntry, kBothEditions, testing::PrintToStringParamName());

TEST_P(MapEntry, ThePlayButtonOpensTheBarAtTheNextLevelOrAtTheOneJustLeft) {
    MapVisit game(GetParam(), "1_7", {}, StartWithAnOrdinaryLevel);
    ExpectBarOpenAt("1_7");

    // A level left for the main menu is where the bar opens, unless the level after it is the one to play next.
    for (const auto& [left, shown] : {std::pair("1_2", "1_2"), {"1_6", "1_7"}}) {
        SCOPED_TRACE(left);
        game.EnterQuietLevel(left);
        M::UI()->settingsPopup->Open();
        game.RunSeconds(0.5f);
        game.TapAndSettle("Pause/ToMap");
        game.Answer(true);
        game.RunUntilContent(ContentType::MapMenu, 10);
        // The back key closes the bar first, when the return opened it.
        if (M::UI()->navbarPopup->isOpen) {
            game.PressKey(engine::Key::Escape);
            game.RunSeconds(1);
        }
        game.PressKey(engine::Key::Escape);
        game.RunUntilContent(ContentType::MainMenu, 10);
        game.TapAndSettle("Play");
        ASSERT_EQ(M::MM()->GetContentType(), ContentType::MapMenu);
        ExpectBarOpenAt(shown);
    }

    game.Restart();
    game.RunUntilContent(ContentType::MainMenu);
    M::UI()->CloseOpenPopups();
    game.TapAndSettle("Play");
    ExpectBarOpenAt("1_7");
    game.Screenshot("bar_on_entry");
}

// The back key closes the open bar first; only with nothing open over the map does it leave for the title.
TEST_P(MapEntry, TheBackKeyClosesTheOpenBarBeforeItLeavesTheMap) {
    MapVisit game(GetParam(), "1_7", {}, StartWithAnOrdinaryLevel);
    NavbarPopup& bar = *M::UI()->navbarPopup;
    for (const bool fromItsPlace : {false, true}) {
        SCOPED_TRACE(fromItsPlace ? "opened from its place" : "open on entry");
        if (fromItsPlace) game.TapAndSettle("CafeMarker/Sign");
        ExpectBarOpenAt("1_7");
        game.PressKey(engine::Key::Escape);
        game.RunSeconds(1);
        EXPECT_EQ(M::MM()->GetContentType(), ContentType::MapMenu);
        EXPECT_FALSE(bar.isOpen);
        EXPECT_FALSE(bar.IsVisible());
    }
    game.PressKey(engine::Key::Escape);
    game.RunUntilContent(ContentType::MainMenu, 10);
}

/// Each shape of screen in turn, with the shown page checked at each: the same page, filling the view exactly.
void ExpectPageKeptThroughResizes(Game& game, const HorizontalScrollSnap& pages, const std::string& what) {
    const int page = pages.CurrentPage();
    const engine::RectTransform& view = *pages.GetComponent<engine::ScrollRect>()->View();
    for (const auto& [width, height] : {std::pair(2560, 1080), {1024, 768}, {1280, 720}}) {
        SCOPED_TRACE(fmt::format("{} at {}x{}", what, width, height));
        game.SetScreenSize(width, height);
        game.RunSeconds(1);
        EXPECT_EQ(pages.CurrentPage(), page);
        const engine::Rect shown = engine::RectTransform::Of(pages.ChildObjects.at(page))->ScreenBounds();
        const engine::Rect frame = view.ScreenBounds();
        for (const Vec2& corner : {shown.min - frame.min, shown.max - frame.max}) {
            EXPECT_NEAR(corner.x, 0, 1) << "the page is off its place in the view";
            EXPECT_NEAR(corner.y, 0, 1);
        }
    }
}

TEST(MapResize, TheBarAndTheChaptersKeepTheirPageWholeWhenTheWindowChangesShape) {
    MapVisit game(Edition::FreeToPlay, "2_3");
    game.TapAndSettle("TailorMarker/Sign");
    ExpectPageKeptThroughResizes(game, *M::UI()->navbarPopup->HorizontalScrollSnap(), "the bar");
    EXPECT_EQ(Game::WhyUntappable(Game::Find("2_3")), "");

    M::PP()->AddRewardedEpisodeCrown("episode_0");  // or its reward would cover the chapters
    game.TapAndSettle("Chapters");
    game.Screenshot("chapters_before_resize");
    game.TapAndSettle("Window/Earlier");
    ExpectPageKeptThroughResizes(game, *M::UI()->chapterPopup->HorizontalScrollSnap(), "the chapters");
    game.Screenshot("chapters_after_resize");
}

TEST(Chapters, UnlockingAnEpisodeShowsTheCrownsThatTheOneAfterItAsks) {
    MapVisit game(Edition::FreeToPlay, "1_2");
    M::PP()->AddRewardedEpisodeCrown("episode_0");  // or its reward would cover the chapters
    game.TapAndSettle("Chapters");
    const auto crownsAsked = [] { return Game::Find("episode_2_name")->FindDescendant("Crowns")->IsActive(); };
    EXPECT_FALSE(crownsAsked()) << "the episode after the next shows only that it is coming";

    game.TapAndSettle("episode_1_name/Lock/Crowns/Unlock");
    game.RunSeconds(1);
    game.Screenshot("chapters_unlocked");
    EXPECT_TRUE(M::PP()->GetEpisodeAnimationUnlockPlayed().contains("episode_1"));
    ASSERT_TRUE(crownsAsked());
    EXPECT_EQ(Game::Find<engine::Text>("episode_2_name/Lock/Crowns/Count/Text")->GetText(),
              fmt::format("<color=red>0</color>/{}", ChapterPopup::GetCrownsStatsForEpisode("episode_1").max));
    EXPECT_EQ(Game::WhyUntappable(Game::Find("episode_1_name/Card")), "") << "the unlocked episode can be entered";
}

}  // namespace
