#pragma once

#include <cstdint>

namespace modExtra {

// The next whole number up for a value that is not whole: 2.0 -> 2, 2.1 -> 3, -2.5 -> -1.
// A value beyond the 32-bit range raises error 6.
double RoundUp(double value);

} // namespace modExtra

// True (-1) when the new-project wizard was cancelled, else 0 (false); the main window's New
// command tests it and sets it back.
int16_t &gNewProjectCancelled();
