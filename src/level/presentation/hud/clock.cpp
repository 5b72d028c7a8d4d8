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
    _clockSpeed = SpeedFor(M::LM()->currentTimeline->GetWholeTime());
}

void Clock::StartClock() {
    if (!_animator) return;
    _animator->SetTrigger("Countdown");
    _animator->SetFloat(kSpeed, _clockSpeed);
}

void Clock::StopClock() {
    if (_animator) _animator->SetFloat(kSpeed, 0);
}

void Clock::Trigger(const std::string& own, const std::string& parents) {
    if (_animator) _animator->SetTrigger(own);
    const Handle<engine::Object> parent = GetObject()->Parent();
    if (const auto frame = parent ? parent->GetComponent<engine::Animator>() : nullptr) frame->SetTrigger(parents);
}
