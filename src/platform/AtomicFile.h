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

// True when the file now holds exactly `bytes`; else false with the reason in `reason`. Permissions
// other than none are given to the new file; none keeps an old file's, or the usual ones for a new
// file.
inline bool tryWrite(const QString &path, const QByteArray &bytes, QString *reason = nullptr,
                     QFileDevice::Permissions permissions = {})
{
    const auto fail = [&](const QString &why) {
        if (reason)
            *reason = QStringLiteral("Cannot write %1: %2").arg(path, why);
        return false;
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (permissions && !file.setPermissions(permissions))
        return fail(file.errorString());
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
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

// Like tryWrite(); a failure raises error 75 (path/file access) with the reason.
void write(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions = {});

} // namespace AtomicFile
