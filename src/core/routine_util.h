#pragma once

#include "engine/engine.h"

class RoutineUtil {
public:
    /// Unlike `engine::RealSeconds`, a time of 0 or less does not cost a frame.
    static Routine WaitForRealSeconds(float time) {
        if (time > 0) co_await engine::RealSeconds(time);
    }

    /// Calls `step` once a frame with the part of the time that has passed: first at once with 0, and last with 1.
    static Routine OverRealSeconds(float time, std::function<void(float)> step) {
        const double start = engine::Time::RealNow();
        for (double passed = 0; passed < time; passed = engine::Time::RealNow() - start) {
            step(static_cast<float>(passed / time));
            co_await engine::NextFrame();
        }
        step(1);
    }
};
