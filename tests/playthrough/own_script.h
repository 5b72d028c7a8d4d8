#pragma once

#include "support/game/game.h"

/// Starts `level` (such as "3_1") with an intro of the one row `cast` and then a script of Odile with a tray of three
/// and these "event|delay|actor|place|arg" rows, its tables being `<location>Gameplay` and `<location>Story`; runs
/// until Odile is at work.
void StartOwnScript(Game& game, const std::string& location, const std::string& level,
                    const std::vector<std::string>& rows, const std::string& cast);
