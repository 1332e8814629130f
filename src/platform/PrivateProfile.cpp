#include "PrivateProfile.h"

#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <time.h>

namespace {

bool earlier(const timespec &a, const timespec &b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

bool same(const timespec &a, const timespec &b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// What tells one state of the file from another: any write changes its change time, a replacement
// its inode, and the times count nanoseconds.
struct FileStamp
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static FileStamp of(const QString &path)
    {
        FileStamp stamp;
        struct stat st{};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return stamp;
        stamp.exists = true;
        stamp.device = st.st_dev;
        stamp.inode = st.st_ino;
        stamp.size = st.st_size;
        stamp.modified = st.st_mtim;
        stamp.changed = st.st_ctim;
        return stamp;
    }

    bool operator==(const FileStamp &o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size
               && same(modified, o.modified) && same(changed, o.changed);
    }

    // Whether a later change must give the file another stamp. The kernel stamps files by its
    // coarse clock, so a file changed in the tick of `readStart` (or within two seconds, when the
    // file system keeps whole seconds only) may change again without a new stamp.
    bool settledBefore(const timespec &readStart) const
    {
        if (!exists)
            return true; // a file created later differs in existence
        if (changed.tv_nsec == 0)
            return changed.tv_sec + 2 <= readStart.tv_sec;
        return earlier(changed, readStart);
    }
};

// The lines of the file as last read, kept while its stamp stays the same: the canvas reads
// preferences on every paint.
struct CachedFile
{
    QString path;
    FileStamp stamp;
    QStringList lines;
    bool valid = false;
};

CachedFile &cache()
{
    static CachedFile cached;
    return cached;
}

QStringList fileLines()
{
    const QString path = PrivateProfile::filePath();
    timespec readStart{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &readStart);
    const FileStamp stamp = FileStamp::of(path);
    CachedFile &cached = cache();
    if (cached.valid && cached.path == path && cached.stamp == stamp)
        return cached.lines;
    QStringList lines;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return {}; // unreadable now: read again next time
        lines = TextFile::splitLines(TextFile::decode1252(bytes));
    } else if (stamp.exists) {
        return {};
    }
    // The stamp was taken before the read: a change during the read makes the next call read again.
    cached = CachedFile{path, stamp, lines, stamp.settledBefore(readStart)};
    return lines;
}

// "[Name]" -> "Name"; empty for other lines.
QString sectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (t.size() >= 2 && t.startsWith(u'[') && t.endsWith(u']'))
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

bool keyMatches(const QString &line, const QString &key, QString *value = nullptr)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0 || line.trimmed().startsWith(u';'))
        return false;
    if (line.left(eq).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return true;
}

} // namespace

namespace PrivateProfile {

QString filePath()
{
    const QString explicitPath = qEnvironmentVariable("SORN_PREFS");
    if (!explicitPath.isEmpty())
        return explicitPath;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/sorn/sorn.ini");
}

QString read(const QString &section, const QString &key, const QString &defaultValue)
{
    bool inSection = false;
    for (const QString &line : fileLines()) {
        if (line.trimmed().startsWith(u'[')) {
            inSection = sectionName(line).compare(section.trimmed(), Qt::CaseInsensitive) == 0;
            continue;
        }
        QString value;
        if (inSection && keyMatches(line, key, &value)) {
            if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
                value = value.mid(1, value.size() - 2);
            return value.left(MaxValueLength);
        }
    }
    return defaultValue.left(MaxValueLength);
}

void write(const QString &section, const QString &key, const QString &value)
{
    QStringList lines = fileLines();
    const QString entry = key + u'=' + value;
    qsizetype sectionLine = -1;
    qsizetype insertAt = -1;
    bool done = false;
    for (qsizetype i = 0; i < lines.size() && !done; ++i) {
        const QString &line = lines[i];
        if (line.trimmed().startsWith(u'[')) {
            if (sectionLine >= 0)
                break; // the next section begins: the key was not in ours
            if (sectionName(line).compare(section.trimmed(), Qt::CaseInsensitive) == 0) {
                sectionLine = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (sectionLine < 0)
            continue;
        if (keyMatches(line, key)) {
            lines[i] = entry;
            done = true;
        } else if (!line.trimmed().isEmpty()) {
            insertAt = i + 1;
        }
    }
    if (!done) {
        if (sectionLine >= 0) {
            lines.insert(insertAt, entry);
        } else {
            lines << u'[' + section + u']' << entry;
        }
    }

    const QString path = filePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    cache().valid = false;
    TextFile::write(path, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

} // namespace PrivateProfile
