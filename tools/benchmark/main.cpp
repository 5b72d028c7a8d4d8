/*
 * Runs a fixed series of measurements in one process, with helpers that time jobs in turn, reduce
 * the samples to medians and print each figure by name.
 */
#include <chrono>
#include <cstdlib>

#include "engine/engine.h"

#include "benchmark/benchmark.h"

void Report(std::string_view name, double value) { fmt::print("{} {:.3f}\n", name, value); }

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Percentile(std::vector<double> samples, double part) {
    std::sort(samples.begin(), samples.end());
    // The index is cut down, not interpolated: 200 samples at 0.5 give 99.5, so element 99 of the
    // sorted copy is taken.
    return samples.at(static_cast<size_t>(part * (samples.size() - 1)));
}

std::vector<double> MedianTimes(int runs, const std::vector<std::function<void()>>& jobs) {
    std::vector<std::vector<double>> times(jobs.size());
    for (int run = 0; run < runs; ++run) {
        // The jobs take turns within each run, so a slow spell of the machine is spread over them
        // instead of falling on one.
        for (size_t job = 0; job < jobs.size(); ++job) {
            const double start = NowMs();
            jobs[job]();
            times[job].push_back(NowMs() - start);
        }
    }
    std::vector<double> medians;
    for (const std::vector<double>& samples : times) medians.push_back(Percentile(samples, 0.5));
    return medians;
}

int main(int count, char** arguments) try {
    if (count > 1 && std::string_view(arguments[1]) == kFirstFrameArgument) DrawFirstFrame();
    MeasureMemory();  // first, since the peak is that of the whole process
    MeasureStartUp();
    MeasureLevel();
    MeasureDrawing();
    MeasureSaving();
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    engine::Log::Error(error.what());
    return EXIT_FAILURE;
}
