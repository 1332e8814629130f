#pragma once

#include <QString>
#include <QStringList>

// The sellers list "sellers.sor" in the program folder: a count, then that many names in double
// quotes (a quote inside a name doubled), each line ended by CR LF.
namespace modSellers {

QString FilePath();
bool Exists();
// The names in the file's order; a short file ends the list early, a count beyond the lines held
// reads no further. Error 53 without the file.
QStringList Read();
// Replaces the whole file with the count and the names (never left half written).
void Write(const QStringList &names);

} // namespace modSellers
