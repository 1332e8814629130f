#pragma once

// Catalogue tests: a temporary SQLite catalogue built from the schema and fixture files of
// tests/catalogue/data, reached through the program-wide connection.

#include "CDBCon.h"
#include "CatalogueLists.h"
#include "CatalogueQueries.h"
#include "SqliteScript.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <string>
#include <vector>

namespace CatalogueFixture {

// Concept 1, region 1, language 1: the selection every fixture is written for.
inline CatalogueSelection selection() { return CatalogueSelection{1, 1, 1}; }

// The database function the module query calls, as the catalogue's own would answer.
inline void registerFunctions()
{
    CDBCon::registerFunction(QStringLiteral("get_translation"), 3,
                             [](CDBCon::FunctionContext &context, const QVariantList &args) -> QVariant {
                                 const QVariant text = context.scalar(
                                     QStringLiteral("select max(text) from translations where lang_id = ? and guid = ?"),
                                     {args.value(0), args.value(1)});
                                 return text.isNull() ? args.value(2) : text;
                             });
}

// Builds `<name>.db` in the test's home from the schema and the given fixture files and connects
// the program-wide connection to it. The catalogue lists start empty. False after a failure.
inline bool open(const QString &name, const QStringList &fixtures)
{
    CatalogueLists::reset();
    resetGCon();
    registerFunctions();
    const QString path = QDir(qEnvironmentVariable("SORN_TEST_HOME")).filePath(name + QStringLiteral(".db"));
    QFile::remove(path);
    std::vector<std::string> scripts{std::string(SORN_SOURCE_DIR) + "/data/catalogue/schema.sql"};
    for (const QString &fixture : fixtures)
        scripts.push_back(TestSupport::dataFile(fixture).toStdString());
    const std::string error = SqliteScript::build(path.toStdString(), scripts);
    if (!error.empty()) {
        qWarning("%s", error.c_str());
        return false;
    }
    return gCon().Connect(QStringLiteral("sqlite:") + path);
}

// Connects to the staged demo catalogue.
inline bool openDemo()
{
    CatalogueLists::reset();
    resetGCon();
    registerFunctions();
    const QString path = qEnvironmentVariable("SORN_BUILD_DIR") + QStringLiteral("/stage/catalogue.db");
    if (!QFile::exists(path)) {
        qWarning("no staged demo catalogue at %s", qPrintable(path));
        return false;
    }
    return gCon().Connect(QStringLiteral("sqlite:") + path);
}

// The error log of the test's program folder.
inline QString errorLog()
{
    return QString::fromUtf8(TestSupport::readFile(TestSupport::programFolder() + QStringLiteral("/error.xml")));
}

} // namespace CatalogueFixture
