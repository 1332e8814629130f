#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class SornError;

// Column names with values, in the order given: the values of an insert, the fields of an update,
// the key of a row.
using FieldValues = std::vector<std::pair<QString, QVariant>>;

// The rows a database command gave, read forward the way the program reads catalogue and archive
// tables: by column name (any letter case) or by position from 0, a NULL as a null QVariant, an end
// test that is true at once when there are no rows.
//
// A ResultSet is a small handle: copies share the same rows and position. A default-constructed
// handle is "none"; every operation on it raises error 91. A failed command returns none holding
// its failure (failed()): every operation raises that failure again, already shown to the user by
// the connection, so the command that read it stops there and its report shows no second box.
//
// The rows are fetched when the command runs, so an open result holds no lock on the database. The
// result keeps its connection alive until the last copy is gone.
//
// Results opened for update also add rows (addNew, setValue, update: the row just stored, with the
// values the database assigned such as `id` and `guid`, becomes the current row) and change fields
// of the current row (setValue writes at once), and take the filter form "column = value".
class ResultSet
{
public:
    using Row = QVector<QVariant>;

    // Raised by reads and moves.
    static constexpr int32_t NoCurrentRow = 3021; // empty result, or moved past the end
    static constexpr int32_t UnknownField = 3265; // no column of that name or position
    static constexpr int32_t NotUpdatable = 3251; // a change asked of a read-only result

    // What a connection gives a result so that it can read its command again and write rows back.
    // Every function raises SornError on failure.
    struct Source
    {
        // Runs the command again and returns its rows (for first()).
        std::function<std::vector<Row>()> reread;
        // Stores a new row and returns the stored row's columns with their values (database
        // defaults and the assigned id included). Empty for a read-only result.
        std::function<FieldValues(const FieldValues &values)> insert;
        // Changes the fields of the row that `key` names. Empty for a read-only result.
        std::function<void(const FieldValues &fields, const FieldValues &key)> update;
        // The columns that name a row for `update` ("id", or for a table without one its key).
        QStringList keyColumns;
        // Keeps the connection open while the result lives.
        std::shared_ptr<void> keepAlive;
    };

    ResultSet() = default; // none
    ResultSet(const QStringList &columns, std::vector<Row> rows, Source source = {});
    // None, for a command that failed with `failure`.
    static ResultSet failed(const SornError &failure);

    // False for "none".
    bool isValid() const { return d_ != nullptr; }
    explicit operator bool() const { return isValid(); }
    // For a caller that checks for none itself: raises the failure of the command that gave none,
    // or error 91 with `description` when there is none to raise.
    [[noreturn]] void raiseNone(const QString &description) const;

    // Column names as the command gave them (aliases included).
    QStringList columns() const;
    int columnCount() const;
    bool hasColumn(const QString &name) const;

    // The current row's value; a null QVariant for NULL. An empty result or a position past the
    // end raises NoCurrentRow, an unknown name or position UnknownField.
    QVariant value(const QString &column) const;
    QVariant value(int index) const;

    // True when there is no current row: at once for an empty result, after next() from the last.
    bool atEnd() const;
    // Moves to the next row; raises NoCurrentRow when already at the end.
    void next();
    // Reads the command again and stands on its first row (the rows may have changed).
    void first();
    // Stands on the last visible row (after update(): the row just added).
    void last();

    // Keeps only the rows whose column equals the value: "order_confirmed = 0", "name = 'x'". An
    // empty expression shows every row again. The first visible row becomes the current one.
    // Another form raises error 5.
    void setFilter(const QString &expression);

    // Updatable results only (else NotUpdatable).
    bool isUpdatable() const;
    // Starts a new row; setValue() fills it and update() stores it.
    void addNew();
    // On a new row: sets the value to store. On a stored row: writes the field to the database at
    // once (through the row's key columns) and keeps the new value in the row.
    void setValue(const QString &column, const QVariant &value);
    // Stores the new row started by addNew(); it becomes the current row with the values the
    // database gave it. Without a new row it does nothing.
    void update();
    // Drops a new row that was not stored.
    void cancelUpdate();

private:
    struct Data;
    std::shared_ptr<Data> d_;
    std::shared_ptr<const SornError> failure_; // why a command gave none

    Data &data() const; // raises 91 for none
    const Row &currentRow() const;
    int columnIndex(const QString &name) const; // -1 when unknown
};
