/*
 * Drives the tender tab of the one frmMain instance. Each test builds a project with PanelFixture,
 * refreshes or clicks the window, and reads the resulting rows back as text through rowsOf.
 * initTestCase opens the fixture, adds the translations the header checks need, shows the window
 * and selects the tender tab. cleanup puts the list back into per-object mode, closes the project
 * and clears the queued message answers, so each test starts in per-object mode without a project.
 * Several tests end by checking that loggedProcedures is empty, meaning no handler logged an
 * error.
 */
#include "PanelFixture.h"
#include "ProgramFolder.h"
#include "TenderRows.h"
#include "cItem.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace MainWindowFixture;

namespace {

// Reads only top-level items, one string per column. Child items are not read, and an empty column
// shows as "".
QList<QStringList> rowsOf(QTreeWidget *list)
{
    QList<QStringList> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList row;
        for (int c = 0; c < list->columnCount(); ++c)
            row << list->topLevelItem(i)->text(c);
        rows << row;
    }
    return rows;
}


} // namespace

// The tender tab's list of the bill of materials, per object and summed, and the chosen
// accessories it refills.
class TenderListTest : public QObject
{
    Q_OBJECT

    frmMain &window() { return frmMain::instance(); }

    // Three shelves cut to 600 and one to 800 (positions 1, 0, 2, -1), in between a door.
    std::shared_ptr<SornProject> shelves()
    {
        // The door line lies between the shelves so that the summed rows show groups kept in order
        // of their first line, not sorted by article.
        auto p = PanelFixture::project();
        p->gArticles = {PanelFixture::line(1000, 5000, 600, 1), PanelFixture::line(1000, 5000, 600, 0),
                        PanelFixture::line(4001, 10000, 0, 3), PanelFixture::line(1000, 5000, 800, 2),
                        PanelFixture::line(1000, 5000, 600, -1)};
        return p;
    }

    void summedMode()
    {
        // The click is verified so that a test fails here, not later, if the option did not take.
        // cleanup clicks option 0 to return to per-object mode.
        window().optTenderMode[1]->click();
        QVERIFY(window().optTenderMode[1]->isChecked());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(PanelFixture::open());
        // The two header texts differ so that the tests can tell per-object mode ("Pos") from
        // summed mode ("Count") by the first column's header.
        PanelFixture::translator().texts.insert({{QStringLiteral("TENDER_OBJ_NO"), QStringLiteral("Pos")},
                                                 {QStringLiteral("TENDER_NUMBER"), QStringLiteral("Count")},
                                                 {QStringLiteral("ERROR_ADD"), QStringLiteral("Cannot add")}});
        frmMain &w = window();
        QVERIFY(PanelFixture::showActive(w));
        w.tabViews->setCurrentIndex(frmMain::TenderTab);
    }
    void cleanupTestCase()
    {
        frmMain::release();
        ProgramState::reset();
    }
    void init() { QFile::remove(ProgramFolder::file(QStringLiteral("error.xml"))); }
    void cleanup()
    {
        // Per-object mode is restored before the next test. countEditOpensOnMouseRelease relies on
        // starting in it, because it expects no editor after its first click.
        window().optTenderMode[0]->click();
        ProgramState::closeProject();
        TestSupport::messages().clear();
    }

    // Covers position, cut length and price formatting in per-object mode. Position 0 and -1 show
    // an empty first cell. Cut lengths are rounded half to even: 1200.5 shows 1200 and 1201.5
    // shows 1202. A negative length (-5) and the uncut door both show an empty length cell.
    void perObjectRows()
    {
        auto p = shelves();
        p->gArticles[1]->gCutoffLength = 1200.5f;
        p->gArticles[3]->gCutoffLength = 1201.5f;
        p->gArticles[4]->gCutoffLength = -5.0f;
        p->gArticles[2]->gPrice = 1234567.891;
        frmMain &w = window();
        w.RefreshTenderList();
        QCOMPARE(w.lvwItems->headerItem()->text(0), QStringLiteral("Pos"));
        QCOMPARE(rowsOf(w.lvwItems),
                 (QList<QStringList>{{"1", "R-1000", "Shelf", "600", "5 000.00"},
                                     {"", "R-1000", "Shelf", "1200", "5 000.00"},
                                     {"3", "N-4001", "Door one", "", "1234 567.89"},
                                     {"2", "R-1000", "Shelf", "1202", "5 000.00"},
                                     {"", "R-1000", "Shelf", "", "5 000.00"}}));
        // The price column is right-aligned.
        QCOMPARE(w.lvwItems->topLevelItem(0)->textAlignment(4) & Qt::AlignRight, int(Qt::AlignRight));
    }

    void summedRows()
    {
        auto p = shelves();
        // Lines share a row only if their lengths are equal. 600.25 gets its own row (shown as
        // "600"), while -0.0 and 0.0 both count as uncut and form one row with count 2 and an
        // empty length.
        p->gArticles.push_back(PanelFixture::line(1000, 5000, 600.25f)); // not the same length
        p->gArticles.push_back(PanelFixture::line(1000, 5000, -0.0f));   // uncut, as 0
        p->gArticles.push_back(PanelFixture::line(1000, 5000, 0.0f));
        p->gArticles[3]->gPrice = 4000; // the group's row shows its first line
        summedMode();
        frmMain &w = window();
        QCOMPARE(w.lvwItems->headerItem()->text(0), QStringLiteral("Count"));
        QCOMPARE(rowsOf(w.lvwItems), (QList<QStringList>{{"3", "N-1000", "Shelf", "600", "5 000.00"},
                                                         {"1", "N-4001", "Door one", "", "10 000.00"},
                                                         {"1", "N-1000", "Shelf", "800", "4 000.00"},
                                                         {"1", "N-1000", "Shelf", "600", "5 000.00"},
                                                         {"2", "N-1000", "Shelf", "", "5 000.00"}}));
        // Summing marks every line gCounted, including lines that ended up alone in their row.
        for (const auto &line : p->gArticles)
            QVERIFY(line->gCounted);
        // The pure row builder gives the same.
        QCOMPARE(TenderRows::summed(p->gArticles), rowsOf(w.lvwItems));
    }

    // A higher count is refused; the row reads the true count again. A lower one removes nothing.
    void editedCount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::newRow("higher") << "5" << true;
        QTest::newRow("lower") << "1" << false;
        QTest::newRow("letters") << "x" << false;
    }
    void editedCount()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        auto p = shelves();
        summedMode();
        frmMain &w = window();
        w.lvwItems->setCurrentItem(w.lvwItems->topLevelItem(0));
        // The Ok answer is queued before the edit, because the refusal shows a message box and
        // waits for an answer.
        if (refused)
            TestSupport::messages().answer(Msg::Ok);
        bool cancel = false;
        // Calls the edit handler directly, with the first summed row (count 3) current.
        w.lvwItems_AfterLabelEdit(cancel, typed);
        const auto &shown = TestSupport::messages().shown();
        QCOMPARE(int(shown.size()), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(shown.front().box.text, QStringLiteral("Cannot add"));
            QCOMPARE(shown.front().box.style, int(Msg::Exclamation + Msg::OkOnly));
        }
        // No case adds or removes a line: the five lines stay, and the row shows 3 again whatever
        // was typed.
        QCOMPARE(int(p->gArticles.size()), 5);
        QCOMPARE(w.lvwItems->topLevelItem(0)->text(0), QStringLiteral("3"));
        QVERIFY(loggedProcedures().isEmpty());
    }

    // The edit itself: a mouse release opens it in summed mode only, Enter commits the typed text.
    void countEditOpensOnMouseRelease()
    {
        shelves();
        frmMain &w = window();
        w.RefreshTenderList();
        // The centre of the first row's rectangle, so the same point is clicked in both modes.
        const QPoint onFirst = w.lvwItems->visualItemRect(w.lvwItems->topLevelItem(0)).center();
        QTest::mouseClick(w.lvwItems->viewport(), Qt::LeftButton, {}, onFirst);
        QCoreApplication::processEvents();
        QVERIFY(!PanelFixture::editorOf(w.lvwItems));
        QVERIFY(w.cmdDelItem->isEnabled()); // a row click enables the hidden button
        // The button is disabled again so the summed-mode click below is shown to enable it on its
        // own.
        w.cmdDelItem->setEnabled(false);

        summedMode();
        QTest::mouseClick(w.lvwItems->viewport(), Qt::LeftButton, {}, onFirst);
        // QTRY_VERIFY waits, because the editor appears only after the click's events are
        // processed.
        QTRY_VERIFY(PanelFixture::editorOf(w.lvwItems));
        QVERIFY(w.cmdDelItem->isEnabled());
        QLineEdit *editor = PanelFixture::editorOf(w.lvwItems);
        QVERIFY(editor);
        editor->setText(QStringLiteral("9"));
        // 9 is higher than the row's count of 3, so the commit is refused and a message box needs
        // this answer.
        TestSupport::messages().answer(Msg::Ok);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(int(TestSupport::messages().shown().size()), 1);
        QCOMPARE(w.lvwItems->topLevelItem(0)->text(0), QStringLiteral("3"));
        // After the commit the delete button is hidden, not just disabled.
        QVERIFY(w.cmdDelItem->isHidden());
    }

    void chosenAccessories()
    {
        auto p = shelves();
        auto hooks = PanelFixture::line(6101, 95);
        hooks->gAmount = 3;
        auto rack = PanelFixture::line(6103, 200000);
        // 200000 times 1.5 gives the 300 000.00 shown. The hooks keep their unit price of 95.00
        // with a count of 3, so the price column does not multiply by the amount.
        rack->gPriceFactor = 1.5; // the list shows a piece as charged: the unit price times the factor
        p->gAccessories = {hooks, rack};
        frmMain &w = window();
        w.RefreshTenderList();
        QCOMPARE(rowsOf(w.lvwAccessories), (QList<QStringList>{{"3", "R-6101", "Hook small", "95.00"},
                                                               {"1", "N-6103", "Tie rack gold", "300 000.00"}}));

        // With the project closed, a refresh empties the item list instead of failing.
        ProgramState::closeProject();
        w.RefreshTenderList();
        QCOMPARE(w.lvwItems->topLevelItemCount(), 0);
        QVERIFY(loggedProcedures().isEmpty());
    }

    // A double click writes the placed items' diagnostic listing into the working folder.
    void diagnosticListing()
    {
        auto p = shelves();
        auto a = std::make_shared<cItem>();
        a->gId = 101;
        a->gAssignedToArticle = true;
        a->gMatId = 2;
        a->gVariableZDepth = 1;
        auto b = std::make_shared<cItem>();
        b->gId = 102;
        b->gIsVariableQuantity = true;
        p->gItemList = {a, b};
        QTemporaryDir folder;
        const QString before = QDir::currentPath();
        // The listing is written to the current directory, so the test switches to a temporary
        // one. It switches back before comparing, so a failing comparison cannot leave the process
        // in a directory that is deleted when the test returns.
        QDir::setCurrent(folder.path());
        frmMain &w = window();
        w.RefreshTenderList();
        w.lvwItems_DblClick();
        QDir::setCurrent(before);
        // One CR LF line per item gives the id, the assigned-to-article flag, the
        // variable-quantity flag, the material id and the variable z-depth, with 0 for fields left
        // unset as on b. A last line lists the ids in parentheses, each followed by ", ".
        QCOMPARE(TestSupport::readFile(folder.filePath(QStringLiteral("testfile.txt"))),
                 QByteArray("101, True, False, 2, 1\r\n102, False, True, 0, 0\r\n(101, 102, )\r\n"));
    }

    // Theme names: the translation of the GUID, else the stored name; in sort order. An opened
    // project's own theme is shown without being applied.
    void themeNamesAndTheProjectsTheme()
    {
        auto p = PanelFixture::project();
        p->gInteriorModel = -1;
        p->gColorTheme = 1;
        p->Changed = false;
        frmMain &w = window();
        w.PopulateCT();
        const auto entries = [&] { return PanelFixture::entries(w.cCT); };
        // With interior model -1 all three themes are listed, sorted by name, as "name=id". The
        // first entry is current, not the project's theme 1.
        QCOMPARE(entries(), QStringList({"Dark oak=2", "Grey=3", "Light=1"}));
        QCOMPARE(w.cCT->currentText(), QStringLiteral("Dark oak"));
        p->gInteriorModel = 30;
        w.PopulateCT();
        // Model 30 narrows the list to two themes.
        QCOMPARE(entries(), QStringList({"Dark oak=2", "Light=1"}));

        w.sidePanelCalls.clear();
        // SelectProjectCT picks the project's theme 1 ("Light") in the box. It does not call the
        // side panel and does not mark the project changed.
        w.SelectProjectCT();
        QCOMPARE(w.cCT->currentText(), QStringLiteral("Light"));
        QVERIFY(w.sidePanelCalls.isEmpty());
        QVERIFY(!p->Changed);
        p->gColorTheme = 3; // not listed for the model: the selection stays
        // Theme 3 is not in model 30's list, so the call leaves "Light" selected instead of
        // clearing the box.
        w.SelectProjectCT();
        QCOMPARE(w.cCT->currentText(), QStringLiteral("Light"));
        QVERIFY(loggedProcedures().isEmpty());
    }
};

SORN_TEST_MAIN(TenderListTest)
#include "tst_tenderlist.moc"
