/*
 * Builds objects and components asleep, then keeps each component's running state in step with its
 * object's activity, its own enabled flag and its marks for destruction. A change of activity is
 * first written through the whole tree while the affected components are gathered; CatchUp then
 * runs their hooks. A component that begins to run passes through StartNewComponents once and then
 * sits in the tick lists, which drop it during a tick when it no longer runs. Those lists hold
 * handles, which turn null when their component dies.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/base/lists.h"
#include "engine/base/service.h"
#include "engine/routine/scheduler.h"

namespace engine {

Scene* World::AddScene(std::string name) { return _scenes.emplace_back(new Scene(std::move(name))).get(); }

Scene* World::ActiveScene() {
    if (_activeScene) return _activeScene;
    return _scenes.empty() ? AddScene("default") : _scenes.front().get();
}

Object* World::AddObject(std::string name, Object* parent, Scene* scene) {
    // Ids count down, so a higher id means an older object or component; FindAll sorts by that.
    auto* object = new Object(std::move(name), _nextInstanceId--);
    Attach(*object, parent, scene);
    if (parent) object->_layer = parent->_layer;
    return object;
}

Component* World::AddComponent(Object& object, ComponentFactory factory) {
    Component* component = object._components.emplace_back(factory()).get();
    component->_object = &object;
    component->_factory = factory;
    component->_instanceId = _nextInstanceId--;

    Components& members = _kinds[typeid(*component)].members;
    // Dead handles are swept only when the list is full: with 8 of 8 places used and 3 dead, 5
    // stay and the new one fits without growing.
    if (members.size() == members.capacity()) std::erase(members, nullptr);
    members.push_back(component);
    return component;
}

std::vector<Component*> World::ComponentsOf(const Object& object) {
    std::vector<Component*> components;
    for (const auto& component : object._components) {
        if (!component->_removed) components.push_back(component.get());
    }
    return components;
}

void World::CollectComponents(const Object& object, std::vector<Component*>& components) {
    for (const auto& component : object._components) components.push_back(component.get());
    for (const Object* child : object._children) CollectComponents(*child, components);
}

void World::Wake(const std::vector<Object*>& roots) {
    std::vector<Component*> components;
    for (const Object* root : roots) CollectComponents(*root, components);
    // Components on inactive objects hear this too, and all of them before the first OnCreate of
    // the batch.
    for (Component* component : components)
        Guarded(component, "OnFieldsChanged", [&] { component->OnFieldsChanged(); });

    components.clear();
    for (Object* root : roots) CollectActivityChanges(*root, components);
    CatchUp(components);
    for (const Object* root : roots) NotifyChildrenChanged(root->_parent);
}

void World::Wake(Component& added) { CatchUp({&added}); }

void World::SetActive(Object& object, bool active) {
    if (object._activeSelf == active) return;
    object._activeSelf = active;
    RefreshActivity(object);
    NotifyChildrenChanged(object._parent);
}

void World::SetEnabled(Component& component, bool enabled) {
    component._enabled = enabled;
    MatchEnabledState(component);
}

void World::RefreshActivity(Object& object) {
    std::vector<Component*> changed;
    CollectActivityChanges(object, changed);
    CatchUp(changed);
}

void World::CollectActivityChanges(Object& object, std::vector<Component*>& changed) {
    // A root is active only in a scene, which keeps templates asleep. An object whose state stays
    // the same ends the descent, since nothing below it can change through it.
    const bool active = object._activeSelf && (object._parent ? object._parent->_active : object._scene != nullptr);
    if (active == object._active) return;
    object._active = active;
    for (const auto& component : object._components) {
        if (!active) component->StopAllRoutines();
        changed.push_back(component.get());
    }
    for (Object* child : object._children) CollectActivityChanges(*child, changed);
}

// Hooks may switch anything on or off again, so every step looks at the state as it is by then.
void World::CatchUp(const std::vector<Component*>& components) {
    // All that are due get OnCreate before the first is enabled, so OnEnable can build on what the
    // others in the batch created.
    for (Component* component : components) CreateIfDue(*component);
    for (Component* component : components) MatchEnabledState(*component);
}

// The enabled flag plays no part: a disabled component on an active object is created too. The
// mark is set before the hook, so that a hook which switches activity cannot cause a second
// OnCreate.
void World::CreateIfDue(Component& component) {
    if (component._created || component._removed || component._destroyed || !component._object->_active) return;
    component._created = true;
    Guarded(&component, "OnCreate", [&] { component.OnCreate(); });
}

void World::MatchEnabledState(Component& component) {
    const bool shouldRun = component._created && component._enabled && component._object->_active &&
                           !component._removed && !component._destroyed;
    if (shouldRun == component._running) return;
    // Set before the hooks: when OnEnable disables its own component, the nested call sees it
    // running and runs OnDisable at once.
    component._running = shouldRun;
    if (!shouldRun) return Guarded(&component, "OnDisable", [&] { component.OnDisable(); });

    if (component._started) {
        ListForTicks(component);
    } else {
        _starting.push_back(&component);
    }
    Guarded(&component, "OnEnable", [&] { component.OnEnable(); });
}

void World::ListForTicks(Component& component) {
    // Only the ticks not yet listed: a component that wants Update and LateUpdate but still sits
    // in the Update list is added to the other alone.
    const uint8_t missing = component._wanted & ~component._listed;
    component._listed |= missing;
    if (missing & Component::kUpdate) _updating.push_back(&component);
    if (missing & Component::kLateUpdate) _lateUpdating.push_back(&component);
    if (missing & Component::kFixedUpdate) _fixedUpdating.push_back(&component);
}

void World::StartNewComponents() {
    while (!_starting.empty()) {
        // The list is taken whole, so components that a Start switches on land in a new one and
        // start in the next round of this same call.
        for (Component* component : std::exchange(_starting, {})) {
            // The started mark is set only on a running component; one switched off meanwhile
            // stays unstarted and queues again when it next runs. A second entry for the same
            // component stops at the mark.
            if (!component || !component->_running || std::exchange(component->_started, true)) continue;
            ListForTicks(*component);
            Guarded(component, "Start", [&] { component->Start(); });
        }
    }
}

void World::Tick(Components& list, uint8_t tick, Hook hook, const char* name) {
    // Entries that hooks append lie past this count and get their first tick in the next pass.
    const size_t count = list.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (!component) continue;
        if (component->_running) Guarded(component, name, [&] { (component->*hook)(); });
        if (component->_running && (component->_wanted & tick)) {
            list[kept++] = list[i];
        } else {
            // Clearing the bit lets ListForTicks add the component again later.
            component->_listed &= ~tick;
        }
    }
    // If 2 of 5 entries drop out while a hook appends 1, kept is 3, places 3 and 4 are erased, and
    // 4 entries remain.
    list.erase(list.begin() + kept, list.begin() + count);
}

std::vector<Component*> World::CreatedAndActive() {
    std::vector<Component*> components = FindAll(typeid(Component), &CastTo<Component>, Inactive::Skip);
    std::erase_if(components, [](const Component* component) { return !component->_created; });
    return components;
}

void World::NotifyFocus(bool focused) {
    for (Component* component : CreatedAndActive()) Guarded(component, "OnFocus", [&] { component->OnFocus(focused); });
}

void World::NotifyPause(bool paused) {
    for (Component* component : CreatedAndActive()) Guarded(component, "OnPause", [&] { component->OnPause(paused); });
}

void World::NotifyQuit() {
    for (Component* component : CreatedAndActive()) Guarded(component, "OnQuit", [&] { component->OnQuit(); });
}

std::vector<Component*> World::FindAll(const std::type_info&, Caster cast, Inactive inactive) {
    std::vector<Component*> found;
    for (auto& [type, kind] : _kinds) {
        auto match = kind.matches.find(cast);
        if (match != kind.matches.end() && !match->second) continue;
        for (Component* component : kind.members) {
            if (!component) continue;
            // The answer is the same for a whole class, so its first living member is cast once
            // and the result is kept under the cast function.
            if (match == kind.matches.end()) match = kind.matches.emplace(cast, cast(component) != nullptr).first;
            if (!match->second) break;
            const Object& object = *component->_object;
            // Templates have no scene and are not active, so neither way of searching finds them.
            const bool isVisible = inactive == Inactive::Include ? object._scene != nullptr : object._active;
            if (isVisible && !component->_removed && !component->_destroyed) found.push_back(component);
        }
    }
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->_instanceId > b->_instanceId; });
    return found;
}

std::vector<Object*>* World::SiblingsOf(const Object& object) {
    if (object._parent) return &object._parent->_children;
    return object._scene ? &object._scene->_roots : nullptr;
}

void World::Attach(Object& object, Object* parent, Scene* scene) {
    object._parent = parent;
    AssignScene(object, parent ? parent->_scene : scene);
    if (auto* siblings = SiblingsOf(object)) siblings->push_back(&object);
}

// Finds the list through the present parent and scene, so it must run before Attach changes them.
void World::Detach(Object& object) {
    if (auto* siblings = SiblingsOf(object)) RemoveFirst(*siblings, &object);
}

void World::AssignScene(Object& object, Scene* scene) {
    if (std::exchange(object._scene, scene) == scene) return;
    for (Object* child : object._children) AssignScene(*child, scene);
}

void World::Reparent(Object& object, Object* parent, Scene* scene) {
    Object* formerParent = object._parent;
    Detach(object);
    Attach(object, parent, scene);
    object.MarkWorldStale();
    if (object._observer) object._observer->OnReparented();

    std::vector<Component*> components;
    CollectComponents(object, components);
    // The whole moved tree is told, not just its top, and before its activity is brought in line
    // with the new parent.
    for (Component* component : components) {
        if (component->_created) Guarded(component, "OnParentChanged", [&] { component->OnParentChanged(); });
    }
    RefreshActivity(object);
    NotifyChildrenChanged(formerParent);
    NotifyChildrenChanged(parent);
}

void World::Reorder(Object& object, int index) {
    std::vector<Object*>* siblings = SiblingsOf(object);
    if (!siblings) return;
    // The index counts places after the removal: in A B C D, moving A to 2 gives B C A D, and an
    // index of 9 is taken as 3.
    index = Clamp(index, 0, Count(*siblings) - 1);
    if ((*siblings)[index] == &object) return;
    RemoveFirst(*siblings, &object);
    siblings->insert(siblings->begin() + index, &object);
    NotifyChildrenChanged(object._parent);
}

void World::NotifyChildrenChanged(Object* parent) {
    if (!parent) return;
    if (parent->_observer) parent->_observer->OnChildListChanged();
    for (Component* component : ComponentsOf(*parent)) {
        if (component->_created) Guarded(component, "OnChildrenChanged", [&] { component->OnChildrenChanged(); });
    }
}

}  // namespace engine
