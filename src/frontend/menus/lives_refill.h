#pragma once

#include "engine/platform/date_time.h"

/// What the refill clock has earned, and how long the next life takes after that.
struct LivesRefill {
    /// A top-up restarts the clock: time beyond the whole periods is dropped.
    static LivesRefill Compute(int lives, int fullLives, int minutesPerLife, engine::TimeSpan elapsed);

    int livesEarned = 0;
    /// Nothing when the lives are full.
    std::optional<engine::TimeSpan> timeToNextLife;
};
