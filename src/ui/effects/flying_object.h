#pragma once

#include "engine/engine.h"

namespace engine {
class Animator;
class Image;
class Sprite;
}  // namespace engine

enum class FlyingObjectType { Item, Coin, Star };
enum class FadeType { None, FadeIn, FadeOut };
enum class FlyingAnimationType { PURCHASE, SIDE_OBJECTIVE, RESTOCKER, FLOWER, BUBBLE, NONE };

/// A picture that flies along an arc of its canvas in real time, calls back on arrival and removes itself.
class FlyingObject : public engine::Component {
public:
    using FadeType = ::FadeType;
    using FlyingAnimationType = ::FlyingAnimationType;
    using Path = std::array<Vec2, 5>;

    Handle<engine::Animator> animator;
    FlyingObjectType flyingObjectType = FlyingObjectType::Item;
    /// How far the arc reaches beyond the higher, or farther, of its ends.
    float peakOffset = 100;
    float itemMaxScale = 1.2f;
    /// The time for one round through the sprites.
    float itemLoopTime = 5;
    float flyingTime = 10;
    /// As a part of the flight.
    float fadeTime = 0.1f;

    void Describe(engine::Fields& fields) override;

    // Before the flight
    void SetSprites(std::vector<Asset<engine::Sprite>> list, bool scaleImage);
    /// `to` is the target in the world, by which a purchase knows its counter.
    void SetParams(FadeType fade, bool scale, Vec3 to);
    void SetFlightParameters(Vec3 from, Vec3 to, Action callback, bool peakInX,
                             FlyingAnimationType flyingAnimationType);

    // Flying, between points of the canvas
    /// A star with an animator waits for OnAppearAnimationFinish.
    void Fly(Vec3 from, Vec3 to, Action callback, bool peakInX, FlyingAnimationType flyingAnimationType);
    void FlyWithSpeed(Vec3 from, Vec3 to, float flightTime, Action callback, bool peakInX,
                      FlyingAnimationType flyingAnimationType);
    void FlyWithSpecificTime(float newFlyingTime);
    void OnAppearAnimationFinish();
    void TargetReached();

    void ChangeAlpha(float value);
    /// The five points of the arc, flattened where it would leave the canvas.
    Path ComputePath() const;
    /// The world point that the flight was sent to.
    Vec3 Target() const { return _to; }

private:
    void OnCreate() override;
    void Update() override;

    void ShowSprite(int index);
    void StartPulse(float time);
    void StartFade(float time);
    Routine LandPurchase(float time);
    Routine LandRestocker(float time);
    void PlayState(const char* state);
    Routine Vanish();

    Handle<engine::Image> _image;
    Vec2 _beginPos{0, 0}, _endPos{0, 0};
    Vec3 _to{0, 0, 0};
    Action _callback;
    FadeType _fade = FadeType::None;
    FlyingAnimationType _flyingAnimationType = FlyingAnimationType::NONE;
    bool _scale = false;
    bool _peakInX = false;
    bool _flying = false;
    bool _targetReached = false;

    std::vector<Asset<engine::Sprite>> _sprites;
    int _spriteIndex = 0;
    float _timeForChangeSprite = 0;
    bool _scaleImage = true;
};

/// Marks an item in flight; it has no behaviour.
class FlyingItem : public engine::Component {
public:
    static void Create(engine::Component* /*it*/, engine::Object* /*target*/) {}
};
