#include "modDate.h"

#include "SornError.h"

namespace {

int twoDigits(const QString &value, qsizetype position)
{
    const QString field = value.mid(position, 2);
    if (field.size() != 2 || !field[0].isDigit() || !field[1].isDigit() || field[0].unicode() > 127
        || field[1].unicode() > 127)
        raiseError(ErrNo::TypeMismatch);
    return field.toInt();
}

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

    const int fullYear = year < 30 ? 2000 + year : 1900 + year;
    // Month 0 is December of the year before, month 13 January of the year after; day 0 is the
    // last day of the month before.
    const QDate first = QDate(fullYear, 1, 1).addMonths(month - 1);
    return first.addDays(day - 1);
}

} // namespace modDate
