#include "MoneyFormat.h"

#include "SornError.h"

#include <cmath>

namespace {

// Adds one to a string of decimal digits.
QString incremented(QString digits)
{
    qsizetype i = digits.size() - 1;
    for (; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return QStringLiteral("1") + digits;
}

// The pattern for a magnitude given as its count of units of the last shown decimal (decimal
// digits), with `places` decimals.
QString patterned(bool negative, QString units, int places, const QString &unit, const QLocale &locale)
{
    while (units.size() > 1 && units.startsWith(u'0'))
        units.remove(0, 1);
    const bool zero = units == QStringLiteral("0");
    if (units.size() < places + 1)
        units = QString(places + 1 - units.size(), u'0') + units;
    QString whole = units.left(units.size() - places);
    if (whole.size() > 3)
        whole.insert(whole.size() - 3, u' ');
    QString text = (negative && !zero ? QStringLiteral("-") : QString()) + whole;
    if (places > 0)
        text += locale.decimalPoint() + units.right(places);
    if (!unit.isEmpty())
        text += u' ' + unit;
    return text;
}

// A finite double taken to `significant` decimal digits, then to `places` decimals half away from
// zero.
QString fromDouble(double value, int significant, int places, const QString &unit, const QLocale &locale)
{
    if (!std::isfinite(value))
        raiseError(ErrNo::Overflow);
    // The decimal value the amount stands for.
    const Conv::DecimalDigits decimal = Conv::decimalDigits(value, significant);
    const QString &digits = decimal.digits;
    const int exponent = decimal.exponent;
    // value x 10^places = digits x 10^shift
    const int shift = exponent + places - (significant - 1);
    QString units;
    if (shift >= 0) {
        units = digits + QString(shift, u'0');
    } else if (-shift > digits.size()) {
        units = QStringLiteral("0"); // far below half of the last shown decimal
    } else {
        units = digits.left(digits.size() + shift);
        const QChar firstDropped = digits[digits.size() + shift];
        if (units.isEmpty())
            units = QStringLiteral("0");
        if (firstDropped >= u'5')
            units = incremented(units);
    }
    return patterned(std::signbit(value), units, places, unit, locale);
}

// A Currency divided by the divisor, with `places` (1 or 2) decimals.
QString fromCurrency(Currency amount, double divisor, int places, const QString &unit, const QLocale &locale)
{
    MoneyFormat::checkDivisor(divisor);
    if (divisor != 1.0)
        return fromDouble(amount.toDouble() / divisor, 15, places, unit, locale);
    // Ten-thousandths, exactly: the shown units and the remainder that rounds them.
    const int64_t count = amount.count();
    const uint64_t magnitude = count < 0 ? uint64_t(0) - uint64_t(count) : uint64_t(count);
    const uint64_t step = places == 1 ? 1000 : 100;
    uint64_t units = magnitude / step;
    if (magnitude % step >= step / 2)
        ++units;
    return patterned(count < 0, QString::number(units), places, unit, locale);
}

} // namespace

namespace MoneyFormat {

void checkDivisor(double divisor)
{
    if (!std::isfinite(divisor) || divisor <= 0.0)
        raiseError(ErrNo::InvalidCall, QStringLiteral("The price divisor must be a number above 0."));
}

QString format(Currency amount, double divisor, const QString &unit, const QLocale &locale)
{
    return fromCurrency(amount, divisor, 2, unit, locale);
}

QString format(double amount, const QString &unit, const QLocale &locale)
{
    return fromDouble(amount, 15, 2, unit, locale);
}

QString format(float amount, const QString &unit, const QLocale &locale)
{
    return fromDouble(double(amount), 7, 2, unit, locale);
}

QString wholeNumber(qint64 number)
{
    const quint64 magnitude = number < 0 ? quint64(0) - quint64(number) : quint64(number);
    return patterned(number < 0, QString::number(magnitude), 0, QString(), QLocale::c());
}

} // namespace MoneyFormat
