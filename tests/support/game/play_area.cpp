/*
 * Cuts the HUD's band off the screen, judging by its shape which side it takes.
 */
#include "support/game/play_area.h"

#include "engine/render/screen.h"
#include "engine/widgets/rect_transform.h"

#include "core/m.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/ingame_menu.h"
#include "ui/ui_manager.h"

// A band 200 wide and 1080 high leaves what lies right of x = 200; without an active HUD the whole
// screen remains.
engine::Rect PlayArea() {
    const engine::Rect screen{{}, engine::Screen::Size()};
    const HUD* hud = M::UI()->gamePlayMenu->currentHUD;
    if (!hud || !hud->GetObject()->IsActive()) return screen;
    const engine::Rect band = hud->GetComponent<engine::RectTransform>()->ScreenBounds().Intersection(screen);
    const bool onTheLeft = band.Height() > band.Width();
    return onTheLeft ? engine::Rect{{band.max.x, 0}, screen.max} : engine::Rect{{0, band.max.y}, screen.max};
}
