#pragma once

#include "engine/platform/date_time.h"

/// The device's wall clock.
namespace engine::DeviceClock {

/// The local date and time.
DateTime Now();

/// Stands in for the device: from this call on the clock reads `now` plus the engine's real time passed since.
void Set(DateTime now);

}  // namespace engine::DeviceClock
