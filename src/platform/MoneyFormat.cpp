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

// The pattern for a magnitude given as its count of hundredths (decimal digits).
QString patterned(bool negative, QString hundredths, const QString &unit, const QLocale &locale)
{
    while (hundredths.size() > 1 && hundredths.startsWith(u'0'))
        hundredths.remove(0, 1);
    const bool zero = hundredths == QStringLiteral("0");
    if (hundredths.size() < 3)
        hundredths = QString(3 - hundredths.size(), u'0') + hundredths;
    QString whole = hundredths.left(hundredths.size() - 2);
    if (whole.size() > 3)
        whole.insert(whole.size() - 3, u' ');
    QString text = (negative && !zero ? QStringLiteral("-") : QString()) + whole + locale.decimalPoint()
                   + hundredths.right(2);
    if (!unit.isEmpty())
        text += u' ' + unit;
    return text;
}

// A finite double taken to `significant` decimal digits, then to hundredths half away from zero.
QString fromDouble(double value, int significant, const QString &unit, const QLocale &locale)
{
    if (!std::isfinite(value))
        raiseError(ErrNo::Overflow);
    // The decimal value the amount stands for.
    const Conv::DecimalDigits decimal = Conv::decimalDigits(value, significant);
    const QString &digits = decimal.digits;
    const int exponent = decimal.exponent;
    // value x 100 = digits x 10^shift
    const int shift = exponent + 2 - (significant - 1);
    QString hundredths;
    if (shift >= 0) {
        hundredths = digits + QString(shift, u'0');
    } else if (-shift > digits.size()) {
        hundredths = QStringLiteral("0"); // below a thousandth of a cent: not even half of one
    } else {
        hundredths = digits.left(digits.size() + shift);
        const QChar firstDropped = digits[digits.size() + shift];
        if (hundredths.isEmpty())
            hundredths = QStringLiteral("0");
        if (firstDropped >= u'5')
            hundredths = incremented(hundredths);
    }
    return patterned(std::signbit(value), hundredths, unit, locale);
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
    checkDivisor(divisor);
    if (divisor != 1.0)
        return fromDouble(amount.toDouble() / divisor, 15, unit, locale);
    // Ten-thousandths, exactly: hundredths and the remainder that rounds them.
    const int64_t count = amount.count();
    const uint64_t magnitude = count < 0 ? uint64_t(0) - uint64_t(count) : uint64_t(count);
    uint64_t hundredths = magnitude / 100;
    if (magnitude % 100 >= 50)
        ++hundredths;
    return patterned(count < 0, QString::number(hundredths), unit, locale);
}

QString format(double amount, const QString &unit, const QLocale &locale)
{
    return fromDouble(amount, 15, unit, locale);
}

QString format(float amount, const QString &unit, const QLocale &locale)
{
    return fromDouble(double(amount), 7, unit, locale);
}

} // namespace MoneyFormat
