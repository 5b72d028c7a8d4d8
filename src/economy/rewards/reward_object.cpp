/*
 * Drives a reward tile through animator triggers and two short tweens. The sprite overload of
 * OverrideSprite fires the "Show" trigger first and then hands the sprite to RewardCheck, which
 * replaces the picture and tints it.
 */
#include "economy/rewards/reward_object.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace {

constexpr Color kTakenTint{0, 1, 0, 1};
constexpr float kFadeSeconds = 0.1f;

}  // namespace

void RewardObject::Describe(engine::Fields& fields) {
    fields("button", _button);
    fields("text", _text);
    fields("image", _image);
    fields("animator", animator);
}

void RewardObject::OverrideSprite(Asset<engine::Sprite> sprite) {
    OverrideSprite();
    RewardCheck(std::move(sprite));
}

void RewardObject::RewardCheck(Asset<engine::Sprite> sprite) {
    _image->overrideSprite = std::move(sprite);
    _image->color = kTakenTint;
}

void RewardObject::PlayAnimation(const std::string& animationName) { animator->SetTrigger(animationName); }

// Both tweens run on real time, so they finish even while game time is slowed or stopped.
void RewardObject::PlayAnimation() {
    engine::Tween::ScaleTo(this, _button->GetObject(), {1, 1}, kFadeSeconds).InRealTime();
    // A button without a target graphic gets the scaling alone.
    if (engine::Graphic* face = _button->targetGraphic) {
        engine::Tween::Value(face, face->color.a, 0, kFadeSeconds, &engine::Graphic::SetAlpha).InRealTime();
    }
}
