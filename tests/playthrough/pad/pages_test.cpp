#include <gmock/gmock.h>

#include "engine/widgets/button.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"

#include "core/m.h"
#include "core/main_manager.h"
#include "frontend/menus/main_menu.h"
#include "frontend/settings/settings_popup.h"
#include "support/game/game.h"
#include "support/game/player/pad_hand.h"
#include "support/virtual_pad.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/ui_manager.h"

namespace {

// The how-to-play page is a list taller than its window; a pad player scrolls it by holding the stick on its bar.
TEST(PadPages, TheHowToPlayListScrollsWhileTheStickIsHeld) {
    Game game({.edition = Edition::FreeToPlay, .config = R"("useController": true)"});
    VirtualPad pad(game);
    PadHand hand(game, pad);
    game.RunUntilContent(ContentType::MainMenu);
    game.RunSeconds(1);
    const Handle<SettingsPopup> settings = M::UI()->settingsPopup;
    ASSERT_TRUE(hand.Press(M::UI()->mainMenu->settingsButton->GetObject()));
    game.RunUntil([&] { return settings->IsHalfOpen(); }, 2);
    ASSERT_TRUE(hand.Press(settings->howToPlayButton->GetObject()));
    game.RunUntil([&] { return settings->isOpen; }, 2);
    game.RunSeconds(1);

    const Handle<engine::Scrollbar> bar = settings->howToPlaySlider;
    ASSERT_EQ(PadHand::Selected(), bar->GetComponent<SelectableObject>()) << "the selection starts on the list's bar";
    const Handle<engine::RectTransform> rows =
        engine::RectTransform::Of(Harness::Find("HowToPlayPanel/Viewport/Items"));
    const float top = rows->AnchoredPosition().y;
    EXPECT_EQ(bar->Value(), 1);

    pad.Tilt({0, -1});
    game.RunSeconds(0.5f);
    const float halfway = bar->Value();
    game.RunSeconds(0.5f);
    pad.Tilt({0, 0});
    game.RunFrames(2);
    EXPECT_LT(bar->Value(), halfway) << "it goes on while the stick is held";
    EXPECT_LT(halfway, 1);
    EXPECT_GT(rows->AnchoredPosition().y, top) << "the rows move up to show those below";
    EXPECT_EQ(PadHand::Selected(), bar->GetComponent<SelectableObject>()) << "the stick scrolled rather than moved on";
    game.Screenshot("pad_how_to_play");

    const float stopped = bar->Value();
    game.RunSeconds(0.5f);
    EXPECT_EQ(bar->Value(), stopped) << "and stops when it is let go";
    pad.Tilt({0, 1});
    game.RunSeconds(3);
    pad.Tilt({0, 0});
    EXPECT_EQ(bar->Value(), 1) << "back at the top";
}

}  // namespace
