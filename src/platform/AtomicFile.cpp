#include "AtomicFile.h"

#include "SornError.h"

namespace AtomicFile {

void write(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions)
{
    QString reason;
    if (!tryWrite(path, bytes, &reason, permissions))
        raiseError(ErrNo::PathFileAccess, reason);
}

} // namespace AtomicFile
