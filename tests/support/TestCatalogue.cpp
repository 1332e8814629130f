/*
 * Builds SQLite catalogue files for tests by giving SqliteScript::build the schema script and then
 * the fixture scripts. The SQL-text variant writes its text to a file first, and demoCatalogue
 * only looks for the catalogue the build left.
 */
#include "TestCatalogue.h"

#include "SqliteScript.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>

namespace TestSupport {

QString buildCatalogue(const QStringList &fixtures, const QString &databasePath)
{
    const QString target = databasePath.isEmpty() ? programFolder() + QStringLiteral("/catalogue.db") : databasePath;
    QDir().mkpath(QFileInfo(target).absolutePath());
    // The schema always runs first, so the fixtures can rely on its tables.
    std::vector<std::string> scripts{QStringLiteral(SORN_SOURCE_DIR "/data/catalogue/schema.sql").toStdString()};
    for (const QString &fixture : fixtures)
        scripts.push_back((fixture.contains(u'/') ? fixture : dataFile(fixture)).toStdString());
    const std::string error = SqliteScript::build(target.toStdString(), scripts);
    if (!error.empty()) {
        qWarning("catalogue fixture: %s", error.c_str());
        return QString();
    }
    return target;
}

QString buildCatalogueFromSql(const QString &sql, const QString &databasePath)
{
    // Every call writes the same fixture.sql, so a later call replaces the earlier script.
    const QString script = QDir(qEnvironmentVariable("SORN_TEST_HOME")).filePath(QStringLiteral("fixture.sql"));
    writeFile(script, sql.toUtf8());
    return buildCatalogue({script}, databasePath);
}

QString demoCatalogue()
{
    const QString path = qEnvironmentVariable("SORN_BUILD_DIR") + QStringLiteral("/catalogue.db");
    return QFileInfo::exists(path) ? path : QString();
}

} // namespace TestSupport
