/*
 * Flies a picture through five points and times its landing effects alongside. The setters store
 * sprites, flags and target; Fly or FlyWithSpeed then stores the flight and leads to
 * FlyWithSpecificTime, at once or, for Fly on a star with an animator, after the appear animation.
 * From there the path tween, pulse, fade and landing routine share one duration. The tween's end
 * calls TargetReached, whose flag stops the sprite cycle and releases a waiting purchase landing,
 * before the callback runs and the object is removed.
 */
#include "ui/effects/flying_object.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/widgets/image.h"

#include "core/m.h"
#include "economy/purchase_manager.h"
#include "frontend/menus/currency_canvas.h"
#include "ui/ui_manager.h"

using engine::Ease;
using engine::Tween;

namespace {

/// How much of the way to the peak the arc has risen after a quarter of its length.
constexpr float kShoulder = 0.75f;

// Parts of the flight at which the landing animations start
constexpr float kGrowAt = 0.5f;
constexpr float kShrinkAt = 0.95f;
constexpr float kRestockerLandsAt = 0.8f;

// Matches by exact equality, so the target has to be the very position that the bar returns; a
// point slightly off gives None, and no counter animates.
PriceCurrency CounterAt(Vec3 point) {
    const Handle<CurrencyCanvas> bar = M::UI()->currencyCanvas;
    if (!bar) return PriceCurrency::None;
    if (point == bar->GetPremiumCurrencyObjectPosition()) return PriceCurrency::Premium;
    if (point == bar->GetVirtualCurrencyPosition()) return PriceCurrency::Virtual;
    if (point == bar->GetPlayerLivesObjectPosition()) return PriceCurrency::Hearts;
    if (point == bar->GetCrownsObjectPosition()) return PriceCurrency::Crown;
    return PriceCurrency::None;
}

}  // namespace

void FlyingObject::Describe(engine::Fields& fields) {
    fields("image", _image);
    fields("animator", animator, engine::optional);
    fields("flyingTime", flyingTime);
    fields.Method("OnAppearAnimationFinish", this, &FlyingObject::OnAppearAnimationFinish);
}

// Hidden until SetSprites shows a sprite or the flight begins, so a template's own picture does
// not appear early.
void FlyingObject::OnCreate() { _image->SetEnabled(false); }

void FlyingObject::SetSprites(std::vector<Asset<engine::Sprite>> list, bool scaleImage) {
    _scaleImage = scaleImage;
    if (list.empty()) return;
    _sprites = std::move(list);
    ShowSprite(0);
}

void FlyingObject::ShowSprite(int index) {
    _spriteIndex = index;
    // Each sprite gets an equal share of the round: a coin's 0.25 seconds over 5 sprites gives
    // 0.05 each.
    _timeForChangeSprite = itemLoopTime / engine::Count(_sprites);
    _image->sprite = _sprites[index];
    _image->SetEnabled(_image->sprite != nullptr);
    if (_scaleImage) _image->SetNativeSize();
}

void FlyingObject::Update() {
    if (_sprites.empty() || _targetReached) return;
    _timeForChangeSprite -= engine::Time::Delta();
    if (_timeForChangeSprite <= 0) ShowSprite((_spriteIndex + 1) % engine::Count(_sprites));
}

void FlyingObject::SetParams(FadeType fade, bool scale, Vec3 to) {
    _fade = fade;
    _scale = scale;
    _to = to;
}

void FlyingObject::SetFlightParameters(Vec3 from, Vec3 to, Action callback, bool peakInX,
                                       FlyingAnimationType flyingAnimationType) {
    _beginPos = from;
    _endPos = to;
    _callback = std::move(callback);
    _peakInX = peakInX;
    _flyingAnimationType = flyingAnimationType;
}

void FlyingObject::Fly(Vec3 from, Vec3 to, Action callback, bool peakInX, FlyingAnimationType flyingAnimationType) {
    SetFlightParameters(from, to, std::move(callback), peakInX, flyingAnimationType);
    if (!animator || flyingObjectType != FlyingObjectType::Star) OnAppearAnimationFinish();
}

void FlyingObject::FlyWithSpeed(Vec3 from, Vec3 to, float flightTime, Action callback, bool peakInX,
                                FlyingAnimationType flyingAnimationType) {
    SetFlightParameters(from, to, std::move(callback), peakInX, flyingAnimationType);
    FlyWithSpecificTime(flightTime);
}

// A star's appear animation also reports when the star was sent off at once.
void FlyingObject::OnAppearAnimationFinish() {
    if (!_flying) FlyWithSpecificTime(flyingTime);
}

void FlyingObject::FlyWithSpecificTime(float newFlyingTime) {
    // Set before the path starts, so that a later OnAppearAnimationFinish does not start a second
    // one.
    _flying = true;
    _image->SetEnabled(_image->sprite != nullptr);
    std::vector<Vec3> points;
    for (const Vec2& point : ComputePath()) points.emplace_back(point, 0);
    Tween::Path(this, GetObject(), points, newFlyingTime).InRealTime().OnComplete(&FlyingObject::TargetReached);
    StartPulse(newFlyingTime);
    StartFade(newFlyingTime);
    if (_flyingAnimationType == FlyingAnimationType::PURCHASE) StartRoutine(LandPurchase(newFlyingTime));
    if (_flyingAnimationType == FlyingAnimationType::RESTOCKER) StartRoutine(LandRestocker(newFlyingTime));
}

// One axis carries the height while the other advances evenly. From (0, 0) to (400, 200) with an
// offset of 100 and enough room, the peak is 300 and the points are (0, 0), (100, 225), (200,
// 300), (300, 275) and (400, 200).
FlyingObject::Path FlyingObject::ComputePath() const {
    const int axis = _peakInX ? 0 : 1;
    const float halfImage = _image->GetRect().Extents()[axis] * (_scale ? itemMaxScale : 1);
    const float edge = engine::RectTransform::Of(GetObject()->Parent())->GetRect().max[axis];
    // With the edge at 280 and a half image of 20, a peak of 300 drops to 260. Close to the edge
    // it can even lie below the higher end.
    const float peak = std::min(std::max(_beginPos[axis], _endPos[axis]) + peakOffset, edge - halfImage);

    const auto point = [&](float along, float height) {
        Vec2 result = engine::Lerp(_beginPos, _endPos, along);
        result[axis] = height;
        return result;
    };
    return {_beginPos, point(0.25f, engine::Lerp(_beginPos[axis], peak, kShoulder)), point(0.5f, peak),
            point(0.75f, engine::Lerp(_endPos[axis], peak, kShoulder)), _endPos};
}

void FlyingObject::StartPulse(float time) {
    engine::Object* picture = _image->GetObject();
    picture->SetLocalScale(Vec2(_scale ? 0 : 1));
    // Half the time goes into growing and half into shrinking back, so a coin that flies for 1
    // second is largest at 0.5.
    if (_scale)
        Tween::ScaleTo(this, picture, Vec2(itemMaxScale), time / 2).WithEase(Ease::Linear).InRealTime().PingPong();
}

void FlyingObject::StartFade(float time) {
    // A 2 second flight with a fadeTime of 0.1 fades for 0.2 seconds, and a fade-out first waits
    // 1.8 seconds.
    const float seconds = fadeTime * time;
    ChangeAlpha(_fade == FadeType::FadeIn ? 0 : 1);
    if (_fade == FadeType::FadeIn) Tween::Value(this, 0, 1, seconds, &FlyingObject::ChangeAlpha).InRealTime();
    if (_fade == FadeType::FadeOut) {
        Tween::Value(this, 1, 0, seconds, &FlyingObject::ChangeAlpha).WithDelay(time - seconds).InRealTime();
    }
}

void FlyingObject::ChangeAlpha(float value) { _image->SetAlpha(engine::Clamp01(value)); }

Routine FlyingObject::LandPurchase(float time) {
    const PriceCurrency counter = CounterAt(_to);
    const double start = engine::Time::RealNow();
    // Arrival counts as reaching any stage, so the remaining states are not held back when the
    // tween finishes before this clock.
    const auto reached = [=, this](float part) {
        return _targetReached || engine::Time::RealNow() - start >= part * time;
    };
    co_await engine::Until([&] { return reached(kGrowAt); });
    PlayState("Grow");
    co_await engine::Until([&] { return reached(kShrinkAt); });
    PlayState("Shrink");
    co_await engine::Until([&] { return reached(1); });
    PlayState("Hide");
    if (counter != PriceCurrency::None) M::UI()->currencyCanvas->AnimateFlyingObjects(counter);
}

Routine FlyingObject::LandRestocker(float time) {
    co_await engine::RealSeconds(kRestockerLandsAt * time);
    PlayState("LevelButtunUnlockerIndicatorControllerLanding");
}

void FlyingObject::PlayState(const char* state) {
    // The animator is optional and need not have the state; the flight goes on without it.
    if (animator && animator->HasState(state)) animator->Play(state);
}

void FlyingObject::TargetReached() {
    _targetReached = true;
    // Vanish waits a frame before it destroys the object, which therefore still exists while the
    // callback runs.
    StartRoutine(Vanish());
    // The member is emptied before the call, so a stored callback runs once.
    std::exchange(_callback, nullptr)();
}

Routine FlyingObject::Vanish() {
    co_await engine::NextFrame();
    engine::Destroy(GetObject());
}
