/*
 * Loads each asset once for its type and path, then shares it from a cache. Load marks the key as
 * in progress, runs the loader, turns its exceptions into faults and stores what it got.
 */
#include "engine/base/resources.h"

#include <map>
#include <set>
#include <typeindex>

#include <fmt/core.h>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/service.h"
#include "engine/base/strings.h"
#include "engine/scene/loading/template_cache.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

struct AssetCache {
    using Key = std::pair<std::type_index, std::string>;
    std::map<Key, std::shared_ptr<void>> assets;
    std::set<Key> loading;
};

}  // namespace

std::shared_ptr<void> Resources::detail::Load(const std::type_info& kind, std::string_view path, Loader loader) {
    AssetCache& cache = Service<AssetCache>();
    const AssetCache::Key key(kind, path);
    if (const auto found = cache.assets.find(key); found != cache.assets.end()) return found->second;
    // The key is still marked when a loader asks, directly or through other assets, for the asset
    // being loaded. Throwing ends what would be an endless recursion.
    if (!cache.loading.insert(key).second) throw ContentError(fmt::format("\"{}\" needs itself", path));

    std::shared_ptr<void> asset;
    try {
        asset = loader(key.second);
    } catch (const ContentError& error) {
        Faults::Report(error.In(fmt::format("{} {}", ClassName(kind), path)));
    } catch (const std::exception& error) {
        Faults::Report(fmt::format("{} {}: {}", ClassName(kind), path, error.what()));
    }
    // Reached after a caught failure too, so that a later Load can try again.
    cache.loading.erase(key);
    // Null is not cached, so a missing or broken asset is looked for again on the next request.
    if (asset) cache.assets[key] = asset;
    return asset;
}

void Resources::ReleaseUnused() {
    Service<TemplateCache>().ReleaseUnkept();
    // Assets hold other assets, so freeing some can leave more unused.
    const auto isUnused = [](const auto& entry) { return entry.second.use_count() == 1; };
    while (std::erase_if(Service<AssetCache>().assets, isUnused) > 0) continue;
    Runtime::UnusedReleased().Raise();
}

}  // namespace engine
