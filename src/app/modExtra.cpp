#include "modExtra.h"

#include "SornError.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace modExtra {

double RoundUp(double value)
{
    const double whole = std::trunc(value);
    if (std::isnan(value) || whole < double(std::numeric_limits<int32_t>::min())
        || whole > double(std::numeric_limits<int32_t>::max()))
        raiseError(ErrNo::Overflow);
    if (value == whole)
        return value;
    return std::trunc(value + 1.0);
}

} // namespace modExtra

int16_t &gNewProjectCancelled()
{
    static int16_t value = 0;
    return value;
}
