#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace engine {

/// Owns all scenes and objects and drives the components' life cycle. Game code reaches it through Object, Component
/// and Scenes, never directly.
class World {
public:
    // Scenes
    Scene* AddScene(std::string name);
    const std::vector<std::unique_ptr<Scene>>& AllScenes() const { return _scenes; }
    /// Makes one if there is none.
    Scene* ActiveScene();
    void SetActiveScene(Scene* scene) { _activeScene = scene; }
    void Unload(Scene* scene, Operation operation);

    // Building. What is made here sleeps until it is woken; with no parent and no scene it is a template.
    Object* AddObject(std::string name, Object* parent, Scene* scene);
    Component* AddComponent(Object& object, ComponentFactory factory);
    void SetActiveWhileAsleep(Object& object, bool active) { object._activeSelf = active; }
    void SetEnabledWhileAsleep(Component& component, bool enabled) { component._enabled = enabled; }
    /// Tells the trees' components that their fields are set, then runs the creation calls of all that is active.
    void Wake(const std::vector<Object*>& roots);
    void Wake(Component& added);
    static ComponentFactory FactoryOf(const Component& component) { return component._factory; }
    /// In the order they were added, without the removed ones.
    static std::vector<Component*> ComponentsOf(const Object& object);

    // Changes
    void SetActive(Object& object, bool active);
    void SetEnabled(Component& component, bool enabled);
    void Reparent(Object& object, Object* parent, Scene* scene);
    void Reorder(Object& object, int index);
    static std::vector<Object*>* SiblingsOf(const Object& object);

    // Destruction
    void Destroy(Object& object);
    void Destroy(Component& component);
    void DestroyMarked();
    /// Only for what never woke.
    void DestroyAsleep(Object& object);
    void DestroyEverything();

    // The frame
    void StartNewComponents();
    void Update() { Tick(_updating, Component::kUpdate, &Component::Update, "Update"); }
    void LateUpdate() { Tick(_lateUpdating, Component::kLateUpdate, &Component::LateUpdate, "LateUpdate"); }
    void FixedUpdate() { Tick(_fixedUpdating, Component::kFixedUpdate, &Component::FixedUpdate, "FixedUpdate"); }
    void NotifyFocus(bool focused);
    void NotifyPause(bool paused);
    void NotifyQuit();

    std::vector<Component*> FindAll(const std::type_info& type, Caster cast, Inactive inactive);

private:
    using Hook = void (Component::*)();
    using Components = std::vector<Handle<Component>>;

    /// All components of exactly one class, oldest first.
    struct Kind {
        Components members;
        /// Whether the class is, or derives from, each class that has been searched for.
        std::unordered_map<Caster, bool> matches;
    };

    void RefreshActivity(Object& object);
    static void CollectActivityChanges(Object& object, std::vector<Component*>& changed);
    void CatchUp(const std::vector<Component*>& components);
    void CreateIfDue(Component& component);
    void MatchEnabledState(Component& component);
    void ListForTicks(Component& component);
    void Tick(Components& list, uint8_t tick, Hook hook, const char* name);
    std::vector<Component*> CreatedAndActive();

    static void Attach(Object& object, Object* parent, Scene* scene);
    static void Detach(Object& object);
    static void AssignScene(Object& object, Scene* scene);
    static void NotifyChildrenChanged(Object* parent);

    void DestroyNow(const std::vector<Object*>& roots);
    void DestroyNow(Component& component);
    void SayFarewell(const std::vector<Component*>& components);
    static void Free(Object* object);
    static void CollectComponents(const Object& object, std::vector<Component*>& components);

    std::vector<std::unique_ptr<Scene>> _scenes;
    Handle<Scene> _activeScene;
    std::unordered_map<std::type_index, Kind> _kinds;
    int _nextInstanceId = -1'000'001;

    Components _starting, _updating, _lateUpdating, _fixedUpdating;

    std::vector<Handle<Object>> _doomedObjects;
    Components _doomedComponents;
    std::vector<std::pair<Handle<Scene>, Operation>> _doomedScenes;
};

}  // namespace engine
