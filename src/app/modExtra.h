#pragma once

#include <cstdint>

namespace modExtra {

// The next whole number up for a value that is not whole: 2.0 -> 2, 2.1 -> 3, -2.5 -> -1.
// A value beyond the 32-bit range raises error 6.
double RoundUp(double value);

// a / b taken up to the next whole number when there is a remainder: the whole part of a / b,
// plus 1 when a is greater than that whole part times b (7, 6 -> 2; 6, 6 -> 1; 0, 6 -> 0;
// -7, 6 -> -1). A divisor of 0 raises error 11.
double DivRoundUp(int16_t a, int16_t b);

} // namespace modExtra

// Holes of the older model's tracks already covered by the screw packs that hang standards added:
// article 470696 covers 10 holes, 471596 covers 4. Each new project starts them at 0.
int16_t &gPackedHoles10();
int16_t &gPackedHoles4();

// True (-1) when the new-project wizard was cancelled, else 0 (false); the main window's New
// command tests it and sets it back.
int16_t &gNewProjectCancelled();
