#pragma once

// Catalogue-load tests: a temporary SQLite catalogue built from the schema and fixture files of
// tests/catalogue/data (or the build's demo catalogue), reached through the program-wide
// connection with the catalogue's procedures and functions installed.

#include "CDBCon.h"
#include "CLanguage.h"
#include "CatalogueLists.h"
#include "CatalogueLoader.h"
#include "CatalogueProcedures.h"
#include "CatalogueQueries.h"
#include "TestCatalogue.h"
#include "TestSupport.h"
#include "modMain.h"

#include <QDir>

namespace CatalogueFixture {

// Concept 1, region 1, language 1: the selection every fixture is written for.
inline CatalogueSelection selection() { return CatalogueSelection{1, 1, 1}; }

// Builds `<name>.db` in the test's home from the schema and the given fixture files and connects
// the program-wide connection to it. The catalogue lists start empty. False after a failure.
inline bool open(const QString &name, const QStringList &fixtures)
{
    CatalogueLists::reset();
    resetGCon();
    CatalogueProcedures::install();
    const QString path = TestSupport::buildCatalogue(
        fixtures, QDir(qEnvironmentVariable("SORN_TEST_HOME")).filePath(name + QStringLiteral(".db")));
    return !path.isEmpty() && gCon().Connect(QStringLiteral("sqlite:") + path);
}

// Connects to the build's demo catalogue.
inline bool openDemo()
{
    CatalogueLists::reset();
    resetGCon();
    CatalogueProcedures::install();
    const QString path = TestSupport::demoCatalogue();
    return !path.isEmpty() && gCon().Connect(QStringLiteral("sqlite:") + path);
}

// Reads the demo catalogue for the fixtures' selection (which becomes the program's product
// concept and region) and creates the program's language from it. False after a failure.
inline bool loadDemo()
{
    if (!openDemo())
        return false;
    gProductConcept() = 1;
    gRegionId() = 1;
    modMain::LoadCatalogue(selection());
    return gLanguage().Create(gCon(), 1);
}

// The error log of the test's program folder.
inline QString errorLog()
{
    return QString::fromUtf8(TestSupport::readFile(TestSupport::programFolder() + QStringLiteral("/error.xml")));
}

} // namespace CatalogueFixture
