/*
 * Counts a time span down on a label, one second per step of a routine, and calls back when it has
 * run out.
 */
#include "frontend/extras/unlock_timer.h"

#include "engine/widgets/text.h"

#include "debug/debug_manager.h"

void UnlockTimer::Describe(engine::Fields& fields) { fields("label", _label); }

void UnlockTimer::Init(engine::TimeSpan timeSpan, Action onFinishCount) {
    _currentTime = timeSpan;
    const Handle<engine::Object> parent = GetObject()->Parent();
    DebugManager::Log(GetObject()->IsActive() ? "True" : "False");
    DebugManager::Log(parent && parent->IsActiveSelf() ? "True" : "False");
    StartRoutine(Loop(std::move(onFinishCount)));
}

void UnlockTimer::Refresh() {
    _currentTime -= engine::TimeSpan::FromSeconds(1);
    _label->SetText(_currentTime.ToString());
}

Routine UnlockTimer::Loop(Action onFinishCount) {
    while (_currentTime > engine::TimeSpan::Zero()) {
        // The first second comes off before any wait: a span of 3 seconds shows 2, 1 and 0, and
        // the callback runs a second after 0 appears.
        Refresh();
        co_await engine::Seconds(1);
    }
    DebugManager::Log("New timespan");
    onFinishCount();
}
