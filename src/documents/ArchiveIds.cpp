// Row ids of the order archive: which ids are taken in a table, by its rows or by the rows that
// name them.

#include "ArchiveIds.h"

#include "CDBCon.h"
#include "SornError.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

struct Reference
{
    const char *table;
    const char *column;
};

struct Table
{
    const char *name;
    std::vector<Reference> namedBy;
};

// Each table and the columns of the archive that name its rows' ids.
const Table Tables[] = {
    {"projects", {{"pp_values", "project_id"}, {"project_views", "project_id"}, {"project_doors", "project_id"}}},
    {"project_views", {{"project_items", "view_id"}}},
    {"project_items", {{"project_items", "parent_id"}}},
    {"project_doors", {{"project_fillings", "door_id"}}},
    {"project_fillings", {}},
};

const Table *find(const QString &name)
{
    const auto found = std::find_if(std::begin(Tables), std::end(Tables),
                                    [&name](const Table &table) { return name == QLatin1String(table.name); });
    return found == std::end(Tables) ? nullptr : found;
}

const Table &tableOf(const QString &name)
{
    const Table *table = find(name);
    if (!table)
        raiseError(SornError::OwnError, QStringLiteral("%1 is no table of the order archive.").arg(name));
    return *table;
}

// The one number the query gives; 0 for a NULL. A query that fails names the database's words.
qint64 number(const QString &sql)
{
    ResultSet result = gCon().GetRecordset(sql);
    if (!result.isValid() || result.atEnd()) {
        const QString reason = CDBCon::LastError();
        raiseError(SornError::OwnError, reason.isEmpty() ? QStringLiteral("The ids of the order archive could not be read: ") + sql : reason);
    }
    return result.value(0).isNull() ? 0 : result.value(0).toLongLong();
}

// One select per source of taken ids, each of one column named `id`: the table's ids but `except`,
// and each naming column, all from 1 to `limit`; `tail` ends each (an order and a limit). The
// numbers are ours, in the C locale.
QStringList takenSelects(const Table &table, qint64 except, qint64 limit, const QString &tail = QString())
{
    const auto ending = [&tail](const QString &column) { return tail.isEmpty() ? QString() : QString(tail).arg(column); };
    const QString range = QStringLiteral(" between 1 and ") + QString::number(limit);
    QStringList selects{QStringLiteral("select id from %1 where id%2 and id <> %3%4")
                            .arg(QLatin1String(table.name), range, QString::number(except), ending(QStringLiteral("id")))};
    for (const Reference &reference : table.namedBy) {
        const QString column = QLatin1String(reference.column);
        selects << QStringLiteral("select %1 as id from %2 where %1%3%4")
                       .arg(column, QLatin1String(reference.table), range, ending(column));
    }
    return selects;
}

} // namespace

namespace ArchiveIds {

qint64 largestTaken(const QString &table, qint64 except, qint64 limit)
{
    // The largest of each source, each read from the top of its index.
    QStringList largest;
    for (const QString &select : takenSelects(tableOf(table), except, limit, QStringLiteral(" order by %1 desc limit 1")))
        largest << QStringLiteral("select (%1) as id").arg(select);
    return number(QStringLiteral("select max(id) from (") + largest.join(QStringLiteral(" union all ")) + u')');
}

qint64 lowestFree(const QString &table, qint64 except, qint64 limit)
{
    // The lowest free id is 1 or follows a taken one.
    return number(QStringLiteral("with taken(id) as (")
                  + takenSelects(tableOf(table), except, limit).join(QStringLiteral(" union "))
                  + QStringLiteral(") select min(c) from (select 1 as c union all select id + 1 from taken) where c <= %1 and "
                                   "c not in (select id from taken)")
                        .arg(limit));
}

bool isNamed(const QString &table, qint64 id)
{
    const Table &named = tableOf(table);
    if (named.namedBy.empty())
        return false;
    QStringList exists;
    for (const Reference &reference : named.namedBy)
        exists << QStringLiteral("exists (select 1 from %1 where %2 = %3)")
                      .arg(QLatin1String(reference.table), QLatin1String(reference.column), QString::number(id));
    return number(QStringLiteral("select ") + exists.join(QStringLiteral(" or "))) != 0;
}

} // namespace ArchiveIds
