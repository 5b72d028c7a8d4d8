/*
 * Answers look-ups by path from three layers: overrides, then mounted packages, then the root
 * folders on disk. All three live in one SearchPath service, which AddRoot, Mount and Override
 * change and the other calls read. Locate knows only the disk, while Read and Exists go through
 * every layer. List collects candidates from all layers and leaves the verdict on each to Exists.
 */
#include "engine/base/files.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/base/lists.h"
#include "engine/base/service.h"
#include "engine/base/strings.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

struct SearchPath {
    /// What the build generates comes before the sources that it leaves as they are.
    std::vector<fs::path> roots{Files::DataFolder(), Files::DataFolder() + "/content"};
    // An entry without content hides the path, which differs from having no entry at all.
    std::map<std::string, std::optional<std::string>, std::less<>> overrides;
    // Held weakly, so a package drops out of the search when its last owner lets go.
    std::vector<std::weak_ptr<const Files::Package>> packages;

    // Null means no override; a pointer to an empty optional means the path is made absent.
    const std::optional<std::string>* OverrideOf(std::string_view path) const {
        const auto found = overrides.find(path);
        return found == overrides.end() ? nullptr : &found->second;
    }

    // The text belongs to the package, so callers copy or test it at once and do not keep the
    // pointer.
    const std::string* Packaged(std::string_view path) const {
        for (auto mounted = packages.rbegin(); mounted != packages.rend(); ++mounted) {
            const auto package = mounted->lock();
            if (package && package->contains(path)) return &package->find(path)->second;
        }
        return nullptr;
    }
};

// A leading slash would make `root / path` discard the root, and a zero byte would cut the path
// short for the system. Whole parts are compared, so "a/../b" is refused but "a..b" is not.
bool StaysInside(std::string_view path) {
    return !path.starts_with('/') && path.find('\0') == path.npos && !Contains(Split(path, '/'), "..");
}

}  // namespace

// /proc/self/exe links to the running program, so the working directory plays no part. A program
// in /opt/x/bin without a "data" folder next to it gets a folder under /opt/x/share.
std::string Files::DataFolder() {
    std::error_code error;
    const fs::path programFolder = fs::read_symlink("/proc/self/exe", error).parent_path();
    const fs::path beside = programFolder / "data";
    return fs::is_directory(beside, error) ? beside : programFolder.parent_path() / "share/cloudberry";
}

std::string Files::Locate(std::string_view path) {
    const SearchPath& search = Service<SearchPath>();
    const auto* overridden = search.OverrideOf(path);
    // Only an override that hides the path matters here; one with content has no place on disk, so
    // the search goes on to the roots.
    if (!StaysInside(path) || (overridden && !*overridden)) return {};
    std::error_code error;
    for (const fs::path& root : search.roots) {
        if (fs::is_regular_file(root / path, error)) return root / path;
    }
    return {};
}

bool Files::Exists(std::string_view path) {
    const auto* overridden = Service<SearchPath>().OverrideOf(path);
    return overridden ? overridden->has_value() : Service<SearchPath>().Packaged(path) || !Locate(path).empty();
}

std::optional<std::string> Files::Read(std::string_view path) {
    if (const auto* overridden = Service<SearchPath>().OverrideOf(path)) return *overridden;
    if (const std::string* packaged = Service<SearchPath>().Packaged(path)) return *packaged;
    // An absent file gives an empty name, which fails to open and so ends as nothing.
    std::ifstream file(Locate(path), std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream content;
    content << file.rdbuf();
    return std::move(content).str();
}

std::optional<Json> Files::ReadJson(std::string_view path) {
    const std::optional<std::string> text = Read(path);
    if (!text) return std::nullopt;
    return Json::Parse(*text);
}

std::vector<std::string> Files::List(std::string_view folder, std::string_view extension) {
    if (!StaysInside(folder)) return {};
    const SearchPath& search = Service<SearchPath>();
    // The closing slash keeps "scenes" from also matching "scenes2/a.json" among overrides and
    // packages.
    const std::string prefix =
        folder.empty() || folder.ends_with('/') ? std::string(folder) : std::string(folder) + '/';

    std::set<std::string> names;
    const auto consider = [&](const std::string& name) {
        // Exists drops folders that the walk meets, as well as files hidden by an override.
        if (name.ends_with(extension) && Exists(prefix + name))
            names.insert(name.substr(0, name.size() - extension.size()));
    };
    for (const fs::path& root : search.roots) {
        std::error_code error;
        const fs::path base = root / prefix;
        for (fs::recursive_directory_iterator entry(base, error), end; !error && entry != end; entry.increment(error)) {
            // `base` ends in a slash even for an empty prefix, so what is left is relative:
            // "a/b.json" for a file two levels down.
            consider(entry->path().string().substr(base.string().size()));
        }
    }
    const auto considerAll = [&](const auto& files) {
        for (const auto& [path, content] : files) {
            if (path.starts_with(prefix)) consider(path.substr(prefix.size()));
        }
    };
    considerAll(search.overrides);
    for (const auto& mounted : search.packages) {
        if (const auto package = mounted.lock()) considerAll(*package);
    }
    return {names.begin(), names.end()};
}

void Files::AddRoot(std::string folder) {
    auto& roots = Service<SearchPath>().roots;
    // The folder added last is searched first.
    roots.insert(roots.begin(), std::move(folder));
}

void Files::Mount(const std::shared_ptr<const Package>& package) {
    auto& packages = Service<SearchPath>().packages;
    std::erase_if(packages, [](const auto& mounted) { return mounted.expired(); });
    packages.push_back(package);
}

void Files::Override(std::string path, std::optional<std::string> content) {
    Service<SearchPath>().overrides[std::move(path)] = std::move(content);
}

}  // namespace engine
