#pragma once

#include "engine/engine.h"

class Actor;
class Bubble;
class BubbleSpeaker;
class PathTarget;
class PathWalker;
class SelectableStation;

/// A story character that tries to walk from stop to stop to its goal, while the player's taps send it home.
class ClickableActor : public engine::Component {
public:
    /// `target` is its home.
    void Init(PathTarget* target, bool ignoreClicksBetweenStops);
    /// The stops in order; the last is the goal.
    void SetTargets(std::vector<Handle<PathTarget>> targets) { _targets = std::move(targets); }
    /// Actors that react at every stop.
    void SetAssociatedActors(std::vector<Handle<Actor>> actors) { _associatedActors = std::move(actors); }
    void SetWalkAnimationName(const std::string& animationName) { _walkAnimationName = animationName; }

    void TryReachTarget();
    Routine OnReachTarget(Handle<PathTarget> target);
    void OnClick();

    int currentTargetIndex = 0;
    bool walks = false;
    /// The station that it stands at, whose gamepad presses go to the actor.
    Handle<SelectableStation> currentlyOccupiedSelectableStation;

private:
    void AddTapArea();
    void WalkToStop(Handle<PathTarget> stop, bool useStorySpeed, const std::string& animationName);
    void PlayStopAnimations(PathTarget& stop);
    void LeaveStop();

    Handle<PathTarget> _homeTarget;
    Handle<BubbleSpeaker> _bubbleSpeaker;
    Handle<Bubble> _bubble;
    Handle<Actor> _actor;
    std::vector<Handle<Actor>> _associatedActors;
    std::vector<Handle<PathTarget>> _targets;
    engine::RoutineHandle _stopRoutine;
    std::string _walkAnimationName;
    bool _targetReached = false;
    bool _ignoreClicksBetweenStops = false;
};
