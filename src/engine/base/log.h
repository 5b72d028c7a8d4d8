#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The console.
namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
}  // namespace Log

/// Faults are what should never happen: broken content, or an exception out of game code. Each is logged and play
/// goes on; the test harness fails a test that leaves any untaken.
namespace Faults {
void Report(std::string message);
/// The faults since the last call.
std::vector<std::string> Take();
}  // namespace Faults

}  // namespace engine
