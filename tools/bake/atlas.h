#pragma once

#include "bake/files.h"

namespace bake {

/// Bakes the sheets of each art folder into pages and an index, OUTPUT/FOLDER/atlas.json.
class AtlasBaker {
public:
    /// Drawn sprites are kept in the cache folder under the hash of their source, and may be shared between builds.
    AtlasBaker(fs::path artFolder, fs::path outputFolder, fs::path cacheFolder);

    /// Bakes the folders that changed and removes the atlases of those that are gone. Returns one line per error.
    std::vector<std::string> BakeAll() const;

private:
    void BakeFolder(const fs::path& folder, const std::vector<fs::path>& sheets) const;
    std::string Stamp(const std::vector<fs::path>& sheets) const;

    fs::path _art;
    fs::path _output;
    fs::path _cache;
};

}  // namespace bake
