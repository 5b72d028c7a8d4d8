#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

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

/// A callback of any signature, which takes the addresses of its arguments. Keeping the storage out of the templates
/// keeps the game's many event types cheap to compile.
class CallbackBase {
public:
    CallbackBase();
    CallbackBase(const CallbackBase&);
    CallbackBase& operator=(const CallbackBase&);
    ~CallbackBase();

    explicit operator bool() const { return _owner.IsAlive(); }
    bool IsOwnedBy(const Tracked* owner) const { return owner && _owner == owner->GetLife(); }
    /// True for the same owner and method, and for copies of one callback.
    bool operator==(const CallbackBase& other) const;

protected:
    friend class EventBase;

    struct Body {
        virtual ~Body() = default;
        virtual void Call(const void* const* arguments) = 0;
    };

    /// Takes over the body.
    void Bind(const Life& owner, const MethodKey& key, Body* body);
    void Call(const void* const* arguments) const;

private:
    Life _owner;
    MethodKey _key{};
    std::shared_ptr<Body> _body;
};

/// A stored call with an owner: `{this, &Oven::OnDone}` or `{this, [this] { ... }}`. The function takes all the
/// arguments or none. Calling an empty callback, or one whose owner is gone, does nothing.
template <class... Args>
class Callback : public CallbackBase {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class Owner, class Function>
    Callback(Owner* owner, Function function) {
        const MethodKey key = KeyOf(function);
        if (owner) Bind(owner->GetLife(), key, new Bound<Owner, Function>(owner, std::move(function)));
    }
    template <class Owner, class Function>
    Callback(const Handle<Owner>& owner, Function function) : Callback(owner.Get(), std::move(function)) {}

    /// The function may replace or destroy this callback while it runs.
    void operator()(Args... args) const {
        const void* const arguments[] = {&args..., nullptr};
        Call(arguments);
    }

private:
    template <class Owner, class Function>
    struct Bound final : Body {
        Bound(Owner* owner, Function function) : owner(owner), function(std::move(function)) {}
        void Call(const void* const* arguments) override { Unpack(arguments, std::index_sequence_for<Args...>()); }

        template <size_t... I>
        void Unpack([[maybe_unused]] const void* const* arguments, std::index_sequence<I...>) {
            CallWith(*static_cast<std::remove_reference_t<Args>*>(const_cast<void*>(arguments[I]))...);
        }
        void CallWith([[maybe_unused]] Args... args) {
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
};

using Action = Callback<>;

}  // namespace engine
