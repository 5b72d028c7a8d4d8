#pragma once

#include "engine/engine.h"

namespace engine {
class Sprite;
}

/// A booster's icon that shows itself off, flies to its place and is gone.
class BoosterObjectIconController : public engine::Component {
public:
    using Condition = std::function<bool()>;

    void Describe(engine::Fields& fields) override;

    /// The icon always has twice its size, whatever `scale` says.
    void Init(float duration, Asset<engine::Sprite> image, Vec3 startPosition, Vec3 targetPosition,
              engine::Object* parent, Vec3 scale, bool isLocalStartPosition, bool isLocalTargetPosition, bool isMove,
              Action onMoveComplete = {});
    /// Begins as soon as the condition, if there is one, holds.
    void StartAnimation(Condition predicate = {}) { StartRoutine(StartAnimationWithDelay(std::move(predicate))); }
    /// Makes an icon in the middle of `screen` and sends it to a point of the world.
    static void FlyFromCentre(engine::Object* screen, Asset<engine::Sprite> image, Vec3 target);

    Asset<engine::Sprite> Sprite() const;
    void SetSprite(Asset<engine::Sprite> sprite);

    // Called by its animation
    void AnimationStarted() { _isShowAnimationPlaying = true; }
    void AnimationFinished() { _isShowAnimationPlaying = false; }
    void OnAnimationComplete();

    Vec3 TargetPosition;

private:
    Routine StartAnimationWithDelay(Condition predicate);

    float _duration = 0;
    bool _isMove = false;
    bool _isLocalTargetPosition = false;
    bool _isShowAnimationPlaying = false;
    Action _onMoveComplete;
};
