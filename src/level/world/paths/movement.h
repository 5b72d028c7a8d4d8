#pragma once

#include "engine/engine.h"

#include "level/world/paths/node.h"

class Actor;

/// Carries its object through one step at a time, and turns the actor to face the way it goes.
class Movement : public engine::Component {
public:
    /// Depth follows height, so whoever stands lower on screen is drawn in front.
    static constexpr Vec3 UP_FORWARD{0, 1, 1};
    static constexpr Vec3 DOWN_BACK{0, -1, -1};

    void Describe(engine::Fields& fields) override;
    void Init();

    // Steps.
    void GoTo(Vec3 target, Node::Dir direction, Action callback, bool isDirect, bool useStorySpeed, bool isFinalTarget,
              const std::string& animationName);
    /// One final step to any position, along the longer axis first.
    void GoTo(Vec3 target, Action callback, bool useStorySpeed, const std::string& animationName);
    Node::Dir GetDir(Vec3 target) const;
    /// Advances the step. Further calls in the same frame do nothing.
    void OnUpdate();
    /// Stops where it is, without the callback.
    void Stop();
    void Skip() { FinishMovement(); }
    void FinishMovement();
    bool IsMoving() const { return _isMoving; }
    float WalkAnimationTimescale() const { return _currentSpeed / animationToMovementRatio; }

    // Being carried by another mover.
    void Attach(Movement* master, Movement* slave);
    void Detach(Movement* slave);

    bool direct = false;
    /// Steps count real time, so that the walker moves while the shift's time stands still.
    bool realTime = false;
    float animationToMovementRatio = 1;
    float gameplaySpeed = 2;
    float storySpeed = 2;
    std::vector<Handle<engine::Object>> attachedTransforms;
    Handle<Movement> masterMovement;

private:
    void Start() override { Init(); }

    float SpeedFor(bool useStorySpeed) const;
    void PlayWalkAnimation();
    void Turn();
    void AdvanceStraight(float step);
    void AdvanceAlongAxis(float step);
    /// Moves the object and all that it carries.
    void MoveTo(Vec3 position);

    Node::Dir _dir = Node::Dir::N;
    Node::Dir _previousDir = Node::Dir::N;
    Vec3 _target{};
    Vec3 _previousTarget{};
    bool _isMoving = false;
    bool _isFinalTarget = false;
    bool _isFirstMovement = true;
    Handle<Actor> _actor;
    Action _callback;
    float _currentSpeed = 0;
    int _currentFrameCount = -1;
    std::string _animationName;
};
