// The program started on a demo program folder, its demo project (ten items, doors) sent with two
// accessories; the archived order damaged as a failing disk or a hand in the database leaves it,
// then opened again: by the opening routine that File > Open order calls, and through the File >
// Open order window. A damaged order is refused whole, in one box that names the order, where the
// damage lies, the value as stored and what would have gone through, logged once, the open
// project kept; its near misses open.
#include "CArticle.h"
#include "CDBCon.h"
#include "CSornDocument.h"
#include "CatalogueLists.h"
#include "CmnDlg.h"
#include "DemoRun.h"
#include "MainWindowFixture.h"
#include "OpenProject.h"
#include "OrderListFixture.h"
#include "OrderListHost.h"
#include "ProgramFolder.h"
#include "SornProject.h"
#include "TextTranslator.h"
#include "frmMain.h"
#include "modMain.h"

#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// The order as every refusal names it (%1 its archive id).
const QString Order = QStringLiteral("The archived order \"A-4711\", \"Kitchen\" (archive id %1) cannot be opened: ");
// Closes every expected refusal text; it begins with a space, so the whole reads "<Order with the
// id><refusal> The open project stays as it was."
const QString Kept = QStringLiteral(" The open project stays as it was.");

// The items of a tree that an order archives: every root, the children stored with their parent.
int countItems(const std::vector<CEDItem> &items, bool roots = true)
{
    // Every item at the top level counts, together with its subtree; below it, a child counts only
    // when ShouldSaveWithModule() is true, and a skipped child takes its own children with it. For
    // example, a root with one saved child that has a saved child, plus an unsaved child, gives 1
    // + (1 + 1) + 0 = 3. An empty vector gives 0.
    int count = 0;
    for (const CEDItem &item : items)
        if (roots || item.ShouldSaveWithModule())
            count += 1 + countItems(item.gChilds, false);
    return count;
}

} // namespace

// QtTest runs the private slots in order: initTestCase builds sent_ once, each data row archives
// and damages a fresh order from it, and cleanupTestCase ends the demo run. The rows need the
// project that initTestCase opened as the open project.
class DamagedOrderTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;
    // Filled in initTestCase from the opened demo project plus two accessories. archiveDamaged
    // saves from a document initialized from it on each call, so every row damages its own newly
    // archived order.
    CSornDocument sent_; // the demo project as Send archives it

    frmMain &window() { return frmMain::instance(); }

    // The order archived anew with the statements run on it (%1 its archive id, %2 the row of its
    // first item, %3 the row of a child item); its archive id, 0 after a failure.
    int32_t archiveDamaged(const QStringList &damage)
    {
        CSornDocument document = sent_;
        // Scripts an OK answer for a box the save may show, so the save does not wait on a
        // question.
        TestSupport::messages().answer(Msg::Ok);
        // A failed save gives 0, which every caller rejects with QVERIFY(order > 0).
        if (!document.SaveDocument())
            return 0;
        const int32_t order = document.gProjectId;
        // Only column 0, the lowest item row id over all wall views of the order, is used, for %2.
        // That row may be a root or a child.
        ResultSet first = gCon().GetRecordset(QStringLiteral("select min(i.id), max(i.id) from project_items i, project_views v "
                                                             "where i.view_id = v.id and v.project_id = ?"),
                                              {order});
        // The highest id among the rows whose parent_id is not -1, that is among child items,
        // stands in for %3. The test function reads the same maximum again to fill %3 in the
        // expected text.
        ResultSet child = gCon().GetRecordset(QStringLiteral("select max(i.id) from project_items i, project_views v "
                                                             "where i.view_id = v.id and v.project_id = ? and i.parent_id <> -1"),
                                              {order});
        // Each statement is taken by value, so its placeholders are replaced in place and the
        // caller's list is left as it was.
        for (QString statement : damage) {
            // Example: with archive id 57, "update projects set Height = 0 where id = %1" becomes
            // "update projects set Height = 0 where id = 57". The values put in are numbers, so no
            // replacement brings in a new placeholder.
            statement.replace(QStringLiteral("%1"), QString::number(order))
                .replace(QStringLiteral("%2"), first.value(0).toString())
                .replace(QStringLiteral("%3"), child.value(0).toString());
            // An invalid result set counts as a failed statement. It is printed, and 0 makes the
            // row fail at QVERIFY instead of testing an order that was not damaged. Statements
            // after it are not run.
            if (!gCon().GetRecordset(statement).isValid()) {
                qWarning("%s", qPrintable(statement));
                return 0;
            }
        }
        return order;
    }

    QStringList boxes() const
    {
        QStringList texts;
        // The texts of all boxes recorded since the last clear, in the order they were shown.
        for (const auto &shown : TestSupport::messages().shown())
            texts << shown.box.text;
        return texts;
    }

    // What the window shows of the open project.
    QStringList shownProject() const
    {
        // Dereferences gProject(), so a project must be open. initTestCase opens one through
        // MenuOpen.
        const SornProject &project = *gProject();
        // Name, archive id, number of views, number of accessories and the total in txtCalcTotal.
        // A refusal must leave all five, the window's total included, as they were before the
        // open.
        return {project.Name, QString::number(project.gProjectId), QString::number(project.TotalViews),
                QString::number(project.gAccessories.size()), frmMain::instance().txtCalcTotal->text()};
    }

    // The refusal of the damaged order: one box, its text as expected, logged once; the open
    // project as it was.
    void verifyRefused(const std::shared_ptr<SornProject> &open, const QStringList &shown, const QString &expected)
    {
        // Exactly one box with exactly this text: a second box, or another wording, fails the row.
        QCOMPARE(boxes(), QStringList{expected});
        // The box of every refusal of an archived order: the program's title, an OK button.
        QCOMPARE(TestSupport::messages().shown().front().box.buttons(), int(Msg::OkOnly));
        // The expected title is whatever the installed translator gives for "TITLE" followed by
        // the number from gProductConcept().
        QCOMPARE(TestSupport::messages().shown().front().box.title,
                 TextTranslator::installed().TranslateControl(QStringLiteral("TITLE") + QString::number(gProductConcept())));
        // The log must hold the same single text as the box, so the refusal is logged once and in
        // the same words.
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList{expected});
        // Pointer equality: the open project must be the same shared object, not a reloaded or
        // replaced one.
        QCOMPARE(gProject(), open);
        QCOMPARE(shownProject(), shown);
    }

    // Run just before each open: removes error.xml from the program folder, clears the recorded
    // boxes, and scripts an OK for the box the open may show. Checks made after the open then see
    // only what that open produced.
    void beginOpen()
    {
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
        TestSupport::messages().clear();
        TestSupport::messages().answer(Msg::Ok);
    }

private slots:
    void initTestCase()
    {
        // The temporary directory holds the writable copy of the demo project that MenuOpen opens.
        QVERIFY(dir_.isValid());
        QVERIFY(DemoRun::start());
        // The reference is taken before the move, because after std::move into install the
        // unique_ptr no longer holds the service.
        auto service = std::make_unique<CmnDlg::ScriptedService>();
        CmnDlg::ScriptedService &dialogs = *service;
        CmnDlg::install(std::move(service));
        const QString kitchen = dir_.filePath(QStringLiteral("Kitchen.xml"));
        QVERIFY(QFile::copy(ProgramFolder::file(QStringLiteral("Projects/Demo.xml")), kitchen));
        // Gives the copy owner read and write permission, whatever permissions it came with.
        QFile(kitchen).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // Scripts the file dialog that MenuOpen shows to answer with the copy.
        dialogs.answerFile(kitchen);
        window().MenuOpen();
        QVERIFY(gProject());
        SornProject &project = *gProject();
        // Two accessory lines with amount 1 each. gDBArticles().items(article) is dereferenced, so
        // both ids must be present in the demo catalogue.
        for (const int32_t article : {6000, 6001}) {
            auto line = std::make_shared<CArticle>();
            line->gId = article;
            line->gAmount = 1;
            SornProject::SetAccessoryArticle(*line, *gDBArticles().items(article), 0.0);
            project.gAccessories.push_back(line);
        }
        // Built after the accessories were added, so every archived order carries both of them.
        sent_.CreateDocument(project);
        sent_.gName = QStringLiteral("Kitchen");
        sent_.gOrderNo = QStringLiteral("A-4711");
        // The counts that the "as sent" near miss expects after reopening: two accessories, one
        // wall view, ten items.
        QCOMPARE(sent_.gAccessories.size(), size_t(2));
        QCOMPARE(sent_.views().size(), size_t(1));
        QCOMPARE(countItems(sent_.views()[0].gItems), 10);
        // The open project does not count as changed after the accessories were added.
        project.Changed = false;
    }
    void cleanupTestCase()
    {
        // Clears Changed before DemoRun::end() while a project is still open.
        if (gProject())
            gProject()->Changed = false;
        DemoRun::end();
        // Replaces the service scripted here, and its file answer, with a fresh one.
        CmnDlg::install(std::make_unique<CmnDlg::ScriptedService>());
    }

    // Each kind of damage, read and opened as File > Open order opens the order chosen.
    void damagedOrdersAreRefusedByName_data()
    {
        QTest::addColumn<QStringList>("damage");
        QTest::addColumn<QString>("refusal"); // after the order's name; %2 the first item's row, %3 a child's
        // The three-argument arg replaces %1, %2 and %3 in one pass, so property.arg("%1", "NULL",
        // "46") gives "update pp_values set ival = NULL where project_id = %1 and pp_id = 46". The
        // %1 left in the result is filled with the archive id by archiveDamaged.
        const QString property = QStringLiteral("update pp_values set ival = %2 where project_id = %1 and pp_id = %3");
        // Chooses the rows to damage by table: projects by its id, project_items by the first item
        // row (%2), project_fillings through the doors of the order, and any other table by
        // project_id. Example: set("projects", "Height", "0") gives "update projects set Height =
        // 0 where id = %1".
        const auto set = [](const char *table, const char *column, const QString &value) {
            const QString where = QLatin1String(table) == QLatin1String("projects") ? QStringLiteral("id = %1")
                                  : QLatin1String(table) == QLatin1String("project_items")
                                      ? QStringLiteral("id = %2")
                                  : QLatin1String(table) == QLatin1String("project_fillings")
                                      ? QStringLiteral("door_id in (select id from project_doors where project_id = %1)")
                                      : QStringLiteral("project_id = %1");
            return QStringList{QStringLiteral("update %1 set %2 = %3 where ").arg(QLatin1String(table), QLatin1String(column), value)
                               + where};
        };
        // The common wording for a stored value that lies outside the range the program takes.
        const auto outside = [](const QString &where, const QString &value, const QString &range) {
            return QStringLiteral("%1 holds %2, and the program takes %3 there.").arg(where, value, range);
        };
        // Lengths that must be at least 1 mm. size allows 0, and position allows either sign up to
        // the same 32767.
        const QString mm = QStringLiteral("1 to 32767 mm");
        const QString size = QStringLiteral("0 to 32767 mm");
        const QString position = QStringLiteral("-32767 to 32767 mm");
        // Rows the send always writes, NULL or missing.
        QTest::newRow("accessory count NULL") << QStringList{property.arg(QStringLiteral("%1"), QStringLiteral("NULL"), QStringLiteral("46"))}
                                              << QStringLiteral("property 46 holds no value, and the order cannot be read without one.");
        // A missing row is worded differently from a row whose value is NULL, and the test checks
        // both.
        QTest::newRow("accessory count missing")
            << QStringList{QStringLiteral("delete from pp_values where project_id = %1 and pp_id = 46")}
            << QStringLiteral("property 46 has no row, and the order cannot be read without it.");
        // Six further properties, each set to NULL, each expecting the same wording with its own
        // number.
        for (int row : {18, 28, 37, 39, 41, 45})
            QTest::newRow(qPrintable(QStringLiteral("property %1 NULL").arg(row)))
                << QStringList{property.arg(QStringLiteral("%1"), QStringLiteral("NULL"), QString::number(row))}
                << QStringLiteral("property %1 holds no value, and the order cannot be read without one.").arg(row);
        // Item rows the trees do not reach.
        QTest::newRow("parent_id naming no row") << set("project_items", "parent_id", QStringLiteral("987654")).replaceInStrings(QStringLiteral("%2"), QStringLiteral("%3"))
                                                 << QStringLiteral("the item row %3 of project_items hangs from no item of its wall view "
                                                                   "(its parent_id holds 987654), so the order would open without it.");
        // Sets parent_id to the row's own id column. replaceInStrings retargets set's where clause
        // from the first item to the child row %3. The expected text keeps %3, which the test
        // function fills with that row's id.
        QTest::newRow("parent_id naming itself") << set("project_items", "parent_id", QStringLiteral("id")).replaceInStrings(QStringLiteral("%2"), QStringLiteral("%3"))
                                                 << QStringLiteral("the item row %3 of project_items hangs from no item of its wall view "
                                                                   "(its parent_id holds %3), so the order would open without it.");
        // Copies the child row as row 900000 under that child, with view_id 424242. The test
        // function's %3 query reads child rows only from this order's views, so it still names the
        // original child.
        QTest::newRow("item row of another view under a child")
            << QStringList{QStringLiteral("insert into project_items (id, view_id, parent_id, item_id, mat_id, X, Y, z, sx, sy, sz, linked, "
                                          "drawing_id, mesh_id, mod_type, mod_id, Name, Description, show_object_id, true_object_id, "
                                          "unique_id) select 900000, 424242, id, item_id, mat_id, X, Y, z, sx, sy, sz, linked, drawing_id, "
                                          "mesh_id, mod_type, mod_id, Name, Description, show_object_id, true_object_id, unique_id "
                                          "from project_items where id = %3")}
            << QStringLiteral("the item row 900000 of project_items hangs from its item row %3 but belongs to another wall view (its "
                              "view_id holds 424242), such as one of another order, so the order would open with an item that is not its own.");
        // Moving every view id by 700000 leaves the items' view_id values pointing at no view, so
        // the trees hold 0 items against the 10 stored in property 47.
        QTest::newRow("view id no item row names") << set("project_views", "id", QStringLiteral("id + 700000"))
                                                   << QStringLiteral("it was archived with 10 item rows (property 47), but the item trees of "
                                                                     "its wall views hold 0.");
        // (-2^31 itself in the window below: row ids are unique.)
        QTest::newRow("item row id -2^31 + 1") << set("project_items", "id", QStringLiteral("-2147483647"))
                                           << QStringLiteral("the item row -2147483647 of project_items is met twice in its item trees (a "
                                                             "parent_id that leads back to the row, or a row id below 0), so they would have no end.");
        // Values inside 32 bits that the project cannot take, as stored.
        QTest::newRow("height") << set("projects", "Height", QStringLiteral("2147483647")) << outside(QStringLiteral("projects.Height"), QStringLiteral("2147483647"), mm);
        // Height 0 lies just below the 1 at which mm starts.
        QTest::newRow("height 0") << set("projects", "Height", QStringLiteral("0")) << outside(QStringLiteral("projects.Height"), QStringLiteral("0"), mm);
        QTest::newRow("ceiling height") << set("projects", "ceiling_height", QStringLiteral("-2147483648"))
                                        << outside(QStringLiteral("projects.ceiling_height"), QStringLiteral("-2147483648"), size);
        QTest::newRow("total width") << set("projects", "total_width", QStringLiteral("32768"))
                                     << outside(QStringLiteral("projects.total_width"), QStringLiteral("32768"), size);
        QTest::newRow("door count") << set("projects", "num_doors", QStringLiteral("2147483647"))
                                    << outside(QStringLiteral("projects.num_doors"), QStringLiteral("2147483647"), QStringLiteral("0 to 99"));
        QTest::newRow("filling count") << set("projects", "num_fillings", QStringLiteral("-1"))
                                       << outside(QStringLiteral("projects.num_fillings"), QStringLiteral("-1"), QStringLiteral("0 to 99"));
        QTest::newRow("view count") << set("projects", "num_views", QStringLiteral("4"))
                                    << outside(QStringLiteral("projects.num_views"), QStringLiteral("4"), QStringLiteral("0 to 3"));
        QTest::newRow("view width") << set("project_views", "Width", QStringLiteral("2147483647"))
                                    << outside(QStringLiteral("project_views.Width"), QStringLiteral("2147483647"), mm);
        QTest::newRow("view depth") << set("project_views", "Depth", QStringLiteral("-1"))
                                    << outside(QStringLiteral("project_views.Depth"), QStringLiteral("-1"), size);
        // The expected text shows 1e+10, the value as the program reports it, not as the statement
        // wrote it.
        QTest::newRow("setback") << set("project_views", "spacing_left", QStringLiteral("1e10"))
                                 << outside(QStringLiteral("project_views.spacing_left"), QStringLiteral("1e+10"),
                                            QStringLiteral("-2147483648 to 2147483647 mm"));
        QTest::newRow("position 2^31") << set("project_items", "X", QStringLiteral("2147483648"))
                                       << outside(QStringLiteral("project_items.X"), QStringLiteral("2147483648"), position);
        QTest::newRow("position -2^40") << set("project_items", "Y", QStringLiteral("-1099511627776"))
                                        << outside(QStringLiteral("project_items.Y"), QStringLiteral("-1099511627776"), position);
        QTest::newRow("size 2^31") << set("project_items", "sx", QStringLiteral("2147483648"))
                                   << outside(QStringLiteral("project_items.sx"), QStringLiteral("2147483648"), size);
        QTest::newRow("size -2^40") << set("project_items", "sz", QStringLiteral("-1099511627776"))
                                    << outside(QStringLiteral("project_items.sz"), QStringLiteral("-1099511627776"), size);
        // An unknown catalogue item gets its own wording, which points to a catalogue that holds
        // it and gives no range.
        QTest::newRow("item the catalogue lacks") << set("project_items", "item_id", QStringLiteral("987654"))
                                                  << QStringLiteral("project_items.item_id holds 987654, an item the catalogue does not "
                                                                    "hold; the order opens with a catalogue that holds it.");
        QTest::newRow("filling slot") << set("project_fillings", "filling_index", QStringLiteral("100"))
                                      << outside(QStringLiteral("project_fillings.filling_index"), QStringLiteral("100"), QStringLiteral("0 to 99"));
        // Property 43 takes 0 to 999, so 1000 is the first value outside.
        QTest::newRow("lights") << QStringList{property.arg(QStringLiteral("%1"), QStringLiteral("1000"), QStringLiteral("43"))}
                                << outside(QStringLiteral("property 43"), QStringLiteral("1000"), QStringLiteral("0 to 999"));
        // Further rows that do not fit their 16-bit field.
        QTest::newRow("overlap 40000") << QStringList{property.arg(QStringLiteral("%1"), QStringLiteral("40000"), QStringLiteral("37"))}
                                       << outside(QStringLiteral("property 37"), QStringLiteral("40000"), QStringLiteral("-32768 to 32767"));
        QTest::newRow("side panels 70000") << QStringList{property.arg(QStringLiteral("%1"), QStringLiteral("70000"), QStringLiteral("39"))}
                                           << outside(QStringLiteral("property 39"), QStringLiteral("70000"), QStringLiteral("-32768 to 32767"));
        // A text value where a number is read, stored in sval instead of ival.
        QTest::newRow("rebate no number") << QStringList{QStringLiteral("update pp_values set sval = 'ten' where project_id = %1 and pp_id = 24")}
                                          << QStringLiteral("property 24 holds \"ten\", which does not read as a number that fits there (digits, "
                                                            "with a point before the decimals of an amount).");
        // Views.
        const QString copyView = QStringLiteral("insert into project_views (project_id, Width, Depth, view_index, spacing_left, "
                                                "spacing_right) select project_id, Width, Depth, view_index, spacing_left, "
                                                "spacing_right from project_views where id = (select min(id) from project_views where project_id = %1)");
        // Deleting every view row has its own wording, separate from a count that differs from
        // num_views.
        QTest::newRow("no view row") << QStringList{QStringLiteral("delete from project_views where project_id = %1")}
                                     << QStringLiteral("project_views holds no row of it, and a project has at least one wall view.");
        // One copy of the first view gives 2 rows against num_views 1, so the mismatch is
        // reported.
        QTest::newRow("a view twice") << QStringList{copyView}
                                      << QStringLiteral("projects.num_views holds 1, but the number of its rows in project_views, one "
                                                        "for each wall view, is 2.");
        // Three copies give 4 rows, over the limit of 3, which is reported instead of the mismatch
        // with num_views.
        QTest::newRow("four views") << QStringList{copyView, copyView, copyView}
                                    << QStringLiteral("project_views holds 4 rows of it, and a project has at most 3 wall views.");
    }
    void damagedOrdersAreRefusedByName()
    {
        QFETCH(QStringList, damage);
        QFETCH(QString, refusal);
        const int32_t order = archiveDamaged(damage);
        QVERIFY(order > 0);
        // Column 1 is the highest child row id in this order's views, the same row archiveDamaged
        // used for %3.
        ResultSet rows = gCon().GetRecordset(QStringLiteral("select min(i.id), max(i.id) from project_items i where i.parent_id <> -1 "
                                                            "and i.view_id in (select id from project_views where project_id = ?)"),
                                             {order});
        // Order.arg(order) fills only the archive id. The later replace turns any %3 in the
        // refusal into the child row id, as in the parent_id rows.
        QString expected = Order.arg(order) + refusal + Kept;
        expected.replace(QStringLiteral("%3"), rows.value(1).toString());
        // Taken before the open so that verifyRefused can compare the project object and the five
        // shown values afterwards.
        const std::shared_ptr<SornProject> open = gProject();
        const QStringList shown = shownProject();
        beginOpen();
        // As File > Open order opens the order chosen.
        CSornDocument document;
        // LoadDocument may refuse by itself. Then OpenDocument is not called, and verifyRefused
        // still requires exactly one box, so the refusal may come from either step but must come
        // only once.
        if (document.LoadDocument(order))
            QVERIFY(!OrderListHost::installed().OpenDocument(document, open.get()));
        verifyRefused(open, shown, expected);
    }

    // A few of them through the File > Open order window.
    void damagedOrdersAreRefusedInTheWindow_data()
    {
        QTest::addColumn<QStringList>("damage");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("accessory count NULL")
            << QStringList{QStringLiteral("update pp_values set ival = NULL where project_id = %1 and pp_id = 46")}
            << QStringLiteral("property 46 holds no value, and the order cannot be read without one.");
        QTest::newRow("position 2^31") << QStringList{QStringLiteral("update project_items set X = 2147483648 where id = %2")}
                                       << QStringLiteral("project_items.X holds 2147483648, and the program takes -32767 to 32767 mm there.");
        QTest::newRow("overlap 40000") << QStringList{QStringLiteral("update pp_values set ival = 40000 where project_id = %1 and pp_id = 37")}
                                       << QStringLiteral("property 37 holds 40000, and the program takes -32768 to 32767 there.");
        QTest::newRow("item row id -2^31") << QStringList{QStringLiteral("update project_items set id = -2147483648 where id = %2")}
                                           << QStringLiteral("the item row -2147483648 of project_items is met twice in its item trees "
                                                             "(a parent_id that leads back to the row, or a row id below 0), so they "
                                                             "would have no end.");
    }
    void damagedOrdersAreRefusedInTheWindow()
    {
        QFETCH(QStringList, damage);
        QFETCH(QString, refusal);
        const int32_t order = archiveDamaged(damage);
        QVERIFY(order > 0);
        const std::shared_ptr<SornProject> open = gProject();
        const QStringList shown = shownProject();
        beginOpen();
        // openOrder must succeed as a step of the window. Whether the order was opened is judged
        // by verifyRefused.
        QVERIFY(OrderListFixture::openOrder(this, order));
        // No %3 is replaced here because none of these rows' refusals contains it.
        verifyRefused(open, shown, Order.arg(order) + refusal + Kept);
    }

    // Orders that are not damaged open whole: archived before the rows after 28 (with the note
    // of what it comes back without), with doors only, values at the edge of what the project
    // takes.
    void nearMissesOpen_data()
    {
        QTest::addColumn<QStringList>("damage");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("accessories");
        QTest::addColumn<bool>("note");
        QTest::newRow("as sent") << QStringList{} << 10 << 2 << false;
        // Without the properties after 28, the order comes back without accessories and shows one
        // note, which must not be a refusal.
        QTest::newRow("archived before the rows after 28")
            << QStringList{QStringLiteral("delete from pp_values where project_id = %1 and pp_id > 28")} << 10 << 0 << true;
        // Without property 47, the item count is not checked and the order still opens whole.
        QTest::newRow("archived before the number of item rows")
            << QStringList{QStringLiteral("delete from pp_values where project_id = %1 and pp_id = 47")} << 10 << 2 << false;
        // Removes every item and sets property 47 to 0, so the stored count matches the empty
        // trees and only the doors remain.
        QTest::newRow("doors only") << QStringList{QStringLiteral("delete from project_items where view_id in (select id from "
                                                                  "project_views where project_id = %1)"),
                                                   QStringLiteral("update pp_values set ival = 0 where project_id = %1 and pp_id = 47")}
                                    << 0 << 2 << false;
        // Values at or just past the 32767 edges that must still open: an X a fraction above
        // 32767, a Y of -32767, an sz of 32767, property 40 at 32767, and property 24 as the text
        // "32767".
        QTest::newRow("edge values") << QStringList{QStringLiteral("update project_items set X = 32767.4, Y = -32767, sz = 32767 where id = %2"),
                                                    QStringLiteral("update pp_values set ival = 32767 where project_id = %1 and pp_id = 40"),
                                                    QStringLiteral("update pp_values set sval = '32767' where project_id = %1 and pp_id = 24")}
                                     << 10 << 2 << false;
    }
    void nearMissesOpen()
    {
        QFETCH(QStringList, damage);
        QFETCH(int, items);
        QFETCH(int, accessories);
        QFETCH(bool, note);
        const int32_t order = archiveDamaged(damage);
        QVERIFY(order > 0);
        beginOpen();
        QVERIFY(OrderListFixture::openOrder(this, order));
        // The project that is open now must be the archived order itself.
        QCOMPARE(gProject()->gProjectId, order);
        CSornDocument reopened;
        // Rebuilt from the open project, with the same countItems rule as in initTestCase, so the
        // item counts compare like for like.
        reopened.CreateDocument(*gProject());
        QCOMPARE(countItems(reopened.views().at(0).gItems), items);
        QCOMPARE(int(gProject()->gAccessories.size()), accessories);
        // No box may be a refusal. A note box is allowed only in the row that expects one.
        for (const QString &box : boxes())
            QVERIFY2(!box.contains(QStringLiteral("cannot be opened")), qPrintable(box));
        QCOMPARE(boxes().size(), note ? 1 : 0);
        // Clears Changed so the next row and cleanupTestCase do not find the reopened order marked
        // as changed.
        gProject()->Changed = false;
    }
};

SORN_TEST_MAIN(DamagedOrderTest)
#include "tst_damagedorder.moc"
