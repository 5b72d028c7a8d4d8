#pragma once

#include "engine/engine.h"

#include "ui/widgets/ui_config.h"

namespace engine {
class Animator;
}

/// The HUD's dial, whose animation of one second is stretched over the gameplay's whole time.
class Clock : public engine::Component {
public:
    using ClockType = ::ClockType;

    void Describe(engine::Fields& fields) override;

    void Init();
    void StartClock();
    void StopClock() { SetRunning(false); }
    void FreezeEnter() { SetFrozen(true); }
    void FreezeLeave() { SetFrozen(false); }
    /// Goes on from where the other one stands, which must still be active.
    void TakeOverFrom(const Clock& other);
    void OnClockFinish() {}

    /// The dial runs down a second before the time is up; with no time for that, it stands still.
    static float SpeedFor(float wholeTime) { return wholeTime > 1 ? 1 / (wholeTime - 1) : 0; }

    ClockType clockType = ClockType::Clock;

private:
    void OnDisable() override { _running = _frozen = false; }
    void SetRunning(bool running);
    void SetFrozen(bool frozen);

    Handle<engine::Animator> _animator;
    float _clockSpeed = 0;
    bool _running = false;
    bool _frozen = false;
};
