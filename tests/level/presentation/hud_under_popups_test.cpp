// A popup over a shift dims its pause button with the room, and a tap where the button shows reaches the popup's dim,
// not the pause menu: the summary, the questions after a lost shift and on the back key, and the pause menu over a
// minigame that the shift brings, whose own pause button stands above the minigame.

#include <gmock/gmock.h>

#include "engine/input/controls.h"
#include "engine/widgets/button.h"

#include "economy/payment/payment_popup.h"
#include "frontend/settings/settings_popup.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/summary/summary_popup.h"
#include "support/game/game.h"
#include "support/game/minigames/minigame_player.h"
#include "support/game/player/level_player.h"
#include "tutorials/tutorial_manager.h"
#include "ui/camera/drawn_rect.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

/// The pause button that shows: the HUD's in a shift, the menu's own over a story or a minigame.
engine::Object* ShownPauseButton() {
    const IngameMenu& menu = *M::UI()->gamePlayMenu;
    for (engine::Object* button : {menu.menuButton->GetObject(), menu.currentHUD->menuButton->GetObject()}) {
        if (button->IsActive()) return button;
    }
    return nullptr;
}

/// How bright the button is drawn: the mean of its pixels' channels.
double Brightness(Game& game, engine::Object& button) {
    const engine::Rect drawn = *DrawnRect(button);
    const engine::Bitmap frame = game.Draw();
    double sum = 0;
    int pixels = 0;
    for (int y = std::max(0, int(drawn.min.y)); y < std::min(frame.height, int(drawn.max.y)); ++y) {
        for (int x = std::max(0, int(drawn.min.x)); x < std::min(frame.width, int(drawn.max.x)); ++x) {
            const uint32_t pixel = frame.At(x, frame.height - 1 - y);
            sum += ((pixel >> 16) & 255) + ((pixel >> 8) & 255) + (pixel & 255);
            ++pixels;
        }
    }
    return pixels ? sum / (3 * pixels) : 0;
}

struct OverShift {
    const char* name;
    Edition edition;
    const char* level;
    int width, height;
    bool lessons;
    /// Runs until the pause button shows with nothing over it, then until the popup is up over it.
    void (*untilClear)(Game&, LevelPlayer&);
    void (*openPopup)(Game&, LevelPlayer&);
};
void PrintTo(const OverShift& shift, std::ostream* out) { *out << shift.name; }

bool InOutro() { return M::LM()->currentTimeline && M::LM()->currentTimeline->type == TimelineType::Outro; }

void UntilTheStory(Game&, LevelPlayer& player) {
    player.PlayUntil([] { return InOutro() && ShownPauseButton(); });
}
void UntilTheSummary(Game&, LevelPlayer& player) {
    player.PlayToResult();
    ASSERT_TRUE(M::UI()->summaryPopup->isOpen);
}
void UntilTheShift(Game& game, LevelPlayer&) { game.RunSeconds(3); }
void UntilTheQuestion(Game& game, LevelPlayer&) { game.PressKey(engine::Key::Escape); }
void UntilTheFail(Game& game, LevelPlayer&) {
    game.RunUntil([] { return M::UI()->paymentPopup->isOpen; }, 900, "the shift to be lost");
}
void UntilTheMinigame(Game&, LevelPlayer& player) {
    player.PlayUntil([] { return MinigamePlayer::Current() && ShownPauseButton(); }, 300);
    player.FollowTutorials();
}
void UntilThePauseMenu(Game& game, LevelPlayer&) { game.Tap(ShownPauseButton()); }

class HudUnderPopups : public testing::TestWithParam<OverShift> {};
INSTANTIATE_TEST_SUITE_P(
    , HudUnderPopups,
    testing::Values(
        OverShift{"summary_wide", Edition::Premium, "9_1", 1280, 720, true, UntilTheStory, UntilTheSummary},
        OverShift{"summary_square", Edition::Premium, "9_1", 1024, 768, true, UntilTheStory, UntilTheSummary},
        OverShift{"back_key", Edition::Premium, "1_1", 1024, 768, false, UntilTheShift, UntilTheQuestion},
        OverShift{"lost", Edition::FreeToPlay, "1_2", 1280, 720, false, UntilTheShift, UntilTheFail},
        OverShift{"minigame_paused", Edition::Premium, "3_1", 1024, 768, true, UntilTheMinigame, UntilThePauseMenu}),
    testing::PrintToStringParamName());

TEST_P(HudUnderPopups, DimsWithTheRoomAndTakesNoTap) {
    const OverShift shift = GetParam();
    Game game({.edition = shift.edition});
    game.SetScreenSize(shift.width, shift.height);
    game.RunUntilContent(ContentType::MainMenu);
    M::TutorialManager()->ToggleTutorials(shift.lessons);
    game.StartLevel(shift.level);
    LevelPlayer player(game);
    shift.untilClear(game, player);
    game.RunSeconds(1);
    engine::Object* const button = ShownPauseButton();
    ASSERT_TRUE(button);
    const double clear = Brightness(game, *button);

    shift.openPopup(game, player);
    game.RunSeconds(2);
    ASSERT_EQ(ShownPauseButton(), button);
    game.Screenshot("hud_under_" + std::string(shift.name));
    EXPECT_LT(Brightness(game, *button), 0.7 * clear) << "the pause button is drawn over the dim";
    const std::vector<Handle<Popup>> open = M::UI()->openPopups;
    const bool paused = M::UI()->settingsPopup->IsHalfOpen();
    game.TapAt(Game::ScreenPointOf(button));
    game.RunSeconds(0.5f);
    EXPECT_EQ(M::UI()->settingsPopup->IsHalfOpen(), paused) << "the tap reached the pause button";
    EXPECT_EQ(M::UI()->openPopups, open);
}

}  // namespace
