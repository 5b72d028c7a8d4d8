#pragma once

#include "core/ref.h"
#include "data/bundles/asset_bundle.h"
#include "data/bundles/saved_asset_paths.h"

enum class DownloadVisualization { None, DownloadPopup, LoadingDim };

/// The base of a source of downloadable bundles. It keeps the records of what has been downloaded and serves
/// requests from them; a subclass does the downloading.
class AssetBundlesProvider : public engine::Tracked {
public:
    using SavedAssetPaths = ::SavedAssetPaths;
    using RecordRef = Ref<std::optional<AssetBundleData>>;
    using RecordsRef = Ref<std::vector<AssetBundleData>>;

    static constexpr const char* DownloadedAssetBundlesPathsKey = "DownloadedAssetBundlesPathsKey";
    static constexpr const char* LOG_PREFIX = "AssetBundlesProviding";

    AssetBundlesProvider() : downloadedAssetPaths(LoadAndRemoveObsoleteAssetPaths()) {}

    /// When it ends, every bundle of the content id is on disk, recorded, and in the holders.
    virtual Routine DownloadAssetBundlesForNonScene(std::string nonSceneId, RecordRef nonSceneBundlePathRef,
                                                    RecordsRef scenesBundlesPathsRef,
                                                    DownloadVisualization downloadVisualization) = 0;
    bool HasDownloadedAssetsForNonScene(const std::string& nonSceneId) const;
    bool HasDownloadedAssetBundle(const std::string& assetBundleName) const {
        return downloadedAssetPaths.ContainsAssetBundle(assetBundleName);
    }

    /// Bypasses the manager's cache.
    BundleRequest LoadAssetBundle(const AssetBundleData& assetBundleData) {
        return CreateAssetBundleRequest(assetBundleData);
    }
    // These download what is missing first. What cannot be had is logged and left out.
    Routine GetBundleRequestForNonScene(std::string nonSceneId, Ref<BundleRequest> bundleRequestRef);
    Routine GetBundleRequestForScenes(std::vector<std::string> sceneNames, std::string nonSceneId,
                                      Ref<BundleRequests> bundleRequestRef);

    void AssetBundlesLog(const std::string& mess) const;
    void AssetBundlesLogWarning(const std::string& mess) const;
    void AssetBundlesLogError(const std::string& mess) const;

protected:
    virtual std::string ProviderTypeName() const = 0;
    virtual BundleRequest CreateAssetBundleRequest(const AssetBundleData& assetBundleData);

    /// Only in memory: a subclass stores `downloadedAssetPaths.ToJson()` when it sees fit.
    void AddDownloadedAssetPath(const AssetBundleData& assetBundleData);
    static void HideDownloadVisualization(DownloadVisualization downloadVisualization);

    SavedAssetPaths downloadedAssetPaths;
    float targetDownloadProgress = 0;

private:
    static SavedAssetPaths LoadAndRemoveObsoleteAssetPaths();
    void Write(const std::string& mess, void (*viaDebugManager)(const std::string&),
               void (*direct)(std::string_view)) const;
};
