#include "CDBCon.h"

#include "CConfiguration.h"
#include "Conversions.h"
#include "ProgramFolder.h"
#include "SornError.h"
#include "SqlDialect.h"
#include "MessageService.h"
#include "TextTranslator.h"
#include "modError.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <utility>

namespace {

// ModuleName is passed to modError::ShowErrorBox; Source is stamped on every SornError this file
// raises.
const QString ModuleName = QStringLiteral("CDBCon");
const QString Source = QStringLiteral("CDBCon");

// Seconds an ODBC login may take before Connect gives up; milliseconds SQLite waits for a lock.
constexpr int LoginTimeoutSeconds = 20;
constexpr int BusyTimeoutMs = 5000;

// Every internal failure goes through here; the public methods catch it as SornError and turn it
// into a box.
[[noreturn]] void fail(const QString &description)
{
    throw SornError(SornError::OwnError, description, Source);
}

// A driver message without the values of login and password, and without the connection string,
// should a driver echo them.
QString withoutSecrets(QString text, const QString &connectionString)
{
    // Masks the value after a login keyword and keeps the keyword as the message spelled it:
    // "pwd={a;b} rejected" becomes "pwd=*** rejected", so a braced value is masked whole, its
    // semicolons included.
    static const QRegularExpression secret(QStringLiteral("\\b(PWD|UID|PASSWORD|USER ID|USER)\\s*=\\s*(\\{[^}]*\\}|[^;\\s]*)"),
                                           QRegularExpression::CaseInsensitiveOption);
    // The whole connection string is replaced first, because once its values were masked it would
    // no longer match the echoed text.
    if (!connectionString.isEmpty())
        text.replace(connectionString, QStringLiteral("(connection string)"));
    text.replace(secret, QStringLiteral("\\1=***"));
    return text.trimmed();
}

// Why the database refused, where the program says it in its own words: another program holds the
// catalogue locked (it has waited its time out), there is no room on the disk for it to grow, or it
// cannot be written (it or its folder is read-only).
enum class Cause { Other, Locked, Full, ReadOnly };

// A failure of one of those causes, with the driver's text as its description.
class CausedFailure : public SornError
{
public:
    // Carries the cause next to the text so that showError can still pick the language's words
    // after the exception has crossed run and open.
    CausedFailure(Cause cause, const QString &description) : SornError(SornError::OwnError, description, Source), cause(cause) {}
    Cause cause;
};

// A plain SornError, or one whose cause was lost by copying, counts as Other.
Cause causeOf(const SornError &failure)
{
    const auto *caused = dynamic_cast<const CausedFailure *>(&failure);
    return caused ? caused->cause : Cause::Other;
}

// The language's words for a cause; empty for none, and until the language's texts are loaded.
QString wordsFor(Cause cause)
{
    const char *key = cause == Cause::Locked   ? "CATALOGUE_LOCKED"
                      : cause == Cause::Full     ? "CATALOGUE_DISK_FULL"
                      : cause == Cause::ReadOnly ? "CATALOGUE_READ_ONLY"
                                                 : nullptr;
    if (!key)
        return QString();
    try {
        const QString name = QLatin1String(key);
        const QString words = TextTranslator::installed().TranslateControl(name);
        // A translation equal to its key is taken as untranslated, so showError falls back to the
        // generic box.
        return words == name ? QString() : words;
    } catch (const SornError &) {
        return QString(); // no language yet
    }
}

// Boxes kept while an ErrorBoxHold lives.
int &boxHolds()
{
    // Counts the live ErrorBoxHolds; boxes are kept while it is above zero and shown when the
    // outermost hold releases.
    static int holds = 0;
    return holds;
}

struct HeldBox
{
    SornError failure;
    // The cause is stored beside the failure because the SornError copy above loses the
    // CausedFailure part, so causeOf on it would give Other.
    Cause cause = Cause::Other;
};

std::vector<HeldBox> &heldBoxes()
{
    // One list shared by all holds; each hold remembers the index where its own boxes begin.
    static std::vector<HeldBox> failures;
    return failures;
}

QString &lastError()
{
    // The text of the most recent failure shown or held, which LastError returns.
    static QString text;
    return text;
}

CDBCon::LockNotice *&activeLockNotice()
{
    // The innermost live LockNotice; each new notice saves the one before it and puts it back when
    // it ends, so notices nest like a stack.
    static CDBCon::LockNotice *notice = nullptr;
    return notice;
}

// The connection's error box for a failure, shown now or kept while a hold lives; either way the
// failure counts as shown (a hold that discards its boxes takes that back). A locked, full or
// read-only catalogue is told in the language's words once they are loaded; a lock, while a
// LockNotice lives, once a lock.
void showError(const SornError &failure, Cause cause)
{
    const bool locked = cause == Cause::Locked;
    // The words, with the database's text after them: on one line for those who pass it on (and
    // log it), after an empty line in the box.
    const QString words = wordsFor(cause);
    // With words W and driver text D, LastError gives "W (D)"; without words it gives D alone.
    lastError() = words.isEmpty() ? failure.description() : words + QStringLiteral(" (") + failure.description() + u')';
    // Marked before the box is held or shown, so failedCommand never shows the same failure a
    // second time.
    failure.markShown();
    // The notice records the lock even when the box is only held, so a held lock still counts as
    // met.
    if (locked && activeLockNotice())
        activeLockNotice()->met();
    // A held box returns before the notice check; when release later passes it through here again,
    // the once-per-lock rule is applied at that point.
    if (boxHolds() > 0) {
        heldBoxes().push_back({failure, cause});
        return;
    }
    // Once the notice has told of a lock, further locks under it set LastError but show no box.
    if (locked && activeLockNotice() && !activeLockNotice()->tell())
        return;
    // Without the language's words the generic error box shows the driver text alone; with them,
    // the words come first and the driver text follows after an empty line.
    if (words.isEmpty())
        modError::ShowErrorBox(ModuleName, failure.description(), QString());
    else
        Msg::box(words + QStringLiteral("\r\n\r\n") + failure.description(), Msg::OkOnly + Msg::Exclamation);
}

void showError(const SornError &failure) { showError(failure, causeOf(failure)); }

void showError(const QString &text) { showError(SornError(SornError::OwnError, text, Source)); }

// A failed command's box, and the none it gives: reading that none raises the same failure. A
// failure shown already (a procedure's own query failed) gets no second box.
ResultSet failedCommand(const SornError &failure)
{
    if (!failure.wasShown())
        showError(failure);
    return ResultSet::failed(failure);
}

} // namespace

namespace {

// Declared ahead because Link::causeOf needs it, and its definition comes after Link.
sqlite3 *sqliteHandle(const QSqlDatabase &db);

// Whether this process may write the connection's database file and the folder SQLite makes its
// journal in (as the system answers now: a mode, an owner or a read-only mount); true for a
// database without a file.
bool canWriteFileAndFolder(sqlite3 *handle)
{
    // A null or empty name means the database has no file, which counts as writable.
    const char *name = sqlite3_db_filename(handle, "main");
    if (!name || !*name)
        return true;
    const QFileInfo file(QString::fromUtf8(name));
    // Both checks are needed because SQLite creates its journal next to the database file.
    return file.isWritable() && QFileInfo(file.absolutePath()).isWritable();
}

} // namespace

// The connection behind a CDBCon, shared with the result sets it opened; outside the anonymous
// namespace because CDBCon::Impl holds one.
namespace CDBConLink {

// --- the Qt connection ------------------------------------------------------------------------

struct Link
{
    // The unique Qt connection name from nextConnectionName; the Link owns that registration and
    // removes it when it dies.
    QString name;
    bool sqlite = false;
    QString connectionString; // kept only to strip it from driver messages

    // The QSqlDatabase copy lives in an inner block so it is gone before removeDatabase; Qt warns
    // when a connection is removed while a handle to it is still held.
    ~Link()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            if (db.isValid())
                db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    // Passing false looks the connection up without reopening it, so a closed connection stays
    // closed.
    QSqlDatabase db() const { return QSqlDatabase::database(name, false); }

    [[noreturn]] void failWith(const QSqlError &error) const
    {
        QString text = error.text();
        // An empty driver text is replaced so the box never comes up blank.
        if (text.trimmed().isEmpty())
            text = QStringLiteral("The database reported an error.");
        text = withoutSecrets(text, connectionString);
        const Cause cause = causeOf(error);
        // Only a recognised cause travels as CausedFailure; any other failure is a plain
        // SornError.
        if (cause != Cause::Other)
            throw CausedFailure(cause, text);
        fail(text);
    }

    // SQLite's "busy" or "locked" (extended codes included): another connection holds the lock;
    // "full", or a write that failed for want of room (a full disk, a quota, the largest file
    // allowed): no room; "read-only": the file or its folder cannot be written. "Cannot open" is
    // read-only too when the file or its folder cannot be written (a journal that cannot be made
    // once a mount turned read-only while the catalogue was open); of any other cause it keeps
    // the driver's words. A failed transaction step carries no code of its own: the connection's
    // last one tells.
    Cause causeOf(const QSqlError &error) const
    {
        const QSqlDatabase database = db();
        // Causes are told only for the QSQLITE driver; for ODBC, including ODBC to SQLite, every
        // failure is Other.
        if (!database.isValid() || database.driverName() != QLatin1String("QSQLITE"))
            return Cause::Other;
        sqlite3 *handle = sqliteHandle(database);
        bool ok = false;
        // The error's own code comes as text; when it is not a number, or is negative, the
        // connection's last extended code is used instead.
        int code = error.nativeErrorCode().toInt(&ok);
        if (!ok || code < 0) {
            if (!handle)
                return Cause::Other;
            code = sqlite3_extended_errcode(handle);
        }
        // Masking keeps the primary code of an extended one: 517 (a busy snapshot) & 0xff gives 5,
        // which is SQLITE_BUSY.
        switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return Cause::Locked;
        case SQLITE_FULL: return Cause::Full;
        case SQLITE_READONLY: return Cause::ReadOnly;
        case SQLITE_CANTOPEN: return handle && !canWriteFileAndFolder(handle) ? Cause::ReadOnly : Cause::Other;
        case SQLITE_IOERR: {
            // The operating system's errno from SQLite's last failing call; no room, a full quota
            // and a file too large all count as Full.
            const int system = handle ? sqlite3_system_errno(handle) : 0;
            return system == ENOSPC || system == EDQUOT || system == EFBIG ? Cause::Full : Cause::Other;
        }
        default: return Cause::Other;
        }
    }
};

} // namespace CDBConLink

namespace {

using CDBConLink::Link;

QString nextConnectionName()
{
    // The counter is atomic and never reused, so names run "CDBCon-1", "CDBCon-2", and so on. A
    // Link that is dying can therefore never remove a newer connection's registration.
    static std::atomic<int> counter{0};
    return QStringLiteral("CDBCon-%1").arg(++counter);
}

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    if (!db.isValid() || db.driverName() != QLatin1String("QSQLITE"))
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // The variant's type name is checked before its contents are read as a sqlite3 pointer.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// --- running commands --------------------------------------------------------------------------

struct Rows
{
    // Column names and rows for a select; for any other command, only the affected count.
    QStringList columns;
    std::vector<ResultSet::Row> rows;
    int affected = 0;
};

// Values bind to the positional "?" marks in order; a command with no values runs without a
// prepare step.
Rows run(const Link &link, const QString &sql, const QVariantList &values)
{
    QSqlDatabase db = link.db();
    if (!db.isOpen())
        fail(QStringLiteral("The connection is not open."));
    Rows out;
    {
        QSqlQuery query(db);
        // Forward-only because every row is copied out once and never revisited.
        query.setForwardOnly(true);
        bool ok;
        if (values.isEmpty()) {
            ok = query.exec(sql);
        } else {
            ok = query.prepare(sql);
            if (ok) {
                for (const QVariant &v : values)
                    query.addBindValue(v);
                ok = query.exec();
            }
        }
        if (!ok)
            link.failWith(query.lastError());
        if (query.isSelect()) {
            const QSqlRecord record = query.record();
            const int n = record.count();
            for (int i = 0; i < n; ++i)
                out.columns.push_back(record.fieldName(i));
            while (query.next()) {
                ResultSet::Row row(n);
                for (int i = 0; i < n; ++i)
                    row[i] = query.value(i);
                out.rows.push_back(std::move(row));
            }
            // After the loop, because next() returning false means either the end of the rows or
            // an error while fetching.
            if (query.lastError().isValid())
                link.failWith(query.lastError());
        } else {
            // Qt gives -1 when the driver cannot tell how many rows were affected.
            out.affected = query.numRowsAffected();
        }
    }
    return out;
}

// Table and column names are pasted into the SQL text rather than bound, so each one must pass
// isPlainName first.
void checkName(const QString &name)
{
    if (!SqlDialect::isPlainName(name))
        fail(QStringLiteral("\"%1\" is not a plain table or column name.").arg(name));
}

FieldValues storedRow(const Rows &rows, const QString &table);

// Values {a: 1, b: 2} on table t give "insert into t (a, b) values (?, ?)" bound to [1, 2]; empty
// values insert a row of defaults. The result is the row as stored, with its defaults and key.
FieldValues insertRow(const Link &link, const QString &table, const FieldValues &values)
{
    checkName(table);
    QStringList names;
    QStringList marks;
    QVariantList bound;
    for (const auto &[name, value] : values) {
        checkName(name);
        names.push_back(name);
        marks.push_back(QStringLiteral("?"));
        bound.push_back(value);
    }
    // Three commands on one connection: the insert, then last_insert_rowid(), which SQLite keeps
    // per connection, then a select of that rowid.
    if (link.sqlite) {
        // SQLite: the rowid this connection inserted last names the new row (an ODBC link to SQLite
        // returns no rows from "insert ... returning").
        const QString sql = names.isEmpty() ? QStringLiteral("insert into %1 default values").arg(table)
                                            : QStringLiteral("insert into %1 (%2) values (%3)")
                                                  .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        run(link, sql, bound);
        const Rows rowid = run(link, QStringLiteral("select last_insert_rowid()"), {});
        if (rowid.rows.size() != 1)
            fail(QStringLiteral("The new row of %1 could not be read back.").arg(table));
        const Rows rows = run(link, QStringLiteral("select * from %1 where rowid = ?").arg(table), {rowid.rows[0][0]});
        return storedRow(rows, table);
    }
    // For other databases, "output inserted.*" returns the stored row from the insert itself.
    const QString sql = names.isEmpty() ? QStringLiteral("insert into %1 output inserted.* default values").arg(table)
                                        : QStringLiteral("insert into %1 (%2) output inserted.* values (%3)")
                                              .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    return storedRow(run(link, sql, bound), table);
}

FieldValues storedRow(const Rows &rows, const QString &table)
{
    // Exactly one row must come back; the result pairs each column name with its value, in column
    // order.
    if (rows.rows.size() != 1)
        fail(QStringLiteral("The new row of %1 could not be read back.").arg(table));
    FieldValues stored;
    for (int i = 0; i < rows.columns.size(); ++i)
        stored.emplace_back(rows.columns[i], rows.rows[0][i]);
    return stored;
}

int updateRows(const Link &link, const QString &table, const FieldValues &fields, const FieldValues &key)
{
    checkName(table);
    // With no fields there is nothing to set: no command runs and the count is 0.
    if (fields.empty())
        return 0;
    // Refused without a key, so an update can never touch every row of a table.
    if (key.empty())
        fail(QStringLiteral("An update of %1 needs the key of its rows.").arg(table));
    QStringList sets;
    QStringList conditions;
    QVariantList bound;
    for (const auto &[name, value] : fields) {
        checkName(name);
        sets.push_back(name + QStringLiteral(" = ?"));
        bound.push_back(value);
    }
    for (const auto &[name, value] : key) {
        checkName(name);
        conditions.push_back(name + QStringLiteral(" = ?"));
        bound.push_back(value);
    }
    // Fields {price: 5} and key {id: 7} give "update t set price = ? where id = ?" bound to [5,
    // 7]; the set values must be bound before the key values.
    const QString sql = QStringLiteral("update %1 set %2 where %3")
                            .arg(table, sets.join(QStringLiteral(", ")), conditions.join(QStringLiteral(" and ")));
    return run(link, sql, bound).affected;
}

// The columns that name one row of a table: `id`, except in the archive's property table, which
// holds one row per order and property.
QStringList keyColumnsOf(const QString &table)
{
    // The name is compared case-insensitively, so "PP_VALUES" gets the two-column key too.
    if (table.compare(QLatin1String("pp_values"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("project_id"), QStringLiteral("pp_id")};
    return {QStringLiteral("id")};
}

// --- procedures and functions ------------------------------------------------------------------

std::map<QString, CDBCon::Procedure> &procedures()
{
    // Registering a name again replaces the earlier procedure; lookups lower-case the name, so
    // names match without regard to case.
    static std::map<QString, CDBCon::Procedure> map; // key: lower-case name
    return map;
}

struct FunctionEntry
{
    // Passed to SQLite as the function's argument count when the function is installed.
    int argumentCount;
    std::shared_ptr<CDBCon::Function> function;
};

std::map<QString, FunctionEntry> &functions()
{
    static std::map<QString, FunctionEntry> map; // key: lower-case name
    return map;
}

// SQLite connections open now, so that a function registered later reaches them too.
std::vector<std::weak_ptr<Link>> &openSqliteLinks()
{
    // Weak, so this list never keeps a connection alive; expired entries are pruned on each SQLite
    // Connect.
    static std::vector<std::weak_ptr<Link>> links;
    return links;
}

QVariant fromSqlite(sqlite3_value *value)
{
    // SQL NULL, and any type not listed, becomes an invalid QVariant.
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_value_int64(value)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(value));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(value)),
                                          sqlite3_value_bytes(value)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_value_blob(value)), sqlite3_value_bytes(value)));
    default: return QVariant();
    }
}

// Bools and integer types bind as int64, floats as double and byte arrays as a blob; anything else
// binds as UTF-8 text. SQLITE_TRANSIENT makes SQLite copy the bytes, because the local QByteArray
// dies when this function returns.
int bindValue(sqlite3_stmt *statement, int index, const QVariant &value)
{
    if (value.isNull())
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

void callFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    // The user data is the heap shared_ptr that installFunction made for this connection.
    auto *function = static_cast<std::shared_ptr<CDBCon::Function> *>(sqlite3_user_data(context));
    QVariantList args;
    for (int i = 0; i < argc; ++i)
        args.push_back(fromSqlite(argv[i]));
    try {
        // Gives the function its calling connection, so FunctionContext::scalar queries that same
        // database.
        CDBCon::FunctionContext functionContext(sqlite3_context_db_handle(context));
        const QVariant result = (**function)(functionContext, args);
        if (result.isNull()) {
            sqlite3_result_null(context);
            return;
        }
        // Bools and integers return as int64, floats as double; every other type, byte arrays
        // included, returns as UTF-8 text.
        switch (result.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort: sqlite3_result_int64(context, result.toLongLong()); break;
        case QMetaType::Double:
        case QMetaType::Float: sqlite3_result_double(context, result.toDouble()); break;
        default: {
            const QByteArray text = result.toString().toUtf8();
            sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        }
    } catch (const SornError &error) {
        const QByteArray text = error.description().toUtf8();
        sqlite3_result_error(context, text.constData(), int(text.size()));
    } catch (const std::exception &error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

// SQLite calls this when the function is replaced or the connection closes; it frees only that
// connection's own copy of the shared_ptr.
void destroyFunction(void *data)
{
    delete static_cast<std::shared_ptr<CDBCon::Function> *>(data);
}

bool installFunction(sqlite3 *handle, const QString &name, const FunctionEntry &entry)
{
    const QByteArray utf8 = name.toUtf8();
    // Each connection gets its own heap copy, so the shared function lives until the last
    // connection using it lets go.
    auto *data = new std::shared_ptr<CDBCon::Function>(entry.function);
    return sqlite3_create_function_v2(handle, utf8.constData(), entry.argumentCount, SQLITE_UTF8, data, callFunction,
                                      nullptr, nullptr, destroyFunction)
           == SQLITE_OK; // on failure SQLite calls destroyFunction itself
}

// --- connection strings ------------------------------------------------------------------------

std::function<const CConfiguration *()> &configurationSource()
{
    // Set by setConnectionConfiguration; when unset, or when it gives null, sorn.ini is loaded on
    // every lookup.
    static std::function<const CConfiguration *()> source;
    return source;
}

QString configuredConnectionString()
{
    auto lookup = [](const CConfiguration &config) {
        const QString configured = config.GetKeyValue(QStringLiteral("ConnectionString"));
        // An empty ConnectionString falls back to DefaultConnectionString.
        return configured.isEmpty() ? config.GetKeyValue(QStringLiteral("DefaultConnectionString")) : configured;
    };
    if (configurationSource()) {
        if (const CConfiguration *config = configurationSource()())
            return lookup(*config);
    }
    CConfiguration config;
    try {
        config.LoadConfiguration(ProgramFolder::file(QStringLiteral("sorn.ini")));
    } catch (const SornError &) {
        // A missing or broken file configures nothing; Connect reports that.
    }
    return lookup(config);
}

bool isOdbcString(const QString &s)
{
    // DRIVER= or DSN= at the start or right after a semicolon: "DSN=c;UID=u" is ODBC,
    // "sqlite:cat.db" is not.
    static const QRegularExpression odbc(QStringLiteral("(^|;)\\s*(DRIVER|DSN)\\s*="), QRegularExpression::CaseInsensitiveOption);
    return odbc.match(s).hasMatch();
}

// The driver named by "DRIVER=..." ({} removed), or empty.
QString odbcDriverName(const QString &s)
{
    // "DRIVER={A B};DSN=c" gives "A B"; an unbraced value runs up to the next semicolon and is
    // trimmed.
    static const QRegularExpression driver(QStringLiteral("(^|;)\\s*DRIVER\\s*=\\s*(\\{[^}]*\\}|[^;]*)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = driver.match(s);
    if (!m.hasMatch())
        return QString();
    QString name = m.captured(2).trimmed();
    if (name.startsWith(u'{') && name.endsWith(u'}'))
        name = name.mid(1, name.size() - 2);
    return name;
}

} // namespace

// --- CDBCon ------------------------------------------------------------------------------------

struct CDBCon::Impl
{
    // Null until a Connect succeeds, and again after any failed Connect; result sets share it
    // through their keepAlive.
    std::shared_ptr<Link> link;
    // Called with each command's text before GetRecordset or GetRecordsetForUpdate runs it.
    std::function<void(const QString &)> observer;
};

CDBCon::CDBCon() : impl_(std::make_shared<Impl>()) {}

CDBCon::~CDBCon() = default;

bool CDBCon::Connect()
{
    const QString connectionString = configuredConnectionString();
    if (connectionString.isEmpty()) {
        // The old connection is dropped here too, so a failed Connect always leaves the object
        // unconnected.
        impl_->link.reset();
        showError(QStringLiteral("No connection string is configured."));
        return false;
    }
    return Connect(connectionString);
}

bool CDBCon::Connect(const QString &connectionString)
{
    // Dropped before the attempt: result sets still holding the old Link keep it open, but this
    // object no longer uses it.
    impl_->link.reset();
    const QString trimmed = connectionString.trimmed();
    auto link = std::make_shared<Link>();
    link->name = nextConnectionName();
    link->connectionString = trimmed;
    try {
        if (isOdbcString(trimmed)) {
            // The unique name lets several CDBCon objects keep their own Qt connections side by
            // side.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), link->name);
            if (!db.isValid())
                fail(QStringLiteral("The ODBC database driver is not available."));
            db.setDatabaseName(trimmed);
            // A login that hangs fails after LoginTimeoutSeconds instead of blocking Connect.
            db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(LoginTimeoutSeconds));
            if (!db.open())
                link->failWith(db.lastError());
            // A driver that reports SQLite counts as SQLite; one it cannot identify counts as
            // SQLite when the DRIVER name contains "sqlite" in any case.
            const QSqlDriver::DbmsType dbms = db.driver()->dbmsType();
            if (dbms == QSqlDriver::SQLite)
                link->sqlite = true;
            else if (dbms == QSqlDriver::UnknownDbms)
                link->sqlite = odbcDriverName(trimmed).contains(QLatin1String("sqlite"), Qt::CaseInsensitive);
        } else {
            QString path;
            // "sqlite: cat.db" gives "cat.db", the seven characters of the prefix being dropped; a
            // string without the prefix that ends in ".db" is itself the path.
            if (trimmed.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive))
                path = trimmed.mid(7).trimmed();
            else if (trimmed.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
                path = trimmed;
            else
                fail(QStringLiteral("The connection string names neither an SQLite file nor an ODBC data source."));
            if (path.isEmpty())
                fail(QStringLiteral("The connection string names no database file."));
            // A relative path is taken from the program folder, not from the working directory.
            if (QFileInfo(path).isRelative())
                path = QDir(ProgramFolder::path()).filePath(path);
            // Checked before opening, so a missing catalogue is reported rather than created empty
            // by SQLite.
            if (!QFileInfo(path).isFile())
                fail(QStringLiteral("The database file \"%1\" does not exist.").arg(QFileInfo(path).fileName()));
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), link->name);
            if (!db.isValid())
                fail(QStringLiteral("The SQLite database driver is not available."));
            db.setDatabaseName(path);
            // A locked database is retried for up to BusyTimeoutMs before the failure counts as
            // Locked.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
            if (!db.open())
                link->failWith(db.lastError());
            link->sqlite = true;
            sqlite3 *handle = sqliteHandle(db);
            if (!handle)
                fail(QStringLiteral("The SQLite driver gives no database handle."));
            // Installs every function registered so far; those registered later reach this
            // connection through openSqliteLinks.
            for (const auto &[name, entry] : functions()) {
                if (!installFunction(handle, name, entry))
                    fail(QStringLiteral("The database function %1 could not be registered.").arg(name));
            }
            auto &links = openSqliteLinks();
            // Links that have already died are pruned before this one is added.
            std::erase_if(links, [](const std::weak_ptr<Link> &l) { return l.expired(); });
            links.push_back(link);
        }
    } catch (const SornError &error) {
        // The box is shown and false returned; the local Link dies here, which removes its Qt
        // connection.
        showError(error);
        return false;
    }
    // Stored only after every step has succeeded.
    impl_->link = std::move(link);
    return true;
}

bool CDBCon::isConnected() const
{
    // Needs both a Link and an open connection; a Link whose connection was closed counts as not
    // connected.
    return impl_->link && impl_->link->db().isOpen();
}

bool CDBCon::isSqlite() const
{
    return impl_->link && impl_->link->sqlite;
}

ResultSet CDBCon::GetRecordset(const QString &command)
{
    return GetRecordset(command, {});
}

ResultSet CDBCon::GetRecordsetForUpdate(const QString &command)
{
    return GetRecordsetForUpdate(command, {});
}

namespace {

// Runs a command and wraps its rows; procedure calls go to their stand-ins on SQLite.
ResultSet open(CDBCon &con, const std::shared_ptr<Link> &link, const QString &command, const QVariantList &values,
               bool forUpdate)
{
    if (!link)
        fail(QStringLiteral("The connection is not open."));
    // Only the update variant looks for the single table, which enables insert and update on the
    // result.
    const QString table = forUpdate ? SqlDialect::singleTable(command) : QString();
    // The command counts as a bare table only when it is exactly the table name: "articles" runs
    // as "select * from articles".
    const bool bareTable = !table.isEmpty() && table == command.trimmed();
    if (link->sqlite && !bareTable && SqlDialect::isProcedureCall(command)) {
        const SqlDialect::ProcedureCall call = SqlDialect::parseProcedureCall(command);
        const auto found = procedures().find(call.name.toLower());
        // An unknown name fails before a parse error in the call is reported.
        if (found == procedures().end())
            fail(QStringLiteral("Could not find stored procedure '%1'.").arg(call.name));
        if (!call.error.isEmpty())
            fail(call.error);
        if (!values.isEmpty())
            fail(QStringLiteral("A procedure call takes its arguments in its text."));
        const CDBCon::Procedure procedure = found->second; // a copy: the procedure may re-register
        return procedure(con, CDBCon::ProcedureArgs(call.args));
    }
    // A bare table name opens every row of the table.
    const QString sql = bareTable ? QStringLiteral("select * from %1").arg(table)
                        : link->sqlite ? SqlDialect::toSqlite(command)
                                       : command;
    // A bare table takes no bound values.
    const QVariantList bound = bareTable ? QVariantList() : values;
    Rows rows = run(*link, sql, bound);
    ResultSet::Source source;
    // Holding the Link keeps the connection open for as long as the result set lives, even after
    // the CDBCon reconnects or dies.
    source.keepAlive = link;
    // Rereading runs the same SQL with the same bound values and takes only its rows.
    source.reread = [link, sql, bound] { return run(*link, sql, bound).rows; };
    // Insert, update and key columns exist only when a single table was found.
    if (!table.isEmpty()) {
        source.insert = [link, table](const FieldValues &v) { return insertRow(*link, table, v); };
        source.update = [link, table](const FieldValues &f, const FieldValues &k) { updateRows(*link, table, f, k); };
        source.keyColumns = keyColumnsOf(table);
    }
    return ResultSet(rows.columns, std::move(rows.rows), std::move(source));
}

} // namespace

void CDBCon::setCommandObserver(std::function<void(const QString &command)> observer)
{
    impl_->observer = std::move(observer);
}

ResultSet CDBCon::GetRecordset(const QString &command, const QVariantList &values)
{
    // The observer sees each command even when it then fails.
    if (impl_->observer)
        impl_->observer(command);
    try {
        return open(*this, impl_->link, command, values, false);
    } catch (const SornError &error) {
        return failedCommand(error);
    } catch (const std::exception &error) {
        // Other exceptions are turned into SornError, so they get the same box and the same failed
        // result.
        return failedCommand(SornError(SornError::OwnError, QString::fromLocal8Bit(error.what()), Source));
    }
}

ResultSet CDBCon::GetRecordsetForUpdate(const QString &command, const QVariantList &values)
{
    if (impl_->observer)
        impl_->observer(command);
    try {
        return open(*this, impl_->link, command, values, true);
    } catch (const SornError &error) {
        return failedCommand(error);
    } catch (const std::exception &error) {
        return failedCommand(SornError(SornError::OwnError, QString::fromLocal8Bit(error.what()), Source));
    }
}

// Returns a one-row result holding the row as stored, which can insert and update further rows of
// the same table.
ResultSet CDBCon::Insert(const QString &table, const FieldValues &values)
{
    try {
        if (!impl_->link)
            fail(QStringLiteral("The connection is not open."));
        const std::shared_ptr<Link> link = impl_->link;
        const FieldValues stored = insertRow(*link, table, values);
        QStringList columns;
        ResultSet::Row row;
        for (const auto &[name, value] : stored) {
            columns.push_back(name);
            row.push_back(value);
        }
        ResultSet::Source source;
        source.keepAlive = link;
        source.insert = [link, table](const FieldValues &v) { return insertRow(*link, table, v); };
        source.update = [link, table](const FieldValues &f, const FieldValues &k) { updateRows(*link, table, f, k); };
        source.keyColumns = keyColumnsOf(table);
        return ResultSet(columns, {row}, std::move(source));
    } catch (const SornError &error) {
        return failedCommand(error);
    } catch (const std::exception &error) {
        return failedCommand(SornError(SornError::OwnError, QString::fromLocal8Bit(error.what()), Source));
    }
}

// Gives the affected count, 0 when there are no fields, or -1 after a box when the update fails.
int CDBCon::Update(const QString &table, const FieldValues &fields, const FieldValues &key)
{
    try {
        if (!impl_->link)
            fail(QStringLiteral("The connection is not open."));
        return updateRows(*impl_->link, table, fields, key);
    } catch (const SornError &error) {
        showError(error);
        return -1;
    }
}

namespace {

// A step returning false raises the connection's last error, so a locked, full or read-only
// database is still told by its cause; `reported` decides whether a box is shown.
template<typename Step>
bool transactionStep(const std::shared_ptr<Link> &link, Step step, bool reported = true)
{
    try {
        if (!link)
            fail(QStringLiteral("The connection is not open."));
        QSqlDatabase db = link->db();
        if (!step(db))
            link->failWith(db.lastError());
        return true;
    } catch (const SornError &error) {
        if (reported)
            showError(error);
        return false;
    }
}

} // namespace

bool CDBCon::BeginTransaction()
{
    return transactionStep(impl_->link, [](QSqlDatabase &db) { return db.transaction(); });
}

bool CDBCon::CommitTransaction()
{
    return transactionStep(impl_->link, [](QSqlDatabase &db) { return db.commit(); });
}

bool CDBCon::RollbackTransaction()
{
    // A failed rollback shows no box and only returns false.
    return transactionStep(impl_->link, [](QSqlDatabase &db) { return db.rollback(); }, false);
}

// --- registration ------------------------------------------------------------------------------

void CDBCon::registerProcedure(const QString &name, Procedure procedure)
{
    procedures()[name.toLower()] = std::move(procedure);
}

void CDBCon::unregisterProcedure(const QString &name)
{
    procedures().erase(name.toLower());
}

bool CDBCon::hasProcedure(const QString &name)
{
    return procedures().count(name.toLower()) > 0;
}

// The name is stored lower-cased and replaces any earlier function of the same name. It is
// installed at once on every live SQLite connection and on those opened later.
void CDBCon::registerFunction(const QString &name, int argumentCount, Function function)
{
    // Raised directly rather than shown, since registration is not a database command.
    if (!SqlDialect::isPlainName(name))
        throw SornError(ErrNo::InvalidCall, QStringLiteral("\"%1\" is not a plain function name.").arg(name), Source);
    FunctionEntry entry{argumentCount, std::make_shared<Function>(std::move(function))};
    functions()[name.toLower()] = entry;
    for (const std::weak_ptr<Link> &weak : openSqliteLinks()) {
        if (const std::shared_ptr<Link> link = weak.lock()) {
            if (sqlite3 *handle = sqliteHandle(link->db()))
                installFunction(handle, name.toLower(), entry);
        }
    }
}

// --- procedure arguments -----------------------------------------------------------------------

bool CDBCon::ProcedureArgs::isEmpty(int index) const
{
    // A negative or out-of-range index counts as empty, so missing trailing arguments take their
    // defaults.
    return index < 0 || index >= texts_.size() || texts_[index].isEmpty();
}

QString CDBCon::ProcedureArgs::text(int index) const
{
    return isEmpty(index) ? QString() : texts_[index];
}

double CDBCon::ProcedureArgs::number(int index, double whenEmpty) const
{
    // Text that is not empty goes through Conv::strictNumber; only an empty argument gives
    // `whenEmpty`.
    return isEmpty(index) ? whenEmpty : Conv::strictNumber(texts_[index]);
}

int32_t CDBCon::ProcedureArgs::toLong(int index, int32_t whenEmpty) const
{
    return isEmpty(index) ? whenEmpty : Conv::toLong(Conv::strictNumber(texts_[index]));
}

// --- functions' queries ------------------------------------------------------------------------

QVariant CDBCon::FunctionContext::scalar(const QString &sql, const QVariantList &values) const
{
    // Runs on the connection whose SQL called the function; only the first column of the first row
    // is read, and no row gives a null QVariant.
    sqlite3 *db = static_cast<sqlite3 *>(handle_);
    sqlite3_stmt *statement = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &statement, nullptr) != SQLITE_OK)
        throw SornError(SornError::OwnError, QString::fromUtf8(sqlite3_errmsg(db)), Source);
    // The statement is finalized on every exit, the throws included.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> guard(statement, sqlite3_finalize);
    for (int i = 0; i < values.size(); ++i) {
        // SQLite numbers its parameters from 1.
        if (bindValue(statement, i + 1, values[i]) != SQLITE_OK)
            throw SornError(SornError::OwnError, QString::fromUtf8(sqlite3_errmsg(db)), Source);
    }
    const int step = sqlite3_step(statement);
    if (step == SQLITE_DONE)
        return QVariant();
    if (step != SQLITE_ROW)
        throw SornError(SornError::OwnError, QString::fromUtf8(sqlite3_errmsg(db)), Source);
    return fromSqlite(sqlite3_column_value(statement, 0));
}

// --- program-wide ------------------------------------------------------------------------------

namespace {

std::unique_ptr<CDBCon> &programConnection()
{
    // Created on first use by gCon; after resetGCon the next gCon makes a fresh, unconnected one.
    static std::unique_ptr<CDBCon> con;
    return con;
}

} // namespace

CDBCon &gCon()
{
    std::unique_ptr<CDBCon> &con = programConnection();
    if (!con)
        con = std::make_unique<CDBCon>();
    return *con;
}

void resetGCon()
{
    programConnection().reset();
}

void setConnectionConfiguration(std::function<const CConfiguration *()> configuration)
{
    configurationSource() = std::move(configuration);
}

QString CDBCon::LastError() { return lastError(); }

// --- a lock told once ------------------------------------------------------------------------------

CDBCon::LockNotice::LockNotice(bool &told) : told_(told), outer_(activeLockNotice()) { activeLockNotice() = this; }

// The outer notice becomes active again. A notice that met no lock clears `told`: a lock told once
// stays told until a notice lives through with no lock at all.
CDBCon::LockNotice::~LockNotice()
{
    activeLockNotice() = outer_;
    if (!met_)
        told_ = false;
}

// Answers true only for the first lock while `told` is false, and sets it.
bool CDBCon::LockNotice::tell()
{
    if (told_)
        return false;
    told_ = true;
    return true;
}

// --- held error boxes ------------------------------------------------------------------------------

CDBCon::ErrorBoxHold::ErrorBoxHold() : firstKept_(heldBoxes().size()) { ++boxHolds(); }

// Releasing from the destructor means held boxes appear even when the scope is left by an
// exception.
CDBCon::ErrorBoxHold::~ErrorBoxHold()
{
    try {
        release();
    } catch (...) {
        // A box that fails to show must not escape a destructor.
    }
}

// Does nothing a second time; only the outermost hold, when the count reaches zero, shows the
// boxes kept by all holds.
void CDBCon::ErrorBoxHold::release()
{
    if (!held_)
        return;
    held_ = false;
    if (--boxHolds() > 0)
        return;
    // The list is taken out before showing, so each box is shown once and the shared list starts
    // empty again.
    const std::vector<HeldBox> failures = std::exchange(heldBoxes(), std::vector<HeldBox>());
    for (const HeldBox &held : failures)
        showError(held.failure, held.cause);
}

// Drops only the boxes kept since this hold began, from `firstKept_` on; boxes kept before it stay
// for an outer hold.
void CDBCon::ErrorBoxHold::discard()
{
    if (!held_)
        return;
    std::vector<HeldBox> &kept = heldBoxes();
    if (size_t(firstKept_) < kept.size()) {
        // The writer reports these itself: they count as shown no longer.
        for (auto it = kept.begin() + firstKept_; it != kept.end(); ++it)
            it->failure.markShown(false);
        // Once their shown mark is cleared, a later failedCommand on the same failures shows them
        // again.
        kept.erase(kept.begin() + firstKept_, kept.end());
    }
    release();
}
