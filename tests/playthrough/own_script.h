#pragma once

#include "support/game/game.h"

/// Starts `level` (such as "3_1") with an intro of the one row `cast` and then a script of Odile with a tray of three
/// and these "event|delay|actor|place|arg" rows, its tables being `<location>Gameplay` and `<location>Story`; runs
/// until Odile is at work.
void StartOwnScript(Game& game, const std::string& location, const std::string& level,
                    const std::vector<std::string>& rows, const std::string& cast);

/// Runs until a guest holds each of these customer spots, standing still with her companions still about her; then
/// everyone waiting there, each with the name of her spot.
std::vector<std::pair<std::string, Handle<engine::Object>>> RunUntilTheLinesAreFull(
    Game& game, const std::vector<std::string>& lines);
