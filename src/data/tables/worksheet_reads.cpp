/*
 * Gathers worksheet texts under a pair of names, from online requests or built-in resources. Call
 * Start for each, await Wait, then take the results with Text.
 */
#include "data/tables/worksheet_reads.h"

#include "core/c.h"
#include "data/download/custom_web_request.h"
#include "data/tables/sheet_reader.h"

namespace {

constexpr int kFramesBetweenLooks = 4;

}  // namespace

void WorksheetReads::Start(const std::string& document, const std::string& worksheet) {
    if (C::IF_ONLINE_MODE) {
        _pending[{document, worksheet}] = SheetReader::GetWWW(document, worksheet);
    } else {
        _builtIn[{document, worksheet}] = SheetReader::GetResourceWWW(document, worksheet).value_or("");
    }
}

Routine WorksheetReads::Wait(std::function<bool()> mayGoOn) const {
    if (_pending.empty()) co_return;
    const auto isDone = [](const auto& read) { return read.second->isDone(); };
    // The caller's condition is only asked once all reads are done.
    while (!std::ranges::all_of(_pending, isDone) || (mayGoOn && !mayGoOn())) {
        for (int frame = 0; frame < kFramesBetweenLooks; ++frame) co_await engine::NextFrame();
    }
}

std::string WorksheetReads::Text(const std::string& document, const std::string& worksheet) const {
    const Name name{document, worksheet};
    // Asking for a pair that was never started makes at() throw std::out_of_range.
    return _pending.contains(name) ? _pending.at(name)->getData() : _builtIn.at(name);
}
