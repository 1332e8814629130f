#include "AtomicFile.h"

#include "SornError.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace AtomicFile {

namespace {

[[noreturn]] void cannotWrite(const QString &path, const QString &why)
{
    raiseError(ErrNo::PathFileAccess, QStringLiteral("Cannot write %1: %2").arg(path, why));
}

// An exclusive lock on an open file without waiting: false when another open file holds it.
bool tryLock(QFile &file)
{
#ifdef Q_OS_UNIX
    return ::flock(file.handle(), LOCK_EX | LOCK_NB) == 0;
#else
    Q_UNUSED(file);
    return true;
#endif
}

// The folder's entries on the disk, so that a rename in it survives a crash. Best effort: the rename
// is done either way, and its caller must not take it back.
void syncFolder(const QString &folder)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
#else
    Q_UNUSED(folder);
#endif
}

} // namespace

void write(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions)
{
    QString reason;
    if (!tryWrite(path, bytes, &reason, permissions))
        raiseError(ErrNo::PathFileAccess, reason);
}

StagedFile::StagedFile(const QString &stagedPath, const QString &path, QFileDevice::Permissions permissions)
    : file_(stagedPath), path_(path), permissions_(permissions)
{
}

StagedFile::~StagedFile() { discard(); }

void StagedFile::discard()
{
    if (!staged_)
        return;
    staged_ = false;
    file_.close();
    file_.remove();
}

void StagedFile::write(const QByteArray &bytes)
{
    if (staged_)
        cannotWrite(path_, QStringLiteral("the file is written already."));
    // A new file: a staged file of that name belongs to another writer.
    const bool opened = permissions_ ? file_.open(QIODevice::WriteOnly | QIODevice::NewOnly, permissions_)
                                     : file_.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    if (!opened)
        cannotWrite(path_, file_.errorString());
    staged_ = true;
    if (!tryLock(file_)) {
        discard();
        cannotWrite(path_, QStringLiteral("the staged file is held by another writer."));
    }
    QString reason;
    if (!fill(file_, path_, bytes, &reason, {})) {
        discard();
        raiseError(ErrNo::PathFileAccess, reason);
    }
#ifdef Q_OS_UNIX
    // On the disk now, so that commit() has nothing left to do but give the file its name.
    if (::fdatasync(file_.handle()) != 0) {
        discard();
        cannotWrite(path_, QStringLiteral("the file could not be synced to the disk."));
    }
#endif
}

void StagedFile::commit()
{
    if (!staged_)
        cannotWrite(path_, QStringLiteral("nothing was written."));
    // The lock goes with the rename: the file is placed while it is still held.
    place(file_.fileName(), path_);
    staged_ = false;
    file_.close();
}

void StagedFile::keep()
{
    staged_ = false;
    file_.close();
}

void place(const QString &stagedPath, const QString &path)
{
    // A plain rename: it replaces a file of the name at once, with no moment without one.
    if (std::rename(QFile::encodeName(stagedPath).constData(), QFile::encodeName(path).constData()) != 0)
        cannotWrite(path, QString::fromLocal8Bit(std::strerror(errno)));
    syncFolder(QFileInfo(path).absolutePath());
}

StagedLock::StagedLock(const QString &stagedPath) : file_(stagedPath)
{
    held_ = file_.open(QIODevice::ReadOnly) && tryLock(file_);
}

} // namespace AtomicFile
