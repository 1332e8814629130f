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

namespace {

// Finite and, rounded as the model stores a length (the default rounding is half to even), from
// `lowest` to `highest`.
bool roundsInto(double value, double lowest, double highest)
{
    if (!std::isfinite(value))
        return false;
    const double stored = std::nearbyint(value);
    return stored >= lowest && stored <= highest;
}

} // namespace

bool fitsSize(double value) { return roundsInto(value, 0.0, MaxSize); }

bool fitsPosition(double value) { return roundsInto(value, -double(MaxPosition), MaxPosition); }

void refuseSize(double value, const QString &what)
{
    doesNotFit(value, what, QStringLiteral("a size from 0 to %1 mm").arg(MaxSize));
}

void refusePosition(double value, const QString &what)
{
    doesNotFit(value, what, QStringLiteral("a position from -%1 to %1 mm").arg(MaxPosition));
}

} // namespace SizeLimits
