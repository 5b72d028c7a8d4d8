/*
 * Takes components, objects and scenes apart in two stages: Destroy and Unload queue them, and
 * DestroyMarked later runs their farewell hooks and frees them. Those hooks are game code that may
 * mark or add more, so the loops look again until nothing is left. Freeing itself runs no hooks
 * and comes after the farewells of the whole tree.
 */
#include <algorithm>

#include "engine/scene/world.h"

namespace engine {

void World::Destroy(Object& object) {
    if (!std::exchange(object._doomed, true)) _doomedObjects.push_back(&object);
}

void World::Destroy(Component& component) {
    if (std::exchange(component._removed, true)) return;
    _doomedComponents.push_back(&component);
    // The removed mark makes this run OnDisable at once if the component was running; OnDestroy
    // waits for DestroyMarked.
    MatchEnabledState(component);
}

void World::Unload(Scene* scene, Operation operation) { _doomedScenes.emplace_back(scene, std::move(operation)); }

void World::DestroyMarked() {
    while (!_doomedComponents.empty() || !_doomedObjects.empty() || !_doomedScenes.empty()) {
        for (const Handle<Component>& component : std::exchange(_doomedComponents, {})) {
            if (component) DestroyNow(*component);
        }
        for (const Handle<Object>& object : std::exchange(_doomedObjects, {})) {
            // The handle is null when the object already went with its parent earlier on.
            if (object) DestroyNow({object});
        }
        for (const auto& [scene, operation] : std::exchange(_doomedScenes, {})) {
            while (scene && !scene->_roots.empty()) DestroyNow(std::vector(scene->_roots));
            // A scene queued twice gives null the second time, which matches nothing, and its
            // operation still finishes.
            std::erase_if(_scenes, [gone = scene.Get()](const auto& each) { return each.get() == gone; });
            if (operation) operation->Finish(true);
        }
    }
}

void World::DestroyEverything() {
    // The newest scene goes first, so that what was there from the start can still be reached from it.
    while (!_scenes.empty()) {
        Unload(_scenes.back().get(), nullptr);
        DestroyMarked();
    }
}

void World::DestroyNow(Component& component) {
    SayFarewell({&component});
    auto& components = component._object->_components;
    // Looked up after the farewell, whose hooks may have changed the list. The component leaves
    // the list before its destructor runs at the end of this method.
    const auto place =
        std::find_if(components.begin(), components.end(), [&](const auto& each) { return each.get() == &component; });
    const std::unique_ptr<Component> dying = std::move(*place);
    components.erase(place);
}

void World::DestroyNow(const std::vector<Object*>& roots) {
    // A farewell may add to the trees; whatever ends up in them must get its own.
    for (;;) {
        std::vector<Component*> components;
        for (const Object* root : roots) CollectComponents(*root, components);
        std::erase_if(components, [](const Component* component) { return component->_destroyed; });
        if (components.empty()) break;
        SayFarewell(components);
    }
    std::vector<Handle<Object>> parents;
    // Freeing a root frees all below it: if a hook moved root B under root A, B's handle is null
    // by its turn.
    for (const Handle<Object>& root : std::vector<Handle<Object>>(roots.begin(), roots.end())) {
        if (!root) continue;
        parents.push_back(root->_parent);
        DestroyAsleep(*root);
    }
    for (const Handle<Object>& parent : parents) NotifyChildrenChanged(parent);
}

void World::SayFarewell(const std::vector<Component*>& components) {
    // Each component in the batch is disabled before the first OnDestroy runs.
    for (Component* component : components) {
        if (std::exchange(component->_running, false)) Guarded(component, "OnDisable", [&] { component->OnDisable(); });
    }
    for (Component* component : components) {
        component->_destroyed = true;
        // A hook may have set it running again since the first pass; with the destroyed mark, this
        // runs OnDisable once more.
        MatchEnabledState(*component);
        if (component->_created) Guarded(component, "OnDestroy", [&] { component->OnDestroy(); });
        // Comes after OnDestroy, so that routines started there end too.
        component->StopAllRoutines();
        component->CancelDelayedCalls();
    }
}

void World::DestroyAsleep(Object& object) {
    Detach(object);
    Free(&object);
}

void World::Free(Object* object) {
    for (Object* child : std::exchange(object->_children, {})) Free(child);
    // Newest first, and each is out of the list before its destructor runs at the end of the
    // round.
    while (!object->_components.empty()) {
        const std::unique_ptr<Component> dying = std::move(object->_components.back());
        object->_components.pop_back();
    }
    delete object;
}

}  // namespace engine
