#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// Dates written by a pattern such as "yyyy-mm-dd" or "d mmmm yy". The fields, in either letter case:
// d day, dd two-digit day, m month, mm two-digit month, mmm short month name, mmmm full month name,
// yy two-digit year, yyyy four-digit year. A run of one letter takes the longest field it begins
// with ("ddd" is "dd" then "d", "yyy" is "yy" then a literal "y"); every other character stands as
// it is. Month names are the locale's.
namespace DatePattern {

QString format(const QDate &date, const QString &pattern, const QLocale &locale = QLocale());

} // namespace DatePattern
