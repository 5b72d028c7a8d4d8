#include <gmock/gmock.h>

#include "core/m.h"
#include "frontend/level_bar/level_button.h"
#include "frontend/level_bar/navbar_popup.h"
#include "support/game/map_visit.h"
#include "ui/ui_manager.h"

namespace {

float ButtonScale(const char* level) {
    return M::UI()->navbarPopup->GetLevelButton(level)->GetObject()->LocalScale().x;
}

// The shipped bar makes the current level's button 1.15 times as large as an open one and a locked one 0.85 times.
TEST(LevelBar, TheCurrentLevelStandsOutAndLockedOnesShrinkEachTimeTheBarOpens) {
    MapVisit game(Edition::FreeToPlay, "1_3");
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        game.TapAndSettle("CafeMarker/Sign");
        ASSERT_TRUE(M::UI()->navbarPopup->isOpen);
        const float open = ButtonScale("1_2");
        EXPECT_GT(open, 0);
        EXPECT_NEAR(ButtonScale("1_3"), open * 1.15f, 1e-4f);
        EXPECT_NEAR(ButtonScale("1_4"), open * 0.85f, 1e-4f);
        EXPECT_NEAR(ButtonScale("1_1"), open, 1e-4f);
        M::UI()->navbarPopup->Close();
        game.RunSeconds(1);
    }
}

// After a win the next level, now the current one, is held locked until its unlock plays: both looks apply.
TEST(LevelBar, TheLevelHeldLockedAfterAWinIsSizedAsACurrentAndLockedOne) {
    MapVisit game(Edition::FreeToPlay, "1_3");
    game.WinCurrentLevel();
    ASSERT_TRUE(M::UI()->navbarPopup->isOpen);
    EXPECT_NEAR(ButtonScale("1_4"), ButtonScale("1_2") * 1.15f * 0.85f, 1e-4f);
    EXPECT_NEAR(ButtonScale("1_3"), ButtonScale("1_2"), 1e-4f);
}

}  // namespace
