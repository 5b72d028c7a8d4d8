#pragma once

#include "engine/engine.h"

/// Shows the platform's alerts, such as a save that failed, in the game's own message popup and in the player's
/// language. They wait, in turn, until the popup is free; the system's dialog serves only while the game has no
/// window.
namespace AlertPopups {

/// Takes over the alerts from now on.
void Install();
/// Shows the waiting alerts one after another, for as long as the UI lives. The UI manager runs it.
Routine ShowWaiting();

}  // namespace AlertPopups
