#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace modDate {

// The zero of the date numbering, returned when the format lacks a field.
QDate ZeroDate();

// Reads year, month and day from the two-digit fields at the positions of the first "Y", "M"
// and "D" of the format ("YYMMDD", "DDMMYY", "MMDDYY"). Months and days out of range carry into
// the neighbouring month or year. A field that is not two digits raises error 13. Two-digit
// years 0..29 are 2000..2029, 30..99 are 1930..1999.
QDate ParseDateByFormat(const QString &value, const QString &format);

// The day the value names in the format, read from the same fields with the same years, but
// without the carry: nothing when the format lacks a field, a field is not two digits 0-9, or the
// month or the day does not exist (month 00 or 13, day 00, 31 April, 29 February outside a leap
// year).
std::optional<QDate> ExactDateByFormat(const QString &value, const QString &format);

} // namespace modDate
