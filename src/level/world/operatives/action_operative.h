#pragma once

#include "engine/engine.h"

#include "level/world/operatives/operative_role.h"
#include "level/world/paths/node.h"
#include "level/world/paths/path_walker.h"

namespace engine {
class SkeletonRenderer;
}

class ActionOperativeTarget;

/// A side character that the player picks with one tap and sends to a seated customer with a second.
class ActionOperative : public PathWalker {
public:
    /// `Moving` lasts from setting off until it is idle at home again; the later states are never entered.
    enum class State { Idle, Waiting, Moving, Working, PostWork, OnCooldown };

    void Init(ActionOperativeTarget* homeTarget);
    State CurrentState() const { return _currentState; }

    // The round trip.
    /// The player has picked it.
    void TargetOperative();
    void MoveToTarget(ActionOperativeTarget* operativeTarget, Action onWalkSuccessAction);
    void WalkTo(PathTarget* target, Action onSuccess, Action onFailure, bool useStorySpeed,
                const std::string& animationName) override;
    /// Idles, after walking home if it is not there.
    void ResetToIdle();
    void GoToSpawnPoint();
    void Idle() override;
    void OnAfterActionCooldown() { _currentState = State::Idle; }

    // Animations.
    void PlayAnimation(Node::Dir workDirection, const std::string& animationName, bool loop);
    Routine NoCoroutine();
    Routine IdleCoroutine();
    void StopIdleCoroutine();

    // The highlight while it is picked.
    void StartBlinking();
    void StopBlinking() { blink = false; }
    virtual Routine Blink();
    virtual Handle<engine::SkeletonRenderer> GetMeshRenderersToBlink();
    static float Hermite(float t);
    static void ChangeMeshesFillAlpha(engine::SkeletonRenderer* meshRenderer, float value);

    OperativeRole role = OperativeRole::Main;
    bool blink = false;

private:
    State _currentState = State::Idle;
    Handle<ActionOperativeTarget> _operativesHomeTarget;
    engine::RoutineHandle _idleCoroutine;
    engine::RoutineHandle _blinkRoutine;
};
