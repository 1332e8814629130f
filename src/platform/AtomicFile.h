#pragma once

// Replacing a file as a whole: the new bytes go to a temporary file beside it, are flushed, synced
// and their size checked, and only then is the temporary file renamed over the old one. On any
// failure (a full disk, a file-size limit, a folder the user may not write) the temporary file is
// removed and the old file stays exactly as it was.
//
// The temporary file bears a hidden name of its own, `.<name>.<process>-<16 hex digits>.saving`
// (savingName()), and its writer holds it locked. A writer that ends before the rename (a killed
// program) leaves it behind: the next replacement of the same file removes it, and the program's
// start does so in the folders it saves into (removeLeftSaves()), taking only files of exactly
// that form and none a running writer holds.
//
// A file system that keeps no locks (a network share without a lock service) is written all the
// same, its files unlocked. There no lock tells a file being written from one left behind, so a
// leftover is taken only once it has not changed for AbandonedAfterSeconds (Claim): a writer's
// file is written within moments of its making, and a file that young stays.
//
// tryWrite() is header-only and on Qt alone, so the control library, which links none of our
// libraries, replaces its registry with the same steps; write() is the program's form.

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace AtomicFile {

// The age, in seconds without a change, after which a file that a writer made and never gave its
// name counts as left behind where no lock tells (a file system without locks; a staged file's
// hidden name before its writer locks it).
constexpr qint64 AbandonedAfterSeconds = 600;

// The bytes into an open file: `bytes` written, flushed and their size checked; false with the
// reason in `reason`. Permissions other than none are given to the file. The caller discards the
// file on failure.
inline bool fill(QFileDevice &file, const QString &path, const QByteArray &bytes, QString *reason,
                 QFileDevice::Permissions permissions)
{
    const auto fail = [&](const QString &why) {
        if (reason)
            *reason = QStringLiteral("Cannot write %1: %2").arg(path, why);
        return false;
    };
    if (permissions && !file.setPermissions(permissions))
        return fail(file.errorString());
    // Qt buffers writes: only the flush shows whether the bytes reached the file, and a commit after
    // a failed flush would rename a cut-short file into place.
    const bool written = file.write(bytes) == bytes.size() && file.flush() && file.error() == QFileDevice::NoError
                         && file.size() == bytes.size();
    if (!written)
        return fail(file.error() == QFileDevice::NoError ? QStringLiteral("the file could not be written completely")
                                                         : file.errorString());
    return true;
}

namespace detail {

// The call that locks an open file (flock()); tests put in one that answers as a file system
// without locks does (setLockCall()).
using LockCall = int (*)(int fd, int operation);
inline LockCall &lockCall()
{
#ifdef Q_OS_UNIX
    static LockCall call = ::flock;
#else
    static LockCall call = nullptr;
#endif
    return call;
}

// What an attempt to lock a file found.
enum class Lock {
    Held,    // the lock is this file's now
    Taken,   // another open file holds it
    NoLocks, // the file system keeps no locks: the file is open, unlocked, and nobody can lock it
    Failed,  // the lock call failed otherwise (errno tells why)
};

// An exclusive lock on an open file without waiting. A file system without a lock service answers
// ENOLCK (a network share), others EOPNOTSUPP, ENOSYS or EINVAL: no lock is kept there, not one
// that another holder has. Only EWOULDBLOCK means that another open file holds it.
inline Lock tryLock(QFileDevice &file)
{
#ifdef Q_OS_UNIX
    if (lockCall()(file.handle(), LOCK_EX | LOCK_NB) == 0)
        return Lock::Held;
    switch (errno) {
    case EWOULDBLOCK:
        return Lock::Taken;
    case ENOLCK:
    case EOPNOTSUPP:
    case ENOSYS:
    case EINVAL:
        return Lock::NoLocks;
    default:
        return Lock::Failed;
    }
#else
    Q_UNUSED(file);
    return Lock::Held;
#endif
}

// True when a file last changed at `changed` has not changed for AbandonedAfterSeconds since: the
// one age after which a writer's file that was never given its name counts as left behind, not as
// being written.
inline bool leftForLong(const QDateTime &changed)
{
    return changed.isValid() && changed.secsTo(QDateTime::currentDateTimeUtc()) >= AbandonedAfterSeconds;
}

// When the file open as `file` last changed; invalid when that cannot be told.
inline QDateTime changedAt(QFileDevice &file)
{
#ifdef Q_OS_UNIX
    struct stat opened;
    if (::fstat(file.handle(), &opened) != 0)
        return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(qint64(opened.st_mtim.tv_sec) * 1000 + opened.st_mtim.tv_nsec / 1000000, Qt::UTC);
#else
    return file.fileTime(QFileDevice::FileModificationTime);
#endif
}

// True when `path` names the file open as `file` (not another file of that name, nor nothing).
inline bool namesOpenFile(const QString &path, QFileDevice &file)
{
#ifdef Q_OS_UNIX
    struct stat opened;
    struct stat named;
    return ::fstat(file.handle(), &opened) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0
           && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
#else
    Q_UNUSED(path);
    Q_UNUSED(file);
    return true;
#endif
}

// The folder's entries on the disk, so that a rename in it survives a crash. Best effort: the rename
// is done either way, and its caller must not take it back.
inline void syncFolder(const QString &folder)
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

// A mark that sets a writer's file apart from every other writer's: `<process>-<random>`.
inline QString uniqueMark(int randomDigits = 0)
{
    return QString::number(QCoreApplication::applicationPid()) + u'-'
           + QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), randomDigits, 16, QLatin1Char('0'));
}

// Makes a new file under a name of its own (`name()`, asked again for each try), opened for
// writing, with `permissions` when there are any, and locked. Another program's removal of
// leftovers may take a file of such a name before the lock (StagedFile's removeAbandoned() with its
// clock ahead of the file's, or removeLeftSaves()), so the file is used only when the lock is this
// writer's and the name still names it; else it is made again. On a file system without locks the
// file is used unlocked while its name still names it: there a removal of leftovers takes only a
// file that has not changed for AbandonedAfterSeconds (Claim), never one just made. `created` runs
// between the making and the lock (tests). False with the reason in `reason`; `file` is then
// closed.
inline bool createLocked(QFile &file, const std::function<QString()> &name, QFileDevice::Permissions permissions,
                         QString *reason, const std::function<void()> &created = {})
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QString path = name();
        file.setFileName(path);
        // A new file: an existing file of the name is never written into.
        const bool opened = permissions ? file.open(QIODevice::WriteOnly | QIODevice::NewOnly, permissions)
                                        : file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        if (!opened) {
            *reason = file.errorString();
            return false;
        }
        if (created)
            created();
        const Lock lock = tryLock(file);
        if (lock == Lock::Failed) {
            const QString why = QString::fromLocal8Bit(std::strerror(errno));
            if (namesOpenFile(path, file))
                QFile::remove(path);
            file.close();
            *reason = QStringLiteral("the file being written could not be locked: %1.").arg(why);
            return false;
        }
        if (lock != Lock::Taken && namesOpenFile(path, file))
            return true;
        // Taken: the name is removed only while it still names this file, else it is the taker's.
        if (namesOpenFile(path, file))
            QFile::remove(path);
        file.close();
    }
    *reason = QStringLiteral("the file being written was taken by another program before it could be locked.");
    return false;
}

} // namespace detail

// A file this program takes on, where another program (or a writer of this one) may take it on at
// the same time: a staged file left behind, an order answer, a leftover of a replacement. The file
// is opened and locked without waiting; held() is true only when the lock is this claim's and the
// path still names the locked file, so a file another program holds, has moved away or has
// replaced is never held twice. The lock ends with the claim (or the process). held() is false too
// when the file cannot be opened.
//
// The file is opened for reading and writing (never made nor cut short): where the lock is kept
// as a record lock (a network share with a lock service), only a file open for writing can be
// locked exclusively. A file this user may only read is opened for reading, and locked where the
// file system allows that; where it does not, failure() says why.
//
// On a file system without locks no lock tells a file being written from one left behind: held()
// is true there only for a file that has not changed for AbandonedAfterSeconds (a writer's file
// changes as it is written), and two claims of such a file may both hold it.
class Claim
{
public:
    explicit Claim(const QString &path) : path_(path), file_(path)
    {
        QString unwritable;
        if (!file_.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
            unwritable = file_.errorString();
            if (!file_.open(QIODevice::ReadOnly))
                return;
        }
        const detail::Lock lock = detail::tryLock(file_);
        const QString why = lock == detail::Lock::Failed ? QString::fromLocal8Bit(std::strerror(errno)) : QString();
        if (!detail::namesOpenFile(path, file_))
            return;
        held_ = lock == detail::Lock::Held
                || (lock == detail::Lock::NoLocks && detail::leftForLong(detail::changedAt(file_)));
        if (lock == detail::Lock::Failed)
            failure_ = unwritable.isEmpty() ? QStringLiteral("the file could not be locked: %1.").arg(why)
                                            : QStringLiteral("the file cannot be opened for writing (%1), and read-only "
                                                             "it could not be locked: %2.")
                                                  .arg(unwritable, why);
    }
    Claim(const Claim &) = delete;
    Claim &operator=(const Claim &) = delete;
    bool held() const { return held_; }
    // Why the file, still at its path, is not held when neither another holder nor its age keeps it
    // (the lock call failed); empty otherwise.
    QString failure() const { return failure_; }
    // True when nothing is at the path any more: where two claims hold one file (a file system
    // without locks), the other has finished with it, moved it away or removed it.
    bool gone() const
    {
#ifdef Q_OS_UNIX
        struct stat named;
        return ::lstat(QFile::encodeName(path_).constData(), &named) != 0 && errno == ENOENT;
#else
        return !QFileInfo::exists(path_);
#endif
    }

private:
    QString path_;
    QFile file_;
    bool held_ = false;
    QString failure_;
};

// Puts in the call that locks files (nullptr: flock() again), for tests that play a file system
// without locks; the program never sets it.
inline void setLockCall(detail::LockCall call)
{
#ifdef Q_OS_UNIX
    detail::lockCall() = call ? call : ::flock;
#else
    detail::lockCall() = call;
#endif
}

// The mark that ends the names of the temporary files of replacements.
constexpr char SavingSuffix[] = ".saving";

// The part of a temporary file's name taken from the name of the file it replaces: that name, cut
// to at most 200 bytes on the disk, so that the whole name stays within the file system's limit.
inline QString savingStem(const QString &fileName)
{
    QString stem = fileName;
    while (QFile::encodeName(stem).size() > 200)
        stem.chop(stem.size() > 1 && stem.back().isLowSurrogate() ? 2 : 1);
    return stem;
}

// A new name for the temporary file of a replacement of `path`, beside it:
// `.<name>.<process>-<16 hex digits>.saving`.
inline QString savingName(const QString &path)
{
    const QFileInfo target(path);
    return target.dir().filePath(u'.' + savingStem(target.fileName()) + u'.' + detail::uniqueMark(16)
                                 + QLatin1String(SavingSuffix));
}

// True when `name` (a file name, no folder) is of the form savingName() gives; when `fileName` is
// given, only for a replacement of the file of that name.
inline bool isSavingName(const QString &name, const QString &fileName = QString())
{
    static const QRegularExpression form(QStringLiteral("^\\.(.+)\\.[0-9]+-[0-9a-f]{16}\\.saving$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = form.match(name);
    return match.hasMatch() && (fileName.isEmpty() || match.captured(1) == savingStem(fileName));
}

// Removes from `folder` what replacements of files there left when their writer ended before the
// rename: regular files named as savingName() names them (for the file `fileName` only, when it is
// given) that no running writer holds (Claim; where the file system keeps no locks, those that
// have not changed for AbandonedAfterSeconds). Links, folders and files of any other name stay; a
// file that cannot be removed is tried again at the next call.
inline void removeLeftSaves(const QString &folder, const QString &fileName = QString())
{
    const QFileInfoList found =
        QDir(folder).entryInfoList({QStringLiteral(".*") + QLatin1String(SavingSuffix)}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &file : found) {
        if (file.isSymLink() || !file.isFile() || !isSavingName(file.fileName(), fileName))
            continue;
        const Claim claim(file.filePath());
        if (claim.held())
            QFile::remove(file.filePath());
    }
}

// True when the file now holds exactly `bytes`; else false with the reason in `reason`. Permissions
// other than none are given to the new file; none keeps an old file's, or the usual ones for a new
// file. A link is followed: the file it names is replaced and the link stays. A read-only file or a
// folder is refused. Before it writes, what earlier replacements of the file left is removed
// (removeLeftSaves()).
inline bool tryWrite(const QString &path, const QByteArray &bytes, QString *reason = nullptr,
                     QFileDevice::Permissions permissions = {})
{
    const auto fail = [&](const QString &why) {
        if (reason)
            *reason = QStringLiteral("Cannot write %1: %2").arg(path, why);
        return false;
    };
    QFileInfo target(path);
    for (int depth = 0; depth < 40 && target.isSymLink(); ++depth)
        target.setFile(target.symLinkTarget());
    if (target.isSymLink()) // a loop of links: the link itself is replaced
        target.setFile(path);
    if (target.isDir())
        return fail(QStringLiteral("it is a folder."));
    const bool exists = target.exists();
    if (exists && !target.isWritable())
        return fail(QStringLiteral("the file is read-only."));
    const QString finalPath = target.filePath();
    removeLeftSaves(target.path(), target.fileName());

    // An old file's permissions go to the new one; until then its owner alone may open it. (The
    // owner's, group's and others' bits; the user's only say what this process may do.)
    constexpr QFileDevice::Permissions OwnerGroupOther = QFileDevice::Permissions::fromInt(0x7077);
    const QFileDevice::Permissions kept = permissions ? permissions : exists ? target.permissions() & OwnerGroupOther
                                                                             : QFileDevice::Permissions();
    QFile file;
    QString why;
    if (!detail::createLocked(file, [&] { return savingName(finalPath); },
                              kept ? QFileDevice::ReadOwner | QFileDevice::WriteOwner : QFileDevice::Permissions(), &why))
        return fail(why);
    const QString temporary = file.fileName();
    const auto discard = [&] {
        if (detail::namesOpenFile(temporary, file))
            QFile::remove(temporary);
        file.close();
    };
    if (!fill(file, path, bytes, reason, kept)) {
        discard();
        return false;
    }
#ifdef Q_OS_UNIX
    // On the disk before the rename, so that a crash leaves the old file or the whole new one.
    if (::fsync(file.handle()) != 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        discard();
        return fail(why);
    }
#endif
    // A plain rename: it replaces the old file at once, with no moment without one. The lock goes
    // with it and ends when the file is closed.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(finalPath).constData()) != 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        discard();
        return fail(why);
    }
    file.close();
    detail::syncFolder(target.absolutePath());
    return true;
}

// Like tryWrite(); a failure raises error 75 (path/file access) with the reason.
void write(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions = {});

// A replacement in two steps, for a writer that must finish something else (a database
// transaction) between the bytes reaching the disk and the file taking its name. write() puts the
// bytes into the staged file, a named file beside the target (`stagedPath`, a name that no reader
// of the target takes for it), flushes them and syncs them to the disk; commit() then only renames
// the staged file to its name and syncs the folder (place()). Until commit() nothing is at the
// path. A StagedFile destroyed before commit() removes its staged file, unless keep() was called; a
// process killed before commit() leaves the staged file under its name, for the writer's own
// recovery to finish or remove (Claim, place()). While a StagedFile holds its staged file, the file
// is locked, so that such a recovery, in this program or another, leaves it alone; the file is
// locked before it takes the staged name, so no recovery ever finds it unlocked, nor ever finds a
// staged file that is not whole. Where the file system keeps no locks the file is written
// unlocked: the unnamed file cannot be reached before it is whole, and a recovery leaves a staged
// or hidden name alone while it is young (Claim, removeAbandoned()). Both steps raise error 75
// with the reason.
//
// The file is made without a name where the file system can (Linux), else under a hidden name of
// its own beside the staged file (a network share): `.<staged name>.<unique>.writing`, which no
// recovery of staged files takes. It is locked there and checked to be still its own, since
// removeAbandoned() of another program may have taken it before the lock; one taken is made again.
// The name goes to the staged name once the bytes are on the disk.
class StagedFile
{
public:
    StagedFile(const QString &stagedPath, const QString &path, QFileDevice::Permissions permissions = {});
    ~StagedFile();
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;

    void write(const QByteArray &bytes);
    void commit();
    // Leaves the staged file where it is (unlocked) for a later recovery.
    void keep();

    // Called in write() once the file is made and before it is locked, for tests that let another
    // program look at the folder there; the program sets none.
    static void setCreatedHook(std::function<void()> hook);
    // True: every staged file is made under its hidden name, as on a file system without unnamed
    // files, for tests of that way on any file system; the program never sets it.
    static void setNamedOnly(bool namedOnly);

private:
    void discard();
    // The file made, unnamed or under its hidden name, and locked; false with the reason in
    // `reason`.
    bool create(QString *reason);
    // The written file given the staged name; false with the reason in `reason`.
    bool name(QString *reason);

    QFile file_;
    QString stagedPath_;
    QString writingPath_; // the hidden name, while the file has it
    QString path_;
    QFileDevice::Permissions permissions_;
    bool staged_ = false; // the file is open and locked
    bool named_ = false;  // ... and has its staged name
};

// Gives a staged file its name: renamed over `path`, then the folder synced so that the new name
// survives a crash. A failed rename raises error 75 and leaves the staged file as it was.
void place(const QString &stagedPath, const QString &path);

// Removes from `folder` what writers of staged files there left under a hidden name (StagedFile)
// when they ended before naming their file: a file of such a name that no writer holds and that
// has not changed for AbandonedAfterSeconds (a writer locks its file at once; the wait spares one
// that has just made it, and is all that spares one being written where the file system keeps no
// locks). Files of other names are left alone; a file that cannot be removed is tried again at the
// next call.
void removeAbandoned(const QString &folder);

} // namespace AtomicFile
