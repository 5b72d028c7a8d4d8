#include <chrono>
#include <cstdlib>

#include "engine/engine.h"

#include "benchmark/benchmark.h"

void Report(std::string_view name, double value) { fmt::print("{} {:.3f}\n", name, value); }

std::vector<double> MedianTimes(int runs, const std::vector<std::function<void()>>& jobs) {
    using Clock = std::chrono::steady_clock;
    std::vector<std::vector<double>> times(jobs.size());
    for (int run = 0; run < runs; ++run) {
        for (size_t job = 0; job < jobs.size(); ++job) {
            const Clock::time_point start = Clock::now();
            jobs[job]();
            times[job].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
    std::vector<double> medians;
    for (std::vector<double>& samples : times) {
        std::sort(samples.begin(), samples.end());
        medians.push_back(samples[samples.size() / 2]);
    }
    return medians;
}

int main() try {
    MeasureDrawing();
    MeasureSaving();
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    engine::Log::Error(error.what());
    return EXIT_FAILURE;
}
