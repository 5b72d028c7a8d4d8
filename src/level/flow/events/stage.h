#pragma once

#include "engine/engine.h"

#include "core/c.h"
#include "level/world/paths/path_walker.h"

class PathTarget;

/// A place of a script: a path target, or else a location on the story grid.
struct ActTarget {
    /// Of the path target's node, or of the location.
    Vec3 WorldPosition() const;

    Vec3 position;
    Handle<PathTarget> pathTarget;
};

/// What the events of a script share in handling its actors and places.
namespace Stage {

// Places
/// The level's active path target of that name.
Handle<PathTarget> FindPathTarget(const std::string& name);
Vec3 GridToWorld(Vec3 location);
/// Does nothing unless the target has a seat.
void Seat(Actor* actor, const PathTarget* target);

// Actors
/// The spawned actor; a missing one is reported.
Handle<Actor> FindActor(const std::string& name);
/// A copy of the actor's template under that name; one that the level has not loaded is reported.
Handle<engine::Object> CreateActor(const std::string& name);
/// Makes it known to the level and to the running script.
void Register(const std::string& name, engine::Object* actor);

// Walkers
/// The last one that is enabled.
Handle<PathWalker> WalkerOf(const engine::Object* actor);
Handle<PathWalker> EnsureWalker(engine::Object* actor);
/// Stands the walker on the node, and moves its object there.
void PutOnNode(PathWalker& walker, Node* node);

/// Gives the actor a role, such as Customer, in place of its walker. It stays where it was on the paths.
template <class Role>
Handle<Role> Recast(engine::Object* actor) {
    const Handle<PathWalker> former = WalkerOf(actor);
    engine::Destroy(former.Get());
    const Handle<Role> role = actor->AddComponent<Role>();
    // One that is in mid-step counts as having made it.
    if (former) role->SetNodes(former->GetNextNode(), former->GetNextNode());
    return role;
}

/// The value of a cell's parameter; empty when it is absent.
std::string Param(const TimelineParams& params, const std::string& key);

}  // namespace Stage
