#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/pool.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"

namespace engine {

class Component;
class Scene;

using ComponentFactory = Component* (*)();

template <class T>
Component* MakeComponent() {
    return new T();
}

/// Whether a search below an object also enters deactivated children. The object searched from always counts, and
/// each child is judged by its own flag, so a search works under a deactivated root too.
enum class Inactive { Skip, Include };

/// Follows one object's placement, whether it is active or not. It must not run game code.
class PlacementObserver {
public:
    virtual void OnLocalTransformChanged() = 0;
    virtual void OnReparented() = 0;
    /// A child was added, removed, reordered, activated or deactivated.
    virtual void OnChildListChanged() = 0;

protected:
    ~PlacementObserver() = default;
};

/// A named thing in a scene: a place in the hierarchy, a transform and components.
class Object final : public Tracked, public Pooled {
public:
    /// A new active object: under `parent`, or else a root of the active scene.
    static Handle<Object> Create(std::string name, Object* parent = nullptr);
    ~Object() override;

    // Identity
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    /// Negative, at least seven digits long, and never repeated in a run.
    int InstanceId() const { return _instanceId; }
    /// "Root/Child/This", for messages.
    std::string Path() const;
    /// Null for a template.
    Handle<Scene> GetScene() const;

    // Activity
    bool IsActiveSelf() const { return _activeSelf; }
    /// True when this object and all above it are active, in a loaded scene.
    bool IsActive() const { return _active; }
    void SetActive(bool active);

    // Hierarchy
    Handle<Object> Parent() const { return _parent; }
    /// Goes to the end of the new parent's children; null makes it a root of its scene.
    void SetParent(Object* parent, bool keepWorldPlacement = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    /// Null when there is no such child.
    Handle<Object> Child(int index) const;
    std::vector<Handle<Object>> Children() const;
    /// The live list, for walks that run no game code.
    const std::vector<Object*>& ChildrenView() const { return _children; }
    /// Follows a path of names such as "Panel/Title", through inactive objects too.
    Handle<Object> Find(std::string_view path) const;
    /// Depth first, inactive objects included, this one excluded.
    Handle<Object> FindDescendant(std::string_view name) const;
    /// True for `ancestor` itself too.
    bool IsWithin(const Object* ancestor) const;
    int SiblingIndex() const;
    /// The index is clamped.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Transform. Angles are degrees, anticlockwise, and read back in [0, 360). z adds up and is never scaled.
    const Vec3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 position);
    void SetLocalPositionXY(Vec2 position) { SetLocalPosition({position, _localPosition.z}); }
    float LocalRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees);
    const Vec2& LocalScale() const { return _localScale; }
    void SetLocalScale(Vec2 scale);
    Vec3 Position() const { return {LocalToWorld().origin, _worldZ}; }
    void SetPosition(Vec3 position);
    void SetPositionXY(Vec2 position) { SetPosition({position, Position().z}); }
    float Rotation() const;
    void SetRotation(float degrees);
    /// The product of the scales from the root down.
    Vec2 WorldScale() const;
    const Affine& LocalToWorld() const {
        if (_worldStale) RefreshWorld();
        return _world;
    }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    /// Changes whenever the world placement may have.
    uint32_t TransformVersion() const { return LocalToWorld(), _transformVersion; }
    /// An object has at most one observer, which clears this before it dies.
    PlacementObserver* Observer() const { return _observer; }
    void SetObserver(PlacementObserver* observer) { _observer = observer; }

    // Components. T may be a base class or an interface; they come in the order they were added.
    template <class T>
    Handle<T> AddComponent() {
        return static_cast<T*>(AddComponent(&MakeComponent<T>));
    }
    Component* AddComponent(ComponentFactory factory);
    template <class T>
    Handle<T> GetComponent() const {
        return As<T>(FindComponent(&CastTo<T>));
    }
    template <class T>
    std::vector<Handle<T>> GetComponents() const {
        return AllAs<T>(FindComponents(&CastTo<T>));
    }
    /// This object first, then depth first.
    template <class T>
    Handle<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return As<T>(FindComponentBelow(&CastTo<T>, inactive));
    }
    template <class T>
    std::vector<Handle<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return AllAs<T>(FindComponentsBelow(&CastTo<T>, inactive));
    }
    /// This object first, then upwards, active or not.
    template <class T>
    Handle<T> GetComponentInParent() const {
        return As<T>(FindComponentAbove(&CastTo<T>));
    }
    /// By registered name, such as "SpriteRenderer".
    Handle<Component> GetComponent(std::string_view typeName) const;
    /// Calls the described method on every component that has it, and tells whether any had.
    bool CallMethod(std::string_view name, const Argument& argument = {});

    Component* FindComponent(Caster cast) const;

    template <class T>
    static Handle<T> As(Component* component) {
        return dynamic_cast<T*>(component);
    }
    template <class T>
    static std::vector<Handle<T>> AllAs(const std::vector<Component*>& components) {
        std::vector<Handle<T>> handles;
        for (Component* component : components) handles.push_back(As<T>(component));
        return handles;
    }

private:
    friend class World;
    Object(std::string name, int instanceId);

    std::vector<Component*> FindComponents(Caster cast) const;
    Component* FindComponentBelow(Caster cast, Inactive inactive) const;
    std::vector<Component*> FindComponentsBelow(Caster cast, Inactive inactive) const;
    Component* FindComponentAbove(Caster cast) const;
    void MarkMoved();
    void MarkWorldStale();
    void RefreshWorld() const;

    mutable Affine _world;
    mutable float _worldZ = 0;
    mutable uint32_t _transformVersion = 0;
    mutable bool _worldStale = true;
    bool _activeSelf = true;
    bool _active = false;
    bool _doomed = false;
    int _layer = 0;
    Vec3 _localPosition;
    float _localRotation = 0;
    Vec2 _localScale{1, 1};
    int _instanceId;

    Object* _parent = nullptr;
    Scene* _scene = nullptr;
    PlacementObserver* _observer = nullptr;
    std::vector<Object*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::string _name, _tag;
};

/// Destroys the object with all below it at the end of the frame; until then it is there as before. Null is ignored.
void Destroy(Object* object);
/// Disables the component and hides it from look-ups now, and destroys it at the end of the frame.
void Destroy(Component* component);

/// Layers are numbered 0 to 31 and named in "layers.json".
namespace Layers {
inline constexpr uint32_t kAll = ~0u;
/// -1 for an unknown name.
int FromName(std::string_view name);
constexpr uint32_t Mask(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0; }
}  // namespace Layers

}  // namespace engine
