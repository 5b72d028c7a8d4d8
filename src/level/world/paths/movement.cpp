/*
 * Moves a character towards a target frame by frame, either straight or along one axis and then
 * the other. `GoTo` stores the leg and starts it, `OnUpdate` turns and advances, and arrival runs
 * the callback. A leg that is not final leaves the walk running, so its callback is expected to
 * send the character on with another `GoTo`. Attached objects are shifted along with each step.
 */
#include "level/world/paths/movement.h"

#include "core/m.h"
#include "economy/boosters/booster_manager.h"
#include "level/world/actors/actor.h"
#include "level/world/actors/animation_string.h"

namespace {

/// A step that ends this close to its target counts as finished.
constexpr float kDisplacementTolerance = 0.05f;

bool IsVertical(Node::Dir dir) { return dir == Node::Dir::N || dir == Node::Dir::S; }
Node::Dir HorizontalDir(float dx) { return dx > 0 ? Node::Dir::E : Node::Dir::W; }
Node::Dir VerticalDir(float dy) { return dy > 0 ? Node::Dir::N : Node::Dir::S; }

}  // namespace

void Movement::Describe(engine::Fields& fields) {
    fields("animationToMovementRatio", animationToMovementRatio);
    fields("gameplaySpeed", gameplaySpeed);
    fields("storySpeed", storySpeed);
}

void Movement::Init() { _actor = GetComponent<Actor>(); }

void Movement::GoTo(Vec3 target, Node::Dir direction, Action callback, bool isDirect, bool useStorySpeed,
                    bool isFinalTarget, const std::string& animationName) {
    Init();  // a character may be sent off in the frame in which it was made
    // Whoever walks by itself must no longer be shifted by a master's steps too.
    Detach(this);

    // Read before `_target` is overwritten. A first leg has no earlier node, so the current
    // position stands in and `Turn` does not jump to an old one.
    _previousTarget = _isFirstMovement ? Position() : _target;
    _target = target;
    _previousDir = std::exchange(_dir, direction);
    _callback = std::move(callback);
    direct = isDirect;
    _isFinalTarget = isFinalTarget;
    _animationName = animationName;
    _isMoving = true;
    _isFirstMovement = false;
    // Comes after `_animationName` is set, because the story speed may be read from it.
    _currentSpeed = SpeedFor(useStorySpeed);
    PlayWalkAnimation();
}

void Movement::GoTo(Vec3 target, Action callback, bool useStorySpeed, const std::string& animationName) {
    GoTo(target, GetDir(target), std::move(callback), false, useStorySpeed, true, animationName);
}

Node::Dir Movement::GetDir(Vec3 target) const {
    const Vec3 way = target - Position();
    // A tie goes vertical: a way of (3, 3) gives N, and a target at the present position gives S.
    return std::abs(way.x) > std::abs(way.y) ? HorizontalDir(way.x) : VerticalDir(way.y);
}

float Movement::SpeedFor(bool useStorySpeed) const {
    // A number under "spd" in the animation string replaces `storySpeed`. Boosters affect only the
    // gameplay speed.
    if (useStorySpeed) return engine::ParseFloat(AnimationString(_animationName).Get("spd")).value_or(storySpeed);
    return gameplaySpeed + M::BoosterManager()->GetValue("gameplaySpeed", GetObject());
}

void Movement::PlayWalkAnimation() {
    if (_actor) _actor->PlayFacing(_dir, _animationName, true, WalkAnimationTimescale());
}

void Movement::OnUpdate() {
    // A second call in the same frame does nothing, so no frame's travel is counted twice.
    if (std::exchange(_currentFrameCount, engine::Time::Frame()) == engine::Time::Frame() || !_isMoving) return;

    if (_dir != _previousDir) Turn();
    const float step = (realTime ? engine::Time::RealDelta() : engine::Time::Delta()) * _currentSpeed;
    if (direct) {
        AdvanceStraight(step);
    } else {
        AdvanceAlongAxis(step);
    }
}

// A step ends up to one frame's travel short of its node, which is made good before leaving along the other axis.
void Movement::Turn() {
    const Vec3 corner = direct ? _target : _previousTarget;
    const Vec3 here = Position();
    if (IsVertical(_dir) != IsVertical(_previousDir)) {
        // Only a change of axis needs this. Going east to x = 5 and stopping at 4.9, a turn north
        // first sets x to 5. A turn to horizontal takes z along with y, as depth goes with height.
        MoveTo(IsVertical(_dir) ? Vec3(corner.x, here.y, here.z) : Vec3(here.x, corner.y, corner.z));
    }
    PlayWalkAnimation();
    _previousDir = _dir;
}

void Movement::AdvanceStraight(float step) {
    const Vec3 way = _target - Position();
    // Depth is left out of the distance, so a difference in z alone does not delay arrival.
    if (glm::length(Vec2(way)) < step) {
        FinishMovement();
    } else {
        MoveTo(Position() + engine::Normalized(way) * step);
    }
}

void Movement::AdvanceAlongAxis(float step) {
    const Vec3 here = Position();
    const Vec2 way = _target - here;
    const bool vertical = IsVertical(_dir);
    const float along = vertical ? way.y : way.x;
    const float across = vertical ? way.x : way.y;

    if (std::abs(along) >= step) {
        // The side is taken from the target: whoever sets off from a chair may start beyond it.
        const Vec3 heading = vertical ? (along > 0 ? UP_FORWARD : DOWN_BACK) : Vec3(along > 0 ? 1 : -1, 0, 0);
        MoveTo(here + heading * step);
    } else if (std::abs(across) <= step || std::abs(glm::length(way) - step) <= kDisplacementTolerance) {
        // Also ends when both remainders fit in a step: with a step of 0.2, 0.1 along and 0.15
        // across is close enough.
        FinishMovement();
    } else {
        // This axis is done but the other is not. Heading north with a step of 0.2 and (3, 0.1)
        // left, y is set to the target's, the direction becomes E, and later frames go straight to
        // the target.
        _dir = vertical ? HorizontalDir(across) : VerticalDir(across);
        direct = true;
        MoveTo(vertical ? Vec3(here.x, _target.y, here.z) : Vec3(_target.x, here.y, here.z));
    }
}

void Movement::MoveTo(Vec3 position) {
    // Taken before the position changes, or it would be zero and attached objects would stay
    // behind.
    const Vec3 displacement = position - Position();
    SetPosition(position);
    for (const auto& carried : attachedTransforms) {
        if (carried) carried->SetPosition(carried->Position() + displacement);
    }
}

void Movement::Stop() {
    _isMoving = false;
    // The next `GoTo` then starts from the actual position and not from the abandoned target.
    _isFirstMovement = true;
}

void Movement::FinishMovement() {
    if (_isFinalTarget) {
        // Stopping comes before the callback, so that a new `GoTo` made there is not cancelled.
        Stop();
        SetPosition(_target);
    }
    direct = false;
    _callback();
}

void Movement::Attach(Movement* master, Movement* slave) {
    if (!master || !slave) return;
    // It is this component's object that is attached, while `Detach` removes the slave's, so the
    // two match when this is called on the slave.
    master->attachedTransforms.push_back(GetObject());
    slave->masterMovement = master;
}

void Movement::Detach(Movement* slave) {
    if (!slave || !slave->masterMovement) return;
    engine::RemoveFirst(slave->masterMovement->attachedTransforms, slave->GetObject());
    slave->masterMovement = nullptr;
}
