// The demo catalogue as staged by the build: the stored-procedure and function stand-ins on its
// data, the door chooser's coverage, data checks that later subsystems rely on, and the generated
// picture library.
#include "TestSupport.h"

#include "CDBCon.h"
#include "CatalogueProcedures.h"

#include <QDirIterator>
#include <QImageReader>
#include <QProcess>
#include <QSet>

#include <memory>

namespace {

// Every path the tests build starts from this environment variable, so the test run must set it to
// the build folder before any test uses it.
QString buildDir() { return qEnvironmentVariable("SORN_BUILD_DIR"); }

// The staged program folder when `make test` staged it, else the build folder itself.
QString stagedFile(const QString &name)
{
    // The staged copy wins whenever it exists, so after staging the tests check what ships rather
    // than the raw build output.
    const QString staged = buildDir() + QStringLiteral("/stage/") + name;
    return QFileInfo::exists(staged) ? staged : buildDir() + u'/' + name;
}

// A value as the tables below write it: numbers without a needless ".0", NULL as "NULL".
QString format(const QVariant &value)
{
    // The null test comes before the type test, so a NULL that carries a double type still prints
    // as "NULL" and not as "0".
    if (value.isNull())
        return QStringLiteral("NULL");
    // With 'g' and 12 significant digits, 129.0 prints as "129" and 0.1 + 0.2 prints as "0.3", so
    // expected rows can be written as plain numbers.
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 12);
    // All other types, integers and text included, use the variant's own text form.
    return value.toString();
}

// Every row of a result, its values joined by "|".
QStringList rowsOf(ResultSet result)
{
    QStringList rows;
    // Walks the cursor from its current row to the end; each row becomes one string so two results
    // compare with a single QCOMPARE.
    for (; !result.atEnd(); result.next()) {
        QStringList values;
        // Columns are read by index in the result's own order, so the expected rows in the tables
        // below list values in the same order as their column lists.
        for (int i = 0; i < result.columnCount(); ++i)
            values.push_back(format(result.value(i)));
        rows.push_back(values.join(u'|'));
    }
    return rows;
}

// Reads one named column from every row, formatted as above; the door chooser test feeds these
// values back into the next procedure call as arguments.
QStringList column(ResultSet result, const QString &name)
{
    QStringList values;
    for (; !result.atEnd(); result.next())
        values.push_back(format(result.value(name)));
    return values;
}

// Reads the language key list from the test data folder, one key per line.
QStringList languageKeys()
{
    const QString text = QString::fromUtf8(TestSupport::readFile(TestSupport::dataFile(QStringLiteral("language_keys.txt"))));
    QStringList keys;
    // Each line is trimmed and blank lines are dropped, so "\r\n" endings and trailing empty lines
    // add no stray or empty keys.
    for (const QString &line : text.split(u'\n'))
        if (!line.trimmed().isEmpty())
            keys.push_back(line.trimmed());
    return keys;
}

// Every file below a folder, by path relative to it.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    // QDir::Hidden takes dot files too and Subdirectories recurses, so no file in the tree escapes
    // the image check or the comparison of two runs.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.push_back(QDir(folder).relativeFilePath(it.next()));
    // Sorting removes any dependence on the iterator's order, which two folders need not share.
    files.sort();
    return files;
}

} // namespace

// Opens one connection to the staged catalogue in initTestCase and shares it with every test;
// cleanup runs after each test function and each data row and fails on any message box the test
// did not answer in advance.
class TestDemoCatalogue : public QObject
{
    Q_OBJECT

private:
    // Created and connected once in initTestCase and owned here; every test after it relies on the
    // connection being open.
    std::unique_ptr<CDBCon> con_;

    // Runs a statement with optional bound values and returns its rows as text.
    QStringList query(const QString &sql, const QVariantList &values = {})
    {
        ResultSet result = con_->GetRecordset(sql, values);
        // A failed statement gives the single row "<failed>" instead of an empty list, so checks
        // that expect no rows cannot pass just because their SQL broke.
        if (!result.isValid())
            return {QStringLiteral("<failed>")};
        return rowsOf(result);
    }

private slots:
    void initTestCase()
    {
        // Registration comes first so that the procedure names exist before any call through the
        // connection uses them.
        CatalogueProcedures::install();
        const QString path = stagedFile(QStringLiteral("catalogue.db"));
        // The message names the path that was looked for, which is either the staged file or the
        // build folder's copy.
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        con_ = std::make_unique<CDBCon>();
        QVERIFY(con_->Connect(QStringLiteral("sqlite:") + path));
        QVERIFY(con_->isSqlite());
    }

    void cleanup()
    {
        // Every box shown during the test must have been answered by a script; an unexpected box
        // fails the test with its text.
        const auto &shown = TestSupport::messages().shown();
        for (const auto &box : shown)
            QVERIFY2(box.scripted, qPrintable(box.box.text));
        // Clearing here means each test and each data row starts with no recorded boxes, which
        // badCalls relies on when it counts exactly one.
        TestSupport::messages().clear();
    }

    void sixteenProceduresRegistered()
    {
        const QStringList names = CatalogueProcedures::procedureNames();
        // The count is fixed at 16, so adding or removing a procedure needs this number changed
        // too.
        QCOMPARE(names.size(), 16);
        // Each name from the catalogue side must also be known to the connection, which is where
        // calls are dispatched.
        for (const QString &name : names)
            QVERIFY2(CDBCon::hasProcedure(name), qPrintable(name));
    }

    // One row per call: the columns exactly as the callers read them, then the rows in order.
    void procedures_data()
    {
        // Each row holds the call text as a caller writes it, the exact column names in order, and
        // the expected rows formatted by rowsOf.
        QTest::addColumn<QString>("call");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("rows");

        const QStringList groupDesc{QStringLiteral("description")};
        QTest::newRow("item group with a text") << "spGetItemGroupDesc 1, 11" << groupDesc
                                                << QStringList{QStringLiteral("Tracks and standards")};
        // No text gives an empty result, not a failure or a NULL row; the caller then uses its own
        // fallback.
        QTest::newRow("item group without a text: caller's fallback")
            << "spGetItemGroupDesc 1, 13" << groupDesc << QStringList{};
        QTest::newRow("unknown item group") << "spGetItemGroupDesc 1, 999" << groupDesc << QStringList{};

        const QStringList dim{QStringLiteral("x_min"),   QStringLiteral("x_max"),       QStringLiteral("y_min"),
                              QStringLiteral("y_max"),   QStringLiteral("overlap"),     QStringLiteral("overlap_min"),
                              QStringLiteral("overlap_max")};
        // A second argument of 1 gives the fixed range: x_min 700 and x_max 900 match the two
        // fixed widths that sp_get_fixed_width_door returns for 3253 below.
        QTest::newRow("door dim fixed") << "sp_get_door_dim 3253, 1" << dim
                                        << QStringList{QStringLiteral("700|900|1800|2700|50|20|100")};
        QTest::newRow("door dim free") << "sp_get_door_dim 3253, 0" << dim
                                       << QStringList{QStringLiteral("500|1600|1800|2700|50|20|100")};
        // With the second argument left out, the result equals the 0 case above, so the omitted
        // argument behaves as 0.
        QTest::newRow("door dim, one argument = free") << "sp_get_door_dim 3253" << dim
                                                       << QStringList{QStringLiteral("500|1600|1800|2700|50|20|100")};
        QTest::newRow("door dim, fixed-only style") << "sp_get_door_dim 3254, 0" << dim
                                                    << QStringList{QStringLiteral("800|1000|1800|2700|40|20|60")};
        // A style with no fixed range answers a request for fixed with no rows rather than with an
        // error.
        QTest::newRow("door dim, free-only style asked for fixed") << "sp_get_door_dim 3252, 1" << dim << QStringList{};
        QTest::newRow("door dim, unknown style") << "sp_get_door_dim 9999, 0" << dim << QStringList{};
        // The folding style has zero overlap values, and a single argument works here too.
        QTest::newRow("door dim, folding style") << "sp_get_door_dim 3260" << dim
                                                 << QStringList{QStringLiteral("300|600|1800|2600|0|0|0")};

        const QStringList width{QStringLiteral("Width")};
        QTest::newRow("fixed widths") << "sp_get_fixed_width_door 3253" << width
                                      << QStringList{QStringLiteral("700"), QStringLiteral("900")};
        QTest::newRow("no fixed widths") << "sp_get_fixed_width_door 3252" << width << QStringList{};

        QTest::newRow("lighting of a style")
            << "sp_get_lighting 1, 3252" << QStringList{QStringLiteral("description"), QStringLiteral("item_id")}
            << QStringList{QStringLiteral("Light bar Linea|738"), QStringLiteral("Spotlight Round|138")};

        const QStringList lightColor{QStringLiteral("material_id"), QStringLiteral("material_type"), QStringLiteral("color")};
        // The trailing rows are ordered by material id, 21 before 22.
        QTest::newRow("light colours") << "sp_get_light_color 3252, 738, 1" << lightColor
                                       << QStringList{QStringLiteral("21|aluminium|Silver"),
                                                      QStringLiteral("22|aluminium|White")};
        // A lighting item id of 0 is valid input and yields no colours.
        QTest::newRow("light colours of no lighting") << "sp_get_light_color 3252, 0, 1" << lightColor << QStringList{};

        const QStringList preferred{QStringLiteral("material_id")};
        QTest::newRow("preferred light colour") << "sp_get_light_preferred_color 3252, 3301" << preferred
                                                << QStringList{QStringLiteral("22")};
        QTest::newRow("no light in the profile's colour")
            << "sp_get_light_preferred_color 3253, 3302" << preferred << QStringList{};

        const QStringList art{QStringLiteral("id"), QStringLiteral("article_id"), QStringLiteral("description"),
                              QStringLiteral("price")};
        const QStringList lengths{QStringLiteral("id"),    QStringLiteral("article_id"), QStringLiteral("description"),
                                  QStringLiteral("price"), QStringLiteral("x_min"),      QStringLiteral("x_max")};
        // Rows are ordered by x_min, so 400 comes before 1000 even though article 5101 has the
        // higher id.
        QTest::newRow("light bars, shortest first")
            << "sp_get_light_art 3252, 738, 21, 1, 1" << lengths
            << QStringList{QStringLiteral("5101|SL5101|Light bar Linea silver, 400-1000 mm|89|400|1000"),
                           QStringLiteral("5100|SL5100|Light bar Linea silver, 1000-1800 mm|129|1000|1800")};
        // A spotlight has no length range, so x_min and x_max read 0, not NULL.
        QTest::newRow("spotlight") << "sp_get_light_art 3252, 138, 22, 1, 1" << lengths
                                   << QStringList{QStringLiteral("5141|SL5141|Spotlight Round white|29|0|0")};
        QTest::newRow("light the style does not offer") << "sp_get_light_art 3253, 738, 21, 1, 1" << lengths
                                                        << QStringList{};
        QTest::newRow("transformer") << "sp_get_light_transformer_art 5140, 1, 1" << art
                                     << QStringList{QStringLiteral("5200|SL5200|Transformer 60 W|39")};

        const QStringList rails{QStringLiteral("id"), QStringLiteral("article_id"), QStringLiteral("description"),
                                QStringLiteral("x_min"), QStringLiteral("x_max")};
        // Ordered by x_min again: 500 comes before 1000, although 5253 sorts after 5252 by id.
        QTest::newRow("rails in the profile's colour, shortest first")
            << "sp_get_rail_art 3252, 3301, 1, 1, 3000" << rails
            << QStringList{QStringLiteral("5253|SL5253|Door rail white, 500-1900 mm|500|1900"),
                           QStringLiteral("5252|SL5252|Door rail white, 1000-2400 mm|1000|2400")};
        QTest::newRow("rails of a black profile") << "sp_get_rail_art 3253, 3302, 1, 4, 2400" << rails
                                                  << QStringList{QStringLiteral("5254|SL5254|Door rail black, 1000-2400 mm|1000|2400")};
        QTest::newRow("position stop") << "sp_get_posstop_art 3252" << art
                                       << QStringList{QStringLiteral("5300|SL5300|Position stop|12")};
        // Both styles share one position stop article.
        QTest::newRow("position stop of 3253") << "sp_get_posstop_art 3253" << art
                                               << QStringList{QStringLiteral("5300|SL5300|Position stop|12")};
        QTest::newRow("no position stops for an unknown style") << "sp_get_posstop_art 9999" << art << QStringList{};

        // A height of 2000 lists three panels; at 2800 the list is empty, so the height acts as a
        // filter on the panels' range.
        QTest::newRow("side panels for a height")
            << "sp_get_sidepanels 1, 1, 2000"
            << QStringList{QStringLiteral("material_id"), QStringLiteral("image"), QStringLiteral("color"),
                           QStringLiteral("material_type")}
            << QStringList{QStringLiteral("31|panel_white.jpg|White|melamine"), QStringLiteral("32|panel_oak.jpg|Oak|melamine"),
                           QStringLiteral("33|panel_anthracite.jpg|Anthracite|melamine")};
        QTest::newRow("side panels above every height")
            << "sp_get_sidepanels 1, 1, 2800"
            << QStringList{QStringLiteral("material_id"), QStringLiteral("image"), QStringLiteral("color"),
                           QStringLiteral("material_type")}
            << QStringList{};
        QTest::newRow("side panel article by height") << "sp_get_sidepanel_art 32, 1, 2500, 1, 4" << art
                                                      << QStringList{QStringLiteral("5003|SL5003|Side panel oak, to 2700 mm|269")};

        QTest::newRow("filling types") << "sp_get_filling_types 1, 1"
                                       << QStringList{QStringLiteral("text"), QStringLiteral("id")}
                                       << QStringList{QStringLiteral("Mirror and glass|2"), QStringLiteral("Wood and lacquer|3")};
        QTest::newRow("profile groups") << "sp_get_profile_types 1, 1, 2"
                                        << QStringList{QStringLiteral("text"), QStringLiteral("profile_mat_group")}
                                        << QStringList{QStringLiteral("Aluminium|4"), QStringLiteral("Black|7")};
        // Zeros stand for "don't know" in the filling and profile places, so every divider count
        // from 1 to 4 is offered.
        QTest::newRow("dividers, any") << "sp_get_divider_types 4, 0, 0" << QStringList{QStringLiteral("no_of_fillings")}
                                       << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                      QStringLiteral("4")};
        QTest::newRow("dividers, black profiles") << "sp_get_divider_types 1, 2, 7"
                                                  << QStringList{QStringLiteral("no_of_fillings")}
                                                  << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                                 QStringLiteral("4")};
        const QStringList doorTypes{QStringLiteral("name"), QStringLiteral("image"), QStringLiteral("article_id")};
        // Styles are ordered by name, Lomira, Solva, Vestra, not by article id, where 3252 would
        // come first.
        const QStringList allStyles{QStringLiteral("Lomira|style_lomira.jpg|3253"), QStringLiteral("Solva|style_solva.jpg|3254"),
                                    QStringLiteral("Vestra|style_vestra.jpg|3252")};
        QTest::newRow("door types, all") << "sp_get_door_types 1, 1, 0, 0, 0, 0" << doorTypes << allStyles;
        // Empty arguments give the same rows as zeros, so a caller may leave tags blank.
        QTest::newRow("door types, empty tags") << "sp_get_door_types 1, 1, , , , " << doorTypes << allStyles;
        // Asking for two fillings kept separate leaves only Solva.
        QTest::newRow("door types, two fillings, separate")
            << "sp_get_door_types 1, 1, 0, 0, 2, 1" << doorTypes << QStringList{QStringLiteral("Solva|style_solva.jpg|3254")};
        QTest::newRow("door types, aluminium before wood")
            << "sp_get_door_types 4, 1, 4, 3, 4, 0" << doorTypes
            << QStringList{QStringLiteral("Lomira|style_lomira.jpg|3253"), QStringLiteral("Vestra|style_vestra.jpg|3252")};
        // An unknown concept yields no rows and no error.
        QTest::newRow("door types, unknown concept") << "sp_get_door_types 9, 1, 0, 0, 0, 0" << doorTypes << QStringList{};
    }

    void procedures()
    {
        QFETCH(QString, call);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, rows);
        // The call text goes to GetRecordset as plain SQL with no bound values; the connection
        // recognises the procedure name and its arguments.
        ResultSet result = con_->GetRecordset(call);
        QVERIFY(result.isValid());
        // Column names are compared exactly, in order and letter case, because callers read the
        // values by these names.
        QCOMPARE(result.columns(), columns);
        QCOMPARE(rowsOf(result), rows);
    }

    // The door chooser's path: every filling type, profile group and divider choice the procedures
    // offer (and "don't know", 0) finds at least one style, with separate fillings 0 and 1 (1 only
    // where the dividers allow it), and the offers stay within the chooser's places.
    void doorChooserFindsAStyleForEveryChoice()
    {
        // Concepts 1 and 4 are walked separately, and each must reach more than 20 combinations on
        // its own.
        for (const int productConcept : {1, 4}) {
            const QString pc = QString::number(productConcept);
            QStringList fillings = column(con_->GetRecordset(QStringLiteral("sp_get_filling_types %1, 1").arg(pc)),
                                          QStringLiteral("id"));
            // Each level must offer at least one choice, or the chooser would show an empty list.
            QVERIFY(!fillings.isEmpty());
            // Six is the most filling types the chooser has places for.
            QVERIFY(fillings.size() <= 6);
            // "0" is added after the offered ids so the "don't know" choice is tried for fillings
            // as well.
            fillings.push_back(QStringLiteral("0"));
            int combinations = 0;
            // std::as_const keeps the range-for from detaching the list, which is not changed
            // inside the loop.
            for (const QString &filling : std::as_const(fillings)) {
                QStringList profiles = column(
                    con_->GetRecordset(QStringLiteral("sp_get_profile_types %1, 1, %2").arg(pc, filling)),
                    QStringLiteral("profile_mat_group"));
                QVERIFY(!profiles.isEmpty());
                // Four is the most profile groups the chooser has places for.
                QVERIFY(profiles.size() <= 4);
                profiles.push_back(QStringLiteral("0"));
                for (const QString &profile : std::as_const(profiles)) {
                    QStringList dividers = column(
                        con_->GetRecordset(QStringLiteral("sp_get_divider_types %1, %2, %3").arg(pc, filling, profile)),
                        QStringLiteral("no_of_fillings"));
                    QVERIFY(!dividers.isEmpty());
                    // Five is the most divider choices the chooser has places for; with the "0"
                    // added in front that makes up to six tried per profile.
                    QVERIFY(dividers.size() <= 5);
                    dividers.push_front(QStringLiteral("0"));
                    for (const QString &divider : std::as_const(dividers)) {
                        for (const QString &separate : {QStringLiteral("0"), QStringLiteral("1")}) {
                            if (divider == QStringLiteral("1") && separate == QStringLiteral("1"))
                                continue; // no dividers: the chooser forces "no"
                            // The argument order is concept, 1, profile, filling, divider,
                            // separate, so profile comes before filling here although
                            // sp_get_profile_types takes the filling.
                            const QString call = QStringLiteral("sp_get_door_types %1, 1, %2, %3, %4, %5")
                                                     .arg(pc, profile, filling, divider, separate);
                            const QStringList styles = rowsOf(con_->GetRecordset(call));
                            QVERIFY2(!styles.isEmpty(), qPrintable(call));
                            // No combination may offer more than eight styles, the most the
                            // chooser can show.
                            QVERIFY2(styles.size() <= 8, qPrintable(call));
                            ++combinations;
                        }
                    }
                }
            }
            // Guards against the loops quietly running almost nothing, for example if the
            // procedures started returning single choices.
            QVERIFY(combinations > 20);
        }
    }

    // A call with the wrong number of arguments, or an argument that is no number or too large,
    // fails through the connection's error box and runs nothing.
    void badCalls_data()
    {
        QTest::addColumn<QString>("call");
        // sp_get_light_art takes five arguments, so two is too few.
        QTest::newRow("too few") << "sp_get_light_art 3252, 738";
        // sp_get_door_dim takes one or two arguments, so three is too many.
        QTest::newRow("too many") << "sp_get_door_dim 3253, 1, 1";
        QTest::newRow("none for a one-argument procedure") << "sp_get_fixed_width_door";
        // The third argument is text containing a semicolon and a second statement; it must be
        // rejected as not a number, and badCalls checks that the settings table is left untouched.
        QTest::newRow("not a number") << "sp_get_door_types 1, 1, 0; delete from settings, 0, 0, 0";
        // A text value where a number is expected fails even though the text is a real filling
        // name.
        QTest::newRow("text from a result") << "sp_get_profile_types 1, 1, Mirror";
        // An eleven-digit argument counts as too large and is rejected.
        QTest::newRow("overflow") << "sp_get_door_dim 99999999999";
    }

    void badCalls()
    {
        QFETCH(QString, call);
        // The Ok answer is queued before the call, so the expected error box is answered and
        // counts as scripted in cleanup.
        TestSupport::messages().answer(Msg::Ok);
        const ResultSet result = con_->GetRecordset(call);
        QVERIFY(!result.isValid());
        // Exactly one box must be shown for each bad call, no more and none missing.
        QCOMPARE(TestSupport::messages().shown().size(), size_t(1));
        // Three settings rows afterwards means nothing in the rejected call text was run.
        QCOMPARE(query(QStringLiteral("select count(*) from settings")), QStringList{QStringLiteral("3")});
    }

    // The two database functions inside the queries the program writes.
    void functions_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("rows");
        // The "dbo." prefix is written as the program writes it and must work on SQLite; pcvalid
        // above 0 keeps only the rows valid in concept 1.
        QTest::newRow("module groups of the concept")
            << "select id from module_groups where type_id = 1 and dbo.pcvalid(guid,1) > 0 order by id"
            << QStringList{QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"),
                           QStringLiteral("15")};
        QTest::newRow("pcvalid in the concept") << "select dbo.pcvalid(guid, 4) from color_themes where id = 1"
                                                << QStringList{QStringLiteral("1")};
        // Lowering the guid still matches, so pcvalid compares guids without regard to letter
        // case.
        QTest::newRow("pcvalid, other letter case") << "select dbo.pcvalid(lower(guid), 4) from color_themes where id = 1"
                                                    << QStringList{QStringLiteral("1")};
        QTest::newRow("pcvalid outside the concept") << "select dbo.pcvalid(guid, 1) from uc_groups where id = 1"
                                                     << QStringList{QStringLiteral("0")};
        // A NULL guid gives 0, not NULL, so it can be compared with "> 0" without special
        // handling.
        QTest::newRow("pcvalid of a NULL guid") << "select dbo.pcvalid(NULL, 1)" << QStringList{QStringLiteral("0")};
        QTest::newRow("translation") << "select dbo.get_translation(1, guid, name) from color_themes where id = 2"
                                     << QStringList{QStringLiteral("Oak interior")};
        QTest::newRow("translation of a module name")
            << "select dbo.get_translation(1, m.guid_name, m.name) name from modules m where m.id = 11"
            << QStringList{QStringLiteral("Classic bedroom")};
        // When the guid column is NULL, get_translation returns its third argument, the plain
        // name.
        QTest::newRow("NULL guid: fallback")
            << "select dbo.get_translation(1, m.guid_name, m.name) name from modules m where m.id = 12"
            << QStringList{QStringLiteral("Bedroom 3000")};
        // An unknown guid falls back as well, and isnull must exist as a function here.
        QTest::newRow("unknown guid: fallback") << "select dbo.get_translation(2, 'no such guid', isnull(NULL, 'x'))"
                                                << QStringList{QStringLiteral("x")};
        // "2 = -1 or ..." is how the program writes an optional interior model filter: with a real
        // model id 2 the exists clause decides.
        QTest::newRow("colour themes of an interior model")
            << "select ct.id, dbo.get_translation(1, ct.guid, ct.name) text from color_themes ct where (2 = -1 or "
               "exists (select 1 from uc_rows u where u.guid = ct.guid and u.uc_id = 2)) and exists (select 1 from "
               "pc_rows p where p.guid = ct.guid and p.pc_id = 4) order by ct.sort_order"
            << QStringList{QStringLiteral("1|White interior"), QStringLiteral("2|Oak interior")};
        // With -1 as the model id the first test is true, so the filter drops out and all three
        // themes valid in concept 1 remain.
        QTest::newRow("colour themes without an interior model")
            << "select ct.id from color_themes ct where (-1 = -1 or exists (select 1 from uc_rows u where u.guid = "
               "ct.guid and u.uc_id = -1)) and exists (select 1 from pc_rows p where p.guid = ct.guid and p.pc_id = 1) "
               "order by ct.sort_order"
            << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    }

    void functions()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, rows);
        // query marks a failed statement as "<failed>", so a broken function call fails the
        // comparison rather than returning nothing.
        QCOMPARE(query(sql), rows);
    }

    // Each check lists the rows that break a rule later subsystems rely on; none may.
    void dataChecks_data()
    {
        // Each row's SQL lists the offending rows; values holds any bound parameters and is empty
        // for most checks.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");

        // Ids read as 16-bit integers: every integer id column stays below 32768.
        {
            QStringList parts;
            // Every user table is listed; the "sqlite" prefix excludes SQLite's internal tables.
            for (const QString &table : column(con_->GetRecordset(QStringLiteral(
                                                   "select name from sqlite_master where type = 'table' and name not "
                                                   "like 'sqlite%' order by name")),
                                               QStringLiteral("name"))) {
                for (const QString &name : column(con_->GetRecordset(QStringLiteral("select name from pragma_table_info(?)"),
                                                                      {table}),
                                                  QStringLiteral("name"))) {
                    // "id" and a "_id" ending match in any case, while an "ID" ending must be
                    // upper case, so a name like "articleID" is checked too.
                    if (name.compare(QStringLiteral("id"), Qt::CaseInsensitive) == 0
                        || name.endsWith(QStringLiteral("_id"), Qt::CaseInsensitive)
                        || name.endsWith(QStringLiteral("ID"))) {
                        // Quoted names allow any table or column name; typeof limits the test to
                        // integer values, and abs flags both 32768 and -32768 while 32767 passes.
                        parts.push_back(QStringLiteral("select '%1.%2' where exists (select 1 from \"%1\" where "
                                                       "typeof(\"%2\") = 'integer' and abs(\"%2\") >= 32768)")
                                            .arg(table, name));
                    }
                }
            }
            // All per-column probes are joined into one statement, so the failure lists each
            // offending table.column pair at once.
            QTest::newRow("id of 32768 or more") << parts.join(QStringLiteral(" union all ")) << QVariantList{};
        }
        // Every guid used by the concept rows, choice rows and translations must name a row in one
        // of the listed tables or module name and description columns.
        QTest::newRow("GUID that names no row")
            << "select guid from (select guid from pc_rows union select guid from uc_rows union select guid from "
               "translations) where guid not in (select guid from articles union select guid from item_groups union "
               "select guid from uc_groups union select guid from user_choices union select guid from color_themes "
               "union select guid from module_groups union select guid from material_groups union select guid_name "
               "from modules where guid_name is not null union select guid_desc from modules where guid_desc is not "
               "null)"
            << QVariantList{};
        // A placeable item, or an item from 120 to 125, in concept 1 or 4 must carry all three
        // door kinds 12, 14 and 15; fewer than three distinct ones marks it.
        QTest::newRow("furnishing or accessory article without the door kinds")
            << "select a.id from articles a join items i on i.id = a.item_id where (i.[insert] = 1 or i.id between "
               "120 and 125) and exists (select 1 from pc_rows p where p.guid = a.guid and p.pc_id in (1, 4)) and "
               "(select count(distinct u.uc_id) from uc_rows u where u.guid = a.guid and u.uc_id in (12, 14, 15)) < 3"
            << QVariantList{};
        // Each placeable item needs at least one article with a material that colour theme 2 maps,
        // found through art_mat and ct_colors.
        QTest::newRow("placeable item theme 2 cannot colour")
            << "select i.id from items i where i.[insert] = 1 and not exists (select 1 from articles a join art_mat "
               "am on am.article_id = a.id join ct_colors c on c.mat_id = am.material_id and c.ct_id = 2 where "
               "a.item_id = i.id)"
            << QVariantList{};
        // Filling orders must be 1..n without gaps or repeats: orders 1, 2, 3 pass; 1, 3 fails
        // because max 3 differs from count 2; 1, 1 fails because only one is distinct.
        QTest::newRow("door article whose filling orders are not 1..n")
            << "select a.id from articles a join art_hier h on h.parent_art_id = a.id join articles f on f.id = "
               "h.art_id and f.item_id = 700 where a.item_id = 814 group by a.id having min(h.package_order) <> 1 or "
               "max(h.package_order) <> count(*) or count(distinct h.package_order) <> count(*)"
            << QVariantList{};
        // Region 1 must have at most one price per article.
        QTest::newRow("two prices of one article in region 1")
            << "select article_id from prices where region_id = 1 group by article_id having count(*) > 1"
            << QVariantList{};
        {
            // Each key is bound as a parameter in a VALUES list with one "(?)" per key, so key
            // text needs no quoting inside the SQL.
            const QStringList keys = languageKeys();
            QVariantList values;
            QStringList placeholders;
            for (const QString &key : keys) {
                values.push_back(key);
                placeholders.push_back(QStringLiteral("(?)"));
            }
            // Lists each key from the data file that has no text in language 1.
            QTest::newRow("key missing from language 1")
                << "with k(name) as (values " + placeholders.join(u',')
                       + ") select k.name from k where not exists (select 1 from controls c join control_texts t on "
                         "t.control_id = c.id and t.language_id = 1 where c.name = k.name)"
                << values;
        }
        QTest::newRow("key of language 1 missing from language 2")
            << "select c.name from controls c join control_texts t on t.control_id = c.id and t.language_id = 1 "
               "where not exists (select 1 from control_texts t2 where t2.control_id = c.id and t2.language_id = 2)"
            << QVariantList{};
        // Key names must stay unique when letter case is ignored.
        QTest::newRow("two key names equal ignoring case")
            << "select lower(name) from controls group by lower(name) having count(*) > 1" << QVariantList{};
        // Guids are lowered before grouping, matching pcvalid's case-blind comparison.
        QTest::newRow("a GUID translated twice in one language")
            << "select lang_id, lower(guid) from translations group by lang_id, lower(guid) having count(*) > 1"
            << QVariantList{};
        QTest::newRow("a key with two texts in one language")
            << "select control_id, language_id from control_texts group by control_id, language_id having count(*) > 1"
            << QVariantList{};
        // A regional article number may not be NULL.
        QTest::newRow("NULL regional article number")
            << "select article_id from article_translations where text is null" << QVariantList{};
        // Picture names are appended to a folder path in picturesExist, so none may contain a
        // slash, a backslash or "..".
        QTest::newRow("picture name with a separator or \"..\"")
            << "select name from (select sval name from ap_values where ap_id in (1, 5, 11) union all select image "
               "from walls union all select image from floors union all select image_preview from floors union all "
               "select preview_image from items union all select image_preview from modules union all select "
               "image_preview from module_groups) where name like '%/%' or name like '%\\%' or name like '%..%'"
            << QVariantList{};
        // Ids 3 and 13 are left out of the count, and more than nine of the remaining environments
        // fails.
        QTest::newRow("more than nine environments")
            << "select count(*) from module_groups where type_id = 2 and id not in (3, 13) having count(*) > 9"
            << QVariantList{};
        QTest::newRow("two groups of one type with one name")
            << "select name from module_groups group by type_id, name having count(*) > 1" << QVariantList{};
        QTest::newRow("two modules of one group with one name")
            << "select name from modules group by mg_id, name having count(*) > 1" << QVariantList{};
        QTest::newRow("module group without a GUID") << "select id from module_groups where guid is null"
                                                     << QVariantList{};
        // Eight is the same limit the door chooser test puts on the styles it is offered.
        QTest::newRow("more than eight styles of a kind and concept")
            << "select p.pc_id, a.item_id from articles a join pc_rows p on p.guid = a.guid where a.item_id in (699, "
               "813) group by p.pc_id, a.item_id having count(*) > 8"
            << QVariantList{};
        // Returns a row only when no environment module has the listed values; each condition
        // reads the largest fval of one module parameter.
        QTest::newRow("no concept-4 solution for the preselected interior model 4, two doors, 2400 mm")
            << "select 1 where not exists (select 1 from modules m join module_groups g on g.id = m.mg_id and "
               "g.type_id = 2 where (select max(fval) from mp_values v where v.module_id = m.id and v.mp_id = 5) = 4 "
               "and (select max(fval) from mp_values v where v.module_id = m.id and v.mp_id = 6) = 4 and (select "
               "max(fval) from mp_values v where v.module_id = m.id and v.mp_id = 3) = 2 and (select max(fval) from "
               "mp_values v where v.module_id = m.id and v.mp_id = 4) = 2400)"
            << QVariantList{};
        // Favourite 21 is the one of concept 0, there to show that the wizard never offers it.
        QTest::newRow("another favourite the wizard never offers (concept 0)")
            << "select m.id from modules m join module_groups g on g.id = m.mg_id and g.type_id = 2 where "
               "coalesce((select max(fval) from mp_values v where v.module_id = m.id and v.mp_id = 5), 0) = 0 "
               "and m.id <> ?"
            << QVariantList{21};
    }

    void dataChecks()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        // Every check must return no rows; a failed statement shows up as "<failed>" and fails as
        // well.
        QCOMPARE(query(sql, values), QStringList{});
    }

    void startupRowsAndSpecialTexts_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("rows");
        // Ordering by name puts upper case before lower case here, so SHOW_DOORS comes before
        // SHOW_FOLDING_DOORS and both come before tax.
        QTest::newRow("special texts")
            << "select c.name, t.text from controls c join control_texts t on t.control_id = c.id and t.language_id "
               "= 1 where c.name in ('tax', 'SHOW_DOORS', 'SHOW_FOLDING_DOORS') order by c.name"
            << QStringList{QStringLiteral("SHOW_DOORS|1"), QStringLiteral("SHOW_FOLDING_DOORS|1"), QStringLiteral("tax|25")};
        // Counts texts containing the two characters "%n", the line break marker; the data holds
        // four.
        QTest::newRow("a text with a line break") << "select count(*) from control_texts where instr(text, '%n') > 0"
                                                  << QStringList{QStringLiteral("4")};
        QTest::newRow("region setting 1") << "select ivalue from rs_values where region = 1 and setting = 1"
                                          << QStringList{QStringLiteral("1")};
        // Counts region 1 numbers that change when uppercased; exactly four must stay in lower
        // case.
        QTest::newRow("lower-case regional numbers")
            << "select count(*) from article_translations where region_id = 1 and text <> upper(text)"
            << QStringList{QStringLiteral("4")};
        // The choices of group 3 must be 12, 14 and 15 in both concepts 1 and 4, ordered by
        // concept then id.
        QTest::newRow("door kinds of both concepts")
            << "select p.pc_id, c.id from user_choices c join pc_rows p on p.guid = c.guid where c.ucg_id = 3 order by "
               "p.pc_id, c.id"
            << QStringList{QStringLiteral("1|12"), QStringLiteral("1|14"), QStringLiteral("1|15"), QStringLiteral("4|12"),
                           QStringLiteral("4|14"), QStringLiteral("4|15")};
        // Item 110 must be the only placeable item with no article in material 3.
        QTest::newRow("an item the anthracite theme cannot colour")
            << "select i.id from items i where i.[insert] = 1 and not exists (select 1 from articles a join art_mat am "
               "on am.article_id = a.id where a.item_id = i.id and am.material_id = 3)"
            << QStringList{QStringLiteral("110")};
    }

    void startupRowsAndSpecialTexts()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, rows);
        // Same comparison as functions, with failure shown as "<failed>".
        QCOMPARE(query(sql), rows);
    }

    // Every picture the data names exists in its reader's folder, with the fixed pictures, and
    // every file is a readable image.
    void picturesExist()
    {
        // Pictures are looked for in the staged img folder when it exists, else in the build
        // folder.
        const QString img = stagedFile(QStringLiteral("img"));
        QVERIFY2(QFileInfo(img).isDir(), qPrintable(img));
        // Pairs a picture folder under img with a query whose first column yields file names
        // expected in that folder.
        struct Named
        {
            const char *folder;
            const char *sql;
        };
        // One folder can appear more than once, since several queries can name pictures kept in
        // the same place.
        const Named named[] = {
            {"Fillings", "select v.sval from ap_values v join articles a on a.id = v.article_id where a.item_id = 700 "
                         "and v.ap_id in (1, 5)"},
            {"Fillings", "select v.sval from ap_values v join articles a on a.id = v.article_id join art_hier h on "
                         "h.parent_art_id = a.id join articles s on s.id = h.art_id and s.item_id = 699 where a.item_id "
                         "= 814 and v.ap_id = 1"},
            {"Profiles", "select v.sval from ap_values v join articles a on a.id = v.article_id where a.item_id = 701 "
                         "and v.ap_id in (1, 11)"},
            {"Profiles/Previews", "select v.sval from ap_values v join articles a on a.id = v.article_id where "
                                  "a.item_id = 701 and v.ap_id = 5"},
            {"Panels", "select v.sval from ap_values v join articles a on a.id = v.article_id where a.item_id = 815 "
                       "and v.ap_id = 1"},
            {"DoorTypes", "select v.sval from ap_values v join articles a on a.id = v.article_id where a.item_id in "
                          "(699, 813) and v.ap_id = 1"},
            {"FoldingDoors", "select v.sval from ap_values v join articles a on a.id = v.article_id join art_hier h "
                             "on h.parent_art_id = a.id join articles s on s.id = h.art_id and s.item_id = 813 where "
                             "a.item_id = 814 and v.ap_id = 1"},
            {"Textures", "select image from walls union select image from floors union select image_preview from floors"},
            {"ItemPreviews", "select preview_image from items where preview_image <> ''"},
            {"Solutions", "select image_preview from modules where image_preview not in ('', '-1')"},
            {"Environments", "select substr(g.image_preview, 1, length(g.image_preview) - 4) || c.pc_id || '.jpg' from "
                             "module_groups g cross join (select 1 pc_id union select 4) c where g.type_id = 2 and "
                             "g.image_preview <> ''"},
        };
        int checked = 0;
        for (const Named &n : named) {
            const QString folder = QString::fromLatin1(n.folder);
            ResultSet result = con_->GetRecordset(QString::fromLatin1(n.sql));
            QVERIFY(result.isValid());
            // Each query must return at least one name, so a query that matches nothing cannot
            // pass without checking anything.
            QVERIFY2(!result.atEnd(), n.sql);
            for (; !result.atEnd(); result.next()) {
                // Names are appended straight to the folder, which the picture-name data check
                // keeps free of separators.
                const QString path = img + u'/' + folder + u'/' + result.value(0).toString();
                QVERIFY2(QFileInfo::exists(path), qPrintable(path));
                ++checked;
            }
        }
        // More than 50 checked names guards against the queries shrinking to a handful of rows.
        QVERIFY(checked > 50);

        // Pictures the program loads by fixed name rather than through the data.
        QStringList fixed{QStringLiteral("Environments/OwnDrawing.jpg"), QStringLiteral("GUI/tab.jpg"),
                          QStringLiteral("GUI/tab_blue.jpg"),           QStringLiteral("GUI/Measure.jpg"),
                          QStringLiteral("GUI/cancel_blue.jpg"),        QStringLiteral("GUI/arrow_left_blue.jpg"),
                          QStringLiteral("GUI/arrow_right_blue.jpg"),   QStringLiteral("GUI/help_blue.jpg")};
        // Icons, logos and start pictures exist once for each of the concepts 1 and 4.
        for (const QString &n : {QStringLiteral("1"), QStringLiteral("4")}) {
            fixed << QStringLiteral("sorn%1.ico").arg(n) << QStringLiteral("Icons/sorn%1.ico").arg(n)
                  << QStringLiteral("logo%1.jpg").arg(n) << QStringLiteral("Icons/logo%1.jpg").arg(n)
                  << QStringLiteral("Icons/start%1.jpg").arg(n);
        }
        // Each picture folder, and img itself through the empty string, must hold a missing.jpg.
        for (const QString &folder : {QString(), QStringLiteral("Textures/"), QStringLiteral("Fillings/"),
                                     QStringLiteral("Panels/"), QStringLiteral("Profiles/"),
                                     QStringLiteral("Profiles/Previews/"), QStringLiteral("DoorTypes/"),
                                     QStringLiteral("FoldingDoors/"), QStringLiteral("ItemPreviews/"),
                                     QStringLiteral("Solutions/"), QStringLiteral("Environments/"), QStringLiteral("GUI/"),
                                     QStringLiteral("Icons/")})
            fixed << folder + QStringLiteral("missing.jpg");
        for (const QString &name : std::as_const(fixed))
            QVERIFY2(QFileInfo::exists(img + u'/' + name), qPrintable(name));

        // QImageReader::size reads the size from the image header; the start picture must be at
        // least 700 by 500.
        const QSize start = QImageReader(img + QStringLiteral("/Icons/start1.jpg")).size();
        QVERIFY(start.width() >= 700 && start.height() >= 500);
        // logo.png sits beside img, not inside it, and must be a valid image of at most 150 by 60.
        const QSize logo = QImageReader(stagedFile(QStringLiteral("logo.png"))).size();
        QVERIFY(logo.isValid() && logo.width() <= 150 && logo.height() <= 60);

        // Every file under img, hidden ones included, must decode; a failure reports the reader's
        // error string.
        for (const QString &file : filesBelow(img)) {
            QImageReader reader(img + u'/' + file);
            QVERIFY2(!reader.read().isNull(), qPrintable(file + QStringLiteral(": ") + reader.errorString()));
        }
    }

    // Runs the picture tool twice into separate folders and requires the same file list and
    // byte-identical contents, so the generated pictures are reproducible.
    void picturesAreGeneratedAlike()
    {
        const QString tool = buildDir() + QStringLiteral("/tools/mkpictures");
        QVERIFY2(QFileInfo(tool).isExecutable(), qPrintable(tool));
        const QString base = qEnvironmentVariable("SORN_TEST_HOME") + QStringLiteral("/pictures");
        // Output left from an earlier run is removed first so it cannot mix with this run's files.
        QDir(base).removeRecursively();
        QStringList outputs;
        for (const QString &run : {QStringLiteral("a"), QStringLiteral("b")}) {
            const QString out = base + u'/' + run;
            QVERIFY(QDir().mkpath(out));
            QProcess process;
            // The tool is given the build folder's catalogue, the output folder and a library path
            // from the environment.
            process.start(tool, {buildDir() + QStringLiteral("/catalogue.db"), out, qEnvironmentVariable("SORN_VANTOR_LIBRARY")});
            // Each run gets up to 120 seconds to finish before the test fails.
            QVERIFY(process.waitForFinished(120000));
            QCOMPARE(process.exitCode(), 0);
            outputs.push_back(out);
        }
        // Both listings are sorted relative paths, so equal lists mean the same set of files.
        const QStringList files = filesBelow(outputs.at(0));
        QCOMPARE(filesBelow(outputs.at(1)), files);
        // The tool's output must include logo.png, the file picturesExist expects beside img.
        QVERIFY(files.contains(QStringLiteral("logo.png")));
        for (const QString &file : files)
            QVERIFY2(TestSupport::readFile(outputs.at(0) + u'/' + file) == TestSupport::readFile(outputs.at(1) + u'/' + file),
                     qPrintable(file));
        // The output folders are removed again after the comparison.
        QDir(base).removeRecursively();
    }

    void stagedProgramFiles()
    {
        // These files exist only after staging, so the test is skipped rather than failed without
        // it.
        if (!QFileInfo::exists(buildDir() + QStringLiteral("/stage/sorn")))
            QSKIP("not staged");
        const QByteArray reseller = TestSupport::readFile(buildDir() + QStringLiteral("/stage/reseller.nfo"));
        // The reseller file must have exactly seven Windows line endings.
        QCOMPARE(reseller.count("\r\n"), 7);
        QVERIFY(reseller.contains('\xe5')); // "å" in Windows-1252
        const QByteArray sellers = TestSupport::readFile(buildDir() + QStringLiteral("/stage/sellers.sor"));
        // The sellers file must begin with "3", a Windows line ending and a double quote.
        QVERIFY(sellers.startsWith("3\r\n\""));
        // Both project folders must be staged, even when they hold no files.
        QVERIFY(QFileInfo(buildDir() + QStringLiteral("/stage/Projects/Modules")).isDir());
        QVERIFY(QFileInfo(buildDir() + QStringLiteral("/stage/Projects/Favourites")).isDir());
    }
};

SORN_TEST_MAIN(TestDemoCatalogue)
#include "tst_democatalogue.moc"
