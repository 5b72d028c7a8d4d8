#pragma once

#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/scene/callback.h"

namespace engine {

class Component;
class Object;

/// A call that a scene file bound to an event.
struct BoundCall {
    /// A described method of `component`, or "SetEnabled"; with no component, "SetActive" of `object`.
    std::string method;
    Handle<Component> component;
    Handle<Object> object;
    /// Null passes on the event's own first argument.
    Json argument;
    Handle<Object> objectArgument;

    void Call(const Json& eventArgument) const;
};

/// What events of all signatures share.
class EventBase {
public:
    void UnsubscribeAll(const Tracked* owner);
    /// Removes every subscriber; the scene's bound calls stay.
    void Clear();
    bool HasSubscribers() const;

    std::vector<BoundCall>& BoundCalls() { return _boundCalls; }
    const std::vector<BoundCall>& BoundCalls() const { return _boundCalls; }

protected:
    void Add(const CallbackBase& callback);
    void RemoveLast(const CallbackBase& callback);
    void Run(const void* const* arguments, const Json& boundArgument) const;

    /// What a bound call gets of an event's arguments: the first, if a scene could have written it.
    static Json BoundArgument() { return {}; }
    template <class First, class... Rest>
    static Json BoundArgument([[maybe_unused]] const First& first, const Rest&...) {
        if constexpr (std::is_floating_point_v<First> || std::is_same_v<First, int> || std::is_same_v<First, bool> ||
                      std::is_same_v<First, std::string>) {
            return Json(first);
        } else {
            return {};
        }
    }

private:
    std::vector<BoundCall> _boundCalls;
    std::vector<CallbackBase> _subscribers;
};

/// A list of callbacks. Raising runs the scene's bound calls and then the subscribers in order, over a snapshot: one
/// that is removed meanwhile still runs, one whose owner is gone does not. An exception reaches the raiser.
template <class... Args>
class Event : public EventBase {
public:
    template <class Owner, class Function>
    void Subscribe(const Owner& owner, Function function) {
        Add(Callback<Args...>(owner, std::move(function)));
    }
    void Subscribe(const Callback<Args...>& callback) { Add(callback); }

    /// Removes the last equal subscription.
    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    void Unsubscribe(const Owner& owner, Method method) {
        RemoveLast(Callback<Args...>(owner, method));
    }
    void Unsubscribe(const Callback<Args...>& callback) { RemoveLast(callback); }

    void Raise(Args... args) const {
        const void* const arguments[] = {&args..., nullptr};
        Run(arguments, BoundArgument(args...));
    }
};

}  // namespace engine
