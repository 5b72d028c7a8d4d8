/*
 * Turns elapsed time into lives earned and the wait for the next one.
 */
#include "frontend/menus/lives_refill.h"

#include "engine/engine.h"

LivesRefill LivesRefill::Compute(int lives, int fullLives, int minutesPerLife, engine::TimeSpan elapsed) {
    const int missing = fullLives - lives;
    if (missing <= 0) return {};
    // A period of zero or less grants every missing life at once and avoids the division.
    const int periods = minutesPerLife > 0 ? engine::FloorToInt(elapsed.TotalMinutes() / minutesPerLife) : missing;
    if (periods >= missing) return {missing, std::nullopt};
    const auto period = engine::TimeSpan::FromMinutes(minutesPerLife);
    // With 2 of 5 lives and 30 minutes each, 70 elapsed minutes earn 2 and wait 30; 20 earn none
    // and wait 10.
    return periods > 0 ? LivesRefill{periods, period} : LivesRefill{0, period - elapsed};
}
