#pragma once

#include <cstdint>
#include <stdexcept>
#include <type_traits>

namespace engine {

/// Thrown by `->` on a handle whose target is gone or was never set.
class MissingReference : public std::runtime_error {
public:
    MissingReference() : std::runtime_error("missing reference") {}
};

/// Tells whether one Tracked still lives. It stays readable after that one is gone.
class Life {
public:
    bool IsAlive() const { return _cell && *_cell == _generation; }
    bool operator==(const Life&) const = default;
    /// Unique among the living.
    const void* Identity() const { return _cell; }

private:
    friend class Tracked;
    uint32_t* _cell = nullptr;
    uint32_t _generation = 0;
};

/// The base of all that a Handle can point to and that can own a callback. Main thread only.
class Tracked {
public:
    Tracked();
    /// A copy has a life of its own.
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked();

    const Life& GetLife() const { return _life; }

private:
    Life _life;
};

[[noreturn]] void ThrowMissingReference();

/// A weak reference that reads as null once its target is destroyed. It converts to and from a raw pointer, and
/// compares as one. Do not use it as the key of a map: use the target's InstanceId.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : _target(target) {
        if (target) _life = LifeOf(target);
    }
    /// For a T that lives as long as `life`: an interface of a component, say.
    Handle(T* target, const Life& life) : _target(target), _life(life) {}
    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Handle(const Handle<U>& other) : _target(other.Get()), _life(other.GetLife()) {}

    T* Get() const { return _life.IsAlive() ? _target : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const {
        if (!_life.IsAlive()) [[unlikely]]
            ThrowMissingReference();
        return _target;
    }
    T& operator*() const { return *operator->(); }

    /// The same target as another class, or null when it is not one.
    template <class U>
    Handle<U> As() const {
        U* target = dynamic_cast<U*>(Get());
        return target ? Handle<U>(target, _life) : Handle<U>();
    }

    const Life& GetLife() const { return _life; }

private:
    static const Life& LifeOf(T* target) {
        if constexpr (std::is_base_of_v<Tracked, T>) {
            return target->GetLife();
        } else {
            return dynamic_cast<const Tracked&>(*target).GetLife();
        }
    }

    T* _target = nullptr;
    Life _life;
};

}  // namespace engine
