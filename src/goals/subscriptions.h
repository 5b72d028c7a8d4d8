#pragma once

#include "engine/engine.h"

/// The events that one listener has subscribed to, so that it can leave them all at once.
class Subscriptions {
public:
    template <class Owner, class Function, class... Args>
    void Add(Event<Args...>& event, Owner* owner, Function function) {
        event.Subscribe(owner, std::move(function));
        _events.push_back(&event);
    }

    /// The events must still exist, as those of the hub do for the whole run.
    void RemoveAll(const engine::Tracked* owner) {
        for (engine::EventBase* event : std::exchange(_events, {})) event->UnsubscribeAll(owner);
    }

private:
    std::vector<engine::EventBase*> _events;
};
