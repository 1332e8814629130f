/*
 * Tests CDBCon and the ResultSet it returns, against small SQLite catalogues built from SQL for
 * each test, the staged build catalogue and an ODBC link. init builds a fresh fixture in a reset
 * program folder and resets gCon. cleanup drops the installed configuration and the procedures the
 * tests registered. Failures are checked through the captured message boxes: expectBox runs an
 * action and pulls the error line out of the single box it must show. The slots cover how the
 * connection string is found, reading and writing, the dialect the program's queries use (isnull,
 * + joining text, bracketed names, dbo. functions), procedures and functions, bound values,
 * inserts, updatable results, transactions and the lifetime of connections.
 */
#include "CDBCon.h"
#include "ErrorFrame.h"
#include "ResultSet.h"
#include "SornError.h"
#include "TestCatalogue.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QtTest/QtTest>

#include <sqlite3.h>

#include <link.h>

#include <functional>

namespace {

QString home(const QString &name)
{
    // A file in the program folder, where sorn.ini and the catalogue are looked for.
    return TestSupport::programFolder() + u'/' + name;
}

// The one "CDBCon" box a failure shows: its error line.
QString expectBox(const std::function<void()> &action)
{
    // Clears the captured boxes and queues one Ok answer before running the action. Zero or
    // several boxes, a wrong title or a wrong layout return text in angle brackets, which callers
    // detect by its leading '<'. For example, "Module: \r\nCDBCon\r\n\r\nError:
    // Overflow\r\n\r\nInfo: " gives "Overflow".
    auto &messages = TestSupport::messages();
    messages.clear();
    messages.answer(Msg::Ok);
    action();
    if (messages.shown().size() != 1)
        return QStringLiteral("<%1 boxes>").arg(messages.shown().size());
    const Msg::Box &box = messages.shown().front().box;
    const QString prefix = QStringLiteral("Module: \r\nCDBCon\r\n\r\nError: ");
    const QString suffix = QStringLiteral("\r\n\r\nInfo: ");
    // The suffix must end the text, so the Info part of the box has to be empty.
    if (box.title != QLatin1String("Error") || !box.text.startsWith(prefix) || !box.text.endsWith(suffix))
        return QStringLiteral("<malformed box: %1>").arg(box.text);
    // The error line is the text minus the prefix at its start and the suffix at its end.
    return box.text.mid(prefix.size(), box.text.size() - prefix.size() - suffix.size());
}

bool noBoxShown()
{
    return TestSupport::messages().shown().empty();
}

// Every table and column the program names, spelt as its queries spell them.
const QList<QPair<QString, QStringList>> &expectedTables()
{
    // Built once. Its table names, sorted, must equal the staged database's tables exactly, and
    // each column list must match the table's columns in their order.
    static const QList<QPair<QString, QStringList>> tables{
        {"settings", {"setting", "value"}},
        {"regions", {"id", "pricelist_date"}},
        {"languages", {"id", "code", "name"}},
        {"controls", {"id", "name"}},
        {"control_texts", {"control_id", "language_id", "text"}},
        {"translations", {"lang_id", "guid", "text"}},
        {"article_translations", {"region_id", "article_id", "text"}},
        {"item_groups", {"id", "name", "parent_id", "type_id", "guid", "sort_order"}},
        {"ig_items", {"ig_id", "item_id"}},
        {"item_desc", {"item_id", "lang_id", "description"}},
        {"items", {"id", "name", "drawing_id", "insert", "preview_id", "preview_image", "cursor_add_axis",
                   "variable_z_depth", "gravity", "allow_fill", "lock_materials", "allow_auto_space",
                   "allow_free_length", "ignore_filter", "save_with_module", "mod_opt_side", "need_wall", "allow_join",
                   "select_on_insert"}},
        {"il_groups", {"id", "item_id", "prop_from"}},
        {"item_links", {"id", "ilg_id", "item_id", "bc_id", "bind_id"}},
        {"il_insert_actions", {"il_id", "ia_id", "fval1", "fval2", "fval3", "fval4"}},
        {"item_ia_groups", {"id", "item_id"}},
        {"item_insert_actions", {"id", "iiag_id", "ia_id", "fval1", "fval2", "fval3", "flag1"}},
        {"sp_groups", {"id", "item_id", "type", "dim_id", "is_back", "cat_id"}},
        {"snap_points", {"id", "x", "y", "z", "type", "spg_id", "ignore_axis", "y_origin"}},
        {"spc_relations", {"id", "cat_parent_id", "cat_child_id"}},
        {"articles", {"id", "article_id", "item_id", "dim_id", "guid"}},
        {"art_desc", {"article_id", "language_id", "description"}},
        {"ap_values", {"article_id", "ap_id", "sval", "fval"}},
        {"art_mat", {"article_id", "material_id"}},
        {"art_hier", {"art_id", "parent_art_id", "package_id", "quantity", "package_order"}},
        {"prices", {"region_id", "article_id", "price", "type_id"}},
        {"dimensions", {"id", "x_min", "y_min", "z_min", "x_max", "y_max", "z_max"}},
        {"pc_rows", {"pc_id", "guid"}},
        {"price_door_filling", {"Filling_ID", "Region_id", "Count", "Price"}},
        {"Price_Door_Width", {"Door_ID", "Region_id", "MinWidth", "MaxWidth", "Price"}},
        {"Price_profile", {"Profile_ID", "Region_id", "Price"}},
        {"materials", {"id", "group_id", "color_id", "mat_type_id"}},
        {"material_groups", {"id", "guid"}},
        {"colors", {"id"}},
        {"color_desc", {"color_id", "lang_id", "description"}},
        {"mat_types", {"id"}},
        {"mat_type_desc", {"mat_type_id", "lang_id", "description"}},
        {"color_themes", {"id", "name", "guid", "sort_order"}},
        {"ct_colors", {"id", "ct_id", "mat_id"}},
        {"uc_groups", {"id", "name", "guid"}},
        {"user_choices", {"id", "name", "ucg_id", "guid"}},
        {"uc_values", {"uc_id", "uc_property_id", "fval"}},
        {"uc_rows", {"id", "uc_id", "guid"}},
        {"rs_values", {"region", "setting", "ivalue", "svalue"}},
        {"walls", {"id", "image", "guid"}},
        {"floors", {"id", "image", "image_preview", "guid"}},
        {"meshes", {"id", "name"}},
        {"mesh_meshes", {"id", "parent_mesh_id", "mesh_id", "name"}},
        {"mesh_transforms", {"id", "mm_id", "trans_order", "type_id", "x", "y", "z"}},
        {"primitives", {"id", "name", "type_id", "mesh_id"}},
        {"prim_vertices", {"id", "prim_id", "vertex_id", "ax", "ay", "az", "rx", "ry", "rz", "draw_order"}},
        {"item_meshes", {"id", "item_id", "mesh_id"}},
        {"module_groups", {"id", "parent_id", "name", "type_id", "image_preview", "guid"}},
        {"mg_desc", {"mg_id", "lang_id", "description"}},
        {"modules", {"id", "name", "description", "article_id", "mg_id", "type_id", "image_preview", "guid_name", "guid_desc"}},
        {"mp_values", {"mp_id", "module_id", "fval"}},
        {"module_items", {"id", "module_id", "parent_id", "item_id", "mat_id", "drawing_id", "mesh_id", "mod_type", "name",
                          "description", "x", "y", "z", "sx", "sy", "sz"}},
        {"projects", {"id", "guid", "Name", "interior_model", "wall_type", "color_theme", "Height", "ceiling_height",
                      "total_width", "door_profile", "door_wall", "door_floor", "num_doors", "num_fillings", "door_style",
                      "door_type", "num_views", "order_confirmed"}},
        {"pp_values", {"project_id", "pp_id", "sval", "ival"}},
        {"project_views", {"id", "project_id", "Width", "Depth", "view_index", "spacing_left", "spacing_right"}},
        {"project_items", {"id", "view_id", "parent_id", "item_id", "mat_id", "X", "Y", "z", "sx", "sy", "sz", "linked",
                           "drawing_id", "mesh_id", "mod_type", "mod_id", "Name", "Description", "show_object_id",
                           "true_object_id", "unique_id"}},
        {"project_doors", {"id", "door_index", "project_id"}},
        {"project_fillings", {"id", "door_id", "filling_index", "filling_id"}},
        {"style_options", {"style_id", "kind", "article_id", "sort_order"}},
        {"light_transformers", {"light_art_id", "transformer_art_id"}},
    };
    // Returns the same static list on every call.
    return tables;
}

// The values of a projects row that the archive writes.
FieldValues projectRow(const QString &name)
{
    // Name plus 14 columns set to 1. Inserting a projects row that lacks these, as with only Name
    // further down, is refused.
    FieldValues values{{"Name", name}};
    for (const char *column : {"interior_model", "wall_type", "color_theme", "Height", "ceiling_height", "total_width",
                               "door_profile", "door_wall", "door_floor", "num_doors", "num_fillings", "door_style",
                               "door_type", "num_views"})
        values.emplace_back(QString::fromLatin1(column), 1);
    return values;
}

const QRegularExpression &guidForm()
{
    // Five groups of 8, 4, 4, 4 and 12 hex digits in either case, joined by dashes, and nothing
    // else.
    static const QRegularExpression form(QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    return form;
}

int loadedSqliteLibraries(QStringList &names)
{
    // dl_iterate_phdr calls the callback once for each loaded object, and returning 0 lets it go
    // on. Objects whose file name starts with libsqlite3.so are collected into names.
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            const QString name = QString::fromLocal8Bit(info->dlpi_name);
            if (QFileInfo(name).fileName().startsWith(QLatin1String("libsqlite3.so")))
                static_cast<QStringList *>(data)->push_back(name);
            return 0;
        },
        &names);
    // The count lets functions_sameSqliteLibrary require exactly one SQLite library in the
    // process.
    return int(names.size());
}

} // namespace

class TestCDBCon : public QObject
{
    Q_OBJECT

    QString db_; // the fixture catalogue of the running test

private slots:
    // The ODBC driver manager reads its driver list once, at its first use: register the SQLite
    // ODBC driver in a temporary list before any test opens an ODBC link, when the system has none.
    void initTestCase()
    {
        // The system driver list is read from ODBCSYSINI when it is set, and from /etc otherwise.
        const QString sysIni = qEnvironmentVariableIsEmpty("ODBCSYSINI") ? QStringLiteral("/etc") : qEnvironmentVariable("ODBCSYSINI");
        const QString system = QString::fromLatin1(TestSupport::readFile(sysIni + QStringLiteral("/odbcinst.ini")));
        // A driver list is written only when no [SQLite3] section exists, and that section name is
        // what the DRIVER=SQLite3 string in odbc() asks for.
        if (!system.contains(QLatin1String("[SQLite3]"))) {
            QString driver;
            // Searches the multiarch folders under /usr/lib; if several hold the driver, the last
            // one listed wins.
            for (const QString &dir : QDir(QStringLiteral("/usr/lib")).entryList({QStringLiteral("*-linux-gnu*")}, QDir::Dirs)) {
                const QString candidate = QStringLiteral("/usr/lib/%1/odbc/libsqlite3odbc.so").arg(dir);
                if (QFileInfo::exists(candidate))
                    driver = candidate;
            }
            // Without the driver the whole test case fails here.
            QVERIFY2(!driver.isEmpty(), "the SQLite ODBC driver (libsqliteodbc) is not installed");
            const QString dir = qEnvironmentVariable("SORN_TEST_HOME") + QStringLiteral("/odbc");
            TestSupport::writeFile(dir + QStringLiteral("/odbcinst.ini"),
                                   (QStringLiteral("[SQLite3]\nDescription=SQLite3\nDriver=") + driver + u'\n').toUtf8());
            // Set before any ODBC link is opened, since the driver manager reads the list only
            // once.
            qputenv("ODBCSYSINI", dir.toLocal8Bit());
        }
    }

    void init()
    {
        // Every test starts from a fresh program folder with no captured boxes and an unconnected
        // gCon.
        TestSupport::resetHome();
        TestSupport::messages().clear();
        resetGCon();
        // Item 3 has a NULL name for the isnull checks, and pc_rows stores 'g2' in lower case for
        // the case-blind comparisons. The call returns the database path, or an empty string when
        // it fails.
        db_ = TestSupport::buildCatalogueFromSql(QStringLiteral(
            "INSERT INTO items (id, name, [insert]) VALUES (1, 'shelf', 1), (2, 'rail', 0), (3, NULL, 1);\n"
            "INSERT INTO item_desc (item_id, lang_id, description) VALUES (1, 1, 'Shelf');\n"
            "INSERT INTO dimensions (id, x_min, x_max, y_min, y_max, z_min, z_max) VALUES (7, 300, 800, 10, 20, 30, 400), (8, 100, 900, 5, 25, 0, 500);\n"
            "INSERT INTO articles (id, article_id, item_id, dim_id, guid) VALUES (10, 'A-10', 1, 7, 'G1'), (11, 'A-11', 1, 8, 'G2');\n"
            "INSERT INTO color_themes (id, name, guid, sort_order) VALUES (2, 'Oak', 'T2', 1);\n"
            "INSERT INTO mat_types (id) VALUES (1);\n"
            "INSERT INTO mat_type_desc (mat_type_id, lang_id, description) VALUES (1, 1, 'Laminate');\n"
            "INSERT INTO colors (id) VALUES (5);\n"
            "INSERT INTO color_desc (color_id, lang_id, description) VALUES (5, 1, 'White');\n"
            "INSERT INTO materials (id, group_id, color_id, mat_type_id) VALUES (3, 1, 5, 1);\n"
            "INSERT INTO pc_rows (pc_id, guid) VALUES (1, 'G1'), (4, 'g2');\n"));
        QVERIFY(!db_.isEmpty());
    }

    void cleanup()
    {
        resetGCon();
        // Removes any configuration source installed by connect_installedConfiguration.
        setConnectionConfiguration({});
        // Removes the procedures registered by procedures() and odbc(), so they do not carry over
        // into other tests.
        for (const QString &procedure : {QStringLiteral("sp_test"), QStringLiteral("sp_fail")})
            CDBCon::unregisterProcedure(procedure);
    }

    // --- the staged catalogue ----------------------------------------------------------------

    void stagedCatalogue_holdsEveryTableAndColumn()
    {
        // The staged catalogue is taken from the build folder named by SORN_BUILD_DIR.
        const QString staged = qEnvironmentVariable("SORN_BUILD_DIR") + QStringLiteral("/stage/catalogue.db");
        QVERIFY2(QFileInfo::exists(staged), qPrintable(staged));
        CDBCon con;
        // The "sqlite:" prefix names a SQLite file directly.
        QVERIFY(con.Connect(QStringLiteral("sqlite:") + staged));
        ResultSet tables = con.GetRecordset(QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
        QStringList actual;
        for (; !tables.atEnd(); tables.next())
            actual.push_back(tables.value(0).toString());
        QStringList expected;
        for (const auto &[table, columns] : expectedTables())
            expected.push_back(table);
        // The list must keep its 64 tables, so dropping an entry by mistake is caught.
        QCOMPARE(expected.size(), 64);
        std::sort(expected.begin(), expected.end());
        // Exact comparison after sorting: a missing table or an extra one fails.
        QCOMPARE(actual, expected);
        for (const auto &[table, columns] : expectedTables()) {
            ResultSet info = con.GetRecordset(QStringLiteral("select name from pragma_table_info(?)"), {table});
            QStringList names;
            for (; !info.atEnd(); info.next())
                names.push_back(info.value(QStringLiteral("name")).toString());
            // Compared in column order, and the table is named in the failure message.
            QVERIFY2(names == columns, qPrintable(table + QStringLiteral(": ") + names.join(u',')));
        }
        QVERIFY(noBoxShown());
    }

    // The start-up queries, word for word, through the configured default on a copy of the staged folder.
    void stagedCatalogue_answersTheStartupQueries()
    {
        const QString stage = qEnvironmentVariable("SORN_BUILD_DIR") + QStringLiteral("/stage/");
        // Removed first because QFile::copy does not overwrite an existing file.
        QFile::remove(home(QStringLiteral("catalogue.db")));
        QVERIFY(QFile::copy(stage + QStringLiteral("catalogue.db"), home(QStringLiteral("catalogue.db"))));
        QVERIFY(QFile::copy(stage + QStringLiteral("sorn.ini"), home(QStringLiteral("sorn.ini"))));
        // With no argument, Connect takes its string from the sorn.ini just copied.
        QVERIFY(gCon().Connect());
        auto first = [](const QString &sql, const QString &column) {
            ResultSet rs = gCon().GetRecordset(sql);
            // The named column of the first row.
            return rs.value(column);
        };
        QCOMPARE(first(QStringLiteral("select * from settings where setting = 'PRODUCT_CONCEPT'"), "value").toString(), "1");
        QCOMPARE(first(QStringLiteral("select * from settings where setting = 'REGION'"), "value").toString(), "1");
        // The price list date must be an ISO date later than the start of 2000.
        const QDate date = QDate::fromString(first(QStringLiteral("select * from regions where id = 1"), "pricelist_date").toString(), Qt::ISODate);
        QVERIFY(date > QDate(2000, 1, 1));
        QCOMPARE(first(QStringLiteral("select * from settings where setting = 'LANGUAGE'"), "value").toString(), "1");
        QCOMPARE(first(QStringLiteral("select code from languages where id = 1"), "code").toString(), "en");
        QCOMPARE(first(QStringLiteral("select name from languages where id = 1"), "name").toString(), "English");
        // A second language with id 2 must also exist.
        QCOMPARE(first(QStringLiteral("select count(*) n from languages where id = 2"), "n").toInt(), 1);
        QVERIFY(noBoxShown());
    }

    // --- Connect ---------------------------------------------------------------------------

    void connect_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<bool>("connects");
        QTest::addColumn<QString>("errorHas");

        // Quotes around the string and a bare .db path are both accepted.
        QTest::newRow("configured") << "ConnectionString = sqlite:catalogue.db\n" << true << "";
        QTest::newRow("configured in quotes") << "ConnectionString = \"sqlite:catalogue.db\"\n" << true << "";
        QTest::newRow("plain .db path") << "ConnectionString = catalogue.db\n" << true << "";
        QTest::newRow("missing key: the default") << "DefaultConnectionString = sqlite:catalogue.db\n" << true << "";
        QTest::newRow("empty key: the default") << "ConnectionString =\nDefaultConnectionString = sqlite:catalogue.db\n" << true << "";
        // Key names match case-sensitively, so the lower-case key is ignored and the default is
        // used.
        QTest::newRow("key in other case is not the key")
            << "connectionstring = sqlite:missing.db\nDefaultConnectionString = sqlite:catalogue.db\n" << true << "";
        // A configured string is used even when its file is missing, and the default is not tried;
        // the error names missing.db.
        QTest::newRow("configured wins over the default")
            << "ConnectionString = sqlite:missing.db\nDefaultConnectionString = sqlite:catalogue.db\n" << false << "missing.db";
        QTest::newRow("missing file") << "ConnectionString = sqlite:nothing-here.db\n" << false << "does not exist";
        QTest::newRow("unknown form") << "ConnectionString = catalogue\n" << false << "neither";
        QTest::newRow("nothing configured") << "ModuleSave = TRUE\n" << false << "No connection string";
        // Here any non-empty error passes. The check below makes sure the password and the user id
        // from the string do not appear in it.
        QTest::newRow("unreachable ODBC source")
            << "ConnectionString = DRIVER={No Such Driver 42};DATABASE=sorn;SERVER=.\\inst;UID=planner;PWD=s3cr3t\n" << false << "";
    }

    void connect()
    {
        QFETCH(QString, ini);
        QFETCH(bool, connects);
        QFETCH(QString, errorHas);
        TestSupport::writeFile(home(QStringLiteral("sorn.ini")), ini.toLatin1());
        // Removed so the test can check that a failed connect did not create the file.
        QFile::remove(home(QStringLiteral("nothing-here.db")));
        CDBCon con;
        if (connects) {
            QVERIFY(con.Connect());
            QVERIFY(noBoxShown());
            QVERIFY(con.isConnected());
            QVERIFY(con.isSqlite());
            // The catalogue in the program folder holds three settings rows.
            QCOMPARE(con.GetRecordset(QStringLiteral("select count(*) n from settings")).value(0).toInt(), 3);
            // Connecting through the default must not create the file named by the ignored
            // lower-case key.
            QVERIFY(!QFileInfo::exists(home(QStringLiteral("missing.db"))));
        } else {
            bool result = true;
            const QString error = expectBox([&] { result = con.Connect(); });
            QVERIFY(!result);
            QVERIFY(!con.isConnected());
            // A leading '<' would mean expectBox found no proper single box.
            QVERIFY2(!error.startsWith(u'<') && !error.isEmpty(), qPrintable(error));
            QVERIFY2(error.contains(errorHas), qPrintable(error));
            // Never a secret, never the connection string, never a file QSQLITE made up.
            QVERIFY2(!error.contains(QLatin1String("s3cr3t")) && !error.contains(QLatin1String("planner")), qPrintable(error));
            QVERIFY(!QFileInfo::exists(home(QStringLiteral("nothing-here.db"))));
            // Not logged.
            QVERIFY(!QFileInfo::exists(home(QStringLiteral("error.xml"))));
        }
    }

    void connect_installedConfiguration()
    {
        CConfiguration *none = nullptr;
        // The provider returns null, so Connect reads sorn.ini itself.
        setConnectionConfiguration([&] { return none; }); // no configuration yet: falls back to the file
        TestSupport::writeFile(home(QStringLiteral("sorn.ini")), "DefaultConnectionString = sqlite:catalogue.db\n");
        CDBCon con;
        QVERIFY(con.Connect());
    }

    // --- reads -------------------------------------------------------------------------------

    void getRecordset_reads()
    {
        CDBCon con;
        QVERIFY(con.Connect(QStringLiteral("sqlite:") + db_));
        // Brackets quote the column named insert.
        ResultSet rs = con.GetRecordset(QStringLiteral("select id, name, [insert] from items order by id"));
        QVERIFY(rs.isValid());
        QCOMPARE(rs.columns(), (QStringList{"id", "name", "insert"}));
        QVERIFY(!rs.atEnd());
        // Field names are matched regardless of case: "ID" and "Name" find id and name.
        QCOMPARE(rs.value(QStringLiteral("ID")).toInt(), 1);
        QCOMPARE(rs.value(QStringLiteral("Name")).toString(), "shelf");
        QCOMPARE(rs.value(1).toString(), "shelf");
        rs.next();
        QCOMPARE(rs.value(0).toInt(), 2);
        rs.next();
        // The NULL name reads as a null QVariant, while insert holds a value.
        QVERIFY(rs.value(QStringLiteral("name")).isNull());
        QVERIFY(!rs.value(QStringLiteral("insert")).isNull());
        rs.next();
        QVERIFY(rs.atEnd());
        // Past the last row, both reading and moving on raise NoCurrentRow.
        QCOMPARE(TestSupport::errorOf([&] { rs.value(0); }), ResultSet::NoCurrentRow);
        QCOMPARE(TestSupport::errorOf([&] { rs.next(); }), ResultSet::NoCurrentRow);

        // Back to the first row: the command is read again.
        QVERIFY(con.GetRecordset(QStringLiteral("insert into items (id, name) values (0, 'first')")).isValid());
        rs.first();
        QCOMPARE(rs.value(QStringLiteral("name")).toString(), "first");
        QVERIFY(noBoxShown());
    }

    void getRecordset_emptyAndFailures()
    {
        CDBCon con;
        QVERIFY(con.Connect(QStringLiteral("sqlite:") + db_));
        // A select with no rows is still valid and shows no box; it is simply at its end.
        ResultSet empty = con.GetRecordset(QStringLiteral("select * from items where id = 999"));
        QVERIFY(empty.isValid());
        QVERIFY(empty.atEnd());
        QVERIFY(noBoxShown());
        QCOMPARE(TestSupport::errorOf([&] { empty.value(QStringLiteral("id")); }), ResultSet::NoCurrentRow);

        ResultSet one = con.GetRecordset(QStringLiteral("select id from items where id = 1"));
        // An unknown name and index 1 of a one-column result both raise UnknownField.
        QCOMPARE(TestSupport::errorOf([&] { one.value(QStringLiteral("nope")); }), ResultSet::UnknownField);
        QCOMPARE(TestSupport::errorOf([&] { one.value(1); }), ResultSet::UnknownField);

        ResultSet none;
        // A syntax error shows the box and yields an invalid result.
        const QString error = expectBox([&] { none = con.GetRecordset(QStringLiteral("select id, from items")); });
        QVERIFY2(error.contains(QLatin1String("syntax")), qPrintable(error));
        QVERIFY(!none.isValid());
        // Reading the none raises the command's own failure, marked as shown: the caller stops
        // there, and its report shows no second box.
        const auto raised = [&](const std::function<void()> &read) -> std::optional<SornError> {
            try {
                read();
            } catch (const SornError &failure) {
                return failure;
            }
            return std::nullopt;
        };
        // atEnd, value and raiseNone each raise the same OwnError with the box's text, marked as
        // shown.
        for (const auto &read : {std::function<void()>([&] { none.atEnd(); }), std::function<void()>([&] { none.value(0); }),
                                 std::function<void()>([&] { none.raiseNone(QStringLiteral("unused")); })}) {
            const std::optional<SornError> failure = raised(read);
            QVERIFY(failure);
            QCOMPARE(failure->number(), SornError::OwnError);
            QCOMPARE(failure->description(), error);
            QVERIFY(failure->wasShown());
        }
        // A ResultSet that never got a command raises ObjectNotSet instead.
        QCOMPARE(TestSupport::errorOf([&] { ResultSet().atEnd(); }), ErrNo::ObjectNotSet); // none of no command
        // The failed command alone writes nothing to error.xml.
        QVERIFY(!QFileInfo::exists(home(QStringLiteral("error.xml"))));
        TestSupport::messages().clear();
        // Reporting a failure marked as shown writes it to error.xml but shows no second box.
        ErrorFrame("caller", "read").report(std::make_exception_ptr(*raised([&] { none.atEnd(); })), QStringLiteral("caller"),
                                            QString());
        QVERIFY(noBoxShown());
        QVERIFY(QString::fromUtf8(TestSupport::readFile(home(QStringLiteral("error.xml")))).contains(error));

        // A hold that discards its boxes takes the mark back: the writer's own report shows it.
        std::optional<SornError> held;
        {
            CDBCon::ErrorBoxHold hold;
            ResultSet kept = con.GetRecordset(QStringLiteral("select id, from items"));
            held = raised([&] { kept.atEnd(); });
            QVERIFY(held && held->wasShown());
            // Discarding inside the scope removes the box and clears the shown mark on the failure
            // already raised.
            hold.discard();
        }
        QVERIFY(noBoxShown());
        QVERIFY(!held->wasShown());

        // Two statements in one text are refused, not half run.
        expectBox([&] { con.GetRecordset(QStringLiteral("select 1; delete from settings")); });
        // Settings still has three rows, so the delete after the first statement never ran.
        QCOMPARE(con.GetRecordset(QStringLiteral("select count(*) from settings")).value(0).toInt(), 3);

        CDBCon closed;
        // A connection that was never opened shows the box and yields an invalid result.
        expectBox([&] { none = closed.GetRecordset(QStringLiteral("select 1")); });
        QVERIFY(!none.isValid());
    }

    void getRecordset_writes()
    {
        CDBCon con;
        QVERIFY(con.Connect(QStringLiteral("sqlite:") + db_));
        // A write returns a valid result with no rows.
        ResultSet rs = con.GetRecordset(QStringLiteral("update settings set value = '2' where setting = 'LANGUAGE'"));
        QVERIFY(rs.isValid());
        QVERIFY(rs.atEnd());
        con.GetRecordset(QStringLiteral("insert into regions (id, pricelist_date) values (2, '2025-01-01')"));
        con.GetRecordset(QStringLiteral("delete from regions where id = 1"));
        QCOMPARE(con.GetRecordset(QStringLiteral("select value from settings where setting = 'LANGUAGE'")).value(0).toString(), "2");
        // The inserted region 2 is the lowest one left once region 1 is deleted.
        QCOMPARE(con.GetRecordset(QStringLiteral("select min(id) from regions")).value(0).toInt(), 2);
        QVERIFY(noBoxShown());
    }

    // --- the dialect on the database --------------------------------------------------------

    void dialect_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("expected");

        // isnull turns item 3's NULL name into ''.
        QTest::newRow("isnull") << "select isnull(name, '') name from items where id = 3" << "name" << QVariant("");
        // + joins text: item 2 has no description in language 1, so '[missing] ' + 'rail' is used.
        QTest::newRow("missing-name join") << "select i.id, isnull((select max(d.description) from item_desc d where d.item_id = i.id "
                                              "and d.lang_id = 1), '[missing] ' + i.name) description from items i where i.id = 2"
                                           << "description" << QVariant("[missing] rail");
        QTest::newRow("translated name") << "select isnull((select max(d.description) from item_desc d where d.item_id = i.id "
                                            "and d.lang_id = 1), '[missing] ' + i.name) description from items i where i.id = 1"
                                         << "description" << QVariant("Shelf");
        // The type text, a space and the colour text join to "Laminate White".
        QTest::newRow("type and colour") << "select isnull((select max(mtd.description) from mat_type_desc mtd where mtd.mat_type_id = "
                                            "m.mat_type_id and mtd.lang_id = 1),'') + ' ' + isnull((select max(cd.description) from "
                                            "color_desc cd where cd.color_id = m.color_id and cd.lang_id = 1),'') description from materials m"
                                         << "description" << QVariant("Laminate White");
        // On numbers, + adds: 300 + 1 gives 301.
        QTest::newRow("numeric plus") << "select x_min + 1 v from dimensions where id = 7" << "v" << QVariant(301.0);
        // The alias is written as both d and D. Item 1's articles use dimensions 7 and 8, so
        // max(y_max) is max(20, 25) = 25.
        QTest::newRow("LoadDim with D.id") << "select isnull(max(d.x_max),0) cx, isnull(max(d.y_max),0) cy, isnull(max(d.z_max),0) cz "
                                              "from dimensions d, articles a where D.id = a.dim_id and a.item_id = 1"
                                           << "cy" << QVariant(25.0);
        QTest::newRow("bracketed names") << "select id, [name] name, guid from color_themes" << "name" << QVariant("Oak");
        // Item 2 stores insert = 0, which isnull keeps.
        QTest::newRow("bracketed insert") << "select isnull([insert],0) do_insert from items where id = 2" << "do_insert" << QVariant(0);
        // 'G2' matches the stored 'g2', so text comparison ignores case.
        QTest::newRow("guid without letter case") << "select count(*) n from pc_rows where guid = 'G2'" << "n" << QVariant(1);
        // Id and adoor.Id find the id column, and the value is read back under "id".
        QTest::newRow("mixed-case column") << "select Id from articles adoor where adoor.Id = 11" << "id" << QVariant(11);
    }

    void dialect()
    {
        QFETCH(QString, command);
        QFETCH(QString, column);
        QFETCH(QVariant, expected);
        CDBCon con;
        QVERIFY(con.Connect(QStringLiteral("sqlite:") + db_));
        ResultSet rs = con.GetRecordset(command);
        QVERIFY(rs.isValid());
        // Values are compared as text, so the column's exact type does not matter.
        QCOMPARE(rs.value(column).toString(), expected.toString());
    }

    // --- procedures and functions ------------------------------------------------------------

    void procedures()
    {
        QList<QStringList> calls;
        // Registered as SP_Test and called as sp_test and SP_TEST, so calls match the name
        // regardless of case. The handler records the argument texts and selects them as bound
        // values: a through toLong(0), b through number(1) with -1 when empty, and c as NULL when
        // the third argument is empty.
        CDBCon::registerProcedure(QStringLiteral("SP_Test"), [&](CDBCon &con, const CDBCon::ProcedureArgs &args) {
            calls.push_back(args.texts());
            return con.GetRecordset(QStringLiteral("select ? a, ? b, ? c"),
                                    {args.toLong(0), args.number(1, -1), args.isEmpty(2) ? QVariant() : QVariant(args.number(2))});
        });
        CDBCon con;
        QVERIFY(con.Connect(QStringLiteral("sqlite:") + db_));

        // The arguments follow the name, separated by commas, without parentheses.
        ResultSet rs = con.GetRecordset(QStringLiteral("sp_test 1, -2, 3.5"));
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.back(), (QStringList{"1", "-2", "3.5"}));
        QCOMPARE(rs.value(QStringLiteral("a")).toInt(), 1);
        QCOMPARE(rs.value(QStringLiteral("b")).toDouble(), -2.0);
        QCOMPARE(rs.value(QStringLiteral("c")).toDouble(), 3.5);

        // An empty middle argument arrives as "", so b takes its default of -1.
        rs = con.GetRecordset(QStringLiteral("sp_test 1, , 2"));
        QCOMPARE(calls.back(), (QStringList{"1", "", "2"}));
        QCOMPARE(rs.value(QStringLiteral("b")).toDouble(), -1.0);

        // A leading plus, a leading point and a trailing point are all read as numbers: 4, 0.5 and
        // 7.
        rs = con.GetRecordset(QStringLiteral("SP_TEST +4, .5, 7."));
        QCOMPARE(rs.value(QStringLiteral("a")).toInt(), 4);
        QCOMPARE(rs.value(QStringLiteral("b")).toDouble(), 0.5);
        QCOMPARE(rs.value(QStringLiteral("c")).toDouble(), 7.0);

        // With one argument, the third one counts as empty and c is NULL.
        rs = con.GetRecordset(QStringLiteral("sp_test 7"));
        QCOMPARE(calls.back(), QStringList{"7"});
        QVERIFY(rs.value(QStringLiteral("c")).isNull());
        QVERIFY(noBoxShown());

        // Refused calls: a box, no result, nothing run.
        for (const QString &bad : {QStringLiteral("sp_unknown 1, 2"), QStringLiteral("sp_test 1; delete from settings"),
                                   QStringLiteral("sp_test 'x'"), QStringLiteral("sp_test 1, 2 union select 1")}) {
            ResultSet none;
            const QString error = expectBox([&] { none = con.GetRecordset(bad); });
            QVERIFY2(!error.startsWith(u'<'), qPrintable(bad + QStringLiteral(": ") + error));
            QVERIFY(!none.isValid());
        }
        // Still the 4 calls from above, so none of the refused texts reached the handler.
        QCOMPARE(calls.size(), 4);
        // Settings still has three rows, so the delete in a refused call never ran.
        QCOMPARE(con.GetRecordset(QStringLiteral("select count(*) from settings")).value(0).toInt(), 3);

        // A stand-in that raises shows the box too.
        CDBCon::registerProcedure(QStringLiteral("sp_fail"), [](CDBCon &, const CDBCon::ProcedureArgs &args) -> ResultSet {
            args.toLong(0); // 1e10 overflows a Long
            return {};
        });
        // Ten billion does not fit the Long that toLong reads, so the handler raises.
        const QString error = expectBox([&] { con.GetRecordset(QStringLiteral("sp_fail 10000000000")); });
        // The box carries exactly the raised error's text.
        QCOMPARE(error, QStringLiteral("Overflow"));
    }

    void functions()
    {
        CDBCon con;
        QVERIFY(con.Connect(QStringLiteral("sqlite:") + db_));
        // Registered while a connection is open: it reaches that connection too.
        CDBCon::registerFunction(QStringLiteral("test_pcvalid"), 2, [](CDBCon::FunctionContext &context, const QVariantList &args) {
            return context.scalar(QStringLiteral("select count(*) from pc_rows where guid = ? and pc_id = ?"), args);
        });
        // NULL stays NULL, a text is doubled, and anything else is multiplied as an integer: 21
        // gives 42 and 'ab' gives 'abab'.
        CDBCon::registerFunction(QStringLiteral("test_twice"), 1, [](CDBCon::FunctionContext &, const QVariantList &args) {
            if (args[0].isNull())
                return QVariant();
            if (args[0].typeId() == QMetaType::QString)
                return QVariant(args[0].toString() + args[0].toString());
            return QVariant(args[0].toLongLong() * 2);
        });
        // Opened after the registrations, so functions also reach connections opened later.
        CDBCon later;
        QVERIFY(later.Connect(QStringLiteral("sqlite:") + db_));
        for (CDBCon *c : {&con, &later}) {
            ResultSet rs = c->GetRecordset(QStringLiteral("select id from articles where dbo.test_pcvalid(guid, 4) > 0"));
            QCOMPARE(rs.value(0).toInt(), 11);
            rs = c->GetRecordset(QStringLiteral("select dbo.test_twice(21) n, dbo.test_twice('ab') t, dbo.test_twice(null) z"));
            QCOMPARE(rs.value(QStringLiteral("n")).toInt(), 42);
            QCOMPARE(rs.value(QStringLiteral("t")).toString(), "abab");
            QVERIFY(rs.value(QStringLiteral("z")).isNull());
        }
        QVERIFY(noBoxShown());
    }

    // Functions go onto the handle Qt's SQLite driver gives: that driver must run on the very
    // library this program links.
    void functions_sameSqliteLibrary()
    {
        CDBCon con;
        QVERIFY(con.Connect(QStringLiteral("sqlite:") + db_));
        QStringList libraries;
        const int count = loadedSqliteLibraries(libraries);
        // More than one SQLite library in the process fails the test and lists them all.
        QVERIFY2(count == 1, qPrintable(QStringLiteral("SQLite libraries loaded: ") + libraries.join(QStringLiteral(", "))));
        // The database must report the same version string as the library this program links.
        QCOMPARE(con.GetRecordset(QStringLiteral("select sqlite_version()")).value(0).toString(), QString::fromLatin1(sqlite3_libversion()));
    }

    // --- bound values, writes and identity ------------------------------------------------

    void boundValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("apostrophe") << "Anna's wardrobe";
        // Must be stored as plain text; the check below confirms that modules still exists.
        QTest::newRow("injection") << "'; drop table modules; --";
        QTest::newRow("question mark and quotes") << "what? \"x\" [y] %_";
        QTest::newRow("non-ASCII") << "Kleiderschrank Größe ÄÖÜ";
    }

    void boundValues()
    {
        QFETCH(QString, name);
        CDBCon con;
        QVERIFY(con.Connect(QStringLiteral("sqlite:") + db_));
        QVERIFY(con.GetRecordset(QStringLiteral("insert into modules (name, description) values (?, ?)"), {name, name}).isValid());
        ResultSet rs = con.GetRecordset(QStringLiteral("select name, description from modules where name = ?"), {name});
        QVERIFY(!rs.atEnd());
        QCOMPARE(rs.value(QStringLiteral("name")).toString(), name);
        // Insert returns the row it stored, read back from the database.
        ResultSet inserted = con.Insert(QStringLiteral("module_groups"), {{"name", name}, {"type_id", 1}});
        QCOMPARE(inserted.value(QStringLiteral("name")).toString(), name);
        QCOMPARE(con.GetRecordset(QStringLiteral("select count(*) from module_groups where name = ?"), {name}).value(0).toInt(), 1);
        QCOMPARE(con.GetRecordset(QStringLiteral("select count(*) from sqlite_master where name = 'modules'")).value(0).toInt(), 1);
        QVERIFY(noBoxShown());
    }

    void insert_readsBackItsOwnRow()
    {
        // Two connections on one file insert by turns, and each Insert must return its own row,
        // not the other connection's latest one.
        CDBCon a;
        CDBCon b;
        QVERIFY(a.Connect(QStringLiteral("sqlite:") + db_));
        QVERIFY(b.Connect(QStringLiteral("sqlite:") + db_));
        QList<QPair<int, QString>> stored;
        for (int round = 0; round < 3; ++round) {
            for (CDBCon *con : {&a, &b}) {
                const QString name = QStringLiteral("%1-%2").arg(con == &a ? "a" : "b").arg(round);
                ResultSet row = con->Insert(QStringLiteral("projects"), projectRow(name));
                QVERIFY(row.isValid());
                QCOMPARE(row.value(QStringLiteral("Name")).toString(), name);
                QVERIFY2(guidForm().match(row.value(QStringLiteral("guid")).toString()).hasMatch(),
                         qPrintable(row.value(QStringLiteral("guid")).toString()));
                // order_confirmed, which the row leaves unset, reads back as 0.
                QCOMPARE(row.value(QStringLiteral("order_confirmed")).toInt(), 0);
                stored.push_back({row.value(QStringLiteral("id")).toInt(), name});
            }
        }
        QSet<QString> guids;
        for (const auto &[id, name] : stored) {
            ResultSet rs = a.GetRecordset(QStringLiteral("select Name, guid from projects where id = ?"), {id});
            QCOMPARE(rs.value(QStringLiteral("name")).toString(), name);
            guids.insert(rs.value(QStringLiteral("guid")).toString());
        }
        // Six rows got six different GUIDs.
        QCOMPARE(guids.size(), stored.size());

        // A new group gets its GUID from the column default, as orders do.
        ResultSet group = a.Insert(QStringLiteral("module_groups"), {{"name", "Mine"}, {"type_id", 1}});
        QVERIFY(guidForm().match(group.value(QStringLiteral("guid")).toString()).hasMatch());
        QVERIFY(noBoxShown());

        // An archive row lacking a value is refused (the box), never stored half.
        ResultSet none;
        expectBox([&] { none = a.Insert(QStringLiteral("projects"), {{"Name", "x"}}); });
        QVERIFY(!none.isValid());
        // A table name with a statement attached is refused.
        expectBox([&] { none = a.Insert(QStringLiteral("projects; drop table items"), {}); });
        QVERIFY(!none.isValid());
        // Still 6: only the rows from the loop were stored.
        QCOMPARE(a.GetRecordset(QStringLiteral("select count(*) from projects")).value(0).toInt(), 6);
    }

    void forUpdate_addNewSetFilter()
    {
        CDBCon con;
        QVERIFY(con.Connect(QStringLiteral("sqlite:") + db_));

        // Add rows on the bare table name, the way the archive opens it.
        ResultSet projects = con.GetRecordsetForUpdate(QStringLiteral("projects"));
        // A bare table name gives an updatable result that starts with no current row.
        QVERIFY(projects.isUpdatable());
        QVERIFY(projects.atEnd());
        QList<int> ids;
        for (int i = 0; i < 3; ++i) {
            projects.addNew();
            for (const auto &[column, value] : projectRow(QStringLiteral("order %1").arg(i)))
                projects.setValue(column, value);
            projects.update();
            // After update, last() moves to the stored row, whose generated id and GUID can then
            // be read.
            projects.last();
            ids.push_back(projects.value(QStringLiteral("id")).toInt());
            QVERIFY(guidForm().match(projects.value(QStringLiteral("guid")).toString()).hasMatch());
            QCOMPARE(projects.value(QStringLiteral("order_confirmed")).toInt(), 0);
        }
        // Three distinct ids for the three rows added.
        QCOMPARE(QSet<int>(ids.begin(), ids.end()).size(), 3);

        // Set a field of the current row: it goes to the database.
        ResultSet one = con.GetRecordsetForUpdate(QStringLiteral("select id, order_confirmed, guid from projects where id = ?"), {ids[1]});
        one.setValue(QStringLiteral("order_confirmed"), 1);
        // The value set takes effect at once, without calling update.
        QCOMPARE(one.value(QStringLiteral("order_confirmed")).toInt(), 1);

        // The timer's filter: only open orders remain visible.
        ResultSet open = con.GetRecordsetForUpdate(QStringLiteral("select id, order_confirmed, guid from projects where isnull(order_confirmed,1) = 0 or 1 = 1"));
        open.setFilter(QStringLiteral("order_confirmed = 0"));
        QList<int> visible;
        for (; !open.atEnd(); open.next())
            visible.push_back(open.value(QStringLiteral("id")).toInt());
        QCOMPARE(visible, (QList<int>{ids[0], ids[2]}));
        // An empty filter brings back all three rows.
        open.setFilter(QString());
        int all = 0;
        for (; !open.atEnd(); open.next())
            ++all;
        QCOMPARE(all, 3);
        // The filter "order_confirmed > 0" is refused with InvalidCall.
        QCOMPARE(TestSupport::errorOf([&] { open.setFilter(QStringLiteral("order_confirmed > 0")); }), ErrNo::InvalidCall);

        // Property rows have no id: a field changes through the order and property number.
        for (int pp : {16, 17})
            QVERIFY(con.Insert(QStringLiteral("pp_values"), {{"project_id", ids[0]}, {"pp_id", pp}, {"sval", "old"}}).isValid());
        ResultSet batch = con.GetRecordsetForUpdate(QStringLiteral("select * from pp_values where project_id = ? and pp_id = 17"), {ids[0]});
        // The setValue changes only the selected row with pp_id 17, while row 16 keeps "old".
        batch.setValue(QStringLiteral("sval"), QStringLiteral("B-1"));
        ResultSet check = con.GetRecordset(QStringLiteral("select pp_id, sval from pp_values where project_id = ? order by pp_id"), {ids[0]});
        QCOMPARE(check.value(1).toString(), "old");
        check.next();
        QCOMPARE(check.value(1).toString(), "B-1");
        // Update returns the number of rows changed, 1. The sum then counts ids[1] and ids[2],
        // which gives 2.
        QCOMPARE(con.Update(QStringLiteral("projects"), {{"order_confirmed", 1}}, {{"id", ids[2]}}), 1);
        QCOMPARE(con.GetRecordset(QStringLiteral("select sum(order_confirmed) from projects")).value(0).toInt(), 2);

        // Read-only results and multi-table selects refuse changes.
        ResultSet readOnly = con.GetRecordset(QStringLiteral("select * from projects"));
        QCOMPARE(TestSupport::errorOf([&] { readOnly.setValue(QStringLiteral("Name"), "x"); }), ResultSet::NotUpdatable);
        // This select joins two tables, so adding a row is refused.
        ResultSet joined = con.GetRecordsetForUpdate(QStringLiteral("select p.id from projects p, pp_values v where v.project_id = p.id"));
        QCOMPARE(TestSupport::errorOf([&] { joined.addNew(); }), ResultSet::NotUpdatable);
        QVERIFY(noBoxShown());

        // A failed write raises to the caller (whose frame logs it).
        ResultSet failing = con.GetRecordsetForUpdate(QStringLiteral("projects"));
        failing.addNew();
        failing.setValue(QStringLiteral("Name"), "incomplete");
        // A failed update raises OwnError and, unlike a failed GetRecordset, shows no box.
        QCOMPARE(TestSupport::errorOf([&] { failing.update(); }), SornError::OwnError);
        QVERIFY(noBoxShown());
    }

    void transactions()
    {
        CDBCon con;
        QVERIFY(con.Connect(QStringLiteral("sqlite:") + db_));
        QVERIFY(con.BeginTransaction());
        QVERIFY(con.Insert(QStringLiteral("projects"), projectRow(QStringLiteral("rolled back"))).isValid());
        QVERIFY(con.Insert(QStringLiteral("pp_values"), {{"project_id", 1}, {"pp_id", 1}, {"sval", "x"}}).isValid());
        // The rollback removes both inserts, so both tables are back to 0 rows.
        QVERIFY(con.RollbackTransaction());
        QCOMPARE(con.GetRecordset(QStringLiteral("select count(*) from projects")).value(0).toInt(), 0);
        QCOMPARE(con.GetRecordset(QStringLiteral("select count(*) from pp_values")).value(0).toInt(), 0);

        QVERIFY(con.BeginTransaction());
        QVERIFY(con.Insert(QStringLiteral("projects"), projectRow(QStringLiteral("kept"))).isValid());
        QVERIFY(con.CommitTransaction());
        CDBCon other;
        QVERIFY(other.Connect(QStringLiteral("sqlite:") + db_));
        // A second connection sees the committed row.
        QCOMPARE(other.GetRecordset(QStringLiteral("select Name from projects")).value(0).toString(), "kept");
        QVERIFY(noBoxShown());

        // A rollback follows a failure whose box counts: one that finds no transaction shows no
        // box and keeps the failure's text.
        TestSupport::messages().answer(Msg::Ok);
        // The failing select shows its box, answered by the queued Ok, and leaves its cause in
        // LastError.
        QVERIFY(!con.GetRecordset(QStringLiteral("select * from no_such_table")).isValid());
        TestSupport::messages().clear();
        const QString cause = CDBCon::LastError();
        QVERIFY(cause.contains(QStringLiteral("no_such_table")));
        // With no transaction open, the rollback returns false, shows no box and leaves LastError
        // unchanged.
        QVERIFY(!con.RollbackTransaction());
        QVERIFY(noBoxShown());
        QCOMPARE(CDBCon::LastError(), cause);
    }

    // --- lifetime ----------------------------------------------------------------------------

    void lifetime()
    {
        // A warning about a connection still in use or a duplicate connection name fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("still in use|duplicate connection")));
        const QStringList before = QSqlDatabase::connectionNames();
        ResultSet kept;
        {
            CDBCon a;
            CDBCon b;
            QVERIFY(a.Connect(QStringLiteral("sqlite:") + db_));
            QVERIFY(b.Connect(QStringLiteral("sqlite:") + db_));
            // Each open CDBCon adds one named Qt connection.
            QCOMPARE(QSqlDatabase::connectionNames().size(), before.size() + 2);
            kept = a.GetRecordset(QStringLiteral("select id from items order by id"));
            // Connecting a again must not leave its old link behind; the count after the scope
            // shows only the one kept alive by the result.
            QVERIFY(a.Connect(QStringLiteral("sqlite:") + db_)); // reconnecting closes the old one once unused
        }
        // The CDBCon objects are gone; the result still reads and reads again.
        QCOMPARE(kept.value(0).toInt(), 1);
        kept.first();
        QCOMPARE(kept.value(0).toInt(), 1);
        // The result alone keeps one connection open after both CDBCon objects are gone.
        QCOMPARE(QSqlDatabase::connectionNames().size(), before.size() + 1);
        kept = ResultSet();
        // Dropping the result closes the last connection, so the names are back to what they were
        // before.
        QCOMPARE(QSqlDatabase::connectionNames(), before);
    }

    void programWideConnection()
    {
        CDBCon &first = gCon();
        // gCon returns the same object on every call.
        QCOMPARE(&gCon(), &first);
        QVERIFY(first.Connect(QStringLiteral("sqlite:") + db_));
        resetGCon();
        // resetGCon leaves the program-wide connection unconnected.
        QVERIFY(!gCon().isConnected());
    }

    // --- the ODBC path ------------------------------------------------------------------------

    void odbc()
    {
        CDBCon::registerProcedure(QStringLiteral("sp_test"), [](CDBCon &con, const CDBCon::ProcedureArgs &args) {
            return con.GetRecordset(QStringLiteral("select name from items where id = ?"), {args.toLong(0)});
        });
        CDBCon con;
        // An ODBC string naming the SQLite3 driver section from initTestCase; isSqlite is true on
        // this path too.
        QVERIFY(con.Connect(QStringLiteral("DRIVER=SQLite3;Database=") + db_));
        QVERIFY(con.isSqlite());
        QCOMPARE(con.GetRecordset(QStringLiteral("select code from languages where id = 1")).value(QStringLiteral("code")).toString(), "en");
        // The isnull dialect also works over ODBC.
        QCOMPARE(con.GetRecordset(QStringLiteral("select isnull(name, 'none') n from items where id = 3")).value(0).toString(), "none");
        // A name with quotes and a statement in it, stored and looked up through bound values.
        const QString name = QStringLiteral("it's '; drop table items; --");
        QVERIFY(con.GetRecordset(QStringLiteral("insert into modules (name) values (?)"), {name}).isValid());
        QCOMPARE(con.GetRecordset(QStringLiteral("select count(*) from modules where name = ?"), {name}).value(0).toInt(), 1);
        ResultSet row = con.Insert(QStringLiteral("projects"), projectRow(name));
        QVERIFY(row.isValid());
        const int id = row.value(QStringLiteral("id")).toInt();
        QVERIFY(id > 0);
        QVERIFY(guidForm().match(row.value(QStringLiteral("guid")).toString()).hasMatch());
        QCOMPARE(con.GetRecordset(QStringLiteral("select Name from projects where id = ?"), {id}).value(0).toString(), name);
        // The procedure registered above also runs over the ODBC link.
        QCOMPARE(con.GetRecordset(QStringLiteral("sp_test 1")).value(QStringLiteral("name")).toString(), "shelf");
        QVERIFY(noBoxShown());
    }
};

SORN_TEST_MAIN(TestCDBCon)
#include "tst_cdbcon.moc"
