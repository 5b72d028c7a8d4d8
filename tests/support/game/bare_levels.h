#pragma once

#include <string>
#include <vector>

/// Replaces the rooms and scripts of every level with an empty room and a short wait under bare screens, for tests of
/// what happens around levels. Call it before the game boots.
void UseBareLevels();

/// Gives the bare level with this id a script of "#event|#actor|#arg|#duration" lines.
void SetBareScript(const std::string& level, const std::vector<std::string>& lines);

/// Sets one cell of a level's row in the level tables of both editions, for the rest of the run.
void SetLevelCell(const std::string& level, const char* column, const std::string& value);
