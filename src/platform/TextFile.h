#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Text files in the 8-bit Windows-1252 code page, as existing installations write them.
namespace TextFile {

QString decode1252(const QByteArray &bytes);
QByteArray encode1252(const QString &text); // characters outside the code page become '?'

// The whole file; error 53 when it does not exist, 75 when it cannot be read.
QString read(const QString &path);

// The lines of a file, ended by CR LF, LF or CR; a line end at the very end adds no empty line.
QStringList readLines(const QString &path);
QStringList splitLines(const QString &text);

// Replaces the file as a whole (AtomicFile::write); error 75 on failure, the old file kept.
void write(const QString &path, const QString &text);

// Appends to the file, creating it; false when the file could not be opened or the whole text not
// written (a full disk, a file-size limit), and then the file holds what it held before. The
// system's error number of the failure goes to `systemError` (0 after success).
bool append(const QString &path, const QString &text, int *systemError = nullptr);

} // namespace TextFile
