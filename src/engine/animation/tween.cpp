/*
 * Runs movements over time. The static starters build a TweenState whose `apply` closure shows the
 * movement at a given progress, and hand it to the TweenSystem, which owns it and advances it in
 * the tween phase. A Tween holds only a weak reference, through which the chained settings and
 * Stop reach the state while it is still listed. Stopping only marks a state as over; the system
 * removes it at the end of its next pass. Closures hold raw object pointers, so they may run only
 * after a check that the object lives.
 */
#include "engine/animation/tween.h"

#include "engine/animation/nudge.h"
#include "engine/animation/spline.h"
#include "engine/engine.h"

namespace engine {

struct TweenState {
    enum class Repeat { Once, Loop, PingPong };

    Tween::Kind kind = Tween::Kind::Value;
    Handle<Tracked> owner;
    Handle<Object> object;
    std::string name;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Linear;
    Repeat repeat = Repeat::Once;
    bool realTime = false;
    /// Shows the tween at an eased progress.
    std::function<void(float)> apply;
    /// Undoes a punch or a shake.
    std::function<void()> restore;
    Action onComplete;

    float elapsed = 0;
    bool begun = false;
    bool over = false;

    // True during the delay as well, so a waiting tween can be found and stopped by object or
    // name.
    bool IsRunning() const { return !over && owner && object; }
    void Stop() {
        // Before the first step there is nothing to undo, and restore uses the raw object, so it
        // must still exist. A second Stop does nothing, and onComplete is not called.
        if (!over && begun && object && restore) restore();
        over = true;
    }
};

namespace {

constexpr float kPunchSwings = 3.3f;
constexpr float kPunchDamping = 5;
/// How many time constants of a damped move pass in the time it is given.
constexpr float kFollowTimeConstants = 5;

class TweenSystem final : public System {
public:
    std::shared_ptr<TweenState> Add(TweenState state) {
        return _tweens.emplace_back(std::make_shared<TweenState>(std::move(state)));
    }

    // The pointers stay good until the list is next cleaned at the end of a tween phase; stopping
    // a tween does not remove it.
    template <class Filter>
    std::vector<TweenState*> RunningOn(const Object* object, Filter filter) const {
        std::vector<TweenState*> found;
        for (const auto& tween : _tweens) {
            if (tween->IsRunning() && tween->object == object && filter(*tween)) found.push_back(tween.get());
        }
        return found;
    }

    template <class Filter>
    void StopOn(const Object* object, Filter filter) {
        for (TweenState* tween : RunningOn(object, filter)) tween->Stop();
    }

    void OnPhase(Phase phase) override {
        if (phase != Phase::Tweens) return;
        // Callbacks append to the list; those tweens wait for the next frame.
        for (size_t i = 0, count = _tweens.size(); i < count; ++i) {
            // Refers to the state itself, not to its place in the list, so it survives the list
            // growing when a callback starts a tween.
            TweenState& tween = *_tweens[i];
            if (!tween.IsRunning()) continue;
            try {
                Advance(tween);
            } catch (...) {
                // A callback that throws ends its own tween only; the rest of the list still
                // advances.
                tween.over = true;
                ReportException(dynamic_cast<Component*>(tween.owner.Get()), "a tween");
            }
        }
        // Removal waits until the loop is done, because the loop goes by index and callbacks may
        // stop any tween.
        std::erase_if(_tweens, [](const auto& tween) { return !tween->IsRunning(); });
    }

private:
    void Advance(TweenState& tween) {
        tween.elapsed += tween.realTime ? Time::RealDelta() : Time::Delta();
        if (tween.elapsed < tween.delay) return;
        // Runs once, on the first step after the delay, so a delayed tween leaves its predecessor
        // running until then. The predecessor stops before `apply` is first called: a punch has
        // thus been undone by the time the new one reads the object. Tweens still in their own
        // delay are left alone.
        if (!std::exchange(tween.begun, true) && tween.kind != Tween::Kind::Value) {
            StopOn(tween.object, [&](const TweenState& other) {
                return &other != &tween && other.begun && other.kind == tween.kind;
            });
        }

        // With a delay of 0.5 and a duration of 2, an elapsed time of 1.5 is 0.5 laps. A duration
        // of zero counts as one full lap, so a tween that does not repeat finishes on its first
        // step.
        const float laps = tween.duration > 0 ? (tween.elapsed - tween.delay) / tween.duration : 1;
        tween.apply(Eased(tween.ease, Progress(tween.repeat, laps)));
        // `apply` may have stopped this very tween through its setter, in which case it must not
        // complete.
        if (tween.repeat != TweenState::Repeat::Once || laps < 1 || tween.over) return;
        // Set before the callback, which then sees the tween as finished and cannot set off its
        // restore by stopping it.
        tween.over = true;
        tween.onComplete();
    }

    static float Progress(TweenState::Repeat repeat, float laps) {
        switch (repeat) {
            case TweenState::Repeat::Loop: return Repeat(laps, 1);
            // There and back takes two laps: 0.25 laps give 0.25, and 1.5 laps give 1 - |1.5 - 1|
            // = 0.5 on the way back.
            case TweenState::Repeat::PingPong: return 1 - std::abs(Repeat(laps, 2) - 1);
            default: return laps;
        }
    }

    std::vector<std::shared_ptr<TweenState>> _tweens;
};

/// One property of an object's transform, as a vector.
struct Property {
    Vec3 (*get)(const Object&);
    void (*set)(Object&, Vec3);
};

constexpr Property kWorldPosition{[](const Object& object) { return object.Position(); },
                                  [](Object& object, Vec3 value) { object.SetPosition(value); }};
constexpr Property kLocalPosition{[](const Object& object) { return object.LocalPosition(); },
                                  [](Object& object, Vec3 value) { object.SetLocalPosition(value); }};
// Carries the scale in x and y with z at 0, so that Approach and StartNudge handle it just like a
// position.
constexpr Property kScale{[](const Object& object) { return Vec3(object.LocalScale(), 0); },
                          [](Object& object, Vec3 value) { object.SetLocalScale(value); }};

std::shared_ptr<TweenState> Start(Tween::Kind kind, Tracked* owner, Object* object, float seconds, Ease ease,
                                  std::function<void(float)> apply) {
    if (!owner || !object) ThrowMissingReference();
    return Service<TweenSystem>().Add(
        {.kind = kind, .owner = owner, .object = object, .duration = seconds, .ease = ease, .apply = std::move(apply)});
}

// The functions below hold raw objects: a tween is only applied while its object lives.

auto Approach(Object* object, Property property, Vec3 target) {
    // The start is read on the first step, not when the tween is made, so it reflects what
    // happened during the delay. It is read only once, so each lap of a looping tween sets out
    // from the same place.
    return [=, from = std::optional<Vec3>()](float progress) mutable {
        if (!from) from = property.get(*object);
        // Exactly 1 sets the target itself, because the sum can miss it by a rounding error.
        // Progress beyond 1 is not cut off here, so an ease may overshoot.
        property.set(*object, progress == 1 ? target : *from + (target - *from) * progress);
    };
}

template <class OffsetAt>
std::shared_ptr<TweenState> StartNudge(Tween::Kind kind, Tracked* owner, Object* object, Property property,
                                       float seconds, OffsetAt offsetAt) {
    // `apply` and `restore` each hold a copy of this closure, so the Nudge is shared: restore has
    // to take back what apply last added.
    const auto nudgeBy = [=, nudge = std::make_shared<Nudge>()](Vec3 offset) {
        nudge->Apply(
            offset, [&] { return property.get(*object); }, [&](Vec3 value) { property.set(*object, value); });
    };
    // The final step asks for no offset at all, whatever offsetAt would give there, so the object
    // ends at rest.
    const auto tween = Start(kind, owner, object, seconds, Ease::Linear,
                             [=](float progress) mutable { nudgeBy(progress < 1 ? offsetAt(progress) : Vec3(0)); });
    tween->restore = [=] { nudgeBy(Vec3(0)); };
    return tween;
}

auto Punch(Vec3 amount) {
    return [amount](float progress) {
        // A sine under a decaying envelope. The first peak comes at about 0.076 of the time with
        // some 68% of `amount`; halfway through, the swing is about 7% to the other side. At the
        // very end 0.6% would remain, which StartNudge replaces with zero.
        return amount * std::sin(progress * kPunchSwings * 2 * kPi) * std::exp(-kPunchDamping * progress);
    };
}

}  // namespace

Tween Tween::StartValue(Component* owner, float from, float to, float seconds, Callback<float> setter) {
    // A null owner is passed on with a null object, so that Start reports it rather than this line
    // reading through it.
    return Tween(Start(Kind::Value, owner, owner ? owner->GetObject() : nullptr, seconds, Ease::Linear,
                       [=](float progress) { setter(std::lerp(from, to, progress)); }));
}

Tween Tween::Path(Tracked* owner, Object* object, const std::vector<Vec3>& points, float seconds) {
    return Tween(
        Start(Kind::Move, owner, object, seconds, Ease::Linear,
              [object, spline = Spline(points)](float progress) { object->SetLocalPosition(spline.At(progress)); }));
}

Tween Tween::MoveTo(Tracked* owner, Object* object, Vec3 worldPosition, float seconds) {
    return Tween(
        Start(Kind::Move, owner, object, seconds, Ease::OutCubic, Approach(object, kWorldPosition, worldPosition)));
}

Tween Tween::MoveLocalTo(Tracked* owner, Object* object, Vec3 localPosition, float seconds) {
    return Tween(
        Start(Kind::Move, owner, object, seconds, Ease::OutCubic, Approach(object, kLocalPosition, localPosition)));
}

Tween Tween::ScaleTo(Tracked* owner, Object* object, Vec2 scale, float seconds) {
    return Tween(Start(Kind::Scale, owner, object, seconds, Ease::OutCubic, Approach(object, kScale, Vec3(scale, 0))));
}

Tween Tween::RotateBy(Tracked* owner, Object* object, float degrees, float seconds) {
    auto turn = [=, from = std::optional<float>()](float progress) mutable {
        if (!from) from = object->LocalRotation();
        // Adds to the starting angle instead of blending towards a final one, so 720 degrees is
        // two full turns and a negative amount turns the other way.
        object->SetLocalRotation(*from + degrees * progress);
    };
    return Tween(Start(Kind::Rotate, owner, object, seconds, Ease::OutCubic, turn));
}

Tween Tween::PunchScale(Tracked* owner, Object* object, Vec2 amount, float seconds) {
    return Tween(StartNudge(Kind::PunchScale, owner, object, kScale, seconds, Punch(Vec3(amount, 0))));
}

Tween Tween::PunchPosition(Tracked* owner, Object* object, Vec3 amount, float seconds) {
    return Tween(StartNudge(Kind::PunchPosition, owner, object, kLocalPosition, seconds, Punch(amount)));
}

Tween Tween::Shake(Tracked* owner, Object* object, Vec3 amount, float seconds, float interval) {
    auto jitter = [=, step = -1, place = Vec3(0)](float progress) mutable {
        // Numbers the intervals: with 1 second and an interval of 0.25, progress 0.6 falls in step
        // 2. Without an interval the number rises on each call, which gives a new place every
        // frame.
        const int now = interval > 0 ? FloorToInt(progress * seconds / interval) : step + 1;
        // A new place is drawn only when the step changes, and held in between. Starting at -1
        // makes the first call draw one.
        if (std::exchange(step, now) != now) {
            const Vec3 direction{Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f)};
            // The reach shrinks with time: a place drawn at progress 0.6 lies within 40% of
            // `amount` on each axis.
            place = amount * direction * (1 - progress);
        }
        return place;
    };
    return Tween(StartNudge(Kind::Shake, owner, object, kLocalPosition, seconds, jitter));
}

template <class Change>
Tween Tween::With(Change change) const {
    // Once the system has dropped the tween, or for a default Tween, there is no state and the
    // setting is ignored.
    if (const auto state = _state.lock()) change(*state);
    return *this;
}

Tween Tween::WithEase(Ease ease) const {
    return With([&](TweenState& state) { state.ease = ease; });
}

Tween Tween::WithDelay(float seconds) const {
    return With([&](TweenState& state) { state.delay = seconds; });
}

Tween Tween::InRealTime(bool realTime) const {
    return With([&](TweenState& state) { state.realTime = realTime; });
}

Tween Tween::Named(std::string name) const {
    return With([&](TweenState& state) { state.name = std::move(name); });
}

Tween Tween::On(Object* object) const {
    return With([&](TweenState& state) {
        // Other kinds have the object built into their closures, so changing it here would part
        // the lifetime check from the object being moved.
        if (state.kind == Kind::Value) state.object = object;
    });
}

Tween Tween::Looping() const {
    return With([](TweenState& state) { state.repeat = TweenState::Repeat::Loop; });
}

Tween Tween::PingPong() const {
    return With([](TweenState& state) { state.repeat = TweenState::Repeat::PingPong; });
}

Tween Tween::OnComplete(Action action) const {
    return With([&](TweenState& state) { state.onComplete = std::move(action); });
}

Tracked* Tween::GetOwner() const {
    const auto state = _state.lock();
    return state ? state->owner.Get() : nullptr;
}

bool Tween::IsRunning() const {
    const auto state = _state.lock();
    return state && state->IsRunning();
}

void Tween::Stop() const { With(std::mem_fn(&TweenState::Stop)); }

void Tween::Stop(const Object* object) {
    Service<TweenSystem>().StopOn(object, [](const TweenState&) { return true; });
}

void Tween::Stop(const Object* object, Kind kind) {
    Service<TweenSystem>().StopOn(object, [=](const TweenState& tween) { return tween.kind == kind; });
}

void Tween::Stop(const Object* object, std::string_view name) {
    Service<TweenSystem>().StopOn(object, [=](const TweenState& tween) { return tween.name == name; });
}

bool Tween::IsRunning(const Object* object, std::string_view name) {
    return !Service<TweenSystem>()
                .RunningOn(object, [=](const TweenState& tween) { return tween.name == name; })
                .empty();
}

Vec3 Tween::Follow(Vec3 current, Vec3 target, float seconds, float deltaTime) {
    // The share covered depends on the time passed, so two half steps towards a resting target
    // equal one whole step. With 0.5 seconds and a frame of 0.1 it is 1 - e^-1, about 63%; after
    // the full time 99.3% is covered. Zero or negative seconds jump straight to the target.
    return seconds > 0 ? Lerp(current, target, 1 - std::exp(-kFollowTimeConstants * deltaTime / seconds)) : target;
}

}  // namespace engine
