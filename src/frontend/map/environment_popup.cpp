/*
 * Shows an environment's label and turns the wheel to its angle, at once or frame by frame in a
 * routine. `_rotation` holds that routine, and a new request stops it first, so that two never
 * pull at the wheel together.
 */
#include "frontend/map/environment_popup.h"

#include "engine/widgets/text.h"

#include "frontend/map/level_menu_environment.h"
#include "frontend/screen_helpers.h"

namespace {

constexpr float kFullTurn = 360;

}

void EnvironmentPopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("enviroWheel", enviroWheel);
    fields("enviroLabel", enviroLabel);
    fields("ChaptersPanelObject", ChaptersPanelObject, engine::optional);
}

void EnvironmentPopup::DisplayEnvironement(LevelMenuEnvironment* environment, float rotationTime,
                                           const std::string& label, bool instant) {
    frontend::ShowTranslation(enviroLabel, label);
    if (!environment) return;
    _rotation.Stop();
    if (instant || !GetObject()->IsActive()) return SetRotation(environment->enviroWheelRotation);
    _rotation = StartRoutine(RotateWheel(environment->enviroWheelRotation, rotationTime));
}

Routine EnvironmentPopup::RotateWheel(float targetRotation, float rotationTime) {
    const float start = enviroWheel->LocalRotation();
    // Wrapped into one full turn, the way down from 30 to 300 is 90: the wheel runs from 30 to
    // -60, which is the same angle as 300.
    const float turn = engine::Repeat(start - targetRotation, kFullTurn);
    for (float time = engine::Time::Delta(); turn > 0 && time < rotationTime; time += engine::Time::Delta()) {
        SetRotation(start - turn * time / rotationTime);
        co_await engine::NextFrame();
    }
    // The loop stops short of the target, so the exact angle is set here. With no turn or no time
    // the loop is skipped, and this line does it all.
    SetRotation(targetRotation);
}

void EnvironmentPopup::DisplayOnlyStoryJournal() {
    // The panel is shown after this loop, which would hide it again if it is one of the children.
    for (const Handle<engine::Object>& child : GetObject()->Children()) child->SetActive(false);
    frontend::SetShown(ChaptersPanelObject, true);
}
