#pragma once

#include "engine/engine.h"

class Actor;
class Movement;
class Node;
class PathTarget;

/// Walks its character from node to node, following the guides of its target. Its actor drives it every frame.
class PathWalker : public engine::Component {
public:
    // Where it stands.
    /// Puts the walker on the graph and forgets its target. Moving the object is up to the caller.
    void SetNodes(Node* previous, Node* next);
    /// The node it stands on, or none between two nodes.
    Handle<Node> Current() const;
    Handle<Node> GetNextNode() const { return _next; }
    /// Puts the object exactly on the node that the walker stands on, if any.
    void MoveToCurrentTarget();

    // Walking.
    /// Replaces any walk under way; a step in progress is finished first.
    virtual void WalkTo(PathTarget* target, Action onSuccess, Action onFailure, bool useStorySpeed,
                        const std::string& animationName);
    Handle<PathTarget> GetCurrentTarget() const { return _currTarget; }
    virtual void OnUpdate() { ManageMovement(); }
    virtual void Idle();
    /// Stops at once, without callbacks.
    virtual void Halt();
    void Freeze();
    void Resume();

    /// The target of the tap that gave an operative its latest job.
    Handle<PathTarget> InitTarget;
    Handle<::Actor> Actor;
    bool IsActive = false;

protected:
    void OnCreate() override;
    void Start() override;
    void ManageMovement();

    Handle<PathTarget> _currTarget;
    Handle<Movement> _movement;

private:
    void StepTowards(PathTarget& target);
    void OnNodeReached();
    void SetFrozen(bool frozen);

    Handle<Node> _previous;
    Handle<Node> _next;
    Action _onSuccess;
    Action _onFailure;
    bool _useStorySpeed = false;
    std::string _animationName;
};
