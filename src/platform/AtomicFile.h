#pragma once

// Replacing a file as a whole: the new bytes go to a temporary file beside it, are flushed, their
// size on disk is checked, and only then is the temporary file renamed over the old one. On any
// failure (a full disk, a file-size limit, a folder the user may not write) the temporary file is
// removed and the old file stays exactly as it was.
//
// tryWrite() is header-only and on Qt alone, so the control library, which links none of our
// libraries, replaces its registry with the same steps; write() is the program's form.

#include <QByteArray>
#include <QFileDevice>
#include <QSaveFile>
#include <QString>

namespace AtomicFile {

// The first half of a replacement: `bytes` written to the open save file, flushed and their size
// checked; false with the reason in `reason` (the save file is then cancelled). Permissions other
// than none are given to the new file.
inline bool stage(QSaveFile &file, const QString &path, const QByteArray &bytes, QString *reason,
                  QFileDevice::Permissions permissions)
{
    const auto fail = [&](const QString &why) {
        if (reason)
            *reason = QStringLiteral("Cannot write %1: %2").arg(path, why);
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (permissions && !file.setPermissions(permissions)) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    // Qt buffers writes: only the flush shows whether the bytes reached the file, and a commit after
    // a failed flush would rename a cut-short file into place.
    const bool written = file.write(bytes) == bytes.size() && file.flush() && file.error() == QFileDevice::NoError
                         && file.size() == bytes.size();
    if (!written) {
        const QString why = file.error() == QFileDevice::NoError ? QStringLiteral("the file could not be written completely")
                                                                  : file.errorString();
        file.cancelWriting();
        return fail(why);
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
// bytes into a temporary file, flushes them and syncs them to the disk; commit() then only gives the
// file its name. Until commit() nothing is at the path (an old file stays as it was); a staged file
// destroyed before commit(), or a process killed before it, leaves no file behind. Both steps
// raise error 75 with the reason.
class StagedFile
{
public:
    explicit StagedFile(const QString &path, QFileDevice::Permissions permissions = {});
    ~StagedFile();
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;

    void write(const QByteArray &bytes);
    void commit();

private:
    QSaveFile file_;
    QString path_;
    QFileDevice::Permissions permissions_;
};

} // namespace AtomicFile
