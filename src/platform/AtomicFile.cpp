#include "AtomicFile.h"

#include "SornError.h"

#include <QDir>
#include <QFileInfo>

namespace AtomicFile {

void write(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions)
{
    if (!QFileInfo(path).absoluteDir().exists())
        raiseError(ErrNo::PathNotFound, QStringLiteral("The folder of %1 does not exist.").arg(path));
    QString reason;
    if (!tryWrite(path, bytes, &reason, permissions))
        raiseError(ErrNo::PathFileAccess, reason);
}

} // namespace AtomicFile
