/*
 * Moves a character through the node graph one step at a time. An update that finds it on a node
 * either reports the arrival or asks the target's guides for a direction and starts the movement
 * to that neighbour. The walker stands on a node when _previous and _next are equal; during a step
 * they differ and updates do nothing. The end of a step makes them equal again and runs an update
 * at once, so that the next step follows without waiting for a frame.
 */
#include "level/world/paths/path_walker.h"

#include "engine/animation/skeleton_animation.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "debug/debug_manager.h"
#include "level/world/actors/actor.h"
#include "level/world/actors/animation_string.h"
#include "level/world/paths/movement.h"
#include "level/world/paths/path_target.h"

// Level scripts add a walker and send it off in one call, so it cannot wait for Start to find its parts.
void PathWalker::OnCreate() {
    Actor = GetComponent<::Actor>();
    _movement = GetComponent<Movement>();
    if (Actor) Actor->SetPathWalker(this);
}

void PathWalker::Start() {
    // Looks the parts up again, which catches those added to the object after its creation. The
    // qualified name keeps an override from running here.
    PathWalker::OnCreate();
    IsActive = true;
}

void PathWalker::SetNodes(Node* previous, Node* next) {
    _previous = previous;
    _next = next;
    _currTarget = nullptr;
}

Handle<Node> PathWalker::Current() const { return _previous == _next ? _next : nullptr; }

void PathWalker::MoveToCurrentTarget() {
    if (const Handle<Node> node = Current()) SetPosition(node->Position());
}

void PathWalker::WalkTo(PathTarget* target, Action onSuccess, Action onFailure, bool useStorySpeed,
                        const std::string& animationName) {
    // A guide tree covers a single graph, so both nodes must share a parent object. The test uses
    // _next and not Current(), so that a new walk can be ordered in the middle of a step.
    const bool onSameGraph =
        target && target->node && _next && target->node->GetObject()->Parent() == _next->GetObject()->Parent();
    if (!onSameGraph) {
        // A refused request leaves a walk already under way, its target and its callbacks as they
        // were.
        onFailure();
        DebugManager::LogError("WalkTo failure");
        return;
    }

    _currTarget = target;
    _onSuccess = std::move(onSuccess);
    _onFailure = std::move(onFailure);
    _useStorySpeed = useStorySpeed;
    // When the text names no animation of its own, the target's default goes in front and the
    // given text is kept behind it.
    const bool namesAnimation = !AnimationString(animationName).Name().empty();
    _animationName = namesAnimation ? animationName : target->defaultAnimation + animationName;
}

void PathWalker::ManageMovement() {
    const Handle<PathTarget> target = _currTarget;
    if (!target || !Current()) return;

    if (Current() == target->node) {
        M::EM()->OnPathWalkerReachedTarget(this, target);
        // Cleared before the callback, so that a walk begun inside it keeps its new target.
        _currTarget = nullptr;
        _onSuccess();
    } else {
        StepTowards(*target);
    }
}

void PathWalker::StepTowards(PathTarget& target) {
    const std::optional<Node::Dir> dir = target.Guide(_previous);
    const Handle<Node> neighbour = dir ? (*_previous)[*dir] : nullptr;
    if (!neighbour) {
        PathWalker::Halt();  // before the callback, which may begin the next walk
        _onFailure();
        return;
    }

    // From here until OnNodeReached, Current() gives none, and that keeps ManageMovement from
    // starting a second step.
    _next = neighbour;
    const bool direct = _previous->type == Node::Type::Flexible && _next->type == Node::Type::Flexible;
    _movement->GoTo(_next->Position(), *dir, {this, &PathWalker::OnNodeReached}, direct, _useStorySpeed,
                    _next == target.node, _animationName);
}

void PathWalker::OnNodeReached() {
    _previous = _next;
    // The target may have changed during the step, so that the walk ends here although the mover expects more.
    if (!_currTarget || _currTarget->node == _next) _movement->Stop();
    OnUpdate();
}

void PathWalker::Idle() {
    if (Actor) Actor->Idle();
}

void PathWalker::Halt() {
    if (_movement) _movement->Stop();
    _currTarget = nullptr;
}

void PathWalker::Freeze() { SetFrozen(true); }

void PathWalker::Resume() { SetFrozen(false); }

void PathWalker::SetFrozen(bool frozen) {
    IsActive = !frozen;
    // Resuming sets the time scale to 1, whatever it was before the freeze.
    if (Actor && Actor->skeletonAnimation) Actor->skeletonAnimation->timeScale = frozen ? 0 : 1;
}
