#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/ease.h"
#include "engine/scene/component.h"

namespace engine {

struct TweenState;

/// A movement over time, started from code:
///
///     Tween::ScaleTo(this, _panel, {1, 1}, 0.4f).WithEase(Ease::OutBack).InRealTime().OnComplete(&Banner::OnShown);
///
/// A tween runs on game time from the next tween phase on, whether or not its object is active, and is dropped when
/// its owner or its object is destroyed. Starting one stops any other of its kind on the object, value tweens aside.
/// A Tween itself only refers to the movement and may be thrown away.
class Tween {
public:
    enum class Kind { Value, Move, Scale, Rotate, PunchScale, PunchPosition, Shake };

    Tween() = default;

    // These two are linear unless told otherwise.
    /// Hands each value to a lambda or a method of `owner`. Its object is the owner's.
    template <class Owner, class Setter>
    static Tween Value(Owner* owner, float from, float to, float seconds, Setter setter) {
        return StartValue(owner, from, to, seconds, Callback<float>(owner, std::move(setter)));
    }
    /// Moves along a smooth curve through local positions, at an even pace.
    static Tween Path(Tracked* owner, Object* object, const std::vector<Vec3>& points, float seconds);

    // These start from wherever the object is when the delay ends, and slow down towards the end by default.
    static Tween MoveTo(Tracked* owner, Object* object, Vec3 worldPosition, float seconds);
    static Tween MoveLocalTo(Tracked* owner, Object* object, Vec3 localPosition, float seconds);
    static Tween ScaleTo(Tracked* owner, Object* object, Vec2 scale, float seconds);
    static Tween RotateBy(Tracked* owner, Object* object, float degrees, float seconds);

    // These put the object back as they found it, also when they are stopped.
    /// Springs out by `amount` and swings back to rest.
    static Tween PunchScale(Tracked* owner, Object* object, Vec2 amount, float seconds);
    static Tween PunchPosition(Tracked* owner, Object* object, Vec3 amount, float seconds);
    /// Jumps to a random place within `amount` every `interval` seconds, dying down towards the end.
    static Tween Shake(Tracked* owner, Object* object, Vec3 amount, float seconds, float interval = 0);

    // Settings, to be chained to the call that starts it
    Tween WithEase(Ease ease) const;
    Tween WithDelay(float seconds) const;
    Tween InRealTime(bool realTime = true) const;
    Tween Named(std::string name) const;
    /// Ties a value tween to another object than its owner's.
    Tween On(Object* object) const;
    Tween Looping() const;
    Tween PingPong() const;
    /// Not called for a tween that is stopped or never ends. Takes an Action, a lambda or a method of the owner.
    Tween OnComplete(Action action) const;
    template <class Function>
    Tween OnComplete(Function function) const {
        return OnComplete(Action(GetOwner(), std::move(function)));
    }
    template <class Class>
    Tween OnComplete(void (Class::*method)()) const {
        return OnComplete(Action(dynamic_cast<Class*>(GetOwner()), method));
    }

    bool IsRunning() const;
    void Stop() const;

    // By object
    static void Stop(const Object* object);
    static void Stop(const Object* object, Kind kind);
    static void Stop(const Object* object, std::string_view name);
    static bool IsRunning(const Object* object, std::string_view name);

    /// This frame's step of a damped move that all but arrives in `seconds`; call it each frame.
    static Vec3 Follow(Vec3 current, Vec3 target, float seconds, float deltaTime);

private:
    explicit Tween(std::weak_ptr<TweenState> state) : _state(std::move(state)) {}
    static Tween StartValue(Component* owner, float from, float to, float seconds, Callback<float> setter);
    Tracked* GetOwner() const;
    template <class Change>
    Tween With(Change change) const;

    std::weak_ptr<TweenState> _state;
};

}  // namespace engine
