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

// A query that failed, in the database's words.
[[noreturn]] void failed(const QString &sql)
{
    const QString reason = CDBCon::LastError();
    raiseError(SornError::OwnError, reason.isEmpty() ? QStringLiteral("The ids of the order archive could not be read: ") + sql : reason);
}

// The one number the query gives (`values` bound to its `?`); 0 for a NULL.
qint64 number(const QString &sql, const QVariantList &values = {})
{
    ResultSet result = gCon().GetRecordset(sql, values);
    if (!result.isValid() || result.atEnd())
        failed(sql);
    return result.value(0).isNull() ? 0 : result.value(0).toLongLong();
}

// One select per source of taken ids, each of one column named `id`: the table's ids but `except`,
// and each naming column, all from 1 to `limit`; `tail` ends each (an order and a limit). The
// numbers are ours, in the C locale.
QStringList takenSelects(const Table &table, qint64 except, qint64 limit, const QString &tail)
{
    const auto ending = [&tail](const QString &column) { return QString(tail).arg(column); };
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

// The number of rows of `table` whose ids lie from `first` to `last`, the row `except` aside.
qint64 rowsIn(const Table &table, qint64 except, qint64 first, qint64 last)
{
    if (first > last)
        return 0;
    return number(QStringLiteral("select count(*) from %1 where id between ? and ? and id <> ?").arg(QLatin1String(table.name)),
                  {first, last, except});
}

// The rows of `table` whose ids lie from 1 to `limit`, the row `except` aside: the table's count
// (which the database keeps without reading the rows) less the rows outside, which are few.
qint64 rowsFromOne(const Table &table, qint64 except, qint64 limit)
{
    return number(QStringLiteral("select (select count(*) from %1) - (select count(*) from %1 where id < 1) - (select count(*) "
                                 "from %1 where id > ?) - (select count(*) from %1 where id = ? and id between 1 and ?)")
                      .arg(QLatin1String(table.name)),
                  {limit, except, limit});
}

// The lowest id from `from` to `limit` that no row of `table` holds (the row `except` aside),
// where `held` rows hold ids in that range; 0 when they hold every one. It lies at most `held`
// above `from`. The rows are counted in strides that double from both ends of that span, so
// that a long run of held ids below or above the first free one costs a few counts, not a read
// of each row.
qint64 firstUnheld(const Table &table, qint64 except, qint64 from, qint64 held, qint64 limit)
{
    if (held > limit - from)
        return 0;
    // Every id from `from` to `low` - 1 is held; some id from `from` to `high` - 1 is not, and
    // `above` rows hold ids from `high` to `limit`.
    qint64 low = from;
    qint64 high = from + held + 1;
    qint64 above = rowsIn(table, except, high, limit);
    qint64 up = 1;
    qint64 down = 1;
    while (high - low > 1) {
        const bool fromBelow = up <= down;
        qint64 &stride = fromBelow ? up : down;
        const qint64 step = std::min(stride, (high - low) / 2);
        stride *= 2;
        if (fromBelow) {
            const qint64 at = low + step;
            const qint64 rows = rowsIn(table, except, low, at - 1);
            if (rows == at - low) {
                low = at;
            } else {
                high = at;
                above = held - (low - from) - rows;
            }
        } else {
            const qint64 at = high - step;
            const qint64 rowsAbove = above + rowsIn(table, except, at, high - 1);
            if (held - rowsAbove == at - from) {
                low = at;
            } else {
                high = at;
                above = rowsAbove;
            }
        }
    }
    return low;
}

// The ids from `first` to `last` that rows of the archive name as rows of `table`, the lowest
// `most` of them, rising.
std::vector<qint64> namedIn(const Table &table, qint64 first, qint64 last, qint64 most)
{
    std::vector<qint64> ids;
    if (table.namedBy.empty())
        return ids;
    QStringList selects;
    QVariantList values;
    for (const Reference &reference : table.namedBy) {
        selects << QStringLiteral("select %1 as id from %2 where %1 between ? and ?")
                       .arg(QLatin1String(reference.column), QLatin1String(reference.table));
        values << first << last;
    }
    values << most;
    const QString sql = QStringLiteral("select distinct id from (") + selects.join(QStringLiteral(" union "))
                        + QStringLiteral(") order by id limit ?");
    ResultSet result = gCon().GetRecordset(sql, values);
    if (!result.isValid())
        failed(sql);
    for (; !result.atEnd(); result.next())
        ids.push_back(result.value(0).toLongLong());
    return ids;
}

// Appends to `ids` the ids from `first` to `last` that no row names, rising, until it holds
// `count`. The named ids are read in batches that double, so that a long run of them costs a few
// reads.
void takeUnnamed(const Table &table, qint64 first, qint64 last, qint64 count, std::vector<qint64> &ids)
{
    qint64 at = first;
    qint64 batch = 0;
    while (qint64(ids.size()) < count && at <= last) {
        batch = std::max(count - qint64(ids.size()), 2 * batch);
        const std::vector<qint64> named = namedIn(table, at, last, batch);
        // The named ids are known up to the last one read, and to `last` when there are no more.
        const qint64 known = qint64(named.size()) < batch ? last : named.back();
        auto next = named.begin();
        for (; at <= known && qint64(ids.size()) < count; ++at) {
            if (next != named.end() && *next == at)
                ++next;
            else
                ids.push_back(at);
        }
    }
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

std::vector<qint64> lowestFree(const QString &table, qint64 except, qint64 count, qint64 limit)
{
    const Table &numbered = tableOf(table);
    std::vector<qint64> ids;
    // The ids from `from` on: `held` rows hold ids from `from` to `limit`.
    qint64 from = 1;
    qint64 held = rowsFromOne(numbered, except, limit);
    while (qint64(ids.size()) < count && from <= limit) {
        const qint64 first = firstUnheld(numbered, except, from, held, limit);
        if (first == 0)
            break;
        // The run of ids no row holds, first to last; of them, the ids no row names are free.
        const qint64 next = number(QStringLiteral("select min(id) from %1 where id > ? and id <= ? and id <> ?")
                                       .arg(QLatin1String(numbered.name)),
                                   {first, limit, except});
        const qint64 last = next == 0 ? limit : next - 1;
        takeUnnamed(numbered, first, last, count, ids);
        held -= first - from;
        from = last + 1;
    }
    return ids;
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
