#pragma once

// Timing helpers of the ratio benchmarks: each run times both sides itself and keeps medians, as
// a busy machine slows single runs of either side and would tilt a ratio of sums. And the run of
// every bench program, failing when a case stopped with an error.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

namespace BenchTiming {

using Clock = std::chrono::steady_clock;

inline double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Runs a case of a small and a ten times larger input once per iteration (each returns its
// seconds, or a negative number after a failure) and reports the median ratio of the larger to the
// smaller: linear is ten, and a ratio above `most` fails the benchmark.
template <typename Small, typename Large>
void runScaleRatio(benchmark::State &state, const char *what, double most, Small small, Large large)
{
    std::vector<double> ratios;
    double smallSeconds = 0, largeSeconds = 0;
    for (auto _ : state) {
        smallSeconds = small();
        largeSeconds = large();
        if (smallSeconds <= 0 || largeSeconds < 0) {
            state.SkipWithError((std::string(what) + ": a run failed").c_str());
            return;
        }
        ratios.push_back(largeSeconds / smallSeconds);
        state.SetIterationTime(largeSeconds);
    }
    const double ratio = median(ratios);
    state.counters["small_ms"] = smallSeconds * 1000;
    state.counters["large_ms"] = largeSeconds * 1000;
    state.counters["ratio"] = ratio;
    std::fprintf(stderr, "%s: small %.1f ms, ten times larger %.1f ms, ratio %.2f\n", what, smallSeconds * 1000,
                 largeSeconds * 1000, ratio);
    if (ratio > most)
        state.SkipWithError((std::string(what) + ": ten times the input takes more than " + std::to_string(most)
                             + " times as long")
                                .c_str());
}

// The console report, noting whether any case stopped with an error (a failed guard, a run that
// could not measure).
class ErrorNotingReporter : public benchmark::ConsoleReporter
{
public:
    ErrorNotingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

    bool errored = false;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.error_occurred) {
                errored = true;
                std::fprintf(stderr, "FAILED: %s: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Runs the registered benchmarks the command line selects and returns the program's exit status:
// 1 when any case stopped with an error, so that `make bench` fails rather than reporting a guard
// it did not measure.
inline int runBenchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    ErrorNotingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.errored ? 1 : 0;
}

// Registers one ratio benchmark (manual time, at least a second, shown in microseconds), runs it
// and returns the program's exit status.
inline int runRatioBenchmark(int argc, char **argv, const char *name, void (*ratio)(benchmark::State &))
{
    benchmark::RegisterBenchmark(name, ratio)->UseManualTime()->MinTime(1.0)->Unit(benchmark::kMicrosecond);
    return runBenchmarks(argc, argv);
}

} // namespace BenchTiming
