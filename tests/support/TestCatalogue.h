#pragma once

#include <QString>
#include <QStringList>

// SQLite catalogues for tests, built by the same loader as the build's catalogue.db: the schema
// (data/catalogue/schema.sql, with its start-up rows) and then fixture scripts of the test's own.
namespace TestSupport {

// Builds the catalogue at `databasePath` (default: "catalogue.db" in the test's program folder)
// from the schema and then `fixtures` in order (a name without a folder is a file of the area's
// test data folder). Returns the database path, or an empty text after a failure (the file and line
// of the failing statement go to the test log).
QString buildCatalogue(const QStringList &fixtures = {}, const QString &databasePath = QString());

// As buildCatalogue, with one fixture given as SQL text.
QString buildCatalogueFromSql(const QString &sql, const QString &databasePath = QString());

// The demo catalogue the build made (build/catalogue.db); empty when it is missing.
QString demoCatalogue();

} // namespace TestSupport
