#pragma once

// Order-archive tests: each test on a copy of its own of the demo catalogue (the build's
// catalogue.db stays as it is), reached through the program-wide connection, and the rows of the
// six archive tables read back as text.

#include "../catalogue/CatalogueFixture.h"
#include "CDBCon.h"
#include "CatalogueLists.h"
#include "CatalogueProcedures.h"
#include "TestCatalogue.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace ArchiveFixture {

// Copies the demo catalogue to `<name>.db` in the test's home and connects the program-wide
// connection to the copy. False after a failure.
inline bool openCopy(const QString &name)
{
    resetGCon();
    CatalogueProcedures::install();
    const QString demo = TestSupport::demoCatalogue();
    const QString copy = QDir(qEnvironmentVariable("SORN_TEST_HOME")).filePath(name + QStringLiteral(".db"));
    QFile::remove(copy);
    if (demo.isEmpty() || !QFile::copy(demo, copy))
        return false;
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return gCon().Connect(QStringLiteral("sqlite:") + copy);
}

// A copy of the demo catalogue (see openCopy) read into the program-wide lists for product
// concept 1 and region 1, as the program reads it.
inline bool loadCopy()
{
    if (!openCopy(QStringLiteral("catalogue")))
        return false;
    gProductConcept() = 1;
    gRegionId() = 1;
    modMain::LoadCatalogue(CatalogueFixture::selection());
    return true;
}

// Runs statements (triggers, damaged rows) on the program-wide connection; false when one fails.
inline bool execute(const QStringList &statements)
{
    for (const QString &statement : statements)
        if (!gCon().GetRecordset(statement).isValid())
            return false;
    return true;
}

// The statements that remove every row of the six archive tables.
inline QStringList emptied()
{
    QStringList statements;
    for (const char *table : {"projects", "pp_values", "project_views", "project_items", "project_doors", "project_fillings"})
        statements << QStringLiteral("delete from %1").arg(QLatin1String(table));
    return statements;
}

// The statements that give the archived order `from` the id `to`, its properties with it.
inline QStringList movedOrder(int32_t from, qint64 to)
{
    return {QStringLiteral("update projects set id = %1 where id = %2").arg(to).arg(from),
            QStringLiteral("update pp_values set project_id = %1 where project_id = %2").arg(to).arg(from)};
}

// The rows of a query, each as its values joined by '|' (NULL as "NULL").
inline QStringList rows(const QString &sql, const QVariantList &values = {})
{
    QStringList found;
    ResultSet result = gCon().GetRecordset(sql, values);
    if (!result.isValid())
        return {QStringLiteral("query failed: ") + sql};
    for (; !result.atEnd(); result.next()) {
        QStringList fields;
        for (int i = 0; i < result.columnCount(); ++i)
            fields << (result.value(i).isNull() ? QStringLiteral("NULL") : result.value(i).toString());
        found << fields.join(u'|');
    }
    return found;
}

// Every row of the six archive tables, in the order stored.
inline QStringList archive()
{
    QStringList dump;
    for (const char *table : {"projects", "pp_values", "project_views", "project_items", "project_doors", "project_fillings"})
        for (const QString &row : rows(QStringLiteral("select * from %1 order by rowid").arg(QLatin1String(table))))
            dump << QLatin1String(table) + u':' + row;
    return dump;
}

} // namespace ArchiveFixture
