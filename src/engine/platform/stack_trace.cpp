/*
 * Captures up to 32 return addresses and joins their symbol names into lines, or gives empty text
 * when there are none to read.
 */
#include "engine/platform/stack_trace.h"

#include <execinfo.h>

#include "engine/engine.h"

namespace engine {

std::string StackTrace() {
    std::array<void*, 32> addresses;
    const int depth = backtrace(addresses.data(), Count(addresses));
    // The strings lie in the same allocation as the array, so one free releases both.
    const std::unique_ptr<char*, decltype(&std::free)> lines(backtrace_symbols(addresses.data(), depth), std::free);
    return lines ? Join({lines.get(), lines.get() + depth}, "\n") : "";
}

}  // namespace engine
