/*
 * Drives the dial's animator. Init or TakeOverFrom finds the animator and sets the speed, so one
 * of them must come before StartClock. Running and frozen are separate flags, and the dial moves
 * only while it runs and is not frozen.
 */
#include "level/presentation/hud/clock.h"

#include "engine/animation/animator.h"

#include "core/m.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline.h"

namespace {

constexpr std::string_view kSpeed = "Countdown_Speed";

}  // namespace

void Clock::Describe(engine::Fields& fields) {
    fields("clockType", clockType);
    fields.Method("OnClockFinish", this, &Clock::OnClockFinish);
}

void Clock::Init() {
    _animator = GetComponent<engine::Animator>();
    if (!_animator) return;
    _animator->SetSpeed(1);
    _animator->SetTrigger("Init");
    // A whole time of 61 seconds gives a speed of 1 / 60, which stretches the one-second animation
    // over 60.
    _clockSpeed = SpeedFor(M::LM()->currentTimeline->GetWholeTime());
}

void Clock::StartClock() {
    if (!_animator) return;
    _animator->SetTrigger("Countdown");
    SetRunning(true);
}

// Leaving the pause menu starts the clock, also in the middle of a freeze.
void Clock::SetRunning(bool running) {
    _running = running;
    if (_animator) _animator->SetFloat(kSpeed, running && !_frozen ? _clockSpeed : 0);
}

void Clock::TakeOverFrom(const Clock& other) {
    _animator = GetComponent<engine::Animator>();
    if (!_animator || !other._animator) return;
    _clockSpeed = other._clockSpeed;
    const engine::Animator::StateInfo state = other._animator->CurrentState();
    // The normalised time puts this dial at the same fraction of the state as the other.
    _animator->Play(state.name, 0, state.normalizedTime);
    SetRunning(other._running);
    if (other._frozen) FreezeEnter();
}

void Clock::SetFrozen(bool frozen) {
    _frozen = frozen;
    // The running flag stays as it was; this only reapplies the speed, so a stopped clock stays
    // still after a freeze.
    SetRunning(_running);
    if (_animator) _animator->SetTrigger(frozen ? "FreezeEnter" : "FreezeLeave");
    const Handle<engine::Object> parent = GetObject()->Parent();
    const auto frame = parent ? parent->GetComponent<engine::Animator>() : nullptr;
    if (frame) frame->SetTrigger(frozen ? "StartFreeze" : "EndFreeze");
}
