/*
 * Prints messages to standard error and keeps reported faults in a list until Take empties it.
 * Report adds a fault, prints it and then raises Runtime::FaultReported, whose handlers may
 * themselves report faults.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <utility>

#include "engine/base/service.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

/// A fault that repeats in every frame must not fill the memory or the console.
constexpr size_t kMaxKeptFaults = 200;

struct FaultList {
    std::vector<std::string> untaken;
    bool announcing = false;
};

void Print(const char* level, std::string_view message) {
    std::fprintf(stderr, "%s%.*s\n", level, static_cast<int>(message.size()), message.data());
}

}  // namespace

void Log::Info(std::string_view message) { Print("", message); }
void Log::Warning(std::string_view message) { Print("warning: ", message); }
void Log::Error(std::string_view message) { Print("error: ", message); }

void Faults::Report(std::string message) {
    FaultList& faults = Service<FaultList>();
    // Only the newest untaken fault is compared, so the same message counts again after a
    // different one or after Take.
    if (!faults.untaken.empty() && faults.untaken.back() == message) return;
    if (faults.untaken.size() == kMaxKeptFaults) faults.untaken.erase(faults.untaken.begin());
    faults.untaken.push_back(message);
    Log::Error(message);

    // A handler that reports a fault arrives here with the flag already set, so the nested fault
    // is kept and printed but not announced, which prevents endless recursion.
    if (std::exchange(faults.announcing, true)) return;
    try {
        Runtime::FaultReported().Raise(message);
    } catch (const std::exception& error) {
        Report(std::string("while announcing a fault: ") + error.what());
    }
    faults.announcing = false;
}

std::vector<std::string> Faults::Take() { return std::exchange(Service<FaultList>().untaken, {}); }

}  // namespace engine
