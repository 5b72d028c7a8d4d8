#pragma once

#include <mutex>

#include "engine/engine.h"

/// Runs, once per frame, the work that other threads have handed to the main thread.
class MainThreadActions : public engine::Component {
public:
    /// May be called from any thread.
    void EnqueueMainThreadAction(std::function<void()> actionToCallOnMainThread);

private:
    void Update() override;
    std::optional<std::function<void()>> TakeNext();

    std::mutex _lock;
    std::deque<std::function<void()>> _mainThreadActions;
};
