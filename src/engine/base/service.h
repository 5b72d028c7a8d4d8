#pragma once

#include <type_traits>

namespace engine {

/// The steps of a frame, in order. Components get their calls in Update, FixedUpdate and LateUpdate.
enum class Phase {
    Input,
    Platform,
    Loading,
    FixedUpdate,
    Physics,
    Pointer,
    Update,
    Tweens,
    Routines,
    Animation,
    LateUpdate,
    Layout,
    Audio,
    Render,
    EndOfFrame,
};

/// A service that has work in each frame. Within a phase, systems run in the order they were first used.
class System {
public:
    virtual ~System() = default;
    virtual void OnPhase(Phase phase) = 0;
};

namespace detail {
template <class T>
inline T* serviceInstance = nullptr;
void AdoptService(void (*destroy)(), System* system);
}  // namespace detail

/// The one T of this run of the game: made on first use and destroyed, last made first, with the Runtime.
template <class T>
T& Service() {
    if (!detail::serviceInstance<T>) [[unlikely]] {
        T* service = detail::serviceInstance<T> = new T();
        System* system = nullptr;
        if constexpr (std::is_base_of_v<System, T>) system = service;
        detail::AdoptService(
            [] {
                delete detail::serviceInstance<T>;
                detail::serviceInstance<T> = nullptr;
            },
            system);
    }
    return *detail::serviceInstance<T>;
}

}  // namespace engine
