#pragma once

#include "bake/files.h"

namespace bake {

/// Draws every sprite of the sheets side by side into a PNG, each with its name, its frame and its pivot.
void WriteContactSheet(const fs::path& artFolder, const std::vector<fs::path>& sheets, double scale,
                       const fs::path& png);

}  // namespace bake
