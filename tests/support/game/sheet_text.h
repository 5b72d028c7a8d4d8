#pragma once

#include <string>
#include <vector>

/// The table document of these lines, whose cells are separated by "|".
std::string SheetText(const std::vector<std::string>& lines);

/// Gives a built-in worksheet these lines for the rest of the run.
void OverrideSheet(const std::string& document, const std::string& worksheet, const std::vector<std::string>& lines);
