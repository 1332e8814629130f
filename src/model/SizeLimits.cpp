#include "SizeLimits.h"

#include "SornError.h"

#include <cmath>

namespace {

[[noreturn]] void doesNotFit(double value, const QString &what, const QString &field)
{
    raiseError(ErrNo::Overflow, QStringLiteral("%1: %2 is not %3.").arg(what, QString::number(value, 'g', 7), field));
}

} // namespace

namespace SizeLimits {

bool fitsSize(double value)
{
    // Rounded as the model stores it (the default rounding is half to even).
    return std::isfinite(value) && std::nearbyint(value) >= 0.0 && std::nearbyint(value) <= MaxSize;
}

bool fitsPosition(double value)
{
    return std::isfinite(value) && std::fabs(value) <= double(MaxPosition);
}

void refuseSize(double value, const QString &what)
{
    doesNotFit(value, what, QStringLiteral("a size from 0 to %1 mm").arg(MaxSize));
}

void refusePosition(double value, const QString &what)
{
    doesNotFit(value, what, QStringLiteral("a position from -%1 to %1 mm").arg(MaxPosition));
}

} // namespace SizeLimits
