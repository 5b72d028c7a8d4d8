/*
 * Turns scene names into files and loads, finds, unloads and rearranges scenes. TreeLoader builds
 * the objects and World holds the scenes, so a full load is a build, then a wake, then the Loaded
 * event.
 */
#include "engine/scene/scene.h"

#include <fmt/core.h>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/scene/loading/load_queue.h"
#include "engine/scene/loading/tree_loader.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

struct SceneEvents {
    Event<Scene*> loaded;
};

// "Menu" becomes "scenes/Menu.json".
std::string FileOf(std::string_view name) { return fmt::format("scenes/{}.json", name); }

}  // namespace

bool Scenes::Exists(std::string_view name) { return Files::Exists(FileOf(name)); }

Handle<Scene> Scenes::Load(std::string_view name) {
    Scene* scene = TreeLoader().LoadScene(std::string(name), FileOf(name));
    if (!scene) return nullptr;
    // Wakes a copy of the root list, so that roots added or removed meanwhile do not disturb the
    // walk. A failed load has returned before this, and raises no event.
    Service<World>().Wake(std::vector(scene->RootsView()));
    Guarded(nullptr, "the end of a scene's load", [scene] { Loaded().Raise(scene); });
    return scene;
}

// Neither wakes the objects nor raises Loaded; both are left to the caller.
Handle<Scene> Scenes::LoadAsleep(std::string_view name) {
    return TreeLoader().LoadScene(std::string(name), FileOf(name));
}

Operation Scenes::LoadAsync(std::string_view name) {
    // The name is copied into the job, because the caller's string may be gone by the time the job
    // runs.
    return Service<LoadQueue>().Add([name = std::string(name)] { return Load(name) != nullptr; });
}

Operation Scenes::UnloadAsync(std::string_view name) {
    Scene* scene = Find(name);
    // An unknown scene gives a null operation, so callers must check before using it.
    if (!scene) return nullptr;
    const auto operation = std::make_shared<AsyncOperation>();
    Service<World>().Unload(scene, operation);
    return operation;
}

Handle<Scene> Scenes::CreateEmpty(std::string name) { return Service<World>().AddScene(std::move(name)); }

Handle<Scene> Scenes::Find(std::string_view name) {
    for (const auto& scene : Service<World>().AllScenes()) {
        if (scene->Name() == name) return scene.get();
    }
    return nullptr;
}

std::vector<Handle<Scene>> Scenes::All() {
    std::vector<Handle<Scene>> scenes;
    for (const auto& scene : Service<World>().AllScenes()) scenes.push_back(scene.get());
    return scenes;
}

Handle<Scene> Scenes::Active() { return Service<World>().ActiveScene(); }
void Scenes::SetActive(Scene* scene) { Service<World>().SetActiveScene(scene); }

void Scenes::MoveTo(Object* object, Scene* scene) {
    if (!object || !scene) ThrowMissingReference();
    // Becoming a root of its old scene first turns the world placement into the local one. The
    // plain Reparent that follows then leaves the object where it was.
    object->SetParent(nullptr);
    Service<World>().Reparent(*object, nullptr, scene);
}

Event<Scene*>& Scenes::Loaded() { return Service<SceneEvents>().loaded; }

}  // namespace engine
