/*
 * Measures the seconds between Start and Stop from steady-clock nanosecond counts; a Stop with no
 * Start measures from count zero.
 */
#include "CTimer.h"

#include <chrono>

namespace {

int64_t countNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

CTimer::CTimer()
    : Frequency(1'000'000'000) // the count is in nanoseconds
{
}

void CTimer::Start() { StartCount = countNow(); }

void CTimer::Stop() { Elapsed = double(countNow() - StartCount) / double(Frequency); }
