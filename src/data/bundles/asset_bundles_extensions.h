#pragma once

#include "data/bundles/asset_bundle.h"

/// Operations on bundles and lists of them.
class AssetBundlesExtensions {
public:
    using Bundle = std::shared_ptr<AssetBundle>;

    /// With no asset name, the asset is named like the bundle without its prefix.
    template <class T>
    static auto GetAsset(const AssetBundle& bundle, const std::string& assetName, const std::string& bundlePrefix) {
        if (!assetName.empty()) return bundle.LoadAsset<T>(assetName);
        return bundle.LoadAsset<T>(bundlePrefix.empty() ? bundle.Name()
                                                        : engine::ReplaceAll(bundle.Name(), bundlePrefix, ""));
    }

    static Bundle GetBundleByName(const std::vector<Bundle>& assetBundleList, const std::string& bundleName);
    static void UnloadBundleByName(std::vector<Bundle>& assetBundleList, const std::string& bundleName);
    static void UnloadAssetBundlesFromList(std::vector<Bundle>& assetBundleList);

    static float GetProgress(const BundleRequest& request) { return request->IsDone() ? 1 : request->Progress(); }
    /// The sum, not the mean.
    static float GetProgress(const BundleRequests& requests);
};
