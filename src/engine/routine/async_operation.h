#pragma once

#include <memory>

#include "engine/routine/routine.h"
#include "engine/scene/event.h"

namespace engine {

/// Work that the engine finishes in a later frame. A routine can `co_await` the pointer, also a null one.
class AsyncOperation {
public:
    /// A held scene load stays at this progress.
    static constexpr float kReadyToActivate = 0.9f;

    bool IsDone() const { return _done; }
    bool HasFailed() const { return _failed; }
    float Progress() const { return _progress; }

    /// Clear it to hold a scene back: it is read, but none of its objects exists until this is set again.
    bool allowActivation = true;
    Event<> Completed;

    void SetProgress(float progress) { _progress = progress; }
    void Finish(bool succeeded);

private:
    float _progress = 0;
    bool _done = false;
    bool _failed = false;
};

using Operation = std::shared_ptr<AsyncOperation>;

struct OperationWait final : Wait {
    explicit OperationWait(Operation operation) : operation(std::move(operation)) {}
    bool IsOver() override { return !operation || operation->IsDone(); }
    bool await_ready() { return IsOver(); }

    Operation operation;
};

inline OperationWait operator co_await(Operation operation) { return OperationWait(std::move(operation)); }

}  // namespace engine
