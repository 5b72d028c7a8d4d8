#include <gmock/gmock.h>

#include "core/c.h"
#include "core/event_manager.h"
#include "data/balance/balance_config.h"
#include "data/config/config_manager.h"
#include "economy/boosters/booster_data.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"
#include "frontend/briefing/briefing_popup.h"
#include "frontend/chapters/chapter_popup.h"
#include "frontend/chapters/episode_panel.h"
#include "frontend/level_bar/navbar_popup.h"
#include "frontend/map/location_marker.h"
#include "frontend/settings/settings_popup.h"
#include "level/flow/level_manager.h"
#include "profile/player_profile.h"
#include "support/game/bare_levels.h"
#include "support/game/game.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

/// A named player who has come as far as a level, on the map.
class MapVisit : public Game {
public:
    MapVisit(Edition edition, const std::string& currentLevel) : Game({.edition = edition, .beforeBoot = UseBareLevels}) {
        RunUntil([] { return M::IsPPInitialized(); });
        PlayerProfile& profile = *M::PP();
        profile.SetCurrentName("Alice");
        profile.GetSelectedSlot()->introIsWatched = 2;
        for (std::string level = PlayerProfile::GetPreviousLevel(currentLevel); profile.GetLevelData(level);
             level = PlayerProfile::GetPreviousLevel(level)) {
            LevelRecord& record = *profile.GetLevelData(level);
            record.unlocked = record.unlockAnimationPlayed = record.completed = true;
            record.stars[0] = 0;
        }
        profile.GetLevelData(currentLevel)->unlocked = profile.GetLevelData(currentLevel)->unlockAnimationPlayed = true;
        profile.SetCurrentLevel(currentLevel);
        profile.SetCurrentEpisode(PlayerProfile::GetEpisodeIdFromLevelName(currentLevel));
        RunUntilContent(ContentType::MainMenu);
        Screenshot("title");
        TapAndSettle("Play");
    }

    void TapAndSettle(const std::string& name) {
        Tap(name);
        RunSeconds(1.5f);
    }
};

class Screens : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(, Screens, kBothEditions, testing::PrintToStringParamName());

TEST_P(Screens, LeadFromTheTitleThroughTheMapAndTheBriefingIntoALevel) {
    MapVisit game(GetParam(), "1_3");
    EXPECT_TRUE(Game::Find<LocationMarker>("Cafe")->IsCurrent());
    game.TapAndSettle("Cafe/Sign");
    game.Screenshot("map_" + engine::EnumName(GetParam()));

    game.TapAndSettle("1_4");
    EXPECT_TRUE(M::UI()->confirmationPopup->isOpen) << "a locked level only explains itself";
    game.Tap(M::UI()->confirmationPopup->confirmButton);
    game.RunSeconds(1);
    game.TapAndSettle("1_3");
    game.Screenshot("briefing_" + engine::EnumName(GetParam()));
    game.Tap("Start");
    game.RunSeconds(1.2f);
    game.Screenshot("loading");
    game.RunUntilContent(ContentType::GamePlay);
    EXPECT_EQ(M::LM()->LevelID(), "1_3");
}

TEST_P(Screens, EscapeClosesTheSettingsAndDoesNothingElse) {
    MapVisit game(GetParam(), "1_3");
    game.TapAndSettle("Menu");
    game.Screenshot("pause");
    game.TapAndSettle("ToOptions");
    game.Screenshot("settings_" + engine::EnumName(GetParam()));
    game.PressKey(engine::Key::Escape);
    game.RunSeconds(2);
    EXPECT_FALSE(M::UI()->settingsPopup->IsVisible());
    EXPECT_EQ(M::MM()->GetContentType(), ContentType::MapMenu);
    EXPECT_EQ(engine::Time::Scale(), 1);
}

TEST(ChapterScreen, Opens) {
    MapVisit game(Edition::FreeToPlay, "1_3");
    game.TapAndSettle("Chapters");
    game.Screenshot("chapters");
}

}  // namespace
