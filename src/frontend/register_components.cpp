/*
 * Adds the component types of the menus, settings, map, level bar, briefing, chapters and extras
 * to the registry it is given. Each type goes in under a text name spelled exactly like its class.
 * The function keeps no state and creates no components itself; it only makes the calls, one per
 * type.
 */
#include "app/register_components.h"

#include "engine/engine.h"

#include "frontend/briefing/briefing_popup.h"
#include "frontend/briefing/briefing_star.h"
#include "frontend/chapters/chapter_panel.h"
#include "frontend/chapters/chapter_popup.h"
#include "frontend/chapters/episode_panel.h"
#include "frontend/chapters/previous_game_info_popup.h"
#include "frontend/extras/level_popup.h"
#include "frontend/extras/scene_preview_popup.h"
#include "frontend/extras/scene_preview_slot.h"
#include "frontend/extras/star_reached_popup.h"
#include "frontend/extras/unlock_timer.h"
#include "frontend/level_bar/award_icon.h"
#include "frontend/level_bar/level_button.h"
#include "frontend/level_bar/location_info_panel.h"
#include "frontend/level_bar/navbar_popup.h"
#include "frontend/map/environment_popup.h"
#include "frontend/map/level_menu_background.h"
#include "frontend/map/level_menu_environment.h"
#include "frontend/map/location_marker.h"
#include "frontend/map/map_manager.h"
#include "frontend/menus/currency_canvas.h"
#include "frontend/menus/level_menu.h"
#include "frontend/menus/loading_menu.h"
#include "frontend/menus/main_menu.h"
#include "frontend/menus/map_menu.h"
#include "frontend/menus/menu_background.h"
#include "frontend/menus/splash_screen_menu.h"
#include "frontend/scroll_snap/horizontal_scroll_snap.h"
#include "frontend/settings/how_to_play_panel.h"
#include "frontend/settings/settings_popup.h"
#include "frontend/start_slots.h"

// The names are string literals, so the compiler does not tie them to the classes: renaming a
// class leaves its name here as it was, and a misspelt one still builds. The type, in contrast, is
// checked, and its header has to be included above. A new component needs both its include and its
// line here.
void RegisterFrontendComponents(engine::Registry& registry) {
    registry.Add<SplashScreenMenu>("SplashScreenMenu");
    registry.Add<MainMenu>("MainMenu");
    // Declared in the main menu's header, beside MainMenu, so it has no include of its own.
    registry.Add<MainMenuCanvasSetter>("MainMenuCanvasSetter");
    registry.Add<MapMenu>("MapMenu");
    registry.Add<LevelMenu>("LevelMenu");
    registry.Add<LoadingMenu>("LoadingMenu");
    registry.Add<MenuBackground>("MenuBackground");
    registry.Add<CurrencyCanvas>("CurrencyCanvas");

    registry.Add<SettingsPopup>("SettingsPopup");
    registry.Add<HowToPlayPanel>("HowToPlayPanel");

    registry.Add<MapManager>("MapManager");
    registry.Add<LocationMarker>("LocationMarker");
    registry.Add<LevelMenuBackground>("LevelMenuBackground");
    registry.Add<LevelMenuEnvironment>("LevelMenuEnvironment");
    registry.Add<EnvironmentPopup>("EnvironmentPopup");
    // This selector and the one for the level button below are separate types with long, similar
    // names; take care that type and text agree when copying a line.
    registry.Add<CurrentLocationMarkerSelectableSlotSelector>("CurrentLocationMarkerSelectableSlotSelector");

    registry.Add<NavbarPopup>("NavbarPopup");
    registry.Add<LevelButton>("LevelButton");
    registry.Add<AwardIcon>("AwardIcon");
    registry.Add<LocationInfoPanel>("LocationInfoPanel");
    registry.Add<CurrentLevelButtonSelectableSlotSelector>("CurrentLevelButtonSelectableSlotSelector");
    registry.Add<HorizontalScrollSnap>("HorizontalScrollSnap");

    registry.Add<BriefingPopup>("BriefingPopup");
    registry.Add<BriefingStar>("BriefingStar");
    // Some types, such as this one, have no header named after them and come in through another
    // include of the list. Removing an include that seems unused can therefore break a line
    // further down.
    registry.Add<BriefingBonus>("BriefingBonus");

    registry.Add<ChapterPopup>("ChapterPopup");
    registry.Add<ChapterPanel>("ChapterPanel");
    registry.Add<EpisodePanel>("EpisodePanel");
    registry.Add<PreviousGameInfoPopup>("PreviousGameInfoPopup");

    registry.Add<LevelPopup>("LevelPopup");
    registry.Add<LevelMenuRow>("LevelMenuRow");
    registry.Add<LevelMenuButtonSkin>("LevelMenuButtonSkin");
    registry.Add<ScenePreviewPopup>("ScenePreviewPopup");
    registry.Add<ScenePreviewSlot>("ScenePreviewSlot");
    registry.Add<ScenePreviewRectScroller>("ScenePreviewRectScroller");
    registry.Add<StarReachedPopup>("StarReachedPopup");
    registry.Add<UnlockTimer>("UnlockTimer");
}
