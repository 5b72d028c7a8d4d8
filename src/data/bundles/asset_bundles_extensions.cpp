/*
 * Finds bundles in a caller's list, unloads them through the bundles manager while keeping that
 * list in step, and adds up loading progress.
 */
#include "data/bundles/asset_bundles_extensions.h"

#include "core/m.h"
#include "data/bundles/asset_bundles_manager.h"
#include "debug/debug_manager.h"

using Bundle = AssetBundlesExtensions::Bundle;

Bundle AssetBundlesExtensions::GetBundleByName(const std::vector<Bundle>& assetBundleList,
                                               const std::string& bundleName) {
    for (const Bundle& bundle : assetBundleList) {
        if (!bundle) DebugManager::LogError("Couldn't find AssetBundle " + bundleName + " in list");
        if (!bundle || bundle->Name() == bundleName) return bundle;
    }
    return nullptr;
}

void AssetBundlesExtensions::UnloadBundleByName(std::vector<Bundle>& assetBundleList, const std::string& bundleName) {
    // A copy of the shared pointer, not a reference into the list, so the bundle stays alive until
    // it has been both unloaded and removed.
    const Bundle bundle = GetBundleByName(assetBundleList, bundleName);
    if (!bundle)
        return DebugManager::LogWarning("Could not unload asset bundle " + bundleName +
                                        ": none is loaded by that name");
    M::AssetBundlesManager()->UnloadAssetBundle(bundle);
    engine::RemoveFirst(assetBundleList, bundle);
}

void AssetBundlesExtensions::UnloadAssetBundlesFromList(std::vector<Bundle>& assetBundleList) {
    // The caller's list is emptied before the first unload, so it never shows a bundle that is
    // already unloaded.
    for (const Bundle& bundle : std::exchange(assetBundleList, {})) {
        if (!bundle) continue;
        DebugManager::Log("Unloading asset bundle " + bundle->Name());
        M::AssetBundlesManager()->UnloadAssetBundle(bundle);
    }
}

float AssetBundlesExtensions::GetProgress(const BundleRequests& requests) {
    float sum = 0;
    // Four finished requests give 4, so a caller who wants a fraction divides by their number.
    // Asking also moves each request on, through `IsDone`.
    for (const BundleRequest& request : requests) sum += GetProgress(request);
    return sum;
}
