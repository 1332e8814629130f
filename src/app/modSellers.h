#pragma once

#include <QString>
#include <QStringList>

// The sellers list "sellers.sor" in the program folder, in the 8-bit code page with CR LF line
// ends: a count (32-bit), then that many names, each written between double quotes (a quote inside
// a name doubled). A reader takes each field up to the next comma or line end, a quoted one up to
// its closing quote (the quotes dropped, a doubled quote read as one); it reads the count and then
// exactly that many names, and nothing after them.
namespace modSellers {

QString FilePath();
bool Exists();

// The names in the file's order. A file holding fewer names than its count gives the names it
// holds, and `complete` (when given) becomes false. Error 53 without the file, 13 for a count that
// is no number, 6 for one beyond 32 bits.
QStringList Read(bool *complete = nullptr);
// The reading of a file's text, as Read.
QStringList Parse(const QString &text, bool *complete = nullptr);

// Replaces the whole file with the count and the names (never left half written); error 75 when
// it cannot be written.
void Write(const QStringList &names);

} // namespace modSellers
