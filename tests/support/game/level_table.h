#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "profile/game_data.h"

/// The order of play as the loaded level table gives it, for expectations that must still hold when a level is added.
namespace level_table {

/// The level whose `#unlockedBy` is this one and whose id has no letter; empty for none.
inline std::string After(const std::string& level) {
    for (const auto& [id, row] : GameData::LevelRows()) {
        if (row.unlockedBy == level && !std::isalpha(static_cast<unsigned char>(id.back()))) return id;
    }
    return {};
}

/// The levels of plain types in the order of the table: tutorials and gameplay, as the publisher counts them.
inline std::vector<std::string> Plain() {
    std::vector<std::string> levels;
    for (const auto& [id, row] : GameData::LevelRows()) {
        if (row.type == "TM" || row.type == "TU") levels.push_back(id);
    }
    return levels;
}

/// Its place among them, counting from 1; 0 for none.
inline int NumberOf(const std::string& level) {
    const std::vector<std::string> levels = Plain();
    const auto found = std::ranges::find(levels, level);
    return found == levels.end() ? 0 : static_cast<int>(found - levels.begin()) + 1;
}

/// The rows above this one, the game's cutscenes left out.
inline std::vector<std::string> Before(const std::string& level) {
    std::vector<std::string> levels;
    for (const auto& [id, row] : GameData::LevelRows()) {
        if (id == level) break;
        if (!id.starts_with("0_")) levels.push_back(id);
    }
    return levels;
}

/// How many rows above this one have that `#type`.
inline int CountBefore(const std::string& level, const std::string& type) {
    int count = 0;
    for (const std::string& id : Before(level)) count += GameData::LevelRows().at(id).type == type;
    return count;
}

}  // namespace level_table
