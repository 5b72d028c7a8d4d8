/*
 * Holds two flat lists, one of bundles for content ids and one of bundles for scenes. They are
 * joined by id: a scene names the content ids it belongs to, so one scene can be part of several
 * downloads.
 */
#pragma once

#include "engine/engine.h"

/// Which bundles make up each piece of content. It lives on the template "Settings/AssetBundlesSettings".
/// A content id is an episode's id or one of the two default names.
class AssetBundlesSettings : public engine::Component {
public:
    // Also serves as the content id when the manager prepares a single scene.
    static constexpr const char* DefaultAssetsAbName = "ab_default_assets";
    static constexpr const char* DefaultThemeAbName = "ab_theme_assets";

    enum class DeliveryMode { DoNotPackage, InstallTime, FastFollow, OnDemand };

    struct AssetBundleSetting {
        void Describe(engine::Fields& fields);

        std::string providerTag;
        std::string assetBundleName;
        // Applies when the described data gives no mode.
        DeliveryMode deliveryMode = DeliveryMode::InstallTime;
        float sizeInMb = 0;
    };

    struct NonSceneBundleSetting : AssetBundleSetting {
        void Describe(engine::Fields& fields);

        std::string id;
        std::vector<std::string> assetNames;
    };

    struct SceneBundleSetting : AssetBundleSetting {
        void Describe(engine::Fields& fields);

        std::string sceneNameWithExtension;
        /// The content ids whose download includes this scene.
        std::vector<std::string> nonSceneBundlesIds;
    };

    void Describe(engine::Fields& fields) override;

    const std::vector<NonSceneBundleSetting>& NonSceneBundlesSettings() const { return _nonSceneBundlesSettings; }
    const std::vector<SceneBundleSetting>& SceneBundlesSettings() const { return _sceneBundlesSettings; }

    // Null when nothing matches. The pointer refers to an element of the list below and must not
    // outlive this component.
    const NonSceneBundleSetting* GetNonSceneBundle(const std::string& nonSceneId) const;
    const SceneBundleSetting* GetSceneBundle(const std::string& sceneNameWithExtension) const;
    std::vector<SceneBundleSetting> GetSceneBundlesForNonScene(const std::string& nonSceneId) const;
    // Looks only at the content's own bundle; an id that appears only in scene settings gives
    // false.
    bool HasAnyBundleForNonScene(const std::string& nonSceneId) const { return GetNonSceneBundle(nonSceneId); }
    float GetDownloadSizeInMb(const std::string& nonSceneId) const;

private:
    // Ids are not checked for duplicates, and GetNonSceneBundle returns the first match.
    std::vector<NonSceneBundleSetting> _nonSceneBundlesSettings;
    std::vector<SceneBundleSetting> _sceneBundlesSettings;
};
