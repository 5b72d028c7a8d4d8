/*
 * Opens asset bundles and lets go of them again, either straight from disk or through an optional
 * provider that can also download them. Init has to come first, because it sets the settings and
 * the provider that the other methods test for. Requests by name go through GetBundleRequestByName
 * and, with a provider, on to LoadAssetBundle, which counts uses in _assetBundlesRequests. The
 * UnloadAssetBundle overloads look up that entry and pass it to Release, so each counted load
 * needs one matching unload. Episode downloads start when the map menu is shown or from
 * UpdateEpisodesBundles.
 */
#include "data/bundles/asset_bundles_manager.h"

#include <filesystem>

#include "engine/platform/platform.h"

#include "core/c.h"
#include "core/content_type.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "debug/debug_manager.h"
#include "profile/player_profile.h"

namespace {

/// Its episode ships with the game.
constexpr const char* kBuiltInLevel = "1_1";

// A file in the persistent folder wins over the one found by Files::Locate, unless
// IF_FORCE_STREAMING_ASSETS is set. The error_code overload of exists does not throw on a file
// system error: it returns false, and the look-up falls through to Locate.
std::string PathOfBundle(const std::string& bundleName) {
    const std::filesystem::path file = std::filesystem::path(C::ASSET_BUNDLES_DIR) / bundleName;
    const std::filesystem::path downloaded = engine::Platform::PersistentDataFolder() / file;
    std::error_code unreachable;
    if (!C::IF_FORCE_STREAMING_ASSETS && std::filesystem::exists(downloaded, unreachable)) return downloaded;
    return engine::Files::Locate(file.string());
}

}  // namespace

// The exchange sets the flag and tests its old value in one step, so a second call returns before
// it can replace the provider or subscribe twice. A provider passed to that second call is
// destroyed unused.
void AssetBundlesManager::Init(std::unique_ptr<Provider> provider) {
    if (std::exchange(_initialized, true)) return;
    _settings = engine::Templates::Load<::AssetBundlesSettings>(
        fmt::format("{}/{}", C::SETTINGS_PATH, C::ASSET_BUNDLES_SETTINGS));
    if (_settings) engine::Templates::Keep(_settings->GetObject());
    _provider = std::move(provider);
    // Subscribing only when there is a provider means that OnMenuShown can count on having one.
    if (_provider) M::EM()->MenuShown.Subscribe(this, &AssetBundlesManager::OnMenuShown);
}

// With a provider this takes a counted use of the shared request. Without one each call makes a
// new request that the cache knows nothing about, so two calls for one name give two requests.
BundleRequest AssetBundlesManager::GetBundleRequestByName(const std::string& bundleName) {
    const std::string path = PathOfBundle(bundleName);
    return _provider ? LoadAssetBundle({bundleName, path})
                     : std::make_shared<AssetBundleCreateRequest>(bundleName, path);
}

// Prefix and name are joined first and lower-cased together: "AB_" and "Forest" ask for
// "ab_forest". The result keeps the order of assetNames, and with a provider a name listed twice
// counts as two uses.
BundleRequests AssetBundlesManager::GetBundleRequests(const std::vector<std::string>& assetNames,
                                                      const std::string& bundlePrefix) {
    BundleRequests requests;
    for (const std::string& name : assetNames)
        requests.push_back(GetBundleRequestByName(engine::ToLower(bundlePrefix + name)));
    return requests;
}

BundleRequests AssetBundlesManager::GetBundleRequests(const std::vector<std::string>& assetNames,
                                                      const std::string& bundlePrefix,
                                                      BundleRequests& asyncOperations) {
    // Both lists hold pointers to the same requests. Nothing is requested twice, so no extra use
    // is counted.
    return asyncOperations = GetBundleRequests(assetNames, bundlePrefix);
}

BundleRequests AssetBundlesManager::GetBundleRequests(const std::vector<std::string>& assetNames,
                                                      const std::string& bundlePrefix, BundleRequest& asyncOperation) {
    BundleRequests requests = GetBundleRequests(assetNames, bundlePrefix);
    asyncOperation = requests.empty() ? nullptr : requests.front();
    return requests;
}

// The two flags are ignored; the path is chosen by PathOfBundle or by the provider's record.
Routine AssetBundlesManager::RequestAssetBundle(std::string bundleName, Ref<Bundle> bundleRef, bool, bool) {
    return GetBundleAsync(std::move(bundleName), bundleRef);
}

// The name and the holder are taken by value because the routine outlives the call that started
// it. The holder is filled only once the request is done, so a caller has to await the routine
// before reading it.
Routine AssetBundlesManager::LoadBundle(std::string bundleName, Ref<Bundle> bundleRef) {
    DebugManager::Log("Loading AssetBundle: " + bundleName);
    const BundleRequest request = GetBundleRequestByName(bundleName);
    co_await engine::Until([request] { return request->IsDone(); });
    bundleRef.SetValue(request->GetAssetBundle());
}

// With a provider the routine only waits for the scene's bundle and leaves newSceneName as it was.
// Without one it opens the bundle itself and reports the first scene path in it.
Routine AssetBundlesManager::PrepareAssetsForScene(std::string sceneName, Ref<std::string> newSceneName) {
    Log("Loading " + sceneName + " from AssetBundles.");
    if (_provider) {
        co_await ProvideScene(sceneName);
        co_return;
    }
    const Ref<Bundle> bundle;
    co_await RequestAssetBundle(C::ASSET_BUNDLE_SCENE_PREFIX + engine::ToLower(sceneName), bundle);
    if (!bundle.Value()) co_return;
    // This reference keeps the bundle object alive after the local holder is gone. No method of
    // this class takes bundles out of the list.
    _permanentBundles.push_back(bundle.Value());
    const std::vector<std::string> scenes = bundle.Value()->GetAllScenePaths();
    if (!scenes.empty()) newSceneName.SetValue(scenes.front());
}

Routine AssetBundlesManager::ProvideScene(std::string sceneName) {
    const Ref<BundleRequests> requests;
    // A single scene has no content id of its own here, so the default assets id is passed. It is
    // the content that gets downloaded if the scene has no record yet.
    co_await GetBundleRequestForScenes({sceneName}, ::AssetBundlesSettings::DefaultAssetsAbName, requests);
    // The lambda copies the holder, not the list. An empty list counts as finished, so a scene
    // that could not be found does not block the wait.
    co_await engine::Until(
        [requests] { return std::ranges::all_of(requests.Value(), &AssetBundleCreateRequest::IsDone); });
}

// The cache key is the name alone: while an entry exists, a later call with the same name and
// another path gets the first request. Two loads of one name leave one request with usageCount 2.
BundleRequest AssetBundlesManager::LoadAssetBundle(const AssetBundleData& assetBundleData) {
    if (!_provider) return nullptr;
    // The index operator inserts an entry with a null request for a new name, which is how the
    // test below tells a first load from a repeated one.
    AssetBundleRequestData& entry = _assetBundlesRequests[assetBundleData.name];
    if (entry.request) {
        Log("Providing " + assetBundleData.name + " from cache.");
    } else {
        Log("Adding " + assetBundleData.name + " to cache.");
        entry.request = _provider->LoadAssetBundle(assetBundleData);
    }
    ++entry.usageCount;
    return entry.request;
}

Routine AssetBundlesManager::GetBundleRequestForNonScene(std::string nonSceneId, Ref<BundleRequest> bundleRequestRef) {
    // Without a provider the routine ends at once and the holder keeps its old value. The next two
    // routines follow the same rule.
    if (_provider) co_await _provider->GetBundleRequestForNonScene(nonSceneId, bundleRequestRef);
}

Routine AssetBundlesManager::GetBundleRequestForScenes(std::vector<std::string> sceneNames, std::string nonSceneId,
                                                       Ref<BundleRequests> bundleRequestsRef) {
    if (_provider) co_await _provider->GetBundleRequestForScenes(sceneNames, nonSceneId, bundleRequestsRef);
}

Routine AssetBundlesManager::DownloadAssetBundlesForNonScene(std::string nonSceneId,
                                                             Provider::RecordRef nonSceneBundlePathRef,
                                                             Provider::RecordsRef scenesBundlesPathsRef,
                                                             DownloadVisualization downloadVisualization) {
    if (_provider)
        co_await _provider->DownloadAssetBundlesForNonScene(nonSceneId, nonSceneBundlePathRef, scenesBundlesPathsRef,
                                                            downloadVisualization);
}

// This is a plain function, not a coroutine. The id is copied into the by-value parameter of the
// routine it calls, so the reference need not outlive this call. The two default holders are
// passed because the caller does not need the records.
Routine AssetBundlesManager::DownloadWithPopup(const std::string& nonSceneId) {
    return DownloadAssetBundlesForNonScene(nonSceneId, Provider::RecordRef(), Provider::RecordsRef(),
                                           DownloadVisualization::DownloadPopup);
}

void AssetBundlesManager::OnMenuShown(Menu*, ContentType contentType) {
    if (contentType != ContentType::MapMenu) return;
    const std::string episode = M::PP()->GetCurrentEpisodeId();
    // The order of the tests matters. The provider answers true when there are no settings, so the
    // first test fails then and _settings is not dereferenced. The second test keeps the popup
    // away from episodes that have no bundle of their own.
    if (!HasDownloadedAssetsForNonScene(episode) && _settings->HasAnyBundleForNonScene(episode))
        StartRoutine(DownloadWithPopup(episode));
}

Routine AssetBundlesManager::UpdateEpisodesBundles() {
    if (!_settings) co_return;
    const std::string lastUnlocked = M::PP()->GetLastUnlockedEpisodeName();
    Log("LastUnlockedEpisode - " + lastUnlocked);
    ChapterData::EpisodeList episodes;
    // When nothing is unlocked, or only the built-in episode, the list stays empty and the loop
    // below does nothing.
    if (!lastUnlocked.empty() && lastUnlocked != PlayerProfile::GetEpisodeIdFromLevelName(kBuiltInLevel)) {
        for (const auto& chapter : M::CFG()->mainConfig->Chapters())
            std::ranges::copy(chapter->Episodes(), std::back_inserter(episodes));
    }
    for (const std::shared_ptr<EpisodeData>& episode : episodes) {
        const std::string id = episode->Id();
        Log("Checking for episode  - " + id);
        // Episodes without a record are passed over, so this refreshes what the device has and
        // does not fetch new episodes. Without a provider the answer is false for each of them.
        if (!HasDownloadedAssetBundle(id)) continue;
        if (const auto* setting = _settings->GetNonSceneBundle(id)) {
            Log("Downloading for episode  - " + id + " assetName - " + engine::ClassName(typeid(*setting)));
            // Awaiting each download before the next keeps the episodes in chapter order and shows
            // one popup at a time.
            co_await StartRoutine(DownloadWithPopup(id));
        }
        if (id == lastUnlocked) co_return;
    }
    co_await engine::NextFrame();
}

// Having no provider reads as "not downloaded", not as an error. The next method does the same.
bool AssetBundlesManager::HasDownloadedAssetBundle(const std::string& assetBundleName) const {
    return _provider && _provider->HasDownloadedAssetBundle(assetBundleName);
}

bool AssetBundlesManager::HasDownloadedAssetsForNonScene(const std::string& nonSceneId) const {
    return _provider && _provider->HasDownloadedAssetsForNonScene(nonSceneId);
}

// Without a provider the message is dropped, as in the two methods below.
void AssetBundlesManager::Log(const std::string& mess) const {
    if (_provider) _provider->AssetBundlesLog(mess);
}

void AssetBundlesManager::LogWarning(const std::string& mess) const {
    if (_provider) _provider->AssetBundlesLogWarning(mess);
}

void AssetBundlesManager::LogError(const std::string& mess) const {
    if (_provider) _provider->AssetBundlesLogError(mess);
}

// Gives back one use. The bundle itself is unloaded only when that was the last one.
void AssetBundlesManager::UnloadAssetBundle(const std::string& bundleName) {
    const auto entry = _assetBundlesRequests.find(bundleName);
    if (entry != _assetBundlesRequests.end()) return Release(entry);
    LogError("AssetBundle name: " + bundleName + " was not found in cached AssetBundles.");
}

void AssetBundlesManager::UnloadAssetBundle(const Bundle& assetBundle) {
    // This test has to come before the search, since a null would compare equal to the result of a
    // cached request that holds no bundle.
    if (!assetBundle) return;
    const auto entry = std::ranges::find(_assetBundlesRequests, assetBundle,
                                         [](const auto& each) { return each.second.request->GetAssetBundle(); });
    if (entry != _assetBundlesRequests.end()) return Release(entry);
    UnloadUncached("AssetBundle", assetBundle);
}

// Matches the request object itself, so an equal name or path is not enough. A request made
// without a provider is never in the cache and takes the last line.
void AssetBundlesManager::UnloadAssetBundle(const BundleRequest& assetBundleCreateRequest) {
    if (!assetBundleCreateRequest) return;
    const auto entry = std::ranges::find(_assetBundlesRequests, assetBundleCreateRequest,
                                         [](const auto& each) { return each.second.request; });
    if (entry != _assetBundlesRequests.end()) return Release(entry);
    UnloadUncached("AssetBundle from request", assetBundleCreateRequest->GetAssetBundle());
}

// With no entry there is no usage count to respect, so the bundle is unloaded at once, whoever
// else still holds it.
void AssetBundlesManager::UnloadUncached(std::string_view label, const Bundle& assetBundle) const {
    if (!assetBundle) return;
    LogWarning(fmt::format("{}: {} was not found in cached AssetBundles. This AssetBundle will still be unloaded.",
                           label, assetBundle->Name()));
    UnloadAssetBundleWithoutUsingCache(assetBundle);
}

// After two loads the count is 2: the first release makes it 1 and returns, the second makes it 0
// and unloads.
void AssetBundlesManager::Release(Cache::iterator entry) {
    if (--entry->second.usageCount > 0) return;
    // The bundle is copied out first because erase destroys the entry and ends the use of the
    // iterator. With the entry gone, the next load of that name makes a new request.
    const Bundle bundle = entry->second.request->GetAssetBundle();
    _assetBundlesRequests.erase(entry);
    UnloadAssetBundleWithoutUsingCache(bundle);
}

// Leaves the cache and its counts alone, so a cached bundle should come here by way of Release,
// which has already erased its entry.
void AssetBundlesManager::UnloadAssetBundleWithoutUsingCache(const Bundle& assetBundle) {
    if (!assetBundle) return;
    assetBundle->Unload();
    engine::Resources::ReleaseUnused();
}
