/*
 * Forwards the value to the toggle, which must not be null.
 */
#include "ui/input/toggle_helper.h"

#include "engine/widgets/toggle.h"

void ToggleHelper::SetIsOnValue(engine::Toggle* toggle, bool value) { toggle->SetIsOnWithoutNotify(value); }
