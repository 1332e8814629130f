#include "AtomicFile.h"

#include "SornError.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace AtomicFile {

void write(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions)
{
    QString reason;
    if (!tryWrite(path, bytes, &reason, permissions))
        raiseError(ErrNo::PathFileAccess, reason);
}

StagedFile::StagedFile(const QString &path, QFileDevice::Permissions permissions)
    : file_(path), path_(path), permissions_(permissions)
{
}

StagedFile::~StagedFile()
{
    if (file_.isOpen())
        file_.cancelWriting();
}

void StagedFile::write(const QByteArray &bytes)
{
    QString reason;
    if (!stage(file_, path_, bytes, &reason, permissions_))
        raiseError(ErrNo::PathFileAccess, reason);
#ifdef Q_OS_UNIX
    // On the disk now, so that commit() has nothing left to do but give the file its name.
    if (::fdatasync(file_.handle()) != 0) {
        file_.cancelWriting();
        raiseError(ErrNo::PathFileAccess, QStringLiteral("Cannot write %1: the file could not be synced to the disk.").arg(path_));
    }
#endif
}

void StagedFile::commit()
{
    if (!file_.isOpen())
        raiseError(ErrNo::PathFileAccess, QStringLiteral("Cannot write %1: nothing was written.").arg(path_));
    if (!file_.commit())
        raiseError(ErrNo::PathFileAccess, QStringLiteral("Cannot write %1: %2").arg(path_, file_.errorString()));
}

} // namespace AtomicFile
