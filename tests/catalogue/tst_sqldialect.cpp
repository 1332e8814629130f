/*
 * Table-driven checks of three SqlDialect functions, each fed plain strings. toSqlite must turn
 * server SQL into SQLite SQL and leave literals, comments, bracketed and double-quoted names
 * untouched. isProcedureCall tells calls from other commands, and parseProcedureCall splits a call
 * into name and numeric arguments, or reports an error. singleTable must return the one table a
 * select reads, or an empty string.
 */
#include "SqlDialect.h"
#include "TestSupport.h"

#include <QtTest/QtTest>

// The SQLite rewriting, the recognition and parsing of procedure calls, and the table an updatable
// result writes to: pure text work, no database.
class TestSqlDialect : public QObject
{
    Q_OBJECT

private slots:
    // Rules these rows fix: isnull followed by a parenthesis, in any case and with blanks between,
    // becomes ifnull, but not as postfix isnull or inside a longer name. A plus with a string
    // literal on either side becomes ||, while x + 1 and a+b stay. dbo. is dropped before a
    // function call but kept before a table. Nothing inside quotes, brackets or a -- comment
    // changes, and an unterminated literal leaves the rest of the text as it is.
    void rewrite_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("sqlite");

        QTest::newRow("isnull call") << "select isnull(id,-1) id from items"
                                     << "select ifnull(id,-1) id from items";
        QTest::newRow("isnull any case, blank before paren") << "select ISNULL (a, 0) a" << "select ifnull (a, 0) a";
        QTest::newRow("isnull in a literal") << "select 'isnull(x)' t" << "select 'isnull(x)' t";
        QTest::newRow("postfix isnull") << "select * from t where x isnull" << "select * from t where x isnull";
        QTest::newRow("isnull as part of a name") << "select my_isnull(x)" << "select my_isnull(x)";
        QTest::newRow("isnull in a comment") << "select 1 -- isnull(x)\n" << "select 1 -- isnull(x)\n";
        QTest::newRow("literal then name") << "select isnull((select max(d.description) from item_desc d), '[missing] ' + i.name) description"
                                          << "select ifnull((select max(d.description) from item_desc d), '[missing] ' || i.name) description";
        QTest::newRow("texts joined around a blank") << "select a + ' ' + b" << "select a || ' ' || b";
        QTest::newRow("type and colour texts") << "select isnull((select max(x) from t),'') + ' ' + isnull((select max(y) from u),'') description"
                                       << "select ifnull((select max(x) from t),'') || ' ' || ifnull((select max(y) from u),'') description";
        QTest::newRow("numeric plus stays") << "select x + 1, a+b from t" << "select x + 1, a+b from t";
        QTest::newRow("plus inside a literal stays") << "select 'a + b' + c" << "select 'a + b' || c";
        QTest::newRow("doubled quote in literal") << "select 'it''s' + x" << "select 'it''s' || x";
        QTest::newRow("dbo before a function") << "select * from module_groups where type_id = 1 and dbo.pcvalid(guid,4) > 0"
                                               << "select * from module_groups where type_id = 1 and pcvalid(guid,4) > 0";
        QTest::newRow("dbo any case") << "select DBO.get_translation(1, g, n)" << "select get_translation(1, g, n)";
        QTest::newRow("dbo in a literal") << "select 'dbo.pcvalid(x)'" << "select 'dbo.pcvalid(x)'";
        QTest::newRow("dbo before a table stays") << "select * from dbo.items" << "select * from dbo.items";
        QTest::newRow("brackets kept") << "select id, [name] name from color_themes where i.[insert] = 1"
                                       << "select id, [name] name from color_themes where i.[insert] = 1";
        QTest::newRow("bracket holding isnull(") << "select [isnull(] from t" << "select [isnull(] from t";
        QTest::newRow("quoted name holding +") << "select \"a + 'b'\" from t" << "select \"a + 'b'\" from t";
        QTest::newRow("mixed-case alias untouched") << "select isnull(max(d.x_max),0) cx from dimensions d, articles a where D.id = a.dim_id"
                                                    << "select ifnull(max(d.x_max),0) cx from dimensions d, articles a where D.id = a.dim_id";
        QTest::newRow("placeholders untouched") << "select * from t where name = ? and x = ?" << "select * from t where name = ? and x = ?";
        QTest::newRow("unterminated literal left alone") << "select 'abc + x" << "select 'abc + x";
    }

    // Each row compares the whole rewritten text, so any change outside the expected spots fails
    // too.
    void rewrite()
    {
        QFETCH(QString, server);
        QFETCH(QString, sqlite);
        QCOMPARE(SqlDialect::toSqlite(server), sqlite);
    }

    // A command counts as a call when it starts with neither select, update nor with, in any case,
    // even after a leading comment. Arguments are comma-separated numbers with an optional sign
    // and a leading or trailing dot; an empty one stays as "". A semicolon, a text, an exponent, a
    // parenthesis or a comment yields an error, yet the name is still read.
    void procedureCall_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("isCall");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("refused");

        QTest::newRow("three numbers") << "sp_test 1, -2, 3.5" << true << "sp_test" << QStringList{"1", "-2", "3.5"} << false;
        QTest::newRow("empty middle") << "sp_test 1, , 2" << true << "sp_test" << QStringList{"1", "", "2"} << false;
        QTest::newRow("no arguments") << "sp_get_door_dim" << true << "sp_get_door_dim" << QStringList{} << false;
        QTest::newRow("blanks around") << "  spGetItemGroupDesc 1,12  " << true << "spGetItemGroupDesc" << QStringList{"1", "12"} << false;
        QTest::newRow("signed and fractions") << "p +4, .5, 7." << true << "p" << QStringList{"+4", ".5", "7."} << false;
        QTest::newRow("statement after a number") << "sp_test 1; delete from settings" << true << "sp_test" << QStringList{} << true;
        QTest::newRow("text argument") << "sp_test 'a'" << true << "sp_test" << QStringList{} << true;
        QTest::newRow("exponent") << "sp_test 1e5" << true << "sp_test" << QStringList{} << true;
        QTest::newRow("parenthesis") << "sp_test(1)" << true << "sp_test" << QStringList{} << true;
        QTest::newRow("comment") << "sp_test 1 -- x" << true << "sp_test" << QStringList{} << true;
        QTest::newRow("select") << "select 1" << false << "" << QStringList{} << false;
        QTest::newRow("update any case") << "UPDATE settings set value = '2'" << false << "" << QStringList{} << false;
        QTest::newRow("with") << "with x as (select 1) select * from x" << false << "" << QStringList{} << false;
        QTest::newRow("leading comment then select") << "-- note\nselect 1" << false << "" << QStringList{} << false;
    }

    void procedureCall()
    {
        QFETCH(QString, command);
        QFETCH(bool, isCall);
        QFETCH(QString, name);
        QFETCH(QStringList, args);
        QFETCH(bool, refused);
        QCOMPARE(SqlDialect::isProcedureCall(command), isCall);
        // For commands that are not calls the parser is never run, so those rows give no name or
        // arguments.
        if (!isCall)
            return;
        const SqlDialect::ProcedureCall call = SqlDialect::parseProcedureCall(command);
        QCOMPARE(call.name, name);
        // A refused call is recognised only by a non-empty error text.
        QCOMPARE(!call.error.isEmpty(), refused);
        // Arguments of a refused call are not compared, since none are promised.
        if (!refused)
            QCOMPARE(call.args, args);
    }

    // An alias, with or without as, an order by clause or a sub-select among the columns still
    // yields the table. Two tables, a join or a command other than select yield an empty string,
    // while a bare name comes back as it is.
    void singleTable_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("table");

        QTest::newRow("bare name") << "projects" << "projects";
        QTest::newRow("where") << "select id, order_confirmed, guid from projects where isnull(order_confirmed,1) = 0" << "projects";
        QTest::newRow("alias") << "select p.* from projects p where p.id = 3" << "projects";
        QTest::newRow("as alias") << "select * from modules as m" << "modules";
        QTest::newRow("order by") << "select * from modules order by id" << "modules";
        QTest::newRow("sub-select in the columns") << "select (select max(x) from t) m, id from modules where id = 1" << "modules";
        QTest::newRow("two tables") << "select * from projects p, pp_values v where v.project_id = p.id" << "";
        QTest::newRow("join") << "select * from projects p join pp_values v on v.project_id = p.id" << "";
        QTest::newRow("not a select") << "delete from projects" << "";
    }

    void singleTable()
    {
        QFETCH(QString, command);
        QFETCH(QString, table);
        QCOMPARE(SqlDialect::singleTable(command), table);
    }
};

SORN_TEST_MAIN(TestSqlDialect)
#include "tst_sqldialect.moc"
