#pragma once

#include "Conversions.h"

#include <QLocale>
#include <QString>

// Printed and shown prices in the pattern "## ##0.00": two decimals, one blank before the last three
// whole digits and no other separator ("1 234.50", "999.50", "1234 567.00"), the minus sign right
// before the first digit, never a minus on an amount that shows as zero. The amount is rounded to
// two decimals half away from zero, from its decimal value: a Currency exactly, a Double to 15
// significant digits, a Single to 7 (so 2.675 shows as "2.68" whatever its binary form). The decimal
// mark is the locale's. With a unit, a blank and the unit follow the number ("12 345.50 EUR").
namespace MoneyFormat {

// The amount divided by the divisor (1: the amount itself, exactly). A divisor that is 0, negative
// or not finite raises error 5.
QString format(Currency amount, double divisor = 1.0, const QString &unit = QString(),
               const QLocale &locale = QLocale());
// A value that is not finite raises error 6.
QString format(double amount, const QString &unit = QString(), const QLocale &locale = QLocale());
QString format(float amount, const QString &unit = QString(), const QLocale &locale = QLocale());

// A whole number in the same pattern, "## ##0" ("1 000", "950", "-12 345"), rounded half away from
// zero: lengths and counts in the program's messages. A value that is not finite raises error 6.
QString whole(double amount, const QString &unit = QString());

// Raises error 5 unless the divisor is finite and above 0.
void checkDivisor(double divisor);

} // namespace MoneyFormat
