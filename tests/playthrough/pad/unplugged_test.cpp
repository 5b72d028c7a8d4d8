/*
 * Unplugs and replugs a virtual pad at different moments and checks what becomes of the settings
 * popup, which serves as the pause menu. In a running level the loss must open it and stop time,
 * and only the player's own press resumes play. On the map, or with the menu already open, the
 * loss must change nothing. Both tests start with the controller turned on in the config.
 */
#include <gmock/gmock.h>

#include "engine/input/input.h"

#include "core/m.h"
#include "frontend/settings/settings_popup.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "profile/player_profile.h"
#include "support/game/game.h"
#include "support/virtual_pad.h"
#include "ui/input/input_manager.h"
#include "ui/input/player_controller.h"
#include "ui/ui_manager.h"

namespace {

using engine::PadButton;

bool PlayerHasPad() { return engine::Service<engine::Input>().Player(0).HasPad(); }

/// Pushes the stick each way in turn until the player's selection moves, and says whether it did.
bool SelectionMoves(VirtualPad& pad) {
    // A push may find no neighbour on its side, so one that leaves the selection alone proves
    // nothing until all four have failed. The first that works ends the loop, and the selection
    // stays where it went.
    const auto player = M::IN()->GetAllControllers().front();
    const auto before = player->CurSelectedObject();
    for (const Vec2& way : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)}) {
        pad.Push(way);
        if (player->CurSelectedObject() != before) return true;
    }
    return false;
}

TEST(UnpluggedPad, PausesTheLevelUntilThePlayerClosesThePauseMenuWithItPluggedInAgain) {
    Game game({.config = R"("useController": true)"});
    VirtualPad pad(game);
    game.RunUntilContent(ContentType::MainMenu);
    M::PP()->SetSeenUITutorial("level_goal");  // a lesson that takes the pad's presses
    game.StartLevel("1_1");
    game.RunUntil([] { return M::IN()->CurrentView() == M::LM()->MainGameplay(); });
    const Handle<SettingsPopup> settings = M::UI()->settingsPopup;
    // Shows that the pad steers the level before it is unplugged, so that the same check at the
    // end tells of a recovery.
    ASSERT_TRUE(SelectionMoves(pad));

    pad.Unplug();
    game.RunSeconds(1);
    EXPECT_FALSE(PlayerHasPad());
    EXPECT_TRUE(settings->IsHalfOpen());
    EXPECT_EQ(engine::Time::Scale(), 0);

    pad.Plug();
    EXPECT_TRUE(PlayerHasPad());
    game.RunSeconds(1);
    EXPECT_TRUE(settings->IsHalfOpen()) << "plugging the pad in does not run the level behind the player's back";
    pad.Press(PadButton::Start);
    // The menu must be gone and time back at full scale; either alone could hold midway.
    game.RunUntil([&] { return !settings->IsHalfOpen() && engine::Time::Scale() == 1; }, 5);
    game.RunUntil([] { return M::IN()->CurrentView() == M::LM()->MainGameplay(); }, 5);
    EXPECT_TRUE(SelectionMoves(pad));
}

TEST(UnpluggedPad, LeavesTheMapAndAnOpenPauseMenuAsTheyAre) {
    Game game({.config = R"("useController": true)"});
    VirtualPad pad(game);
    game.GoTo(ContentType::MapMenu);
    pad.Unplug();
    game.RunSeconds(1);
    EXPECT_FALSE(M::UI()->settingsPopup->IsHalfOpen());
    EXPECT_EQ(M::MM()->GetContentType(), ContentType::MapMenu);

    // Plugged in again first, so that the second unplugging is a real loss, this time under an
    // open menu.
    pad.Plug();
    game.StartLevel("1_1");
    M::UI()->settingsPopup->Open();
    game.RunSeconds(1);
    pad.Unplug();
    game.RunSeconds(1);
    EXPECT_TRUE(M::UI()->settingsPopup->IsHalfOpen());
    // A count of one shows that the loss stacked no second popup on the open menu.
    EXPECT_EQ(M::UI()->openPopups.size(), 1u);
}

}  // namespace
