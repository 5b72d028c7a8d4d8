#pragma once

#include "data/bundles/asset_bundles_provider.h"
#include "data/bundles/asset_bundles_settings.h"

class Menu;
enum class ContentType;

/// Loads and unloads asset bundles, in the build variant that has them. Without a provider each request reads a file
/// of the bundle folder; with one, requests are shared by name and a bundle stays until its last user lets go.
class AssetBundlesManager : public engine::Component {
public:
    using DownloadVisualization = ::DownloadVisualization;
    using Bundle = std::shared_ptr<AssetBundle>;
    using Provider = ::AssetBundlesProvider;

    /// Only the first call counts. The game itself has no provider.
    void Init(std::unique_ptr<Provider> provider = nullptr);
    Handle<::AssetBundlesSettings> AssetBundlesSettings() const { return _settings; }
    Provider* AssetBundlesProvider() const { return _provider.get(); }
    bool AssetBundlesSettingsProvided() const { return _settings != nullptr; }
    bool AssetBundlesProvidingActive() const { return _provider != nullptr; }

    // Loading
    /// From the persistent data folder if the file is there, else from the read-only one.
    BundleRequest GetBundleRequestByName(const std::string& bundleName);
    BundleRequests GetBundleRequests(const std::vector<std::string>& assetNames, const std::string& bundlePrefix);
    /// The same, with a second list of the requests to poll.
    BundleRequests GetBundleRequests(const std::vector<std::string>& assetNames, const std::string& bundlePrefix,
                                     BundleRequests& asyncOperations);
    /// The same, with the first request to poll; null when there is none.
    BundleRequests GetBundleRequests(const std::vector<std::string>& assetNames, const std::string& bundlePrefix,
                                     BundleRequest& asyncOperation);
    /// The holder gets null when the bundle cannot be loaded.
    Routine RequestAssetBundle(std::string bundleName, Ref<Bundle> bundleRef, bool forceStreamingAssets = false,
                               bool forceCache = false);
    Routine GetBundleAsync(std::string bundleName, Ref<Bundle> bundleRef) {
        return LoadBundle(std::move(bundleName), bundleRef);
    }
    /// Opens a scene's bundle for the rest of the run. `newSceneName` becomes the scene it holds, if it opened.
    Routine PrepareAssetsForScene(std::string sceneName, Ref<std::string> newSceneName);

    // With a provider; without one these do nothing
    BundleRequest LoadAssetBundle(const AssetBundleData& assetBundleData);
    Routine GetBundleRequestForNonScene(std::string nonSceneId, Ref<BundleRequest> bundleRequestRef);
    Routine GetBundleRequestForScenes(std::vector<std::string> sceneNames, std::string nonSceneId,
                                      Ref<BundleRequests> bundleRequestsRef);
    /// Waits until the provider's bundle of that scene is open.
    Routine ProvideScene(std::string sceneName);
    Routine DownloadAssetBundlesForNonScene(std::string nonSceneId, Provider::RecordRef nonSceneBundlePathRef,
                                            Provider::RecordsRef scenesBundlesPathsRef,
                                            DownloadVisualization downloadVisualization);
    /// Downloads again the episodes that are on the device, up to the last one unlocked.
    Routine UpdateEpisodesBundles();
    bool HasDownloadedAssetBundle(const std::string& assetBundleName) const;
    bool HasDownloadedAssetsForNonScene(const std::string& nonSceneId) const;
    void Log(const std::string& mess) const;
    void LogWarning(const std::string& mess) const;
    void LogError(const std::string& mess) const;

    // Unloading; null is ignored
    void UnloadAssetBundle(const std::string& bundleName);
    void UnloadAssetBundle(const Bundle& assetBundle);
    void UnloadAssetBundle(const BundleRequest& assetBundleCreateRequest);
    static void UnloadAssetBundleWithoutUsingCache(const Bundle& assetBundle);

private:
    struct AssetBundleRequestData {
        BundleRequest request;
        int usageCount = 0;
    };
    using Cache = std::map<std::string, AssetBundleRequestData>;

    Routine LoadBundle(std::string bundleName, Ref<Bundle> bundleRef);
    Routine DownloadWithPopup(const std::string& nonSceneId);
    void Release(Cache::iterator entry);
    void UnloadUncached(std::string_view label, const Bundle& assetBundle) const;
    void OnMenuShown(Menu* menu, ContentType contentType);

    Handle<::AssetBundlesSettings> _settings;
    Cache _assetBundlesRequests;
    std::unique_ptr<Provider> _provider;
    std::vector<Bundle> _permanentBundles;
    bool _initialized = false;
};
