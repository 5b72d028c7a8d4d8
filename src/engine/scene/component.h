#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/routine/routine.h"
#include "engine/scene/callback.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"

namespace engine {

/// A piece of behaviour on an object. Keep constructors and destructors trivial: templates are made of the same
/// components, which simply never get any of the life-cycle calls.
class Component : public Tracked, public Pooled {
public:
    Component() = default;
    Component(const Component&) = delete;

    /// Lists the fields that scenes set, animations drive and copies inherit, and the methods that content may call.
    virtual void Describe(Fields&) {}
    Field FindField(std::string_view name);
    DescribedMethod FindMethod(std::string_view name);
    /// Called after described fields were written from outside: by an animation, and once a whole scene, template or
    /// copy has been read, active or not, before any creation call.
    virtual void OnFieldsChanged() {}
    /// Reports, with ReportBrokenField, what the content leaves broken that play would meet only later, as far as the
    /// fields and the objects below tell it without playing. The content checker calls it on every component of every
    /// scene and template it loads, woken or not; it changes nothing.
    virtual void ReportBrokenFields() const {}

    // The object it is on
    Object* GetObject() const { return _object; }
    const std::string& Name() const { return _object->Name(); }
    int InstanceId() const { return _instanceId; }
    /// The class's own name, without namespace.
    std::string TypeName() const;
    Vec3 Position() const { return _object->Position(); }
    void SetPosition(Vec3 position) { _object->SetPosition(position); }
    /// Activates or deactivates the whole object.
    void SetActive(bool active) { _object->SetActive(active); }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// True between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return _running; }

    template <class T>
    Handle<T> GetComponent() const {
        return _object->GetComponent<T>();
    }
    template <class T>
    std::vector<Handle<T>> GetComponents() const {
        return _object->GetComponents<T>();
    }
    template <class T>
    Handle<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return _object->GetComponentInChildren<T>(inactive);
    }
    template <class T>
    std::vector<Handle<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return _object->GetComponentsInChildren<T>(inactive);
    }
    template <class T>
    Handle<T> GetComponentInParent() const {
        return _object->GetComponentInParent<T>();
    }

    // Routines. They go on while the component is disabled; on an inactive object none starts.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    /// Calls a method or lambda of this component after some game time. Unlike a routine, a delayed call outlives
    /// deactivation and StopAllRoutines.
    template <class Class>
    RoutineHandle CallAfter(float seconds, void (Class::*method)()) {
        return Delay(seconds, Action(static_cast<Class*>(this), method));
    }
    template <class Function>
    RoutineHandle CallAfter(float seconds, Function function) {
        return Delay(seconds, Action(this, std::move(function)));
    }
    void CancelDelayedCalls();

protected:
    /// Once, when the object is first active, enabled or not. The whole scene or copy exists by then, with its fields.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first Update.
    virtual void Start() {}
    /// When its object is destroyed, everything that goes with it is still whole during these two.
    virtual void OnDisable() {}
    /// Only if OnCreate was called.
    virtual void OnDestroy() {}

    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}

    /// This object or one above it has a new parent. Like the next, only called after OnCreate.
    virtual void OnParentChanged() {}
    /// A child was added, removed, reordered, activated or deactivated.
    virtual void OnChildrenChanged() {}

private:
    friend class Object;
    friend class Scheduler;
    friend class World;

    // Override these freely. They are private since reaching one here means "never call it again".
    /// Every frame, also at time scale 0.
    virtual void Update() { _wanted &= ~kUpdate; }
    virtual void LateUpdate() { _wanted &= ~kLateUpdate; }
    /// Every Time::kFixedDelta of game time.
    virtual void FixedUpdate() { _wanted &= ~kFixedUpdate; }

    RoutineHandle Delay(float seconds, Action action);

    enum Tick : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };

    Object* _object = nullptr;
    ComponentFactory _factory = nullptr;
    int _instanceId = 0;
    int _routineCount = 0;
    bool _enabled = true;
    bool _created = false;
    bool _running = false;
    bool _started = false;
    bool _removed = false;
    bool _destroyed = false;
    uint8_t _wanted = kUpdate | kLateUpdate | kFixedUpdate;
    uint8_t _listed = 0;
};

/// Reports the exception being handled as a fault of `culprit`, which may be null.
void ReportException(const Component* culprit, std::string_view during);

/// Reports content that leaves `owner` without what one of its fields should give, as a fault that names both:
/// "LevelButton on Bar/Level: \"critter\" is not set". The caller then goes on without it.
void ReportBrokenField(const Component& owner, std::string_view field, std::string_view problem = "is not set");
/// Calls the component's ReportBrokenFields, and hands each message to `report` instead of reporting it as a fault.
void ReportBrokenFieldsTo(const Component& component, const std::function<void(std::string)>& report);

/// The way for engine code to call game code: an exception is reported and play goes on.
template <class Function>
void Guarded(const Component* culprit, std::string_view during, Function&& function) {
    try {
        function();
    } catch (...) {
        ReportException(culprit, during);
    }
}

}  // namespace engine
