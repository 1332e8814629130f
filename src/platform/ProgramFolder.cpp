/*
 * Resolves file names against the program's folder (SORN_HOME when set, else the executable's
 * folder) and refuses names that would lead out of a folder.
 */
#include "ProgramFolder.h"

#include "SornError.h"

#include <QCoreApplication>
#include <QDir>

namespace ProgramFolder {

QString path()
{
    const QString home = qEnvironmentVariable("SORN_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    return QCoreApplication::applicationDirPath();
}

QString file(const QString &backslashPath)
{
    QString relative = backslashPath;
    relative.replace(u'\\', u'/');
    // Leading slashes are dropped, so a name like \data\a.txt stays inside the folder instead of
    // being refused as absolute.
    while (relative.startsWith(u'/'))
        relative.remove(0, 1);
    return inside(path(), relative);
}

QString inside(const QString &folder, const QString &name)
{
    QString relative = name;
    relative.replace(u'\\', u'/');
    // A colon as the second character marks a drive such as C:, which is refused like an absolute
    // path.
    const bool drive = relative.size() >= 2 && relative[1] == u':';
    if (relative.trimmed().isEmpty() || relative.startsWith(u'/') || drive)
        raiseError(ErrNo::BadFileName);
    const QStringList parts = relative.split(u'/', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part == QLatin1String(".."))
            raiseError(ErrNo::BadFileName);
    }
    return QDir::cleanPath(folder + u'/' + parts.join(u'/'));
}

} // namespace ProgramFolder
