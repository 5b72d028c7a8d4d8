#pragma once

#include "engine/engine.h"

/// What particular steps need done before they show: these steer the chapter popup.
namespace TutorialSpecificEvents {

/// Registers them with the tutorial manager.
void SetSpecificEvents();

/// While it is true, the step waits.
bool IsEventRunning();
/// Lets the step show.
void Activate();
/// The same after some game time.
void WaitAndActivate(float time);
Routine WaitForSecondsAndActivate(float time);

}  // namespace TutorialSpecificEvents
