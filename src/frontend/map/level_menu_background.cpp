/*
 * Sets up the base background, then the map manager, and last hands the selectables below it,
 * inactive ones included, to the map menu's view.
 */
#include "frontend/map/level_menu_background.h"

#include "core/m.h"
#include "frontend/map/map_manager.h"
#include "frontend/menus/map_menu.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/ui_manager.h"

void LevelMenuBackground::Init(ContentType sourceContent) {
    MenuBackground::Init(sourceContent);
    M::UI()->mapManager->Init(sourceContent);
    M::UI()->mapMenu->AddSlotsToView(GetComponentsInChildren<SelectableObject>(engine::Inactive::Include));
}
