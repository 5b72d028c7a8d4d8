/*
 * Runs each started routine up to its first wait, then polls that wait once per frame in the phase
 * it belongs to and resumes the routine when it is over. Stopping only marks a state as ended and,
 * unless it is executing, destroys its coroutines; OnPhase takes ended states off the list after
 * its loop.
 */
#include "engine/routine/scheduler.h"

#include "engine/base/time.h"
#include "engine/scene/component.h"

namespace engine {
namespace {

/// True when a function in the chain belongs to something that has died.
bool IsOrphaned(const RoutineState& state) {
    // Goes from the innermost frame out to the root. Frames that belong to no tracked object are
    // passed over.
    for (Routine::Frame frame = state.current; frame; frame = frame.promise().parent) {
        const Life& self = frame.promise().self;
        if (self.Identity() && !self.IsAlive()) return true;
    }
    return !state.owner;
}

}  // namespace

RoutineHandle Scheduler::Start(Component& owner, Routine routine, Kind kind) {
    if (!routine._frame) return {};
    const auto state = std::make_shared<RoutineState>();
    state->current = routine._frame;
    state->current.promise().state = state.get();
    state->root = std::move(routine);
    state->owner = &owner;
    state->isDelayedCall = kind == Kind::DelayedCall;
    // Counted and listed before the first step, so that a stop during that step finds the routine
    // and keeps the count right.
    ++owner._routineCount;
    _routines.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void Scheduler::Stop(RoutineState& state) {
    // The exchange lowers the owner's count once, however often Stop is called.
    if (!std::exchange(state.ended, true) && state.owner) --state.owner->_routineCount;
    // A coroutine must not be destroyed while it runs. Poll and Resume call Stop again after the
    // step, and that call frees it.
    if (!state.executing) state.root = Routine();
}

void Scheduler::StopAll(Component& owner, Kind kind) {
    for (size_t i = 0; i < _routines.size() && owner._routineCount > 0; ++i) {
        RoutineState& state = *_routines[i];
        if (state.owner == &owner && state.isDelayedCall == (kind == Kind::DelayedCall)) Stop(state);
    }
}

void Scheduler::OnPhase(Phase phase) {
    if (phase != Phase::Routines && phase != Phase::EndOfFrame) return;
    const bool atEndOfFrame = phase == Phase::EndOfFrame;
    // Routines started during the loop lie beyond `count` and have already run their first step.
    // Indices stay valid when the list grows.
    const size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i) {
        const RoutineState& state = *_routines[i];
        if (state.ended || state.waitsForEndOfFrame != atEndOfFrame) continue;
        // An ordinary wait begun in this frame is first asked in the next; an end-of-frame wait
        // may end in the same one.
        if (atEndOfFrame || state.waitingSince != Time::Frame()) Poll(std::shared_ptr(_routines[i]));
    }
    std::erase_if(_routines, [](const auto& state) { return state->ended; });
}

void Scheduler::Poll(const std::shared_ptr<RoutineState>& state) {
    if (IsOrphaned(*state)) return Stop(*state);
    bool isOver = false;
    // The wait lives in the coroutine's frame, so a stop from within IsOver must not destroy it
    // yet.
    state->executing = true;
    try {
        isOver = state->wait->IsOver();
    } catch (...) {
        ReportException(state->owner, "a routine's wait");
        Stop(*state);
    }
    state->executing = false;
    if (state->ended) return Stop(*state);
    if (isOver) Resume(state);
}

void Scheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    state->executing = true;
    state->current.resume();
    state->executing = false;

    const Routine::Frame root = state->root._frame;
    // Read before Stop, which destroys the root frame.
    const bool finished = root.done();
    if (const std::exception_ptr exception = root.promise().exception) {
        Guarded(state->owner, "a routine", [&] { std::rethrow_exception(exception); });
    }
    if (finished || state->ended) Stop(*state);
    if (finished) ResumeJoiners(*state);
}

void Scheduler::ResumeJoiners(RoutineState& finished) {
    // Poll asks the joiner's wait again, which is now over because `finished` has ended, and also
    // catches a joiner whose owner is gone.
    for (const auto& joiner : std::exchange(finished.joiners, {})) {
        const std::shared_ptr<RoutineState> state = joiner.lock();
        if (state && !state->ended && !state->executing) Poll(state);
    }
}

}  // namespace engine
