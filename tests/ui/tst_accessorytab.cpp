/*
 * Tests the accessories tab of the main window against the demo catalogue. The tests drive the
 * catalogue list lvwAllAcc, its search box and buttons, and the chosen-accessories list
 * lvwAccessories, then check the rows, the project's cost and Changed flag, message boxes and the
 * procedure log. One window instance is shared by all tests. initTestCase loads the catalogue and
 * opens the accessories tab once, and cleanup closes the project and resets the filter and the
 * queued messages after each test. Expected search hits come from running the same AccessoryQuery
 * the window runs.
 */
#include "../catalogue/CatalogueFixture.h"
#include "AccessoryQuery.h"
#include "DemoProject.h"
#include "MainWindowFixture.h"
#include "PanelFixture.h"
#include "MoneyFormat.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace MainWindowFixture;

namespace {

// Reads the row's key string from role UserRole+1; a null row gives an empty string, so comparing
// against a missing current item fails cleanly instead of crashing.
QString keyOf(QTreeWidgetItem *row) { return row ? row->data(0, Qt::UserRole + 1).toString() : QString(); }

// Linear scan of the top-level rows, matching the article id stored under UserRole; returns
// nullptr when no row has it, which catalogueList uses to check that an article is left out.
QTreeWidgetItem *rowOf(QTreeWidget *list, int32_t id)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->data(0, Qt::UserRole).toInt() == id)
            return list->topLevelItem(i);
    return nullptr;
}


} // namespace

// The accessories tab on the demo catalogue: the catalogue list, its search, adding, editing and
// removing chosen accessories.
class AccessoryTabTest : public QObject
{
    Q_OBJECT

    frmMain &window() { return frmMain::instance(); }
    // Looks the key up through the same language object the window translates with, so expected
    // texts follow the installed language.
    QString translated(const char *key) { return gLanguage().TranslateControl(QString::fromLatin1(key)); }

    // Clears Changed right after building, so each test sees only the changes its own actions
    // make. RefreshTenderList rebuilds the tab's lists for the new project.
    std::shared_ptr<SornProject> demo()
    {
        auto project = DemoProject::build();
        if (project)
            project->Changed = false;
        window().RefreshTenderList();
        return project;
    }

    // Fails the check when the catalogue list has no row for the id; otherwise makes that row
    // current, as a user's click would before Add.
    void select(int32_t id)
    {
        QTreeWidgetItem *row = rowOf(window().lvwAllAcc, id);
        QVERIFY(row);
        window().lvwAllAcc->setCurrentItem(row);
    }

    // Sets the text, then clicks the button, so the click searches the new text; typing alone
    // disables the next button (see searchSteps).
    void search(const QString &text)
    {
        window().txtSearch->setText(text);
        window().cmdSearch->click();
    }

private slots:
    // Order matters: the catalogue must be loaded and the translator installed before the window
    // is shown, or the lists and captions would be built without them.
    void initTestCase()
    {
        TestSupport::resetHome();
        QVERIFY(CatalogueFixture::loadDemo());
        TextTranslator::install(&gLanguage());
        frmMain &w = window();
        QVERIFY(PanelFixture::showActive(w));
        w.tabViews->setCurrentIndex(frmMain::AccessoriesTab);
    }
    void cleanupTestCase()
    {
        frmMain::release();
        ProgramState::reset();
    }
    // Each test starts without the error file, so what loggedProcedures reports comes from that
    // test alone.
    void init() { QFile::remove(ProgramFolder::file(QStringLiteral("error.xml"))); }
    void cleanup()
    {
        // Checking option 1 first makes the check of option 0 a real change even when option 0 was
        // already checked, because a radio button that is already on does not toggle again.
        window().optArticleFilter[1]->setChecked(true);
        window().optArticleFilter[0]->setChecked(true);
        ProgramState::closeProject();
        TestSupport::messages().clear();
    }

    void catalogueList()
    {
        frmMain &w = window();
        QVERIFY(rowOf(w.lvwAllAcc, 6000));
        // Article 6017 is in the catalogue but costs 0.01, and the list leaves out rows at that
        // price.
        QVERIFY(!rowOf(w.lvwAllAcc, 6017)); // priced 0.01
        QTreeWidgetItem *cedar = rowOf(w.lvwAllAcc, 6010);
        QCOMPARE(cedar->text(0), QStringLiteral("SA-CEDAR-4"));
        QCOMPARE(cedar->text(1), QStringLiteral("Cedar blocks 100% natural, set_of_4"));
        QCOMPARE(cedar->text(2), QStringLiteral("8.90"));
        // Column 3 holds the price in cents padded to eight digits: 8.90 gives 890, shown as
        // 00000890.
        QCOMPARE(cedar->text(3), QStringLiteral("00000890"));
        QCOMPARE(keyOf(cedar), QStringLiteral("K6010"));
    }

    // A search selects its first hit; the next button steps through the hits and wraps.
    void searchSteps()
    {
        frmMain &w = window();
        QVERIFY(!w.cmdSearchNext->isEnabled());
        // Runs the window's own query for "hanger" so the test knows the hit order the next button
        // must follow.
        const auto statement = AccessoryQuery::build({1, 1, 1, false, 0, -1}, QStringLiteral("hanger"));
        QStringList hits;
        for (ResultSet rs = gCon().GetRecordset(statement.sql, statement.values); !rs.atEnd(); rs.next())
            hits << QStringLiteral("K") + rs.value(QStringLiteral("id")).toString();
        QVERIFY(hits.size() >= 3);
        QCOMPARE(hits.front(), QStringLiteral("K6000"));

        QTest::keyClicks(w.txtSearch, QStringLiteral("hanger"));
        QTest::keyClick(w.txtSearch, Qt::Key_Return); // Enter presses the search button
        QCOMPARE(keyOf(w.lvwAllAcc->currentItem()), hits.front());
        QVERIFY(w.lvwAllAcc->currentItem()->isSelected());
        QVERIFY(w.lvwAllAcc->hasFocus());
        QVERIFY(w.cmdSearchNext->isEnabled());
        // With n hits, clicks 1 to n expect hits 1, 2, …, n-1 and then hit 0 again. For three hits
        // the expected keys are hits[1], hits[2], hits[0], which checks the wraparound.
        for (qsizetype i = 1; i <= hits.size(); ++i) {
            w.cmdSearchNext->click();
            QCOMPARE(keyOf(w.lvwAllAcc->currentItem()), hits.at(i % hits.size()));
        }

        // Nothing found: the message, and the selection and the hits stay.
        TestSupport::messages().answer(Msg::Ok);
        // The queued Ok answers the single not-found box, so the test does not block.
        search(QStringLiteral("no such thing"));
        QCOMPARE(int(TestSupport::messages().shown().size()), 1);
        QCOMPARE(TestSupport::messages().shown().front().box.text, translated("SEARCH_NOT_FOUND"));
        QCOMPARE(TestSupport::messages().shown().front().box.style, int(Msg::OkOnly));
        QCOMPARE(keyOf(w.lvwAllAcc->currentItem()), hits.front());
        QVERIFY(!w.cmdSearchNext->isEnabled()); // the typing disabled it

        // Typing after a search disables the next button.
        search(QStringLiteral("hanger"));
        QVERIFY(w.cmdSearchNext->isEnabled());
        QTest::keyClick(w.txtSearch, Qt::Key_S);
        QVERIFY(!w.cmdSearchNext->isEnabled());

        // An empty text matches every article; the next button stays disabled.
        search(QString());
        // An empty search matches everything, so the first hit is the list's top row.
        QCOMPARE(keyOf(w.lvwAllAcc->currentItem()), keyOf(w.lvwAllAcc->topLevelItem(0)));
        QVERIFY(!w.cmdSearchNext->isEnabled());
        QVERIFY(loggedProcedures().isEmpty());
        // Checks that the search restores the busy cursor it set, even when the search ends on the
        // not-found branch.
        QVERIFY(!QApplication::overrideCursor());
    }

    // A hit that the list leaves out (priced 0.01) selects nothing and is logged; the next step
    // goes on.
    void hitNotListed()
    {
        frmMain &w = window();
        select(6000);
        search(QStringLiteral("Colour sample"));
        // The first hit for "Colour sample" has no row in the list, so it is logged under the
        // next-button handler and the current row stays on the row chosen before.
        QCOMPARE(loggedProcedures(), QStringList{QStringLiteral("frmMain/cmdSearchNext_Click")});
        QCOMPARE(keyOf(w.lvwAllAcc->currentItem()), QStringLiteral("K6000"));
        w.cmdSearchNext->click();
        // The next click moves on to the following hit, which is listed.
        QCOMPARE(keyOf(w.lvwAllAcc->currentItem()), QStringLiteral("K6018"));
    }

    // The typed text is data: a wildcard or quote in it matches only itself, and it never becomes
    // part of the statement.
    void searchTextIsData_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("hits");
        QTest::newRow("percent") << "100%" << QStringList{"K6010"};
        // The underscore is not a single-character wildcard: only names containing a real
        // underscore match, such as 6010's "set_of_4".
        QTest::newRow("underscore: real ones only") << "_" << QStringList{"K1650", "K1651", "K6010"};
        QTest::newRow("bracket") << "[" << QStringList{};
        QTest::newRow("quote") << "a'b" << QStringList{};
        QTest::newRow("backslash") << "\\" << QStringList{};
    }
    void searchTextIsData()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, hits);
        QStringList statements;
        // From here on, the observer records each command the connection runs. It records the
        // test's own query below and the window's search, so two commands are expected.
        gCon().setCommandObserver([&](const QString &command) { statements << command; });
        const auto statement = AccessoryQuery::build({1, 1, 1, false, 0, -1}, text);
        QStringList found;
        for (ResultSet rs = gCon().GetRecordset(statement.sql, statement.values); !rs.atEnd(); rs.next())
            found << QStringLiteral("K") + rs.value(QStringLiteral("id")).toString();
        QCOMPARE(found, hits);

        frmMain &w = window();
        if (hits.isEmpty())
            TestSupport::messages().answer(Msg::Ok);
        search(text);
        gCon().setCommandObserver({});
        QCOMPARE(int(TestSupport::messages().shown().size()), hits.isEmpty() ? 1 : 0);
        if (!hits.isEmpty())
            QCOMPARE(keyOf(w.lvwAllAcc->currentItem()), hits.front());
        // One statement whatever the text, the window's the same.
        QCOMPARE(statement.sql, AccessoryQuery::build({1, 1, 1, false, 0, -1}, QStringLiteral("neutral")).sql);
        QCOMPARE(statements.size(), 2);
        // The window's command equals the test's command, so both use the same parameterised
        // statement.
        QCOMPARE(statements.at(1), statements.at(0));
        QVERIFY(loggedProcedures().isEmpty());
    }

    // Adding per piece and by length; a double click adds as the button does.
    void adding()
    {
        auto project = demo();
        QVERIFY(project);
        frmMain &w = window();
        // Article 6000 is sold per piece: one click adds amount 1 at 14.90.
        select(6000);
        w.cmdAddAcc->click();
        QCOMPARE(w.lvwAccessories->topLevelItemCount(), 1);
        QTreeWidgetItem *row = w.lvwAccessories->topLevelItem(0);
        QCOMPARE(row->text(0), QStringLiteral("1"));
        QCOMPARE(row->text(1), gLanguage().TranslateArticleNo(6000));
        QCOMPARE(row->text(2), QStringLiteral("Wooden hanger, 5 pieces"));
        QCOMPARE(row->text(3), QStringLiteral("14.90"));
        QVERIFY(project->Changed);
        QCOMPARE(w.lblVCost->text(), MoneyFormat::format(project->CalcTotal(false)));
        QCOMPARE(project->AccessoryCost(true), Currency(14.9));

        // Article 6014 is sold by length, so adding it opens a prompt; the queued "1200" answers
        // it. The row's name gets the length with the translated unit, and the cost total becomes
        // 14.90 + 28.80 = 43.70.
        TestSupport::messages().answerInput(QStringLiteral("1200"));
        select(6014);
        w.lvwAllAcc_DblClick();
        QCOMPARE(w.lvwAccessories->topLevelItemCount(), 2);
        row = w.lvwAccessories->topLevelItem(1);
        QCOMPARE(row->text(2), QStringLiteral("LED strip, per metre (1200 ") + translated("MM") + u')');
        QCOMPARE(row->text(3), QStringLiteral("28.80"));
        QCOMPARE(project->AccessoryCost(true), Currency(43.7));

        // No length, a cancelled prompt, a length that is no number: nothing added.
        TestSupport::messages().answerInput(QString());
        TestSupport::messages().answerInput(std::nullopt);
        TestSupport::messages().answerInput(QStringLiteral("abc"));
        for (int i = 0; i < 3; ++i)
            w.cmdAddAcc->click();
        QCOMPARE(w.lvwAccessories->topLevelItemCount(), 2);
        QCOMPARE(int(project->gAccessories.size()), 2);
        // After the three refusals the log holds a single cmdAddAcc_Click entry.
        QCOMPARE(loggedProcedures(), QStringList{QStringLiteral("frmMain/cmdAddAcc_Click")});

        // No selected row: logged, nothing added.
        w.lvwAllAcc->clearSelection();
        w.cmdAddAcc->click();
        QCOMPARE(int(project->gAccessories.size()), 2);
        // An Add click with no selected row adds a second log entry.
        QCOMPARE(loggedProcedures().size(), 2);
    }

    // An accessory the catalogue no longer has shows the article number the file or order kept
    // with it (its id where none was kept), as the note on opening names it; one the catalogue
    // has shows the catalogue's regional number, whatever number was saved with it.
    void keptAccessoryShowsItsSavedNumber_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("shown"); // empty: the catalogue's number of the id
        QTest::newRow("gone, number kept") << 987654 << "Z-17" << "Z-17";
        // Blanks around the saved number are trimmed before it is shown.
        QTest::newRow("gone, number kept with blanks") << 987654 << " Z-17 " << "Z-17";
        // An empty saved number falls back to the id itself.
        QTest::newRow("gone, no number kept") << 987654 << "" << "987654";
        // An empty expected value means the catalogue's translated number for the id, not the
        // saved "Z-17".
        QTest::newRow("in the catalogue, an old number kept") << 6000 << "Z-17" << "";
    }
    void keptAccessoryShowsItsSavedNumber()
    {
        QFETCH(int, id);
        QFETCH(QString, saved);
        QFETCH(QString, shown);
        auto project = demo();
        QVERIFY(project);
        auto kept = std::make_shared<CArticle>();
        kept->gId = id;
        kept->gArticleId = saved;
        kept->gAmount = 2;
        // Builds the row as a project file would arrive: filled from the catalogue when the id
        // exists there, otherwise named with the not-in-catalogue text.
        if (const auto article = gDBArticles().items(id))
            SornProject::SetAccessoryArticle(*kept, *article, 0.0);
        else
            kept->gName = translated("ACCESSORY_NOT_IN_CATALOGUE");
        project->gAccessories.push_back(kept);
        frmMain &w = window();
        w.RefreshTenderList();
        QCOMPARE(w.lvwAccessories->topLevelItemCount(), 1);
        const QTreeWidgetItem *row = w.lvwAccessories->topLevelItem(0);
        QCOMPARE(row->text(0), QStringLiteral("2"));
        QCOMPARE(row->text(1), shown.isEmpty() ? gLanguage().TranslateArticleNo(id) : shown);
        QCOMPARE(row->text(2), kept->gName);
        // Guards against an unset number appearing as -1 in the column.
        QVERIFY(row->text(1) != QStringLiteral("-1"));
    }

    // An edited amount: whole, halves to even; beyond 32 bits logged and the old amount kept.
    void editedAmount_data()
    {
        QTest::addColumn<QString>("typed");
        // The sentinel -1 marks input too large for 32 bits: the edit is logged and the old amount
        // 1 stays.
        QTest::addColumn<int>("amount"); // -1: logged, 1 kept
        QTest::newRow("three") << "3" << 3;
        // Rounding goes half to even: 2.5 becomes 2 and 3.5 becomes 4.
        QTest::newRow("half down to even") << "2.5" << 2;
        QTest::newRow("half up to even") << "3.5" << 4;
        // Text that is not a number stores 0 and is not logged.
        QTest::newRow("letters") << "many" << 0;
        QTest::newRow("the same") << "1" << 1;
        QTest::newRow("beyond 32 bits") << "99999999999" << -1;
    }
    void editedAmount()
    {
        QFETCH(QString, typed);
        QFETCH(int, amount);
        auto project = demo();
        QVERIFY(project);
        frmMain &w = window();
        select(6001);
        w.cmdAddAcc->click();
        // Cleared after the add, so Changed reflects only the edit.
        project->Changed = false;
        w.lvwAccessories->setCurrentItem(w.lvwAccessories->topLevelItem(0));
        bool cancel = false;
        w.lvwAccessories_AfterLabelEdit(cancel, typed);
        // Maps the sentinel to the amount that is kept, 1.
        const int stored = amount < 0 ? 1 : amount;
        QCOMPARE(project->gAccessories.front()->gAmount, stored);
        // The cost is the unit price times the stored amount: for "3.5", 19.90 × 4 = 79.60.
        QCOMPARE(project->AccessoryCost(true), Currency(19.9) * int64_t(stored));
        // The cell keeps the typed text even when the amount is refused or rounded.
        QCOMPARE(w.lvwAccessories->topLevelItem(0)->text(0), typed);
        // Typing the current amount, 1, leaves the project unchanged.
        QCOMPARE(project->Changed, stored != 1);
        QCOMPARE(w.lblVCost->text(), MoneyFormat::format(project->CalcTotal(false)));
        QCOMPARE(loggedProcedures(),
                 amount < 0 ? QStringList{QStringLiteral("frmMain/lvwAccessories_AfterLabelEdit")} : QStringList());
    }

    // The edit itself: a mouse release opens it, Enter commits, Escape changes nothing.
    void amountEditOnTheList()
    {
        auto project = demo();
        QVERIFY(project);
        frmMain &w = window();
        select(6001);
        w.cmdAddAcc->click();
        const QPoint onRow = w.lvwAccessories->visualItemRect(w.lvwAccessories->topLevelItem(0)).center();
        QTest::mouseClick(w.lvwAccessories->viewport(), Qt::LeftButton, {}, onRow);
        QVERIFY(w.cmdDelAcc->isEnabled());
        // The editor opens after the release, not at once, so the check polls for it.
        QTRY_VERIFY(PanelFixture::editorOf(w.lvwAccessories));
        QLineEdit *editor = PanelFixture::editorOf(w.lvwAccessories);
        QVERIFY(editor);
        editor->setText(QStringLiteral("7"));
        QTest::keyClick(editor, Qt::Key_Escape);
        // Lets the cancelled edit finish before checking that the amount stayed 1.
        QCoreApplication::processEvents();
        QCOMPARE(project->gAccessories.front()->gAmount, 1);
        QTRY_VERIFY(!PanelFixture::editorOf(w.lvwAccessories));
        QTest::mouseClick(w.lvwAccessories->viewport(), Qt::LeftButton, {}, onRow);
        QTRY_VERIFY(PanelFixture::editorOf(w.lvwAccessories));
        editor = PanelFixture::editorOf(w.lvwAccessories);
        QVERIFY(editor);
        editor->setText(QStringLiteral("7"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The commit may also arrive later, so the check polls until the amount is 7.
        QTRY_COMPARE(project->gAccessories.front()->gAmount, 7);
    }

    void removing()
    {
        auto project = demo();
        QVERIFY(project);
        frmMain &w = window();
        for (const int32_t id : {6000, 6001, 6002}) {
            select(id);
            w.cmdAddAcc->click();
        }
        project->Changed = false;
        w.lvwAccessories->setCurrentItem(w.lvwAccessories->topLevelItem(1));
        // The item-click handler enables the delete button; setting the current item alone does
        // not call it.
        w.lvwAccessories_ItemClick();
        QVERIFY(w.cmdDelAcc->isEnabled());
        w.cmdDelAcc->click();
        QCOMPARE(int(project->gAccessories.size()), 2);
        QCOMPARE(project->gAccessories[0]->gId, 6000);
        // Removing the middle row keeps the others in their order.
        QCOMPARE(project->gAccessories[1]->gId, 6002);
        QCOMPARE(w.lvwAccessories->topLevelItemCount(), 2);
        // With its row gone, nothing is chosen, so the delete button turns off again.
        QVERIFY(!w.cmdDelAcc->isEnabled());
        QVERIFY(project->Changed);
        QCOMPARE(w.lblVCost->text(), MoneyFormat::format(project->CalcTotal(false)));

        w.lvwAccessories->clearSelection();
        // Calls the handler directly because the button is disabled; with no selection it removes
        // nothing and logs.
        w.cmdDelAcc_Click();
        QCOMPARE(int(project->gAccessories.size()), 2);
        QCOMPARE(loggedProcedures(), QStringList{QStringLiteral("frmMain/cmdDelAcc_Click")});
    }

    // Capital X writes the list into "dump.txt" in the working folder; a small x nothing.
    void dump()
    {
        frmMain &w = window();
        QTemporaryDir folder;
        const QString before = QDir::currentPath();
        // The dump goes to the working folder, so the test points it at a temporary folder.
        QDir::setCurrent(folder.path());
        w.lvwAllAcc->setFocus();
        QTest::keyClick(w.lvwAllAcc, 'x');
        const bool smallWrote = QFile::exists(folder.filePath(QStringLiteral("dump.txt")));
        QTest::keyClick(w.lvwAllAcc, 'X');
        // Restores the folder before any check, so a failing check cannot leave the process in the
        // temporary folder.
        QDir::setCurrent(before);
        QVERIFY(!smallWrote);
        const QStringList lines = QString::fromLatin1(TestSupport::readFile(folder.filePath(QStringLiteral("dump.txt"))))
                                      .split(QStringLiteral("\r\n"));
        // The file ends with CRLF, so the split leaves one empty piece after the last row: row
        // count + 1.
        QCOMPARE(lines.size(), w.lvwAllAcc->topLevelItemCount() + 1);
        QTreeWidgetItem *first = w.lvwAllAcc->topLevelItem(0);
        // Each line holds the first three columns joined by tabs.
        QCOMPARE(lines.front(), first->text(0) + u'\t' + first->text(1) + u'\t' + first->text(2));
    }
};

SORN_TEST_MAIN(AccessoryTabTest)
#include "tst_accessorytab.moc"
