#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <type_traits>

#include "engine/scene/handle.h"

namespace engine {

/// Identifies a member function, so that a subscription can be found again. All zero for anything else.
using MethodKey = std::array<uintptr_t, 2>;

template <class Function>
MethodKey KeyOf([[maybe_unused]] const Function& function) {
    MethodKey key{};
    if constexpr (std::is_member_function_pointer_v<Function>) std::memcpy(key.data(), &function, sizeof function);
    return key;
}

/// A stored call with an owner: `{this, &Oven::OnDone}` or `{this, [this] { ... }}`. The function takes all the
/// arguments or none. Calling an empty callback, or one whose owner is gone, does nothing.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class Owner, class Function>
    Callback(Owner* owner, Function function) : _key(KeyOf(function)) {
        if (!owner) return;
        _owner = owner->GetLife();
        _body.reset(static_cast<Body*>(new Bound<Owner, Function>(owner, std::move(function))));
    }
    template <class Owner, class Function>
    Callback(const Handle<Owner>& owner, Function function) : Callback(owner.Get(), std::move(function)) {}

    explicit operator bool() const { return _owner.IsAlive(); }

    /// The function may replace or destroy this callback while it runs.
    void operator()(Args... args) const {
        if (!_owner.IsAlive()) return;
        const std::shared_ptr<Body> body = _body;
        body->Call(args...);
    }

    bool IsOwnedBy(const Tracked* owner) const { return owner && _owner == owner->GetLife(); }
    /// True for the same owner and method, and for copies of one callback.
    bool operator==(const Callback& other) const {
        return _owner == other._owner && (_body == other._body || (_key != MethodKey{} && _key == other._key));
    }

private:
    struct Body {
        virtual ~Body() = default;
        virtual void Call(Args... args) = 0;
    };

    template <class Owner, class Function>
    struct Bound final : Body {
        Bound(Owner* owner, Function function) : owner(owner), function(std::move(function)) {}
        void Call([[maybe_unused]] Args... args) override {
            if constexpr (requires { (owner->*function)(args...); }) {
                (owner->*function)(args...);
            } else if constexpr (std::is_member_function_pointer_v<Function>) {
                (owner->*function)();
            } else if constexpr (requires { function(args...); }) {
                function(args...);
            } else {
                function();
            }
        }
        Owner* owner;
        Function function;
    };

    Life _owner;
    MethodKey _key{};
    std::shared_ptr<Body> _body;
};

using Action = Callback<>;

}  // namespace engine
