/*
 * Runs a fresh game once per input mode, opens the language popup from the main menu and checks
 * its close button's prompt against the configured image getter.
 */
#include <gmock/gmock.h>

#include "engine/render/sprite.h"
#include "engine/widgets/image.h"

#include "core/m.h"
#include "data/config/config_manager.h"
#include "support/game/game.h"
#include "ui/input/platform_button_image.h"
#include "ui/popups/popup.h"
#include "ui/ui_manager.h"

namespace {

// A popup's close button shows the pad's Start, which closes the popup, only while the game is played by gamepad.
TEST(ButtonPrompts, AClosingButtonShowsStartOnlyToAGamepadPlayer) {
    for (const bool byPad : {true, false}) {
        SCOPED_TRACE(byPad ? "by gamepad" : "by mouse");
        Game game({.config = byPad ? R"("useController": true)" : ""});
        game.RunUntilContent(ContentType::MainMenu);
        const Handle<Popup> popup = M::UI()->languagePopup.GetHandle();
        popup->Open();
        game.RunSeconds(1);
        // The prompt must be found in the mouse run too, where it is expected to exist but be
        // inactive.
        const Handle<engine::Object> prompt = popup->GetObject()->FindDescendant("Return")->FindDescendant("Prompt");
        ASSERT_TRUE(prompt);
        EXPECT_EQ(prompt->IsActive(), byPad);
        const auto getter = M::CFG()->platformImageGetter.As<GamepadImageGetter>();
        ASSERT_TRUE(getter);
        if (byPad) {
            EXPECT_EQ(prompt->GetComponent<engine::Image>()->sprite, getter->menu);
            // Two null sprites would pass the comparison above, so the getter's own must be set.
            EXPECT_TRUE(getter->menu);
        }
    }
}

}  // namespace
