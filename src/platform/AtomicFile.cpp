#include "AtomicFile.h"

#include "SornError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace AtomicFile {

namespace {

[[noreturn]] void cannotWrite(const QString &path, const QString &why)
{
    raiseError(ErrNo::PathFileAccess, QStringLiteral("Cannot write %1: %2").arg(path, why));
}

} // namespace

void write(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions)
{
    QString reason;
    if (!tryWrite(path, bytes, &reason, permissions))
        raiseError(ErrNo::PathFileAccess, reason);
}

namespace {

std::function<void()> &createdHook()
{
    static std::function<void()> hook;
    return hook;
}

bool &namedOnlyFlag()
{
    static bool namedOnly = false;
    return namedOnly;
}

// The mark that ends the hidden names of files being written.
const QLatin1String WritingSuffix(".writing");

// A hidden name of its own for a file being written that is to become `stagedPath`, beside it:
// `.<staged name>.<process>-<random>.writing`.
QString writingName(const QString &stagedPath)
{
    const QFileInfo staged(stagedPath);
    return staged.dir().filePath(u'.' + staged.fileName() + u'.' + detail::uniqueMark() + WritingSuffix);
}

#ifdef Q_OS_UNIX
mode_t modeOf(QFileDevice::Permissions permissions)
{
    mode_t mode = 0;
    const std::pair<QFileDevice::Permission, mode_t> bits[] = {
        {QFileDevice::ReadOwner, S_IRUSR}, {QFileDevice::WriteOwner, S_IWUSR}, {QFileDevice::ExeOwner, S_IXUSR},
        {QFileDevice::ReadGroup, S_IRGRP}, {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
        {QFileDevice::ReadOther, S_IROTH}, {QFileDevice::WriteOther, S_IWOTH}, {QFileDevice::ExeOther, S_IXOTH}};
    for (const auto &[flag, bit] : bits)
        if (permissions.testFlag(flag))
            mode |= bit;
    return mode;
}
#endif

} // namespace

StagedFile::StagedFile(const QString &stagedPath, const QString &path, QFileDevice::Permissions permissions)
    : stagedPath_(stagedPath), path_(path), permissions_(permissions)
{
}

StagedFile::~StagedFile() { discard(); }

void StagedFile::setCreatedHook(std::function<void()> hook) { createdHook() = std::move(hook); }

void StagedFile::setNamedOnly(bool namedOnly) { namedOnlyFlag() = namedOnly; }

void StagedFile::discard()
{
    if (!staged_)
        return;
    staged_ = false;
    // The hidden name is removed only while it still names this file: one taken by another program
    // is that program's to remove.
    const bool ownWritingName = !writingPath_.isEmpty() && detail::namesOpenFile(writingPath_, file_);
    file_.close();
    if (named_)
        QFile::remove(stagedPath_);
    else if (ownWritingName)
        QFile::remove(writingPath_);
    named_ = false;
    writingPath_.clear();
}

bool StagedFile::create(QString *reason)
{
#ifdef Q_OS_LINUX
    if (!namedOnlyFlag()) {
        // A file without a name first, locked, and only then given the staged name: a recovery that
        // finds the name finds it locked. (Until it has a name, nobody else can reach it.)
        const QByteArray folder = QFile::encodeName(QFileInfo(stagedPath_).absolutePath());
        const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, permissions_ ? modeOf(permissions_) : mode_t(0666));
        if (fd >= 0) {
            if (!file_.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
                ::close(fd);
                *reason = file_.errorString();
                return false;
            }
            staged_ = true;
            if (createdHook())
                createdHook()();
            // Where the file system keeps no locks it stays unlocked: until it has a name nobody
            // can reach it, and once named its recovery leaves it alone while it is young (Claim).
            const detail::Lock lock = detail::tryLock(file_);
            if (lock == detail::Lock::Held || lock == detail::Lock::NoLocks)
                return true;
            *reason = lock == detail::Lock::Failed
                          ? QStringLiteral("the staged file could not be locked: %1.").arg(QString::fromLocal8Bit(std::strerror(errno)))
                          : QStringLiteral("the staged file could not be locked.");
            discard();
            return false;
        }
        // A file system without unnamed files: made under a hidden name below.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            *reason = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
    }
#endif
    // Made under a hidden name of its own, then locked (detail::createLocked()).
    const bool made = detail::createLocked(
        file_,
        [&] {
            writingPath_ = writingName(stagedPath_);
            return writingPath_;
        },
        permissions_, reason, createdHook());
    staged_ = made;
    if (!made)
        writingPath_.clear();
    return made;
}

bool StagedFile::name(QString *reason)
{
    const QByteArray target = QFile::encodeName(stagedPath_);
    const auto fail = [&](int error) {
        *reason = error == EEXIST ? QStringLiteral("the staged file is held by another writer.")
                                  : QString::fromLocal8Bit(std::strerror(error));
        return false;
    };
#ifdef Q_OS_LINUX
    if (writingPath_.isEmpty()) {
        // The unnamed file takes the staged name; a name that is there already belongs to another
        // writer.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(file_.handle());
        int linked = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW);
        if (linked != 0 && errno == ENOENT)
            linked = ::linkat(file_.handle(), "", AT_FDCWD, target.constData(), AT_EMPTY_PATH);
        return linked == 0 || fail(errno);
    }
#endif
    // The hidden name becomes the staged name, which is never taken from another file. The file
    // stays locked throughout.
    const QByteArray writing = QFile::encodeName(writingPath_);
#ifdef Q_OS_UNIX
    // A second name first, then the hidden one removed.
    if (::link(writing.constData(), target.constData()) == 0) {
        if (::unlink(writing.constData()) != 0) {
            const int error = errno;
            ::unlink(target.constData());
            return fail(error);
        }
        writingPath_.clear();
        return true;
    }
    // A file system without second names: renamed below.
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
        return fail(errno);
#endif
    // Renamed once the staged name is seen free.
    if (QFileInfo::exists(stagedPath_) || QFileInfo(stagedPath_).isSymLink())
        return fail(EEXIST);
    if (std::rename(writing.constData(), target.constData()) != 0)
        return fail(errno);
    writingPath_.clear();
    return true;
}

void StagedFile::write(const QByteArray &bytes)
{
    if (staged_)
        cannotWrite(path_, QStringLiteral("the file is written already."));
    QString reason;
    if (!create(&reason))
        cannotWrite(path_, reason);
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
    if (!name(&reason)) {
        discard();
        cannotWrite(path_, reason);
    }
    named_ = true;
}

void StagedFile::commit()
{
    if (!staged_ || !named_)
        cannotWrite(path_, QStringLiteral("nothing was written."));
    // The lock goes with the rename: the file is placed while it is still held.
    place(stagedPath_, path_);
    staged_ = false;
    named_ = false;
    file_.close();
}

void StagedFile::keep()
{
    staged_ = false;
    named_ = false;
    file_.close();
}

void place(const QString &stagedPath, const QString &path)
{
    // A plain rename: it replaces a file of the name at once, with no moment without one.
    if (std::rename(QFile::encodeName(stagedPath).constData(), QFile::encodeName(path).constData()) != 0)
        cannotWrite(path, QString::fromLocal8Bit(std::strerror(errno)));
    detail::syncFolder(QFileInfo(path).absolutePath());
}

void removeAbandoned(const QString &folder)
{
    const QFileInfoList found = QDir(folder).entryInfoList({QStringLiteral(".*") + WritingSuffix},
                                                          QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &file : found) {
        if (file.isSymLink() || !detail::leftForLong(file.lastModified().toUTC()))
            continue;
        const Claim claim(file.filePath());
        if (claim.held())
            QFile::remove(file.filePath());
    }
}

} // namespace AtomicFile
