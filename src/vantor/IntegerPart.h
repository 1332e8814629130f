#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// The integer part of a value: the fraction dropped towards zero. Every pixel position of the
// control goes through here. Values beyond the 32-bit range saturate at its limits and a value
// that is no number gives 0, so whatever sizes the host sends, no conversion is undefined.
inline int32_t integerPart(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// The largest whole number not above the value, with the same limits.
inline int32_t floorPart(double value) { return integerPart(std::floor(value)); }
