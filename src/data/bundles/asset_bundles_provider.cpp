/*
 * Keeps the list of downloaded bundles and turns content ids and scene names into load requests.
 * The list is read from the key-value store on construction, and look-ups then use the copy in
 * memory. When a record is missing, the request routines await the subclass's download and look
 * again. The requests themselves are made through the manager's LoadAssetBundle, which calls back
 * into this class on a cache miss, so they are shared and counted there.
 */
#include "data/bundles/asset_bundles_provider.h"

#include <filesystem>

#include "engine/platform/key_value_store.h"

#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/bundles/asset_bundles_manager.h"
#include "data/config/main_config.h"
#include "data/download/download_manager_popup.h"
#include "debug/debug_manager.h"
#include "ui/overlays/notices.h"
#include "ui/ui_manager.h"

// Static because it runs in the constructor's initializer list, before any member exists.
SavedAssetPaths AssetBundlesProvider::LoadAndRemoveObsoleteAssetPaths() {
    SavedAssetPaths saved = SavedAssetPaths::FromJson(engine::Store().GetString(DownloadedAssetBundlesPathsKey));
    const size_t gone = std::erase_if(saved.paths, [](const AssetBundleData& record) {
        std::error_code unreachable;
        // A path that cannot be checked gives false here, so its record is dropped like that of a
        // deleted file.
        return !std::filesystem::is_regular_file(record.path, unreachable);
    });
    // The store is written only when something changed: with three records and one file gone, two
    // are saved back; with none gone, nothing is written.
    if (gone > 0) engine::Store().SetString(DownloadedAssetBundlesPathsKey, saved.ToJson());
    return saved;
}

// A known path changes nothing, even under another name. A known name with a new path replaces its
// record: "a" at "v1/a" followed by "a" at "v2/a" leaves only the second. The older file itself is
// not deleted here.
void AssetBundlesProvider::AddDownloadedAssetPath(const AssetBundleData& assetBundleData) {
    AssetBundlesLog("AddDownloadedAssetPath - path:" + assetBundleData.path + " asset:" + assetBundleData.name);
    if (downloadedAssetPaths.ContainsPath(assetBundleData.path)) return;
    AssetBundlesLog("Adding path for AssetBundle: " + assetBundleData.name);
    const std::string olderPath = downloadedAssetPaths.GetPathForAssetBundle(assetBundleData.name);
    if (!olderPath.empty()) downloadedAssetPaths.RemovePath(olderPath);
    downloadedAssetPaths.AddPath(assetBundleData);
}

// True means that there is nothing to fetch, so it is also the answer without settings and for an
// id that no bundle lists. Otherwise the id's own bundles and those of its scenes must all have a
// record; one missing scene is enough for false.
bool AssetBundlesProvider::HasDownloadedAssetsForNonScene(const std::string& nonSceneId) const {
    const Handle<AssetBundlesSettings> settings = M::AssetBundlesManager()->AssetBundlesSettings();
    if (!settings) return true;
    for (const auto& setting : settings->NonSceneBundlesSettings()) {
        if (setting.id == nonSceneId && !HasDownloadedAssetBundle(setting.assetBundleName)) return false;
    }
    return std::ranges::all_of(settings->GetSceneBundlesForNonScene(nonSceneId),
                               [this](const auto& scene) { return HasDownloadedAssetBundle(scene.assetBundleName); });
}

// The default opens the recorded file. A subclass can override it to open bundles in another way.
BundleRequest AssetBundlesProvider::CreateAssetBundleRequest(const AssetBundleData& assetBundleData) {
    AssetBundlesLog("Trying to load " + assetBundleData.name + " from " + assetBundleData.path);
    return std::make_shared<AssetBundleCreateRequest>(assetBundleData.name, assetBundleData.path);
}

Routine AssetBundlesProvider::GetBundleRequestForNonScene(std::string nonSceneId, Ref<BundleRequest> bundleRequestRef) {
    AssetBundlesLog("GetBundleRequestForNonScene - nonSceneId - " + nonSceneId);
    if (!HasDownloadedAssetsForNonScene(nonSceneId)) {
        AssetBundlesLog("AssetBundle for " + nonSceneId +
                        " was not found, trying to download now, during GetBundleRequestForNonScene. This shouldn't "
                        "happen, it should have been downloaded earlier.");
        // The holders stay unread. The result is picked up from downloadedAssetPaths below, so the
        // subclass must have called AddDownloadedAssetPath by the time its download ends.
        co_await DownloadAssetBundlesForNonScene(nonSceneId, RecordRef(), RecordsRef(),
                                                 DownloadVisualization::DownloadPopup);
    }
    const Handle<AssetBundlesSettings> settings = M::AssetBundlesManager()->AssetBundlesSettings();
    const auto* setting = settings ? settings->GetNonSceneBundle(nonSceneId) : nullptr;
    const auto record = setting ? downloadedAssetPaths.GetAssetBundleData(setting->assetBundleName) : std::nullopt;
    // Covers missing settings, an id without a setting and a bundle without a record. The holder
    // is left as it was, so a caller has to be ready for an unset request.
    if (!record) {
        AssetBundlesLogError("There is no bundle for " + nonSceneId);
        co_return;
    }
    AssetBundlesLog("assetBundleName - " + record->name);
    AssetBundlesLog("episodeAssetBundlePath - " + record->path);
    // Going through the manager counts one use, which the receiver gives back with
    // UnloadAssetBundle.
    bundleRequestRef.SetValue(M::AssetBundlesManager()->LoadAssetBundle(*record));
}

// A scene without a bundle is skipped, so the list can be shorter than sceneNames and positions
// need not match: for A, B and C with B missing, index 1 holds C. The holder is set once at the
// end, even to an empty list.
Routine AssetBundlesProvider::GetBundleRequestForScenes(std::vector<std::string> sceneNames, std::string nonSceneId,
                                                        Ref<BundleRequests> bundleRequestRef) {
    BundleRequests requests;
    for (const std::string& scene : sceneNames) {
        const std::string fileName = C::ASSET_BUNDLE_SCENE_PREFIX + scene;
        std::optional<AssetBundleData> record = downloadedAssetPaths.GetAssetBundleData(fileName);
        if (!record) {
            AssetBundlesLog("AssetBundle for scene " + scene +
                            " was not found, trying to download now, during GetBundleRequestForScenes.This shouldn't "
                            "happen, it should have been downloaded earlier. Was searching for downloaded file: " +
                            fileName);
            const RecordsRef downloaded;
            co_await DownloadAssetBundlesForNonScene(nonSceneId, RecordRef(), downloaded,
                                                     DownloadVisualization::DownloadPopup);
            // Searches what this download reported, not the stored list, so the subclass has to
            // fill the scenes holder.
            record = SavedAssetPaths{downloaded.Value()}.GetAssetBundleData(fileName);
        }
        if (record) {
            requests.push_back(M::AssetBundlesManager()->LoadAssetBundle(*record));
        } else {
            AssetBundlesLogError("There is no bundle for scene " + scene);
        }
    }
    bundleRequestRef.SetValue(std::move(requests));
}

// With None neither line applies and nothing is hidden.
void AssetBundlesProvider::HideDownloadVisualization(DownloadVisualization downloadVisualization) {
    if (downloadVisualization == DownloadVisualization::LoadingDim) M::UI()->loadingDim->SetActive(false, "");
    if (downloadVisualization == DownloadVisualization::DownloadPopup) M::UI()->downloadPopup->Close();
}

void AssetBundlesProvider::AssetBundlesLog(const std::string& mess) const {
    // Both functions have the same severity; Write picks the one to call.
    Write(mess, DebugManager::Log, engine::Log::Info);
}
void AssetBundlesProvider::AssetBundlesLogWarning(const std::string& mess) const {
    Write(mess, DebugManager::LogWarning, engine::Log::Warning);
}
void AssetBundlesProvider::AssetBundlesLogError(const std::string& mess) const {
    Write(mess, DebugManager::LogError, engine::Log::Error);
}

// Uses the pure virtual ProviderTypeName, so it must not be reached from this class's constructor,
// where the subclass part does not exist yet.
void AssetBundlesProvider::Write(const std::string& mess, void (*viaDebugManager)(const std::string&),
                                 void (*direct)(std::string_view)) const {
    const std::string line = fmt::format("{} {}: {}", LOG_PREFIX, ProviderTypeName(), mess);
    // The pointer is tested first because messages can arrive before the config exists. Until it
    // is initialised, lines go straight to the engine log.
    const bool isDebugModeKnown = MainManager::Config && MainManager::Config->Initialised();
    if (isDebugModeKnown) {
        viaDebugManager(line);
    } else {
        direct(line);
    }
}
