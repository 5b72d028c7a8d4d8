#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/scene/handle.h"

namespace engine {

struct RoutineState;

/// A coroutine that is resumed frame by frame. It does nothing until a component starts it or another routine awaits
/// it; then it runs at once up to its first wait. It takes its parameters by value and is never a capturing lambda.
///
/// A routine ends when it is stopped, when the object it was started on is deactivated or destroyed, or when the
/// Tracked whose member function it is dies. A step that is running then still completes.
class [[nodiscard("start it with StartRoutine, or co_await it")]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    /// An empty routine, which ends at once.
    Routine() = default;
    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(_frame, other._frame);
        return *this;
    }
    ~Routine() {
        if (_frame) _frame.destroy();
    }

    bool await_ready() const { return !_frame; }
    std::coroutine_handle<> await_suspend(Frame parent);
    void await_resume() const;

    struct ReturnToParent {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Frame finished) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        promise_type() = default;
        template <class Self, class... Parameters>
            requires std::is_base_of_v<Tracked, Self>
        promise_type(Self& object, Parameters&...) : self(object.GetLife()) {}

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        ReturnToParent final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        Life self;
        RoutineState* state = nullptr;
        Frame parent;
        std::exception_ptr exception;
    };

private:
    friend class Scheduler;
    explicit Routine(Frame frame) : _frame(frame) {}

    Frame _frame;
};

/// The base of what a routine can await. IsOver is asked once per frame, from the next frame on.
class Wait {
public:
    virtual bool IsOver() = 0;

    bool await_ready() const { return false; }
    void await_suspend(Routine::Frame frame);
    void await_resume() const {}

protected:
    ~Wait() = default;
};

/// Refers to a started routine. An empty one is simply not running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)) {}

    bool IsRunning() const;
    void Stop() const;

    /// Awaiting a handle resumes in the frame in which that routine ends or, if it is stopped, soon after.
    struct Join;
    Join operator co_await() const;

private:
    std::weak_ptr<RoutineState> _state;
};

struct RoutineHandle::Join final : Wait {
    explicit Join(RoutineHandle other) : other(std::move(other)) {}
    bool IsOver() override { return !other.IsRunning(); }
    bool await_ready() { return IsOver(); }
    void await_suspend(Routine::Frame frame);

    RoutineHandle other;
};

}  // namespace engine

template <class First, class... Rest>
struct std::coroutine_traits<engine::Routine, First, Rest...> {
    static_assert(!(std::is_reference_v<Rest> || ...), "a routine outlives its call: take parameters by value");
    using promise_type = engine::Routine::promise_type;
};
