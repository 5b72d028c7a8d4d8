#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/async_operation.h"
#include "engine/scene/object.h"

namespace engine {

/// A loaded scene: it owns its root objects, and they die when it is unloaded.
class Scene final : public Tracked {
public:
    const std::string& Name() const { return _name; }
    std::vector<Handle<Object>> Roots() const { return {_roots.begin(), _roots.end()}; }
    /// The live list, for walks that run no game code.
    const std::vector<Object*>& RootsView() const { return _roots; }

private:
    friend class World;
    explicit Scene(std::string name) : _name(std::move(name)) {}

    std::string _name;
    std::vector<Object*> _roots;
};

/// Scenes are the files "scenes/NAME.json". Loading always adds to what is there.
namespace Scenes {

bool Exists(std::string_view name);
/// Loads at once. A missing or unreadable scene is a reported fault and gives null.
Handle<Scene> Load(std::string_view name);
/// Never null; the operation fails where Load gives null.
Operation LoadAsync(std::string_view name);
/// Loads a scene whose objects never wake: none of their code runs, and they count as inactive. For tools that read
/// content; unload it as any other.
Handle<Scene> LoadAsleep(std::string_view name);
/// Unloads at the end of the frame. Null when no such scene is loaded.
Operation UnloadAsync(std::string_view name);
Handle<Scene> CreateEmpty(std::string name);

Handle<Scene> Find(std::string_view name);
/// In the order they were loaded.
std::vector<Handle<Scene>> All();

/// The scene that takes new objects without a parent: the one last set, or else the oldest.
Handle<Scene> Active();
void SetActive(Scene* scene);
/// Makes the object the last root of that scene, keeping its placement.
void MoveTo(Object* object, Scene* scene);

/// Raised after a scene's components were created and enabled.
Event<Scene*>& Loaded();

}  // namespace Scenes
}  // namespace engine
