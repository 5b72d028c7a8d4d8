/*
 * Gathers findings as printable lines, each kept once and in the order found, and empties the
 * game's own message logs, so that a caller can attribute what they held to the file it has just
 * processed.
 */
#include "report.h"

#include <fmt/format.h>

#include "core/m.h"
#include "debug/debug_manager.h"

namespace {

std::string Shown(const fs::path& file) {
    std::error_code error;
    const fs::path relative = fs::relative(file, fs::current_path(), error);
    // A path outside the working directory, or one that cannot be made relative, is shown as it
    // was given.
    return !error && !relative.empty() && *relative.begin() != ".." ? relative.string() : file.string();
}

}  // namespace

void Report::Add(const fs::path& file, int line, const std::string& what) {
    std::string entry =
        line > 0 ? fmt::format("{}:{}: {}", Shown(file), line, what) : fmt::format("{}: {}", Shown(file), what);
    // Both editions read most rows, and find the same in them.
    if (!engine::Contains(_lines, entry)) _lines.push_back(std::move(entry));
}

std::vector<std::string> TakeGameMessages() {
    std::vector<std::string> messages;
    if (const Handle<DebugManager> debug = M::DM()) {
        for (auto* log : {&debug->errorLog, &debug->warningLog, &debug->timelineErrorLog}) {
            std::ranges::move(std::exchange(*log, {}), std::back_inserter(messages));
        }
    }
    std::ranges::move(engine::Faults::Take(), std::back_inserter(messages));
    return messages;
}
