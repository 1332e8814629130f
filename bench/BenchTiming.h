#pragma once

// Timing helpers of the ratio benchmarks: each run times both sides itself and keeps medians, as
// a busy machine slows single runs of either side and would tilt a ratio of sums.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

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

// Registers one ratio benchmark (manual time, at least a second, shown in microseconds), runs it
// and returns the program's exit status.
inline int runRatioBenchmark(int argc, char **argv, const char *name, void (*ratio)(benchmark::State &))
{
    benchmark::RegisterBenchmark(name, ratio)->UseManualTime()->MinTime(1.0)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace BenchTiming
