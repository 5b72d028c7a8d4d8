/*
 * Keeps game time and real time in one FrameClock, which Advance moves by a frame and
 * TakeFixedStep divides into steps of kFixedDelta; the Time functions read it.
 */
#include "engine/base/time.h"

#include <algorithm>

#include "engine/base/frame_clock.h"
#include "engine/base/service.h"

namespace engine {

/// After a stall the game goes on where it was, instead of jumping ahead.
constexpr float kLongestGameFrame = 1.f / 3;

void FrameClock::Advance(float realSeconds) {
    ++frame;
    realDelta = realSeconds;
    // At scale 1, a stall of 2 s adds a third of a second to now but the full 2 s to realNow.
    delta = std::min(realSeconds, kLongestGameFrame) * scale;
    realNow += realDelta;
    now += delta;
}

bool FrameClock::TakeFixedStep() {
    // With now at 0.05 and fixedNow at 0, two calls return true and the third returns false,
    // leaving 0.01 for later frames.
    inFixedStep = fixedNow + Time::kFixedDelta <= now;
    if (inFixedStep) fixedNow += Time::kFixedDelta;
    return inFixedStep;
}

float Time::Delta() {
    const FrameClock& clock = Service<FrameClock>();
    return clock.inFixedStep ? kFixedDelta : clock.delta;
}

double Time::Now() { return Service<FrameClock>().now; }
float Time::RealDelta() { return Service<FrameClock>().realDelta; }
double Time::RealNow() { return Service<FrameClock>().realNow; }
int Time::Frame() { return Service<FrameClock>().frame; }
float Time::Scale() { return Service<FrameClock>().scale; }
void Time::SetScale(float scale) { Service<FrameClock>().scale = std::max(scale, 0.f); }

}  // namespace engine
