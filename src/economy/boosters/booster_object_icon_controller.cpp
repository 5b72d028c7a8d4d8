/*
 * Shows a booster's icon with an animation and, if asked, moves it to a target. Init stores the
 * flight's settings and must come before StartAnimation, whose routine waits for an optional
 * condition, plays the show clip and then starts the tween. The clip and the routine meet in
 * _isShowAnimationPlaying, which AnimationFinished lowers to let the flight begin.
 */
#include "economy/boosters/booster_object_icon_controller.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/widgets/image.h"

#include "core/extensions.h"
#include "core/m.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kIconScale = 2;
constexpr float kFlightSeconds = 1;

Handle<engine::Image> IconBelow(engine::Object& root) {
    // The object needs a descendant named "Icon" with an Image, since the search result is used
    // unchecked.
    return Extensions::FindObjectByName(&root, "Icon")->GetComponent<engine::Image>();
}

}  // namespace

void BoosterObjectIconController::Describe(engine::Fields& fields) {
    fields.Method("AnimationStarted", this, &BoosterObjectIconController::AnimationStarted);
    fields.Method("AnimationFinished", this, &BoosterObjectIconController::AnimationFinished);
    fields.Method("OnAnimationComplete", this, &BoosterObjectIconController::OnAnimationComplete);
}

void BoosterObjectIconController::Init(float duration, Asset<engine::Sprite> image, Vec3 startPosition,
                                       Vec3 targetPosition, engine::Object* parent, Vec3 /*scale*/,
                                       bool isLocalStartPosition, bool isLocalTargetPosition, bool isMove,
                                       Action onMoveComplete) {
    if (image) SetSprite(std::move(image));
    // The parent is set before the position, because a local start position is measured from it.
    if (parent) GetObject()->SetParent(parent);
    GetObject()->SetLocalScale(Vec2(kIconScale));
    isLocalStartPosition ? GetObject()->SetLocalPosition(startPosition) : SetPosition(startPosition);

    TargetPosition = targetPosition;
    _duration = duration;
    _isLocalTargetPosition = isLocalTargetPosition;
    _isMove = isMove;
    _onMoveComplete = std::move(onMoveComplete);
}

void BoosterObjectIconController::FlyFromCentre(engine::Object* screen, Asset<engine::Sprite> image, Vec3 target) {
    const auto icon = M::UI()->CreateBoosterIcon();
    // The zero start is local to `screen`, while the target is a world position; the flags `true,
    // false, true` say so and ask for the move.
    icon->Init(kFlightSeconds, std::move(image), Vec3(), target, screen, Vec3(kIconScale), true, false, true);
    icon->StartAnimation();
}

Asset<engine::Sprite> BoosterObjectIconController::Sprite() const { return IconBelow(*GetObject())->sprite; }

void BoosterObjectIconController::SetSprite(Asset<engine::Sprite> sprite) {
    IconBelow(*GetObject())->sprite = std::move(sprite);
}

Routine BoosterObjectIconController::StartAnimationWithDelay(Condition predicate) {
    if (predicate) co_await engine::Until(predicate);
    // Raised here as well as in AnimationStarted, so that the wait below can't pass before the
    // clip has had a chance to report its start.
    _isShowAnimationPlaying = true;
    GetComponent<engine::Animator>()->Play("showBoosterIcon");
    co_await engine::While([this] { return _isShowAnimationPlaying; });
    if (!_isMove) co_return;

    // Real time, since it flies over popups that stop the game's.
    const auto move = _isLocalTargetPosition ? &engine::Tween::MoveLocalTo : &engine::Tween::MoveTo;
    // The routine ends here without waiting for the tween; removing the icon and calling back are
    // left to OnAnimationComplete.
    move(this, GetObject(), TargetPosition, _duration).InRealTime();
}

void BoosterObjectIconController::OnAnimationComplete() {
    engine::Destroy(GetObject());
    _onMoveComplete();
}
