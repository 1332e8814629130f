#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file as a whole: the bytes go to a temporary file beside it, which is flushed, checked
// for its full size and then renamed into place. On any failure the old file stays as it was and
// SornError 75 (76 when the folder does not exist) carries the system's reason to the caller.
namespace AtomicFile {

void write(const QString &path, const QByteArray &bytes);

} // namespace AtomicFile
