/*
 * Links awaited routines into a chain that shares one RoutineState, whose `current` is the
 * innermost frame, the one the scheduler resumes. A wait enters itself in that state and control
 * goes back to the scheduler, which later asks IsOver.
 */
#include "engine/routine/routine.h"

#include "engine/base/time.h"
#include "engine/routine/async_operation.h"
#include "engine/routine/scheduler.h"
#include "engine/routine/waits.h"
#include "engine/scene/component.h"

namespace engine {

/// Frame times are sums of floats: sixty sixtieths must count as a second.
constexpr double kTimeTolerance = 1e-5;

std::coroutine_handle<> Routine::await_suspend(Frame parent) {
    promise_type& promise = _frame.promise();
    promise.parent = parent;
    promise.state = parent.promise().state;
    promise.state->current = _frame;
    return _frame;
}

// The promise only stored the exception; throwing it here lets the awaiting routine catch it.
void Routine::await_resume() const {
    if (_frame && _frame.promise().exception) std::rethrow_exception(_frame.promise().exception);
}

// A root has no parent, so control returns to Scheduler::Resume. An exception still passes to the
// parent after a stop.
std::coroutine_handle<> Routine::ReturnToParent::await_suspend(Frame finished) const noexcept {
    const promise_type& promise = finished.promise();
    // Awaiting a routine is a wait, so a parent that was stopped meanwhile goes no further.
    if (!promise.parent || (promise.state->ended && !promise.exception)) return std::noop_coroutine();
    promise.state->current = promise.parent;
    return promise.parent;
}

void Wait::await_suspend(Routine::Frame frame) {
    RoutineState& state = *frame.promise().state;
    // The pointer stays good because the wait lives in the suspended coroutine's frame.
    state.wait = this;
    state.waitingSince = Time::Frame();
    state.waitsForEndOfFrame = false;
}

bool RoutineHandle::IsRunning() const {
    const auto state = _state.lock();
    return state && !state->ended;
}

void RoutineHandle::Stop() const {
    if (const auto state = _state.lock()) Service<Scheduler>().Stop(*state);
}

RoutineHandle::Join RoutineHandle::operator co_await() const { return Join(*this); }

void RoutineHandle::Join::await_suspend(Routine::Frame frame) {
    Wait::await_suspend(frame);
    // `await_ready` has just found the other routine running, so the lock cannot give null here.
    other._state.lock()->joiners.push_back(frame.promise().state->weak_from_this());
}

void EndOfFrame::await_suspend(Routine::Frame frame) {
    Wait::await_suspend(frame);
    // Must follow the base call, which clears the flag.
    frame.promise().state->waitsForEndOfFrame = true;
}

// Counts from construction: one second begun at 5 is over from 5.99999.
Seconds::Seconds(float seconds) : _end(Time::Now() + seconds - kTimeTolerance) {}
bool Seconds::IsOver() { return Time::Now() >= _end; }

RealSeconds::RealSeconds(float seconds) : _end(Time::RealNow() + seconds - kTimeTolerance) {}
bool RealSeconds::IsOver() { return Time::RealNow() >= _end; }

void AsyncOperation::Finish(bool succeeded) {
    // All three are set before the event, so its handlers see a finished operation. Progress is 1
    // after a failure too.
    _done = true;
    _failed = !succeeded;
    _progress = 1;
    Guarded(nullptr, "the end of a load", [this] { Completed.Raise(); });
}

}  // namespace engine
