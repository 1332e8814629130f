#pragma once

#include "ResultSet.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class CConfiguration;

// The program's connection to the catalogue database.
//
// Connection strings: `sqlite:<path>` or a path ending in ".db" (relative paths are taken in the
// program folder) open the embedded SQLite catalogue; a string holding `DRIVER=` or `DSN=` opens an
// ODBC data source. `Connect()` takes `ConnectionString` of the configuration file, or, when that is
// missing or empty, the installation's `DefaultConnectionString` of the same file.
//
// Commands are written in the server's dialect. On a server the text goes unchanged. On SQLite
// (directly, or an ODBC source whose engine is SQLite) it is adapted first: `isnull(` becomes
// `ifnull(`, `dbo.` before a function is dropped, a `+` beside a string literal becomes `||`, and a
// command "name arg, arg, ..." runs the procedure registered under that name.
//
// Failures of Connect, GetRecordset, GetRecordsetForUpdate and the other public operations show the
// error box for module "CDBCon" (the driver's message; never the connection string) and return
// false or none; nothing is logged. A catalogue that another program holds locked past the wait
// (CATALOGUE_LOCKED), that has no room to grow on its disk (CATALOGUE_DISK_FULL) or that cannot be
// written, itself or its folder read-only (CATALOGUE_READ_ONLY), is told, once the language's texts
// are loaded, in the language's words with the driver's message after them, in a box of the
// program's title. Each CDBCon has its own connection, closed when the CDBCon and every result set
// it gave are gone.
class CDBCon
{
public:
    CDBCon();
    ~CDBCon();
    CDBCon(const CDBCon &) = delete;
    CDBCon &operator=(const CDBCon &) = delete;

    // Opens the configured connection. A connection already open is closed first.
    bool Connect();
    // Opens the given connection string (tests, tools).
    bool Connect(const QString &connectionString);

    bool isConnected() const;
    // The engine is SQLite (whatever the driver): the dialect is adapted and procedures dispatched.
    bool isSqlite() const;

    // Runs a command: a SELECT (forward reads), an UPDATE, INSERT or DELETE (an empty result), or a
    // procedure call. `values` are bound to the `?` placeholders in order; text a user typed always
    // travels this way.
    ResultSet GetRecordset(const QString &command);
    ResultSet GetRecordset(const QString &command, const QVariantList &values);

    // As GetRecordset, for a SELECT on one table (or a bare table name): the result also adds rows
    // and changes fields of its current row (see ResultSet).
    ResultSet GetRecordsetForUpdate(const QString &command);
    ResultSet GetRecordsetForUpdate(const QString &command, const QVariantList &values);

    // Inserts one row with bound values and returns it as the database stored it: every column of
    // the table, with the `id` (and a `guid` default) assigned to this very row, never "the newest
    // row". None on failure.
    ResultSet Insert(const QString &table, const FieldValues &values);
    // "update <table> set <fields> where <key>" with bound values; the key must not be empty.
    // Returns the number of rows changed, or -1 on failure.
    int Update(const QString &table, const FieldValues &fields, const FieldValues &key);

    // Sees the text of every command given to GetRecordset and GetRecordsetForUpdate on this
    // connection before it runs, the queries a procedure stand-in runs included (tests count and
    // check statements with it). An empty function removes the observer.
    void setCommandObserver(std::function<void(const QString &command)> observer);

    // The text of the last failure any connection reported in its error box (shown or held), as
    // the user reads it there: what a caller that gets none or false passes on as the database's
    // description.
    static QString LastError();

    // For a task that runs again and again (the order timer): while a LockNotice lives, the box of
    // a locked catalogue is shown only when `told` is false, and sets it. A LockNotice that ends
    // without meeting a lock clears `told`, so that the next lock is told again.
    class LockNotice
    {
    public:
        explicit LockNotice(bool &told);
        ~LockNotice();
        LockNotice(const LockNotice &) = delete;
        LockNotice &operator=(const LockNotice &) = delete;
        void met() { met_ = true; }
        // Whether this lock's box is to be shown (the first since the task last ran without one).
        bool tell();

    private:
        bool &told_;
        LockNotice *outer_;
        bool met_ = false;
    };

    // A transaction on this connection. False (after the box) when the driver refuses.
    bool BeginTransaction();
    bool CommitTransaction();
    // Undoes the transaction after a failure, whose box is the one that counts: a rollback that
    // fails (an engine that ended the transaction itself at the failure) shows no box of its own
    // and leaves LastError() as the failure set it. False when the driver refuses.
    bool RollbackTransaction();

    // While a hold lives, the error boxes of every connection are kept instead of shown, so that a
    // writer shows no box while its transaction is open; release() (or the end of the last hold)
    // shows the kept boxes in order. discard() instead drops the boxes kept since this hold began,
    // for a writer that reports the failure itself, once.
    class ErrorBoxHold
    {
    public:
        ErrorBoxHold();
        ~ErrorBoxHold();
        ErrorBoxHold(const ErrorBoxHold &) = delete;
        ErrorBoxHold &operator=(const ErrorBoxHold &) = delete;
        void release();
        void discard();

    private:
        bool held_ = true;
        qsizetype firstKept_ = 0;
    };

    // --- Stand-ins for the database's own procedures and functions (SQLite only) ---------------

    // Arguments of a procedure call as written: each a decimal number ("12", "-3", "2.5") or empty.
    class ProcedureArgs
    {
    public:
        explicit ProcedureArgs(QStringList texts = {}) : texts_(std::move(texts)) {}
        int count() const { return int(texts_.size()); }
        // Missing or written empty.
        bool isEmpty(int index) const;
        QString text(int index) const;                      // "" when missing
        double number(int index, double whenEmpty = 0) const;
        int32_t toLong(int index, int32_t whenEmpty = 0) const; // half to even; overflow raises 6
        const QStringList &texts() const { return texts_; }

    private:
        QStringList texts_;
    };

    // A procedure runs parameterised SQL on the connection it is called on and returns its result
    // (none after a failure the connection already reported). A SornError it raises is shown in the
    // error box like a failed command.
    using Procedure = std::function<ResultSet(CDBCon &connection, const ProcedureArgs &args)>;
    // Registers (or replaces) a procedure; names compare without letter case.
    static void registerProcedure(const QString &name, Procedure procedure);
    static void unregisterProcedure(const QString &name);
    static bool hasProcedure(const QString &name);

    // Runs a query inside a database function on the connection that calls it.
    class FunctionContext
    {
    public:
        explicit FunctionContext(void *sqliteHandle) : handle_(sqliteHandle) {}
        // The first column of the first row, or a null QVariant when there is no row. Raises
        // SornError when the query fails.
        QVariant scalar(const QString &sql, const QVariantList &values = {}) const;

    private:
        void *handle_;
    };

    // A database function, callable in commands as `dbo.name(...)` or `name(...)`. Arguments arrive
    // as integers, doubles, texts or null QVariants; the result may be any of those. A SornError it
    // raises fails the command.
    using Function = std::function<QVariant(FunctionContext &context, const QVariantList &args)>;
    // Registers a function with a fixed number of arguments on every SQLite connection, open now or
    // opened later. An ODBC link has no handle: functions are not available there.
    static void registerFunction(const QString &name, int argumentCount, Function function);

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

// The program-wide connection, created on first use.
CDBCon &gCon();
// Drops the program-wide connection (its result sets keep it open until they are gone).
void resetGCon();

// Where Connect() reads `ConnectionString` and `DefaultConnectionString`. The start-up installs the
// program-wide configuration; without one, the program folder's "sorn.ini" is read on each Connect.
void setConnectionConfiguration(std::function<const CConfiguration *()> configuration);
