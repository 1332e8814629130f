#include "modDate.h"

#include "SornError.h"

namespace {

// The two characters at `position` as a number, when both are the digits 0-9.
std::optional<int> digitPair(const QString &value, qsizetype position)
{
    if (position < 0 || position + 2 > value.size())
        return std::nullopt;
    const QChar high = value[position];
    const QChar low = value[position + 1];
    if (high < u'0' || high > u'9' || low < u'0' || low > u'9')
        return std::nullopt;
    return (high.unicode() - u'0') * 10 + (low.unicode() - u'0');
}

int twoDigits(const QString &value, qsizetype position)
{
    const std::optional<int> field = digitPair(value, position);
    if (!field)
        raiseError(ErrNo::TypeMismatch);
    return *field;
}

// Two-digit years 0..29 are 2000..2029, 30..99 are 1930..1999.
int fullYear(int twoDigitYear) { return twoDigitYear < 30 ? 2000 + twoDigitYear : 1900 + twoDigitYear; }

} // namespace

namespace modDate {

QDate ZeroDate() { return QDate(1899, 12, 30); }

QDate ParseDateByFormat(const QString &value, const QString &format)
{
    const qsizetype y = format.indexOf(u'Y');
    if (y < 0)
        return ZeroDate();
    const int year = twoDigits(value, y);
    const qsizetype m = format.indexOf(u'M');
    if (m < 0)
        return ZeroDate();
    const int month = twoDigits(value, m);
    const qsizetype d = format.indexOf(u'D');
    if (d < 0)
        return ZeroDate();
    const int day = twoDigits(value, d);

    // Month 0 is December of the year before, month 13 January of the year after; day 0 is the
    // last day of the month before.
    const QDate first = QDate(fullYear(year), 1, 1).addMonths(month - 1);
    return first.addDays(day - 1);
}

std::optional<QDate> ExactDateByFormat(const QString &value, const QString &format)
{
    const std::optional<int> year = digitPair(value, format.indexOf(u'Y'));
    const std::optional<int> month = digitPair(value, format.indexOf(u'M'));
    const std::optional<int> day = digitPair(value, format.indexOf(u'D'));
    if (!year || !month || !day)
        return std::nullopt;
    const QDate date(fullYear(*year), *month, *day); // a day the month lacks makes no valid date
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace modDate
