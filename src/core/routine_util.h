#pragma once

#include "engine/engine.h"

class RoutineUtil {
public:
    /// Unlike `engine::RealSeconds`, a time of 0 or less does not cost a frame.
    static Routine WaitForRealSeconds(float time) {
        if (time > 0) co_await engine::RealSeconds(time);
    }
};
