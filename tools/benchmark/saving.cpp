/*
 * Times repeated saves of one large profile text and reports their median.
 */
#include "engine/host/headless_host.h"
#include "engine/platform/key_value_store.h"

#include "benchmark/benchmark.h"

void MeasureSaving() {
    constexpr int kSaves = 200;
    constexpr size_t kProfileBytes = 30'000;
    const engine::TemporaryFolder folder;
    const engine::HeadlessHost host(folder.Path());
    char letter = 'a';
    const auto save = [&] {
        // Each save gets a letter other than the last one, so the stored text really changes.
        letter = letter == 'z' ? 'a' : char(letter + 1);
        engine::Store().SetString("profile", std::string(kProfileBytes, letter));
        engine::Store().Save();
    };
    Report("save_ms", MedianTimes(kSaves, {save})[0]);
}
