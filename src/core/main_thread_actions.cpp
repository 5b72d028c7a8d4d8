/*
 * Hands work from any thread to the main thread through a locked queue that is emptied in order of
 * arrival.
 */
#include "core/main_thread_actions.h"

void MainThreadActions::EnqueueMainThreadAction(std::function<void()> actionToCallOnMainThread) {
    const std::scoped_lock lock(_lock);
    _mainThreadActions.push_back(std::move(actionToCallOnMainThread));
}

void MainThreadActions::Update() {
    // The lock is free again while an action runs, so an action may enqueue another, which still
    // runs in this frame.
    while (const auto action = TakeNext()) {
        // An empty function is skipped without ending the loop; only the missing optional means
        // that the queue is empty.
        if (*action) (*action)();
    }
}

std::optional<std::function<void()>> MainThreadActions::TakeNext() {
    const std::scoped_lock lock(_lock);
    if (_mainThreadActions.empty()) return std::nullopt;
    std::function<void()> action = std::move(_mainThreadActions.front());
    _mainThreadActions.pop_front();
    return action;
}
