/*
 * Formats a date by scanning the pattern from left to right. At each position, runLength measures
 * how often d, m or y repeats, in either case. The run is capped at the longest field that letter
 * has. The matching field is appended and the scan skips past the run. Any other character,
 * including a lone y, is copied as it stands.
 */
#include "DatePattern.h"

namespace {

// How many times the letter (either case) repeats from `at`, at most `limit`.
qsizetype runLength(const QString &text, qsizetype at, QChar letter, qsizetype limit)
{
    qsizetype n = 0;
    while (at + n < text.size() && n < limit && text[at + n].toLower() == letter)
        ++n;
    return n;
}

// Keeps only the last two digits, zero-padded: 2024 gives "24", day 7 gives "07".
QString twoDigits(int value) { return QStringLiteral("%1").arg(value % 100, 2, 10, QChar(u'0')); }

} // namespace

namespace DatePattern {

QString format(const QDate &date, const QString &pattern, const QLocale &locale)
{
    QString text;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i].toLower();
        if (c == u'd') {
            const qsizetype n = runLength(pattern, i, c, 2);
            text += n == 2 ? twoDigits(date.day()) : QString::number(date.day());
            i += n;
        } else if (c == u'm') {
            // The cap of four splits longer runs: "mmmmm" is the full month name and then a month
            // number from a run of one.
            const qsizetype n = runLength(pattern, i, c, 4);
            switch (n) {
            case 1: text += QString::number(date.month()); break;
            case 2: text += twoDigits(date.month()); break;
            case 3: text += locale.monthName(date.month(), QLocale::ShortFormat); break;
            default: text += locale.monthName(date.month(), QLocale::LongFormat); break;
            }
            i += n;
        } else if (c == u'y' && runLength(pattern, i, c, 4) == 4) {
            // The year is zero-padded to four digits, so 987 gives "0987".
            text += QStringLiteral("%1").arg(date.year(), 4, 10, QChar(u'0'));
            i += 4;
        } else if (c == u'y' && runLength(pattern, i, c, 2) == 2) {
            text += twoDigits(date.year());
            i += 2;
        } else {
            text += pattern[i];
            ++i;
        }
    }
    return text;
}

} // namespace DatePattern
