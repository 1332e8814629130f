/*
 * Rounding helpers that raise the overflow and division-by-zero errors. Also holds three
 * program-wide 16-bit values, each a function-local static that starts at 0.
 */
#include "modExtra.h"

#include "SornError.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace modExtra {

double RoundUp(double value)
{
    const double whole = std::trunc(value);
    // Infinity truncates to itself and so fails the range test, as NaN does.
    if (std::isnan(value) || whole < double(std::numeric_limits<int32_t>::min())
        || whole > double(std::numeric_limits<int32_t>::max()))
        raiseError(ErrNo::Overflow);
    if (value == whole)
        return value;
    // For negative values this also gives the next whole number up: -2.5 becomes -1.5, which
    // truncates to -1.
    return std::trunc(value + 1.0);
}

double DivRoundUp(int16_t a, int16_t b)
{
    if (b == 0)
        raiseError(ErrNo::DivisionByZero);
    // Working in 32 bits keeps -32768 / -1, whose result 32768 is too big for 16 bits, from
    // overflowing.
    const int32_t whole = int32_t(a) / int32_t(b); // truncates toward 0
    return double(a > whole * int32_t(b) ? whole + 1 : whole);
}

} // namespace modExtra

int16_t &gPackedHoles10()
{
    static int16_t value = 0;
    return value;
}

int16_t &gPackedHoles4()
{
    static int16_t value = 0;
    return value;
}

int16_t &gNewProjectCancelled()
{
    static int16_t value = 0;
    return value;
}
