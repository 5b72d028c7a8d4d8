/*
 * Loads and unloads scenes by name, letting the asset bundles prepare first when they are in use,
 * and gathers loaded scenes under one root each.
 */
#include "core/scenes_manager.h"

#include "core/c.h"
#include "core/m.h"
#include "data/bundles/asset_bundles_manager.h"
#include "level/world/props/togglable.h"

Routine ScenesManager::LoadScene(std::string sceneName) {
    // Preparing the assets gets this reference beside the requested name, and the scene loaded
    // afterwards is whichever name it then holds.
    const Ref<std::string> name(sceneName);
    if (C::IF_LOAD_ASSETS_FROM_BUNDLES) co_await M::AssetBundlesManager()->PrepareAssetsForScene(sceneName, name);
    co_await engine::Scenes::LoadAsync(name.Value());
}

Routine ScenesManager::UnloadScene(std::string sceneName) { co_await engine::Scenes::UnloadAsync(sceneName); }

void ScenesManager::MakeScenesTogglable(const std::vector<std::string>& sceneNames) {
    for (const std::string& name : sceneNames) {
        const Handle<engine::Scene> scene = engine::Scenes::Find(name);
        if (!scene) continue;  // its failed load has been reported
        // Taken before the wrapper joins the scene, so that the loop below cannot make the wrapper
        // its own parent.
        const std::vector<Handle<engine::Object>> roots = scene->Roots();
        const Handle<engine::Object> wrapper = engine::Object::Create(name);
        wrapper->AddComponent<SimpleTogglable>();
        engine::Scenes::MoveTo(wrapper, scene);
        for (const Handle<engine::Object>& root : roots) root->SetParent(wrapper);
    }
}
