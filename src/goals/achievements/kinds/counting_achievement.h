#pragma once

#include "engine/engine.h"

#include "goals/achievements/achievement.h"
#include "goals/subscriptions.h"

/// The base of the achievements that count events of the hub.
class CountingAchievement : public Achievement {
public:
    void UnsubscribeFromEvents() override { _subscriptions.RemoveAll(this); }

protected:
    /// The function takes all of the event's arguments or none.
    template <class Function, class... Args>
    void Listen(Event<Args...>& event, Function function) {
        _subscriptions.Add(event, this, std::move(function));
    }
    void Add(int amount) { Score(amount, true); }
    void AddIf(bool condition) {
        if (condition) Add(1);
    }
    /// Starts the count again, so its stages can be unlocked once more. Does not save.
    void ResetCount();

private:
    Subscriptions _subscriptions;
};

void RegisterAchievementKinds(engine::Registry& registry);
