#include "AtomicFile.h"

#include "SornError.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace AtomicFile {

void write(const QString &path, const QByteArray &bytes)
{
    if (!QFileInfo(path).absoluteDir().exists())
        raiseError(ErrNo::PathNotFound, QStringLiteral("The folder of %1 does not exist.").arg(path));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        raiseError(ErrNo::PathFileAccess, file.errorString());
    // A write cut short (a full disk) must not pass for a complete file.
    const bool written = file.write(bytes) == bytes.size() && file.flush() && file.error() == QFileDevice::NoError
                         && file.size() == bytes.size();
    if (!written) {
        const QString reason = file.error() == QFileDevice::NoError ? QStringLiteral("The file could not be written completely.")
                                                                     : file.errorString();
        file.cancelWriting();
        raiseError(ErrNo::PathFileAccess, reason);
    }
    if (!file.commit())
        raiseError(ErrNo::PathFileAccess, file.errorString());
}

} // namespace AtomicFile
