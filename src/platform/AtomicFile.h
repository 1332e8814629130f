#pragma once

// Replacing a file as a whole: the new bytes go to a temporary file beside it, are flushed, their
// size on disk is checked, and only then is the temporary file renamed over the old one. On any
// failure (a full disk, a file-size limit, a folder the user may not write) the temporary file is
// removed and the old file stays exactly as it was.
//
// tryWrite() is header-only and on Qt alone, so the control library, which links none of our
// libraries, replaces its registry with the same steps; write() is the program's form.

#include <QByteArray>
#include <QFile>
#include <QFileDevice>
#include <QSaveFile>
#include <QString>

#include <functional>

namespace AtomicFile {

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

// The first half of a replacement: the save file opened and filled (fill()); false with the reason
// in `reason` (the save file is then cancelled).
inline bool stage(QSaveFile &file, const QString &path, const QByteArray &bytes, QString *reason,
                  QFileDevice::Permissions permissions)
{
    if (!file.open(QIODevice::WriteOnly)) {
        if (reason)
            *reason = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    if (!fill(file, path, bytes, reason, permissions)) {
        file.cancelWriting();
        return false;
    }
    return true;
}

// True when the file now holds exactly `bytes`; else false with the reason in `reason`. Permissions
// other than none are given to the new file; none keeps an old file's, or the usual ones for a new
// file.
inline bool tryWrite(const QString &path, const QByteArray &bytes, QString *reason = nullptr,
                     QFileDevice::Permissions permissions = {})
{
    QSaveFile file(path);
    if (!stage(file, path, bytes, reason, permissions))
        return false;
    if (!file.commit()) {
        if (reason)
            *reason = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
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
// staged file that is not whole. Both steps raise error 75 with the reason.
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
// that has just made it). Files of other names are left alone; a file that cannot be removed is
// tried again at the next call.
constexpr qint64 AbandonedAfterSeconds = 600;
void removeAbandoned(const QString &folder);

// A file this program takes on, where another program (or a writer of this one) may take it on at
// the same time: a staged file left behind, an order answer. The file is opened for reading and
// locked without waiting; held() is true only when the lock is this claim's and the path still
// names the locked file, so a file another program holds, has moved away or has replaced is never
// held twice. The lock ends with the claim (or the process). held() is false too when the file
// cannot be opened.
class Claim
{
public:
    explicit Claim(const QString &path);
    Claim(const Claim &) = delete;
    Claim &operator=(const Claim &) = delete;
    bool held() const { return held_; }

private:
    QFile file_;
    bool held_ = false;
};

} // namespace AtomicFile
