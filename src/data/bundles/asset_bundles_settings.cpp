/*
 * Answers which bundles belong to a content id or scene, and how large their download is. Describe
 * names the fields that fill the two lists, and the look-ups search those lists from the front on
 * each call.
 */
#include "data/bundles/asset_bundles_settings.h"

using Settings = AssetBundlesSettings;

namespace {

// Compares the member that key points to and returns the first match, or null. The pointer leads
// into the vector itself, so it is valid only while that vector is unchanged.
template <class Setting>
const Setting* FindBy(const std::vector<Setting>& settings, std::string Setting::*key, const std::string& value) {
    const auto found = std::ranges::find(settings, value, key);
    return found == settings.end() ? nullptr : &*found;
}

}  // namespace

void Settings::AssetBundleSetting::Describe(engine::Fields& fields) {
    fields("providerTag", providerTag);
    fields("assetBundleName", assetBundleName);
    fields("deliveryMode", deliveryMode);
    fields("sizeInMb", sizeInMb);
}

void Settings::NonSceneBundleSetting::Describe(engine::Fields& fields) {
    // The shared fields have to be described by an explicit call, since this Describe hides the
    // one of the base.
    AssetBundleSetting::Describe(fields);
    fields("id", id);
    fields("assetNames", assetNames);
}

void Settings::SceneBundleSetting::Describe(engine::Fields& fields) {
    AssetBundleSetting::Describe(fields);
    fields("sceneNameWithExtension", sceneNameWithExtension);
    fields("nonSceneBundlesIds", nonSceneBundlesIds);
}

void Settings::Describe(engine::Fields& fields) {
    fields("nonSceneBundlesSettings", _nonSceneBundlesSettings);
    fields("sceneBundlesSettings", _sceneBundlesSettings);
}

const Settings::NonSceneBundleSetting* Settings::GetNonSceneBundle(const std::string& nonSceneId) const {
    return FindBy(_nonSceneBundlesSettings, &NonSceneBundleSetting::id, nonSceneId);
}

const Settings::SceneBundleSetting* Settings::GetSceneBundle(const std::string& sceneNameWithExtension) const {
    return FindBy(_sceneBundlesSettings, &SceneBundleSetting::sceneNameWithExtension, sceneNameWithExtension);
}

// Filters a copy, so the settings stay whole and the callers own what they get. The order of the
// list is kept.
std::vector<Settings::SceneBundleSetting> Settings::GetSceneBundlesForNonScene(const std::string& nonSceneId) const {
    std::vector<SceneBundleSetting> scenes = _sceneBundlesSettings;
    std::erase_if(scenes, [&](const SceneBundleSetting& scene) {
        return !engine::Contains(scene.nonSceneBundlesIds, nonSceneId);
    });
    return scenes;
}

// Adds the id's own bundle and each scene that lists the id: 10 with scenes of 4 and 6 gives 20.
// An id without its own bundle starts from 0.
float Settings::GetDownloadSizeInMb(const std::string& nonSceneId) const {
    const NonSceneBundleSetting* own = GetNonSceneBundle(nonSceneId);
    float size = own ? own->sizeInMb : 0;
    for (const SceneBundleSetting& scene : GetSceneBundlesForNonScene(nonSceneId)) size += scene.sizeInMb;
    return size;
}
