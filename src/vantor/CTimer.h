#pragma once

#include <cstdint>

// A stopwatch over the steady clock. The control times its wall tiling with it; the reading is
// kept only, never shown.
class CTimer
{
public:
    CTimer();
    virtual ~CTimer() = default;

    void Start();
    void Stop(); // Elapsed := seconds since Start

    int64_t Frequency = 0;  // counts per second
    int64_t StartCount = 0; // the count at Start
    double Elapsed = 0.0;   // seconds
};
