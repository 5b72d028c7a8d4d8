/*
 * Runs the round trip of a side character: picked, it waits and blinks; sent off, it walks to a
 * target and finally returns home to idle. The targets decide when each step happens and call in
 * here, while this class keeps the state, the idle routine and the highlight in step. Walks and
 * animations stop the idle routine first, so that it doesn't play over them.
 */
#include "level/world/operatives/action_operative.h"

#include "engine/animation/skeleton_animation.h"

#include "level/world/actors/actor.h"
#include "level/world/operatives/action_operative_target.h"
#include "level/world/surroundings.h"

namespace {

constexpr float kBlinkSpeed = 3;
constexpr float kBlinkStrength = 0.5f;

}  // namespace

void ActionOperative::Init(ActionOperativeTarget* homeTarget) {
    _operativesHomeTarget = homeTarget;
    // Has to be set before Idle, which plays its animations through it.
    Actor = GetComponent<::Actor>();
    Idle();
}

void ActionOperative::TargetOperative() {
    _currentState = State::Waiting;
    StartBlinking();
}

void ActionOperative::MoveToTarget(ActionOperativeTarget* operativeTarget, Action onWalkSuccessAction) {
    StopBlinking();
    _currentState = State::Moving;
    // A failed walk ends in Idle on the spot, so the state can't stay at Moving.
    WalkTo(operativeTarget, std::move(onWalkSuccessAction), {this, &ActionOperative::Idle}, false, "");
}

void ActionOperative::WalkTo(PathTarget* target, Action onSuccess, Action onFailure, bool useStorySpeed,
                             const std::string& animationName) {
    StopIdleCoroutine();
    PathWalker::WalkTo(target, std::move(onSuccess), std::move(onFailure), useStorySpeed, animationName);
}

void ActionOperative::ResetToIdle() {
    // Without a home it idles where it stands, which also keeps GoToSpawnPoint from being called
    // with no target.
    if (_operativesHomeTarget && Current() != _operativesHomeTarget->node) {
        GoToSpawnPoint();
    } else {
        Idle();
    }
}

void ActionOperative::GoToSpawnPoint() { MoveToTarget(_operativesHomeTarget, {this, &ActionOperative::Idle}); }

void ActionOperative::Idle() {
    if (_operativesHomeTarget) _operativesHomeTarget->AsignTargetAmbientAnimation(this);
    // With a home, PlayAnimation has already stopped the routine; this covers an operative that
    // has none.
    StopIdleCoroutine();
    _idleCoroutine = StartRoutine(IdleCoroutine());
    _currentState = State::Idle;
    StopBlinking();
}

void ActionOperative::PlayAnimation(Node::Dir workDirection, const std::string& animationName, bool loop) {
    StopIdleCoroutine();
    Actor->PlayFacing(workDirection, animationName, loop);
}

Routine ActionOperative::NoCoroutine() {
    StopIdleCoroutine();
    co_await world::ShakeHead(Actor);
}

Routine ActionOperative::IdleCoroutine() {
    Actor->PlaySequence({"idle"}, true);
    co_await engine::NextFrame();
}

void ActionOperative::StopIdleCoroutine() { _idleCoroutine.Stop(); }

void ActionOperative::StartBlinking() {
    if (blink) return;
    // StopBlinking merely clears the flag, and the old routine notices when it next resumes.
    // Picked again before that, it would find the flag set and go on beside the new one.
    _blinkRoutine.Stop();
    _blinkRoutine = StartRoutine(Blink());
}

Routine ActionOperative::Blink() {
    blink = true;
    const Handle<engine::SkeletonRenderer> mesh = GetMeshRenderersToBlink();
    for (float t = 0; blink; t += engine::Time::Delta() * kBlinkSpeed) {
        ChangeMeshesFillAlpha(mesh, PathTarget::BlinkWave(t) * kBlinkStrength * PathTarget::kFigureBlinkShare);
        co_await engine::NextFrame();
    }
    // Reached once the flag is cleared, so the figure doesn't keep a half-blended tint.
    ChangeMeshesFillAlpha(mesh, 0);
}

Handle<engine::SkeletonRenderer> ActionOperative::GetMeshRenderersToBlink() {
    return GetComponent<engine::SkeletonRenderer>();
}

float ActionOperative::Hermite(float t) { return PathTarget::Hermite(t); }

void ActionOperative::ChangeMeshesFillAlpha(engine::SkeletonRenderer* meshRenderer, float value) {
    PathTarget::ChangeMeshesFillAlpha({meshRenderer}, value);
}
