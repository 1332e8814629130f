#pragma once

// Row ids of the order archive. The archive's tables number their rows themselves (SQLite: one
// past the largest id, and an id freed at the top is given again), and rows of other tables name
// those ids (`project_items.view_id` names a view). A new row must take an id that fits a Long and
// that no row names, or it would take over the rows of a removed one. These look-ups say which
// ids are taken; the send chooses among them.

#include <QString>
#include <QtGlobal>

#include <vector>

namespace ArchiveIds {

// The largest id an archive row keeps: the largest Long.
constexpr qint64 Largest = 2147483647;

// `table` is one of the archive tables whose rows the database numbers: `projects`,
// `project_views`, `project_items`, `project_doors`, `project_fillings`.

// The largest id from 1 to `limit` taken in `table`: an id of one of its rows other than `except`
// (the row just stored), or an id a row of the archive names as a row of `table`. 0 when none is.
qint64 largestTaken(const QString &table, qint64 except, qint64 limit = Largest);

// The lowest `count` ids from 1 to `limit` that are not taken in `table` (as for largestTaken),
// rising; fewer when fewer are free. A few queries per run of free ids met, whatever `count`: the
// rows are counted, not read one by one, and the counts grow with the logarithm of the rows
// passed over.
std::vector<qint64> lowestFree(const QString &table, qint64 except, qint64 count, qint64 limit = Largest);

// Whether a row of the archive names `id` as a row of `table` (the `project_id` of a property, a
// view or a door; the `view_id` or `parent_id` of an item; the `door_id` of a filling).
bool isNamed(const QString &table, qint64 id);

} // namespace ArchiveIds
