/*
 * Gives the script's events one way to find places and actors, to bring new actors in and to put
 * them on the paths. A new actor takes two steps: CreateActor makes the named copy, and only
 * Register enters it with the level and the running timeline. Lookups that fail return null, so
 * callers have to check.
 */
#include "level/flow/events/stage.h"

#include "core/m.h"
#include "debug/debug_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline.h"
#include "level/world/actors/actor.h"
#include "level/world/paths/path_target.h"
#include "level/world/paths/story_grid.h"
#include "level/world/spots/chair.h"

// With a path target, `position` is ignored: the target's node counts, or the target itself if it
// has no node.
Vec3 ActTarget::WorldPosition() const {
    if (!pathTarget) return Stage::GridToWorld(position);
    return pathTarget->node ? pathTarget->node->Position() : pathTarget->Position();
}

namespace Stage {

Handle<PathTarget> FindPathTarget(const std::string& name) {
    return C::FindActiveListElementByName(M::LM()->pathTargets, name);
}

// The location is local to the grid. With an unscaled, unrotated grid at (10, 0, 0), the location
// (2, 1, 0) becomes (12, 1, 0). Without a grid it is taken as a world position already.
Vec3 GridToWorld(Vec3 location) {
    const Handle<StoryGrid> grid = engine::FindOfType<StoryGrid>();
    return grid ? grid->GetObject()->TransformPoint(location) : location;
}

void Seat(Actor* actor, const PathTarget* target) {
    if (actor && target && target->seat) target->seat->Sit(actor);
}

// A missing object and an object without an Actor are reported differently, but both give null.
Handle<Actor> FindActor(const std::string& name) {
    const Handle<engine::Object> object = M::LM()->GetSpawnedActor(name);
    if (!object) {
        DebugManager::LogTimelineError("Actor is not in the scene", name);
        return nullptr;
    }
    const Handle<Actor> actor = object->GetComponent<Actor>();
    if (!actor) DebugManager::LogTimelineError("Actor hasn't actor component", name);
    return actor;
}

Handle<engine::Object> CreateActor(const std::string& name) {
    const Handle<engine::Object> original = M::LM()->GetActorTemplate(name);
    if (!original) {
        DebugManager::LogTimelineError("You are trying to use actor that has not been declared for this level.",
                                       C::GetActorTemplateName(name));
        return nullptr;
    }
    const Handle<engine::Object> actor = engine::Instantiate(original.Get());
    actor->SetName(name);
    return actor;
}

// The timeline keeps the name and the level the object. Registering a name again replaces the
// object in the level's map, but adds the name to the timeline's list a second time. It needs a
// current timeline.
void Register(const std::string& name, engine::Object* actor) {
    M::LM()->currentTimeline->spawnedActors.push_back(name);
    M::LM()->spawnedActors[name] = actor;
}

Handle<PathWalker> WalkerOf(const engine::Object* actor) {
    Handle<PathWalker> last;
    for (const Handle<PathWalker>& walker : actor->GetComponents<PathWalker>()) {
        if (walker->IsEnabled()) last = walker;
    }
    return last;
}

// A disabled walker does not count, so an actor that has only such ones gets a new walker beside
// them.
Handle<PathWalker> EnsureWalker(engine::Object* actor) {
    const Handle<PathWalker> walker = WalkerOf(actor);
    return walker ? walker : actor->AddComponent<PathWalker>();
}

void PutOnNode(PathWalker& walker, Node* node) {
    // The same node at both ends leaves no step under way. It has to be set before the move, which
    // goes by the walker's target.
    walker.SetNodes(node, node);
    walker.MoveToCurrentTarget();
}

std::string Param(const TimelineParams& params, const std::string& key) {
    // A plain lookup with `at` would throw for a parameter that the cell leaves out.
    const auto found = params.find(key);
    return found == params.end() ? std::string() : found->second;
}

}  // namespace Stage
