#pragma once

#include <string>

namespace engine {

/// The calls that led here, innermost first and one to a line, for a developer's log.
std::string StackTrace();

}  // namespace engine
