#pragma once

// Timing helpers of the ratio benchmarks: each run times both sides itself and keeps medians, as
// a busy machine slows single runs of either side and would tilt a ratio of sums.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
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
