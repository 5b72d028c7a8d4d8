#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/json.h"

/// The game's read-only data, by paths such as "scenes/boot.json". A path that leaves the data folder is never found.
namespace engine::Files {

/// The folder "data" beside the program, or the installed one.
std::string DataFolder();

bool Exists(std::string_view path);
std::optional<std::string> Read(std::string_view path);
/// Nothing when the file is absent; throws ContentError when it is not JSON.
std::optional<Json> ReadJson(std::string_view path);
/// Where the file lies on disk, for libraries that open it themselves; empty when it is absent.
std::string Locate(std::string_view path);
/// The files in and below a folder that end in `extension`: sorted, relative to the folder, without the extension.
std::vector<std::string> List(std::string_view folder, std::string_view extension);

/// For this run, looks in `folder` before the data folder.
void AddRoot(std::string folder);
/// For this run, gives a path this content, or makes it absent.
void Override(std::string path, std::optional<std::string> content);

/// Contents by path.
using Package = std::map<std::string, std::string, std::less<>>;
/// While the package lives, its files come before those on disk, except for Locate. The latest mounted wins.
void Mount(const std::shared_ptr<const Package>& package);

}  // namespace engine::Files
