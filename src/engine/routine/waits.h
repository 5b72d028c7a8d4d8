#pragma once

#include <utility>

#include "engine/routine/routine.h"

namespace engine {

class NextFrame final : public Wait {
public:
    bool IsOver() override { return true; }
};

/// Resumes after this frame has been drawn.
class EndOfFrame final : public Wait {
public:
    bool IsOver() override { return true; }
    void await_suspend(Routine::Frame frame);
};

/// Game time, so a pause holds it. Even a wait of 0 lasts a frame.
class Seconds final : public Wait {
public:
    explicit Seconds(float seconds);
    bool IsOver() override;

private:
    double _end;
};

class RealSeconds final : public Wait {
public:
    explicit RealSeconds(float seconds);
    bool IsOver() override;

private:
    double _end;
};

/// Goes on at once, within the same frame, when the condition already holds.
template <class Condition>
class Until final : public Wait {
public:
    explicit Until(Condition condition) : _condition(std::move(condition)) {}
    bool IsOver() override { return static_cast<bool>(_condition()); }
    bool await_ready() { return IsOver(); }

private:
    Condition _condition;
};

template <class Condition>
class While final : public Wait {
public:
    explicit While(Condition condition) : _condition(std::move(condition)) {}
    bool IsOver() override { return !_condition(); }
    bool await_ready() { return IsOver(); }

private:
    Condition _condition;
};

}  // namespace engine
