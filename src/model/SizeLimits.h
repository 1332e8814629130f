#pragma once

#include <QString>

#include <cstdint>

// The fields the model keeps lengths in, as every reader of stored projects and modules checks
// the numbers it takes from outside: a size (an item's width, height or depth, a wall's width,
// height or depth) is kept whole in 16 bits and is never negative; a position is a Single
// within the reach of those lengths either side of the wall's origin, so that a position plus a
// size stays a length the model can count and draw with. Both are bounded by one rule: the value
// rounded half to even, as the model stores a length in 16 bits, lies within the bounds, so no
// value the program could have written is refused. Millimetres. A value that does not fit raises
// error 6 naming `what` and the value.
namespace SizeLimits {

constexpr int32_t MaxSize = 32767;
constexpr int32_t MaxPosition = MaxSize;

// Finite and rounding (half to even) into 0 .. MaxSize: 32767.4 fits, 32767.5 and -1 do not.
bool fitsSize(double value);
// Finite and rounding (half to even) into -MaxPosition .. MaxPosition: 32767.4 and -32767.4 fit,
// 32767.5 and -32767.5 do not.
bool fitsPosition(double value);

[[noreturn]] void refuseSize(double value, const QString &what);
[[noreturn]] void refusePosition(double value, const QString &what);

// The value when it fits; its fraction is kept.
inline double size(double value, const QString &what)
{
    if (!fitsSize(value))
        refuseSize(value, what);
    return value;
}
inline float position(double value, const QString &what)
{
    if (!fitsPosition(value))
        refusePosition(value, what);
    return float(value);
}

} // namespace SizeLimits
