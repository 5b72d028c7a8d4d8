/*
 * Takes an actor through a list of legs and reports the arrival at the end. Move starts a leg and
 * passes on NextLeg, which calls Move again until no leg is left. A leg follows the paths if it
 * has a path target and the walker has a current node; otherwise the actor glides straight there,
 * driven by Advance. The callbacks hold the walk itself, so it can outlive the event that began
 * it.
 */
#include "level/flow/events/actor_walk.h"

#include "debug/debug_manager.h"
#include "level/world/actors/actor.h"
#include "level/world/paths/movement.h"
#include "level/world/paths/path_target.h"

void ActorWalk::Begin(Actor* actor, Action onArrival) {
    _actor = actor;
    _onArrival = std::move(onArrival);
    Move();
}

void ActorWalk::Advance() const {
    if (_movement) _movement->OnUpdate();
}

void ActorWalk::JumpToEnd(Actor* actor) {
    _actor = actor;
    // Cleared before the movement is stopped, so that cutting the walk short does not report an
    // arrival.
    _onArrival = {};
    _nextLeg = _legs.size();
    if (!HasPlaces()) return;
    SetNodesFor(_legs.back().target);
    if (const Handle<Movement> movement = actor->GetComponent<Movement>()) movement->Stop();
    actor->SetPosition(_legs.back().target.WorldPosition());
}

void ActorWalk::Move() {
    if (_nextLeg == _legs.size()) return std::exchange(_onArrival, {})();
    const Leg& leg = _legs[_nextLeg++];
    const bool isThere = _actor->Position() == leg.target.WorldPosition();
    if (!isThere && !_actor->GetComponent<Movement>()) return GiveUp("Actor hasn't movement component");

    const Handle<PathWalker> walker = Stage::WalkerOf(_actor->GetObject());
    if (leg.target.pathTarget && walker && walker->Current()) {
        const Action onRefusal(_actor, [self = shared_from_this()] { self->GiveUp("Actor cannot walk to its place"); });
        return walker->WalkTo(leg.target.pathTarget, NextLeg(), onRefusal, true, leg.animation);
    }
    // A place without a path target clears the nodes, so that the next leg cannot set out from an
    // old one.
    SetNodesFor(leg.target);
    isThere ? Move() : Glide(leg);
}

void ActorWalk::Glide(const Leg& leg) {
    _movement = _actor->GetComponent<Movement>();
    _movement->Stop();
    _movement->GoTo(leg.target.WorldPosition(), NextLeg(), true, leg.animation);
}

void ActorWalk::GiveUp(const std::string& reason) {
    DebugManager::LogTimelineError(reason, _actor->Name());
    // The remaining legs are skipped but the arrival is still reported, so the waiting event goes
    // on: refused on the first of three legs, the index jumps from 1 to 3.
    _nextLeg = _legs.size();
    Move();
}

Action ActorWalk::NextLeg() {
    return {_actor, [self = shared_from_this()] { self->Move(); }};
}

void ActorWalk::SetNodesFor(const ActTarget& target) const {
    if (target.pathTarget) {
        Stage::EnsureWalker(_actor->GetObject())->SetNodes(target.pathTarget->node, target.pathTarget->node);
    } else if (const Handle<PathWalker> walker = Stage::WalkerOf(_actor->GetObject())) {
        walker->SetNodes(nullptr, nullptr);
    }
}
