/*
 * Adds the profile popups, the save panel and the save and time managers to the engine's registry,
 * each under a text that repeats its class name and does not follow a renaming.
 */
#include "app/register_components.h"

#include "engine/engine.h"

#include "profile/popups/change_profile_popup.h"
#include "profile/popups/new_profile_popup.h"
#include "profile/popups/save_choice_popup.h"
#include "profile/save_manager.h"
#include "profile/time_manager.h"

void RegisterProfileComponents(engine::Registry& registry) {
    registry.Add<ChangeProfilePopup>("ChangeProfilePopup");
    registry.Add<NewProfilePopup>("NewProfilePopup");
    registry.Add<SaveChoicePopup>("SaveChoicePopup");
    registry.Add<SaveInfoPanel>("SaveInfoPanel");
    registry.Add<SaveManager>("SaveManager");
    registry.Add<TimeManager>("TimeManager");
}
