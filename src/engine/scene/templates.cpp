/*
 * Finds loaded object trees by path through the template cache and copies trees, template or live,
 * into the world. A copy is built asleep in two passes, first its objects and components, then
 * their fields, and only then is it placed and woken. Every instantiation uses a fresh copier,
 * because its map from originals to copies holds for one copy alone.
 */
#include "engine/scene/templates.h"

#include "engine/base/files.h"
#include "engine/base/lists.h"
#include "engine/base/strings.h"
#include "engine/scene/loading/load_queue.h"
#include "engine/scene/loading/template_cache.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

/// Copies one tree of objects.
class Copier {
public:
    Object* Copy(const Object& original, const Vec3* position, Object* parent) {
        // A parent inside the original would put the copy into the very tree being walked, and the
        // walk would go on into its own copies without end.
        if (parent && parent->IsWithin(&original)) throw std::invalid_argument("cannot copy an object into itself");
        Object* copy = CopyStructure(original, parent, parent ? nullptr : _world.ActiveScene());
        copy->SetName(original.Name() + "(Clone)");
        // Fields wait until the whole tree exists, so that a reference to something further down
        // already has its copy in the map.
        for (const auto& [from, to] : _components) {
            Fields originals, copies;
            from->Describe(originals);
            to->Describe(copies);
            copies.CopyFrom(originals, _copies);
        }
        // Placed before waking, so that OnCreate already sees the final position.
        if (position) copy->SetPosition(*position);
        _world.Wake({copy});
        return copy;
    }

    // Null when the original was marked as removed before the copying, since such a component gets
    // no twin.
    Component* CopyOf(const Component& original) const {
        const auto copy = _copies.find(original.GetLife().Identity());
        return copy == _copies.end() ? nullptr : static_cast<Component*>(copy->second);
    }

private:
    Object* CopyStructure(const Object& original, Object* parent, Scene* scene) {
        Object* copy = _world.AddObject(original.Name(), parent, scene);
        _copies[original.GetLife().Identity()] = copy;
        _world.SetActiveWhileAsleep(*copy, original.IsActiveSelf());
        copy->SetTag(original.Tag());
        // AddObject gave it the parent's layer; the original's own replaces that.
        copy->SetLayer(original.Layer());
        copy->SetLocalPosition(original.LocalPosition());
        copy->SetLocalRotation(original.LocalRotation());
        copy->SetLocalScale(original.LocalScale());

        for (Component* component : World::ComponentsOf(original)) {
            Component* twin = _world.AddComponent(*copy, World::FactoryOf(*component));
            _world.SetEnabledWhileAsleep(*twin, component->IsEnabled());
            _copies[component->GetLife().Identity()] = twin;
            _components.emplace_back(component, twin);
        }
        // Children take the scene of their parent, so none is passed.
        for (const Object* child : original.ChildrenView()) CopyStructure(*child, copy, nullptr);
        return copy;
    }

    World& _world = Service<World>();
    Copies _copies;
    std::vector<std::pair<Component*, Component*>> _components;
};

template <class T>
const T& Required(const T* original) {
    if (!original) ThrowMissingReference();
    return *original;
}

}  // namespace

bool Templates::Exists(std::string_view path) { return Files::Exists(TemplateCache::FileOf(path)); }
Handle<Object> Templates::Load(std::string_view path) { return Service<TemplateCache>().Load(path); }
void Templates::Keep(const Object* original) { Service<TemplateCache>().Keep(original); }

std::vector<Handle<Object>> Templates::LoadAll(std::string_view folder) {
    // For "enemies" the prefix is "enemies/", and a listed name "orc" is loaded as "enemies/orc".
    const std::string prefix = folder.empty() ? "" : Trim(folder, "/") + '/';
    std::vector<Handle<Object>> roots;
    for (const std::string& name : Files::List("templates/" + prefix, ".json")) {
        if (const Handle<Object> root = Load(prefix + name)) roots.push_back(root);
    }
    return roots;
}

Operation Templates::LoadAsync(std::string_view path) {
    // The job runs later, when the caller's view may no longer be valid, so it holds its own
    // string.
    return Service<LoadQueue>().Add([path = std::string(path)] { return Load(path) != nullptr; });
}

Handle<Object> Instantiate(const Object* original, Object* parent) {
    return Copier().Copy(Required(original), nullptr, parent);
}

Handle<Object> Instantiate(const Object* original, Vec3 position, Object* parent) {
    return Copier().Copy(Required(original), &position, parent);
}

Component* detail::InstantiateComponent(const Component* original, const Vec3* position, Object* parent) {
    Copier copier;
    copier.Copy(*Required(original).GetObject(), position, parent);
    return copier.CopyOf(*original);
}

}  // namespace engine
