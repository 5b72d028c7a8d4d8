#include <gmock/gmock.h>

#include "frontend/level_bar/navbar_popup.h"
#include "frontend/map/location_marker.h"
#include "level/flow/level_manager.h"
#include "profile/player_profile.h"
#include "support/game/game.h"
#include "support/game/level_table.h"
#include "support/game/player/level_player.h"
#include "ui/overlays/button_blocker.h"
#include "ui/ui_manager.h"

namespace {

/// The name of the map's marker of the level's location.
std::string MarkerOf(const std::string& level) {
    const std::string location = PlayerProfile::GetChapterSheetDataByLevelName(level)->map;
    for (const Handle<LocationMarker>& marker : engine::FindAllOfType<LocationMarker>()) {
        if (marker->location == location) return marker->Name();
    }
    return "no marker for " + location;
}

bool IsShowing(ContentType content) { return M::MM()->GetContentType() == content && !M::MM()->IsLoadingScene(); }

class NewPlayer : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(, NewPlayer, kBothEditions, testing::PrintToStringParamName());

TEST_P(NewPlayer, PlaysFromTheSplashToTheMapAndComesBackToTheSameProgress) {
    Game game({.edition = GetParam(), .showSplash = true});
    game.RunSeconds(2.2f);
    game.Screenshot("splash");
    game.RunUntilContent(ContentType::MainMenu);
    if (GetParam() == Edition::Premium) game.Tap("NewProfilePopup/Body/Window/Page/Accept");
    game.RunSeconds(1);
    game.Screenshot("title");
    game.Tap("Play");
    game.RunUntilContent(ContentType::CutsceneIntro);
    game.RunSeconds(10);
    game.Screenshot("intro");
    EXPECT_TRUE(engine::FindByName("0_junction")) << "the story has its scenery";

    // The free-to-play edition goes on to a second level before it shows the map.
    while (!IsShowing(ContentType::MapMenu)) {
        LevelPlayer player(game);
        player.PlayUntil([] { return IsShowing(ContentType::GamePlay); }, 200);
        ASSERT_TRUE(player.PlayToResult().won);
        player.LeaveSummary();
    }
    game.RunSeconds(5);
    // The premium edition shows the map after the first level, the other after those that go without it.
    const int played = GetParam() == Edition::Premium ? 1 : GameData::Config().LevelsWithoutMap();
    std::string expected = "9_1";
    for (int level = 0; level < played; ++level) expected = level_table::After(expected);
    const std::string reached = M::PP()->GetNextLevel();
    EXPECT_EQ(reached, expected);
    const std::string marker = MarkerOf(reached);

    game.Restart();
    game.RunUntilContent(ContentType::MainMenu);
    game.Tap("Play");
    game.RunSeconds(1.5f);
    // The first look at the map is a lesson: its welcome panel, then the marker, whose tap opens the bar.
    LevelPlayer newcomer(game, Pace::Idle);
    ASSERT_TRUE(newcomer.ObeyTutorial()) << "the map welcomes a newcomer";
    game.RunSeconds(1);
    const Handle<ButtonBlocker> blocker = M::UI()->buttonBlocker;
    ASSERT_TRUE(blocker->blockerShown && blocker->GetExceptionButton()) << "the marker is what goes on";
    EXPECT_EQ(blocker->GetExceptionButton()->GetObject(), Game::Find(marker + "/Sign"));
    EXPECT_FALSE(M::UI()->clickToContinueTutorialPopup->isOpen) << "no prompt to tap anywhere beside the marker";
    EXPECT_GE(newcomer.FollowTutorials(), 1);
    // The upgrades lesson that follows on the bar opens the shop's upgrades; the newcomer closes it again.
    if (M::UI()->shopPopup->isOpen) {
        game.Tap("UpgradesPanel/Return");
        game.RunSeconds(1);
        newcomer.FollowTutorials();
    }
    ASSERT_TRUE(M::UI()->navbarPopup->isOpen) << "the lesson ends on the place's levels";
    game.Tap(reached);
    game.RunSeconds(1.5f);
    // The first briefing points at its start button, and the blocker around it passes the tap on. The free-to-play
    // edition first says why two stars are padlocked, until a tap anywhere.
    if (GetParam() == Edition::FreeToPlay) {
        EXPECT_FALSE(blocker->GetExceptionButton());
        game.TapAt(Game::ScreenPointOf(Game::Find("BriefingPopup")));
        game.RunSeconds(0.5f);
    }
    game.TapAt(Game::ScreenPointOf(Game::Find("Start")));
    game.RunUntilContent(ContentType::GamePlay);
    EXPECT_EQ(M::LM()->LevelID(), reached);
}

}  // namespace
