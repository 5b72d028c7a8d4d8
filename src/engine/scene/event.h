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

/// The part of an event that scene files set.
class EventBase {
public:
    std::vector<BoundCall>& BoundCalls() { return _boundCalls; }
    const std::vector<BoundCall>& BoundCalls() const { return _boundCalls; }

protected:
    void RunBoundCalls(const Json& eventArgument) const;

    std::vector<BoundCall> _boundCalls;
};

/// A list of callbacks. Raising runs the scene's bound calls and then the subscribers in order, over a snapshot: one
/// that is removed meanwhile still runs, one whose owner is gone does not. An exception reaches the raiser.
template <class... Args>
class Event : public EventBase {
public:
    template <class Owner, class Function>
    void Subscribe(const Owner& owner, Function function) {
        Subscribe(Callback<Args...>(owner, std::move(function)));
    }
    void Subscribe(Callback<Args...> callback) {
        std::erase_if(_subscribers, [](const Callback<Args...>& subscriber) { return !subscriber; });
        if (callback) _subscribers.push_back(std::move(callback));
    }

    /// Removes the last equal subscription.
    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    void Unsubscribe(const Owner& owner, Method method) {
        Unsubscribe(Callback<Args...>(owner, method));
    }
    void Unsubscribe(const Callback<Args...>& callback) {
        for (size_t i = _subscribers.size(); i-- > 0;) {
            if (_subscribers[i] == callback) return void(_subscribers.erase(_subscribers.begin() + i));
        }
    }
    void UnsubscribeAll(const Tracked* owner) {
        std::erase_if(_subscribers, [owner](const Callback<Args...>& each) { return each.IsOwnedBy(owner); });
    }
    /// Removes every subscriber; the scene's bound calls stay.
    void Clear() { _subscribers.clear(); }

    bool HasSubscribers() const {
        for (const auto& subscriber : _subscribers) {
            if (subscriber) return true;
        }
        return false;
    }

    void Raise(Args... args) const {
        const std::vector<Callback<Args...>> subscribers = _subscribers;
        if (!_boundCalls.empty()) RunBoundCalls(FirstAsJson(args...));
        for (const auto& subscriber : subscribers) subscriber(args...);
    }

private:
    static Json FirstAsJson() { return {}; }
    template <class First, class... Rest>
    static Json FirstAsJson([[maybe_unused]] const First& first, const Rest&...) {
        if constexpr (std::is_floating_point_v<First> || std::is_same_v<First, int> || std::is_same_v<First, bool> ||
                      std::is_same_v<First, std::string>) {
            return Json(first);
        } else {
            return {};
        }
    }

    std::vector<Callback<Args...>> _subscribers;
};

}  // namespace engine
