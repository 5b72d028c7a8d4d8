#include <gmock/gmock.h>

#include "engine/base/time.h"
#include "engine/widgets/button.h"

#include "core/m.h"
#include "core/main_manager.h"
#include "frontend/menus/main_menu.h"
#include "frontend/settings/settings_popup.h"
#include "support/game/game.h"
#include "support/game/player/pad_hand.h"
#include "support/virtual_pad.h"
#include "ui/localisation/language_popup.h"
#include "ui/ui_manager.h"

namespace {

// A change of screen first darkens the one being left for half a second. The curtain keeps the pointer off it; the
// pad's selection still stood on the title's buttons, so a press there opened the language popup on its way to the
// credits, where nothing could reach it any more.
TEST(LeavingByPad, TheTitleTakesNoPressWhileItDarkensForTheCredits) {
    // This edition asks no name on the way in.
    Game game({.edition = Edition::FreeToPlay, .config = R"("useController": true)"});
    VirtualPad pad(game);
    PadHand hand(game, pad);
    PadHand quickHand(game, pad, 0);
    game.RunUntilContent(ContentType::MainMenu);
    game.RunSeconds(1);
    const Handle<MainMenu> title = M::UI()->mainMenu;
    const Handle<SettingsPopup> settings = M::UI()->settingsPopup;
    ASSERT_TRUE(hand.Press(title->settingsButton->GetObject()));
    game.RunUntil([&] { return settings->IsHalfOpen(); }, 2);
    ASSERT_TRUE(hand.Press(settings->creditsButton->GetObject()));
    ASSERT_TRUE(M::MM()->IsLoadingScene());

    const bool reached = quickHand.Press(title->languageButton->GetObject());
    EXPECT_TRUE(M::MM()->IsLoadingScene()) << "pressed while the title was still darkening";
    EXPECT_FALSE(reached) << "the selection moved on the title being left";
    game.RunUntil(
        [] { return M::MM()->GetContentType() == ContentType::CutsceneCredits && !M::MM()->IsLoadingScene(); }, 10);
    EXPECT_FALSE(M::UI()->languagePopup->isOpen);
    EXPECT_TRUE(M::UI()->openPopups.empty());
    game.RunSeconds(1);
    EXPECT_EQ(engine::Time::Scale(), 1) << "the credits play on";
}

}  // namespace
