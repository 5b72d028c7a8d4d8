#pragma once

#include "engine/engine.h"

#include "level/flow/events/stage.h"

class Movement;

/// Takes an actor through a row's places, one leg after another: along the paths where it can, else in a glide.
/// The actor keeps the walk going, so it outlives the event that began it.
class ActorWalk : public std::enable_shared_from_this<ActorWalk> {
public:
    struct Leg {
        ActTarget target;
        std::string animation;
    };

    explicit ActorWalk(std::vector<Leg> legs) : _legs(std::move(legs)) {}

    /// `onArrival` runs after the last leg, which may be within this call. A leg that cannot be walked is reported and
    /// ends the walk as well.
    void Begin(Actor* actor, Action onArrival);
    /// Keeps a glide going while no gameplay updates the actor.
    void Advance() const;
    /// Puts the actor at the last place, without the callback.
    void JumpToEnd(Actor* actor);

    bool HasPlaces() const { return !_legs.empty(); }
    Handle<PathTarget> Destination() const { return HasPlaces() ? _legs.back().target.pathTarget : nullptr; }

private:
    void Move();
    void Glide(const Leg& leg);
    void GiveUp(const std::string& reason);
    Action NextLeg();
    /// Tells the actor's walker that it is at the target, or off the paths.
    void SetNodesFor(const ActTarget& target) const;

    std::vector<Leg> _legs;
    size_t _nextLeg = 0;
    Handle<Actor> _actor;
    Handle<Movement> _movement;
    Action _onArrival;
};
