#include "PrivateProfile.h"

#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QStringList fileLines()
{
    QFile file(PrivateProfile::filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return TextFile::splitLines(TextFile::decode1252(file.readAll()));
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
    TextFile::write(path, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

} // namespace PrivateProfile
