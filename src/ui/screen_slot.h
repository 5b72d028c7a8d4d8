#pragma once

#include "engine/engine.h"

/// The UI manager's reference to one of its screens. It is used like a Handle<T>, but it keeps the screen's object and
/// finds the component where it is used, so the manager depends on none of the screens' classes.
template <class T>
class ScreenSlot {
public:
    Handle<T> GetHandle() const {
        if (!_screen && object) _screen = object->GetComponent<T>();
        return _screen;
    }
    T* Get() const { return GetHandle(); }
    T* operator->() const { return GetHandle().operator->(); }
    T& operator*() const { return *GetHandle(); }
    operator T*() const { return Get(); }
    template <class Base>
        requires std::is_convertible_v<T*, Base*>
    operator Handle<Base>() const {
        return GetHandle();
    }
    explicit operator bool() const { return object != nullptr; }

    /// Null while the interface has no such screen.
    Handle<engine::Object> object;

private:
    mutable Handle<T> _screen;
};
