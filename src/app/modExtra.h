#pragma once

namespace modExtra {

// The next whole number up for a value that is not whole: 2.0 -> 2, 2.1 -> 3, -2.5 -> -1.
// A value beyond the 32-bit range raises error 6.
double RoundUp(double value);

} // namespace modExtra
