#pragma once

#include <QString>
#include <QStringList>

// The server dialect the program writes its commands in, and how it is adapted for SQLite. Every
// rewrite looks at tokens, so string literals ('...' with doubled quotes), quoted identifiers
// ("..." and [...]) and comments are never changed.
namespace SqlDialect {

// The command adapted for SQLite:
// - `isnull(` becomes `ifnull(` (the postfix operator `x isnull` stays);
// - `dbo.` before a function name is dropped;
// - a `+` with a string literal on either side joins texts: it becomes `||`; every other `+` stays.
QString toSqlite(const QString &command);

// A command whose first word is a name that is not an SQL keyword is a procedure call:
// "name arg, arg, ...".
bool isProcedureCall(const QString &command);

struct ProcedureCall
{
    QString name;
    QStringList args; // each a decimal number or empty
    QString error;    // why the arguments were refused; empty when they are sound
};

// Splits a procedure call. Each argument must be a decimal number (sign, digits, an optional
// fraction) or empty; anything else sets `error`.
ProcedureCall parseProcedureCall(const QString &command);

// True when the text (blanks around it allowed) is an argument a procedure call takes: a decimal
// number or empty.
bool isProcedureArgument(const QString &text);

// The one table a SELECT reads ("select ... from projects where ..."), or the command itself when
// it is a bare table name; empty when the command reads several tables or is no plain SELECT.
QString singleTable(const QString &command);

// A plain name: a letter or "_", then letters, digits and "_".
bool isPlainName(const QString &name);

} // namespace SqlDialect
