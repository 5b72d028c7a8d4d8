/*
 * Writes and reads the bundle format and looks up scenes and assets by the paths in it.
 * `AssetBundleCreateRequest` polls a read and passes the finished text to `AssetBundle::Load`,
 * which cuts it into files and mounts them. A bundle whose files have been released finds nothing.
 */
#include "data/bundles/asset_bundle.h"

#include <filesystem>

namespace {

constexpr std::string_view kSignature = "cloudberry bundle 1";

// Cuts the first line off `bytes` and returns it without its line break, as a view into the same
// memory. With no line break left, it returns nothing and leaves `bytes` alone.
std::optional<std::string_view> TakeLine(std::string_view& bytes) {
    const size_t end = bytes.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    return line;
}

/// "templates/Actors/Odile.json" is the resource "Actors/Odile".
std::string ResourcePath(const std::string& file) {
    // Without a "/", `find` gives `npos`, and adding 1 wraps round to 0, so the whole name is
    // kept.
    return std::filesystem::path(file.substr(file.find('/') + 1)).replace_extension();
}

}  // namespace

std::string AssetBundle::Pack(const engine::Files::Package& files) {
    std::string bytes = fmt::format("{}\n", kSignature);
    // No line break follows the content, because the size alone tells where the next path begins.
    for (const auto& [path, content] : files) bytes += fmt::format("{}\n{}\n", path, content.size()) + content;
    return bytes;
}

std::shared_ptr<AssetBundle> AssetBundle::Load(std::string name, std::string_view bytes) {
    if (TakeLine(bytes) != kSignature) return nullptr;
    const auto files = std::make_shared<engine::Files::Package>();
    while (!bytes.empty()) {
        const std::optional<std::string_view> path = TakeLine(bytes);
        // A missing or unreadable size becomes -1, which the check below rejects along with a size
        // larger than what is left.
        const long long size = engine::ParseLong(TakeLine(bytes).value_or("")).value_or(-1);
        if (!path || size < 0 || std::cmp_greater(size, bytes.size())) return nullptr;
        files->emplace(*path, bytes.substr(0, size));
        bytes.remove_prefix(size);
    }
    // Mounting waits until every file has been cut out, so a broken bundle leaves nothing mounted.
    engine::Files::Mount(files);
    auto bundle = std::make_shared<AssetBundle>();
    bundle->_name = std::move(name);
    bundle->_files = files;
    return bundle;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> scenes;
    if (!_files) return scenes;
    for (const auto& [file, content] : *_files) {
        if (file.starts_with("scenes/")) scenes.push_back(ResourcePath(file));
    }
    return scenes;
}

std::optional<std::string> AssetBundle::FindResourcePath(const std::string& assetName) const {
    if (!_files) return std::nullopt;
    for (const auto& [file, content] : *_files) {
        // Folders and extension are ignored: "odile" finds "templates/Actors/Odile.json". If
        // several files share a name, the first in the package's order wins.
        if (engine::EqualsIgnoreCase(std::filesystem::path(file).stem().string(), assetName)) return ResourcePath(file);
    }
    return std::nullopt;
}

AssetBundleCreateRequest::AssetBundleCreateRequest(std::string bundleName, const std::string& path)
    : _bundleName(std::move(bundleName)), _read(path) {}

bool AssetBundleCreateRequest::IsDone() {
    if (_read && _read->IsDone()) {
        // Dropping the read afterwards makes this happen once; later calls find no read and return
        // true, even if the bundle came out null.
        _bundle = AssetBundle::Load(_bundleName, _read->Text());
        _read.reset();
    }
    return !_read;
}
