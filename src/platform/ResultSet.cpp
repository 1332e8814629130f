/*
 * Implements the shared result handle. Every copy points at one Data that holds the column names,
 * all fetched rows, the row numbers the filter lets through, and a position into that list. Reads
 * go through data(), which raises the stored failure or error 91 for a none handle. They then go
 * through currentRow(), which prefers a row started by addNew() over the filtered rows. Changes go
 * out through the connection's Source functions. setValue on a stored row calls update at once
 * with the row's key, and update() calls insert and appends the stored row as the current one.
 * next, first, last and setFilter drop any pending new row.
 */
#include "ResultSet.h"

#include "SornError.h"

namespace {

const QString Source = QStringLiteral("ResultSet");

// Errors raised here carry "ResultSet" as their source.
[[noreturn]] void fail(int32_t number, const QString &description)
{
    throw SornError(number, description, Source);
}

// "column = value" with a number or a quoted text as the value.
bool parseFilter(const QString &expression, QString &column, QVariant &value)
{
    const qsizetype eq = expression.indexOf(u'=');
    if (eq <= 0)
        return false;
    column = expression.left(eq).trimmed();
    const QString text = expression.mid(eq + 1).trimmed();
    if (column.isEmpty() || text.isEmpty())
        return false;
    for (const QChar c : column) {
        if (!(c.isLetterOrNumber() || c == u'_'))
            return false;
    }
    if (text.size() >= 2 && text.startsWith(u'\'') && text.endsWith(u'\'')) {
        QString inner = text.mid(1, text.size() - 2);
        value = inner.replace(QStringLiteral("''"), QStringLiteral("'"));
        return true;
    }
    bool ok = false;
    const double number = text.toDouble(&ok); // QString::toDouble uses the C locale
    if (!ok)
        return false;
    value = number;
    return true;
}

// Equality as the filter compares: numbers by value, everything else as text.
bool filterMatches(const QVariant &field, const QVariant &wanted)
{
    // A NULL field matches nothing. A wanted number compares numerically, so a text field "1.0"
    // matches "= 1", and a field that does not convert never matches.
    if (field.isNull())
        return false;
    if (wanted.typeId() == QMetaType::Double) {
        bool ok = false;
        const double number = field.toDouble(&ok);
        return ok && number == wanted.toDouble();
    }
    return field.toString() == wanted.toString();
}

} // namespace

struct ResultSet::Data
{
    QStringList columns;
    QHash<QString, int> index; // lower-case name -> first column of that name
    std::vector<Row> rows;
    std::vector<int> visible; // rows shown under the filter, in row order
    int position = 0;         // into `visible`
    QString filterColumn;
    QVariant filterValue;
    bool filtered = false;
    Source source;
    std::optional<Row> pending; // a row started by addNew()

    // Rebuilds visible from all rows under the current filter and rewinds. When no row passes,
    // position 0 already equals the size, which reads as atEnd().
    void showAll()
    {
        visible.clear();
        for (int i = 0; i < int(rows.size()); ++i) {
            if (!filtered || filterMatches(rows[i][index.value(filterColumn.toLower())], filterValue))
                visible.push_back(i);
        }
        position = 0;
    }
};

ResultSet::ResultSet(const QStringList &columns, std::vector<Row> rows, Source source)
    : d_(std::make_shared<Data>())
{
    d_->columns = columns;
    // Only the first column of a name, in any letter case, gets an index entry; a later duplicate
    // is reachable by position only.
    for (int i = 0; i < columns.size(); ++i) {
        const QString key = columns[i].toLower();
        if (!d_->index.contains(key))
            d_->index.insert(key, i);
    }
    d_->rows = std::move(rows);
    d_->source = std::move(source);
    d_->showAll();
}

ResultSet ResultSet::failed(const SornError &failure)
{
    ResultSet none;
    // d_ stays empty, so isValid() is false and every data() call rethrows this failure.
    none.failure_ = std::make_shared<const SornError>(failure);
    return none;
}

void ResultSet::raiseNone(const QString &description) const
{
    // The copy thrown shares the shown mark with the stored failure.
    if (failure_)
        throw SornError(*failure_);
    raiseError(ErrNo::ObjectNotSet, description);
}

ResultSet::Data &ResultSet::data() const
{
    if (!d_) {
        if (failure_)
            throw SornError(*failure_);
        fail(ErrNo::ObjectNotSet, standardErrorText(ErrNo::ObjectNotSet));
    }
    return *d_;
}

int ResultSet::columnIndex(const QString &name) const
{
    return data().index.value(name.toLower(), -1);
}

QStringList ResultSet::columns() const
{
    return data().columns;
}

int ResultSet::columnCount() const
{
    return int(data().columns.size());
}

bool ResultSet::hasColumn(const QString &name) const
{
    return columnIndex(name) >= 0;
}

const ResultSet::Row &ResultSet::currentRow() const
{
    Data &d = data();
    // A pending new row is current even when the position is at the end, so value() and setValue()
    // work on it.
    if (d.pending)
        return *d.pending;
    if (d.position >= int(d.visible.size()))
        fail(NoCurrentRow, QStringLiteral("There is no current row: the result is empty or at its end."));
    // position indexes visible, which in turn holds indexes into rows.
    return d.rows[d.visible[d.position]];
}

QVariant ResultSet::value(const QString &column) const
{
    const int i = columnIndex(column);
    if (i < 0)
        fail(UnknownField, QStringLiteral("The result has no column \"%1\".").arg(column));
    return currentRow()[i];
}

QVariant ResultSet::value(int index) const
{
    if (index < 0 || index >= columnCount())
        fail(UnknownField, QStringLiteral("The result has no column %1.").arg(index));
    return currentRow()[index];
}

bool ResultSet::atEnd() const
{
    const Data &d = data();
    return d.position >= int(d.visible.size());
}

void ResultSet::next()
{
    Data &d = data();
    // next() from the last row is allowed and lands on the end; only a further call raises.
    if (d.position >= int(d.visible.size()))
        fail(NoCurrentRow, QStringLiteral("There is no next row: the result is at its end."));
    d.pending.reset();
    ++d.position;
}

void ResultSet::first()
{
    Data &d = data();
    d.pending.reset();
    // Without a reread function the rows stay as they were, and first() only reapplies the filter
    // and rewinds.
    if (d.source.reread)
        d.rows = d.source.reread();
    d.showAll();
}

void ResultSet::last()
{
    Data &d = data();
    d.pending.reset();
    // On an empty view the position stays 0, which is already the end.
    d.position = d.visible.empty() ? 0 : int(d.visible.size()) - 1;
}

void ResultSet::setFilter(const QString &expression)
{
    Data &d = data();
    d.pending.reset();
    // A blank expression turns filtering off. The old column and value stay stored but are ignored
    // while filtered is false.
    if (expression.trimmed().isEmpty()) {
        d.filtered = false;
        d.showAll();
        return;
    }
    QString column;
    QVariant value;
    if (!parseFilter(expression, column, value))
        fail(ErrNo::InvalidCall, QStringLiteral("Unsupported filter \"%1\": expected column = value.").arg(expression));
    // An unknown column raises before anything changes, so the previous filter and view stay in
    // place.
    if (!d.index.contains(column.toLower()))
        fail(UnknownField, QStringLiteral("The result has no column \"%1\".").arg(column));
    d.filtered = true;
    d.filterColumn = column;
    d.filterValue = value;
    d.showAll();
}

bool ResultSet::isUpdatable() const
{
    const Data &d = data();
    // Both insert and update must be set; keyColumns is not looked at here.
    return d.source.insert && d.source.update;
}

void ResultSet::addNew()
{
    Data &d = data();
    if (!isUpdatable())
        fail(NotUpdatable, QStringLiteral("The result is read-only."));
    // The new row starts with a null value in every column.
    d.pending = Row(d.columns.size());
}

void ResultSet::setValue(const QString &column, const QVariant &value)
{
    Data &d = data();
    if (!isUpdatable())
        fail(NotUpdatable, QStringLiteral("The result is read-only."));
    const int i = columnIndex(column);
    if (i < 0)
        fail(UnknownField, QStringLiteral("The result has no column \"%1\".").arg(column));
    // A pending row changes only in memory; nothing reaches the database until update().
    if (d.pending) {
        (*d.pending)[i] = value;
        return;
    }
    Row &row = const_cast<Row &>(currentRow());
    FieldValues key;
    // Each key column must exist in the result and be non-null in the current row. An empty key
    // list also refuses the write, so update is never called without a key.
    for (const QString &k : d.source.keyColumns) {
        const int ki = columnIndex(k);
        if (ki < 0 || row[ki].isNull())
            fail(NotUpdatable, QStringLiteral("The row cannot be changed: the result lacks its key column \"%1\".").arg(k));
        key.emplace_back(k, row[ki]);
    }
    if (key.empty())
        fail(NotUpdatable, QStringLiteral("The row cannot be changed: its table has no key."));
    // The database is written first; if that raises, the row in memory keeps its old value.
    d.source.update({{d.columns[i], value}}, key);
    row[i] = value;
}

void ResultSet::update()
{
    Data &d = data();
    if (!d.pending)
        return;
    FieldValues values;
    // Null values are left out of the insert, so the database's defaults fill those columns.
    for (int i = 0; i < d.columns.size(); ++i) {
        if (!(*d.pending)[i].isNull())
            values.emplace_back(d.columns[i], (*d.pending)[i]);
    }
    // If insert raises, the pending row and the view are kept, so the caller can retry or cancel.
    const FieldValues stored = d.source.insert(values);
    Row row(d.columns.size());
    // Returned columns are matched by name in any case. Names the result lacks are dropped, and
    // columns not returned stay null.
    for (const auto &[name, value] : stored) {
        const int i = d.index.value(name.toLower(), -1);
        if (i >= 0)
            row[i] = value;
    }
    d.pending.reset();
    // The stored row joins the view even when it fails the current filter, and it becomes current.
    d.rows.push_back(row);
    d.visible.push_back(int(d.rows.size()) - 1);
    d.position = int(d.visible.size()) - 1;
}

void ResultSet::cancelUpdate()
{
    data().pending.reset();
}
