/*
 * Keeps an object's place in the hierarchy, its transform and its components. The local position,
 * rotation and scale are what is stored; the world transform is a cache that the setters mark
 * stale down the tree and that LocalToWorld rebuilds on demand, parent first. Changes to the
 * structure, activation and destruction go through World, while most searches walk the child and
 * component lists here.
 */
#include "engine/scene/object.h"

#include <climits>

#include "engine/base/files.h"
#include "engine/base/lists.h"
#include "engine/base/log.h"
#include "engine/base/service.h"
#include "engine/base/strings.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr float kFullTurn = 360;

/// Visits the object and then what is below it, depth first, until the visitor returns true.
template <class Visitor>
bool VisitTree(const Object& object, Inactive inactive, const Visitor& visit) {
    if (visit(object)) return true;
    for (const Object* child : object.ChildrenView()) {
        if ((inactive == Inactive::Include || child->IsActiveSelf()) && VisitTree(*child, inactive, visit)) return true;
    }
    return false;
}

// When ReadJson yields no value, numbers is a default Json and nothing is reported. A ContentError
// is reported and leaves the same state.
struct LayerNames {
    LayerNames() {
        try {
            numbers = Files::ReadJson("layers.json").value_or(Json());
        } catch (const ContentError& error) {
            Faults::Report(error.In("layers.json"));
        }
    }
    Json numbers;
};

}  // namespace

Object::Object(std::string name, int instanceId) : _instanceId(instanceId), _name(std::move(name)) {}
Object::~Object() = default;

Handle<Object> Object::Create(std::string name, Object* parent) {
    World& world = Service<World>();
    Object* object = world.AddObject(std::move(name), parent, parent ? nullptr : world.ActiveScene());
    world.Wake({object});
    return object;
}

std::string Object::Path() const { return _parent ? _parent->Path() + '/' + _name : _name; }
Handle<Scene> Object::GetScene() const { return _scene; }
void Object::SetActive(bool active) { Service<World>().SetActive(*this, active); }

void Object::SetParent(Object* parent, bool keepWorldPlacement) {
    if (parent == _parent) return;
    // IsWithin counts the object itself, so this refuses both a cycle and an object as its own
    // parent.
    if (parent && parent->IsWithin(this)) throw std::invalid_argument(Path() + " cannot go below itself");
    if (!_scene || (parent && !parent->_scene)) throw std::invalid_argument("a template cannot be rearranged");

    // The new local values are worked out while _parent is still the old one, because Rotation,
    // WorldScale and Position go through it. A world rotation of 30 under a new parent at 90 gives
    // -60, stored as 300. A new parent with a zero scale on either axis cannot be divided by, so
    // the local scale then stays as it is.
    if (keepWorldPlacement) {
        const Vec2 parentScale = parent ? parent->WorldScale() : Vec2(1, 1);
        const Vec2 scale = WorldScale();
        if (parentScale.x != 0 && parentScale.y != 0) _localScale = scale / parentScale;
        _localRotation = Repeat(Rotation() - (parent ? parent->Rotation() : 0), kFullTurn);
        _localPosition = parent ? parent->InverseTransformPoint(Position()) : Position();
    }
    Service<World>().Reparent(*this, parent, _scene);
    // The fields above were written without their setters, so the cache is marked stale and the
    // observer told here, once the new parent is in place.
    if (keepWorldPlacement) MarkMoved();
}

Handle<Object> Object::Child(int index) const { return IsIndexOf(_children, index) ? _children[index] : nullptr; }
std::vector<Handle<Object>> Object::Children() const { return {_children.begin(), _children.end()}; }

// An empty name or "." stays at this object, so "A//B" means "A/B" and an empty path finds the
// object itself. ".." goes up, and gives null above a root.
Handle<Object> Object::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const auto goOnFrom = [&](const Object* next) -> Handle<Object> {
        if (!next || slash == path.npos) return const_cast<Object*>(next);
        return next->Find(path.substr(slash + 1));
    };
    if (name.empty() || name == ".") return goOnFrom(this);
    if (name == "..") return goOnFrom(_parent);
    for (const Object* child : _children) {
        if (child->_name != name) continue;
        // Siblings may share a name. When the rest of the path fails below one of them, the next
        // is tried.
        if (const Handle<Object> found = goOnFrom(child)) return found;
    }
    return nullptr;
}

Handle<Object> Object::FindDescendant(std::string_view name) const {
    for (Object* child : _children) {
        if (child->_name == name) return child;
        if (const Handle<Object> found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

bool Object::IsWithin(const Object* ancestor) const {
    return this == ancestor || (_parent && _parent->IsWithin(ancestor));
}

int Object::SiblingIndex() const {
    const std::vector<Object*>* siblings = World::SiblingsOf(*this);
    // Without a sibling list the index is 0.
    return siblings ? IndexOf(*siblings, this) : 0;
}

void Object::SetSiblingIndex(int index) { Service<World>().Reorder(*this, index); }
void Object::SetAsLastSibling() { SetSiblingIndex(INT_MAX); }

void Object::SetLocalPosition(Vec3 position) {
    if (std::exchange(_localPosition, position) != position) MarkMoved();
}

void Object::SetLocalRotation(float degrees) {
    // Wrapped before the comparison, so setting 370 on an object that stands at 10 does not count
    // as a move.
    degrees = Repeat(degrees, kFullTurn);
    if (std::exchange(_localRotation, degrees) != degrees) MarkMoved();
}

void Object::SetLocalScale(Vec2 scale) {
    if (std::exchange(_localScale, scale) != scale) MarkMoved();
}

void Object::SetPosition(Vec3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
    // Going through the parent's inverse and back would not give the very same numbers, and movers compare them.
    const Affine& world = LocalToWorld();
    // LocalToWorld has just refreshed the cache, so this compares what the local position really
    // yields with what was asked for.
    if (world.origin == Vec2(position) && _worldZ == position.z) return;
    // Marking comes first, so that children rebuild from the corrected origin. RefreshWorld then
    // clears this object's own flag and raises its version; without it, the next read would
    // overwrite the exact values. They last until the placement goes stale again.
    MarkWorldStale();
    RefreshWorld();
    _world.origin = position;
    _worldZ = position.z;
}

float Object::Rotation() const {
    return _parent ? Repeat(_parent->Rotation() + _localRotation, kFullTurn) : _localRotation;
}
// Under a parent at 350, a world rotation of 10 gives -340, which is stored as 20; Rotation then
// reads 370 back as 10.
void Object::SetRotation(float degrees) { SetLocalRotation(degrees - (_parent ? _parent->Rotation() : 0)); }
Vec2 Object::WorldScale() const { return _parent ? _parent->WorldScale() * _localScale : _localScale; }

Vec3 Object::TransformPoint(Vec3 local) const {
    // This must come before _worldZ is read, since it is what brings a stale _worldZ up to date.
    const Vec2 point = LocalToWorld().Point(local);
    return {point, _worldZ + local.z};
}

Vec3 Object::InverseTransformPoint(Vec3 world) const {
    const Affine& toWorld = LocalToWorld();
    return {toWorld.Inverse().Direction(Vec2(world) - toWorld.origin), world.z - _worldZ};
}

// Only this object's own observer is told. Objects below go stale too, but their observers are not
// called from here.
void Object::MarkMoved() {
    MarkWorldStale();
    if (_observer) _observer->OnLocalTransformChanged();
}

void Object::MarkWorldStale() {
    // All that is below a stale object is stale already.
    if (std::exchange(_worldStale, true)) return;
    for (Object* child : _children) child->MarkWorldStale();
}

// LocalToWorld on the parent refreshes every stale ancestor first, so its _worldZ is current when
// it is added. It also means that a fresh object has no stale object above it, which
// MarkWorldStale relies on when it stops early.
void Object::RefreshWorld() const {
    _world = Affine::From(_localPosition, _localRotation, _localScale);
    _worldZ = _localPosition.z;
    if (_parent) {
        _world = _parent->LocalToWorld() * _world;
        _worldZ += _parent->_worldZ;
    }
    _worldStale = false;
    // The version rises on a refresh, not on marking, so several moves between two reads count as
    // one change. TransformVersion therefore refreshes before it returns the number.
    ++_transformVersion;
}

Component* Object::AddComponent(ComponentFactory factory) {
    World& world = Service<World>();
    Component* component = world.AddComponent(*this, factory);
    // Waking comes after the component has been added to its object, so it can already be found
    // there.
    world.Wake(*component);
    return component;
}

Handle<Component> Object::GetComponent(std::string_view typeName) const {
    for (Component* component : World::ComponentsOf(*this)) {
        if (Service<Registry>().NameOf(*component) == typeName) return component;
    }
    return nullptr;
}

bool Object::CallMethod(std::string_view name, const Argument& argument) {
    bool called = false;
    for (Component* component : World::ComponentsOf(*this)) {
        if (const DescribedMethod method = component->FindMethod(name)) {
            Guarded(component, name, [&] { method(argument); });
            called = true;
        }
    }
    return called;
}

Component* Object::FindComponent(Caster cast) const {
    for (const auto& component : _components) {
        // A component marked as removed stays in the list until it is destroyed, so it has to be
        // passed over here.
        if (!component->_removed && cast(component.get())) return component.get();
    }
    return nullptr;
}

std::vector<Component*> Object::FindComponents(Caster cast) const {
    std::vector<Component*> found = World::ComponentsOf(*this);
    std::erase_if(found, [cast](Component* component) { return !cast(component); });
    return found;
}

Component* Object::FindComponentBelow(Caster cast, Inactive inactive) const {
    Component* found = nullptr;
    // The assignment inside the condition keeps the match and ends the walk at once.
    VisitTree(*this, inactive, [&](const Object& object) { return (found = object.FindComponent(cast)) != nullptr; });
    return found;
}

std::vector<Component*> Object::FindComponentsBelow(Caster cast, Inactive inactive) const {
    std::vector<Component*> found;
    VisitTree(*this, inactive, [&](const Object& object) {
        for (Component* component : object.FindComponents(cast)) found.push_back(component);
        return false;
    });
    return found;
}

Component* Object::FindComponentAbove(Caster cast) const {
    Component* found = FindComponent(cast);
    return found || !_parent ? found : _parent->FindComponentAbove(cast);
}

void Destroy(Object* object) {
    if (object) Service<World>().Destroy(*object);
}

void Destroy(Component* component) {
    if (component) Service<World>().Destroy(*component);
}

int Layers::FromName(std::string_view name) {
    // The number is not checked against the range of layers. Mask turns -1, like anything else
    // outside 0 to 31, into 0, which selects no layer.
    const Json* number = Service<LayerNames>().numbers.Find(name);
    return number && number->IsNumber() ? RoundToInt(number->AsDouble()) : -1;
}

}  // namespace engine
