/*
 * Reads the system clock as local time until Set stores a replacement date, which then advances
 * with the engine's real time.
 */
#include "engine/platform/device_clock.h"

#include <chrono>

#include "engine/engine.h"

namespace engine::DeviceClock {
namespace {

struct StandIn {
    std::optional<DateTime> date;
    double setAt = 0;
};

}  // namespace

DateTime Now() {
    const auto& standIn = Service<StandIn>();
    // Set to 12:00 at real time 100, the clock reads 12:01 at 160.
    if (standIn.date) return *standIn.date + TimeSpan::FromSeconds(Time::RealNow() - standIn.setAt);

    const std::chrono::duration<double> sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::FromUnixTime(TimeSpan::FromSeconds(sinceEpoch.count()));
}

void Set(DateTime now) { Service<StandIn>() = {now, Time::RealNow()}; }

}  // namespace engine::DeviceClock
