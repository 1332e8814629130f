/*
 * Tests the archived-orders window frmOrderList on a fresh copy of the demo catalogue for each
 * test, run offscreen, with FakeOrderListHost standing in for the main window. A test may first
 * add orders through addOrder, which saves an empty CSornDocument to get an archive id and then
 * rewrites that order's order numbers, batch numbers and confirmed flag in SQL. The window fills
 * its list when it is constructed, and listRows flattens the list into strings for comparison.
 * choose selects a row by id and presses OK or Cancel; the host's call log then shows whether
 * SaveChanges came before OpenDocument. The global project and undo stack are shared state:
 * openChangedProject installs a project, and cleanup closes it after every test.
 */
#include "ArchiveFixture.h"
#include "CLanguage.h"
#include "CSornDocument.h"
#include "CatalogueLoader.h"
#include "OpenProject.h"
#include "OrderListHost.h"
#include "ProgramState.h"
#include "SornProject.h"
#include "Twips.h"
#include "frmOrderList.h"
#include "modMain.h"
#include "modUndo.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest/QtTest>

namespace {

using ArchiveFixture::rows;

// Records what the window asks of the main window; SaveChanges answers `goOn`.
class FakeOrderListHost : public OrderListHost
{
public:
    // Names of the host methods in the order the window called them. Tests compare the whole list,
    // so an extra call or a changed order makes them fail.
    QStringList calls;
    // What SaveChanges answers. False plays a user who declines to go on, after which the window
    // must not call OpenDocument.
    bool goOn = true;

    // Builds and installs the project as the main window would, or refuses it when `refuse`.
    bool refuse = false;
    // The call is logged before `refuse` is checked, so a refused order still appears as
    // "OpenDocument" in calls. On success the built project replaces the global one and the undo
    // stack is emptied, which okOpensTheOrder checks through an undo count of 0.
    bool OpenDocument(CSornDocument &document, const SornProject *base) override
    {
        calls << QStringLiteral("OpenDocument");
        if (refuse)
            return false;
        gProject() = document.BuildProject(base);
        modUndo::ClearUndo();
        return true;
    }
    bool SaveChanges() override
    {
        calls << QStringLiteral("SaveChanges");
        return goOn;
    }
};

// Expected sizes are converted with the same Twips helper as the window's twips figures, so the
// rounding from twips to pixels is the same on both sides of a comparison.
int px(int twips) { return Twips::toPixels(twips); }

// Each row becomes "Id|Name|Batch|Confirmed|key", where key is the UserRole data of column 0 that
// choose matches. For example, an order with id 7 gives "A-9|Hall|B-1|0|7".
QStringList listRows(const QTreeWidget &list)
{
    QStringList texts;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = list.topLevelItem(i);
        texts << QStringList{row->text(0), row->text(1), row->text(2), row->text(3), row->data(0, Qt::UserRole).toString()}.join(u'|');
    }
    return texts;
}

// An order of the archive with the given properties 16 and 17 (none when empty) and flag.
int32_t addOrder(const QString &name, const QStringList &orderNumbers, const QStringList &batchNumbers, int confirmed)
{
    // Saving a new document is what gives the order an archive id. The save may show a box, so one
    // Ok answer is queued first.
    CSornDocument document;
    document.gName = name;
    TestSupport::messages().answer(Msg::Ok);
    // A failed save returns -1, so the callers' checks for an id above 0 catch it.
    if (!document.SaveDocument())
        return -1;
    // Drops the boxes and answers recorded during the save, so the test sees only its own.
    TestSupport::messages().clear();
    const QString id = QString::number(document.gProjectId);
    // Properties 16 and 17 are deleted before the inserts, so the order ends up with exactly the
    // given numbers. An empty list leaves no row at all, which the window shows as empty text.
    QStringList statements{QStringLiteral("delete from pp_values where pp_id in (16, 17) and project_id = ") + id,
                           QStringLiteral("update projects set order_confirmed = %1 where id = %2").arg(confirmed).arg(id)};
    for (const QString &number : orderNumbers)
        statements << QStringLiteral("insert into pp_values (project_id, pp_id, sval) values (%1, 16, '%2')").arg(id, number);
    for (const QString &number : batchNumbers)
        statements << QStringLiteral("insert into pp_values (project_id, pp_id, sval) values (%1, 17, '%2')").arg(id, number);
    // All statements go through one execute call. If any of them fails, the result is -1.
    return ArchiveFixture::execute(statements) ? document.gProjectId : -1;
}

} // namespace

// The window of archived orders on a copy of the demo catalogue, offscreen, with a fake main window.
class OrderListTest : public QObject
{
    Q_OBJECT

    FakeOrderListHost host_;
    // Numbers the catalogue copies "orders1", "orders2" and so on. Because of this, changes such
    // as deleted projects never reach the next test.
    int copies_ = 0;

    // Shows the window, selects the order with the given id and presses the button.
    static void choose(frmOrderList &window, int32_t id, QPushButton *frmOrderList::*button)
    {
        // The window is shown first because the tests then read isVisible to learn whether the
        // button closed it. The pointer to member lets this one helper press either cmdOK or
        // cmdCancel.
        window.show();
        // Selects each row whose key equals id. With id 0 no row matches, so the button is pressed
        // with nothing selected.
        for (int i = 0; i < window.lvOrders->topLevelItemCount(); ++i)
            if (window.lvOrders->topLevelItem(i)->data(0, Qt::UserRole).toInt() == id)
                window.lvOrders->topLevelItem(i)->setSelected(true);
        (window.*button)->click();
    }

    // An open project with changes and a step of undo.
    static std::shared_ptr<SornProject> openChangedProject()
    {
        // The project is installed as the global one, with Changed set and one undo record. A test
        // can then show the window left it alone by comparing gProject() with the returned pointer
        // and the undo count with 1.
        auto project = std::make_shared<SornProject>();
        project->Name = QStringLiteral("open one");
        project->Changed = true;
        gProject() = project;
        modUndo::AddUndo(UndoRecord());
        return project;
    }

private slots:
    void initTestCase()
    {
        // Runs once per run: loads the catalogue copy, creates language 1 on the shared connection
        // and installs it as translator, and installs the fake host by address. That address stays
        // valid because host_ lives as long as the test object.
        QVERIFY(ArchiveFixture::loadCopy());
        QVERIFY(gLanguage().Create(gCon(), 1));
        TextTranslator::install(&gLanguage());
        OrderListHost::install(&host_);
    }
    void cleanupTestCase()
    {
        // The host pointer is removed before host_ goes away with the test object.
        OrderListHost::install(nullptr);
        ProgramState::reset();
    }
    void init()
    {
        // Assigning a fresh value resets calls, goOn and refuse in place. The address installed in
        // initTestCase therefore stays the one the window calls.
        host_ = FakeOrderListHost();
        TestSupport::messages().clear();
        // Because init runs before every test function and every data row, ++copies_ gives each of
        // them a catalogue copy of its own.
        QVERIFY(ArchiveFixture::openCopy(QStringLiteral("orders%1").arg(++copies_)));
    }
    // Closing the project after each test is why cancelCloses can expect no project at all.
    void cleanup() { ProgramState::closeProject(); }

    void captionsAreTranslated()
    {
        frmOrderList window;
        // Captions come from language 1 through the installed translator.
        QCOMPARE(window.windowTitle(), QStringLiteral("Orders"));
        QCOMPARE(window.cmdOK->text(), QStringLiteral("OK"));
        QCOMPARE(window.cmdCancel->text(), QStringLiteral("Cancel"));
        const QTreeWidgetItem *header = window.lvOrders->headerItem();
        QCOMPARE((QStringList{header->text(0), header->text(1), header->text(2), header->text(3)}),
                 (QStringList{QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("Batch order no."), QStringLiteral("Confirmed")}));
        // The frame around the buttons has no title, and OK sits inside it.
        QVERIFY(window.Frame1->title().isEmpty());
        QCOMPARE(window.cmdOK->parentWidget(), window.Frame1);
        QCOMPARE(window.findChild<QTreeWidget *>(QStringLiteral("lvOrders")), window.lvOrders);
        // A flat list with whole-row, single selection, so choose selects one row and OK acts on
        // it.
        QVERIFY(!window.lvOrders->rootIsDecorated());
        QCOMPARE(window.lvOrders->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(window.lvOrders->selectionMode(), QAbstractItemView::SingleSelection);
        // The name column takes what the others and 330 twips leave of the list.
        const QTreeWidget &list = *window.lvOrders;
        // The list's width in twips is set at construction, before any resize.
        QCOMPARE(list.width(), px(6435));
        QCOMPARE(list.columnWidth(1), list.width() - px(1000) - px(1400) - px(1440) - px(330));
        // The demo catalogue's confirmed order, listed although the test's program folder has no
        // window icon: the missing icon is only logged.
        QCOMPARE(listRows(list), QStringList{QStringLiteral("A-10042|Bedroom closet|B-7781|1|1")});
        // The window loads an icon from the program folder, which the test does not provide. That
        // failure must be logged from Form_Load and name the icon file, while the list still
        // fills.
        const QString log = CatalogueFixture::errorLog();
        QVERIFY(log.contains(QStringLiteral("Form_Load")) && log.contains(QStringLiteral("sorn1.ico")));
    }

    // The demo order comes first, followed by the added orders in the order they were made. "B-2"
    // shows rather than "B-10" by the same text comparison as the order numbers. The apostrophe in
    // "Attic's" must reach the list unchanged, and a confirmed flag of 1 shows as "1".
    void rowsShowEveryOrder()
    {
        // Two order numbers: the greater text shows ("A-9" after "A-10"); none: empty texts.
        const int32_t two = addOrder(QStringLiteral("Hall"), {QStringLiteral("A-10"), QStringLiteral("A-9")},
                                     {QStringLiteral("B-1")}, 0);
        const int32_t none = addOrder(QStringLiteral("Attic's"), {}, {}, 1);
        const int32_t batchTwice = addOrder(QStringLiteral("Office"), {QStringLiteral("A-3")},
                                            {QStringLiteral("B-2"), QStringLiteral("B-10")}, 0);
        // All three saves must have produced ids before the list is read.
        QVERIFY(two > 0 && none > 0 && batchTwice > 0);
        frmOrderList window;
        QCOMPARE(listRows(*window.lvOrders),
                 (QStringList{QStringLiteral("A-10042|Bedroom closet|B-7781|1|1"), QStringLiteral("A-9|Hall|B-1|0|%1").arg(two),
                              QStringLiteral("|Attic's||1|%1").arg(none),
                              QStringLiteral("A-3|Office|B-2|0|%1").arg(batchTwice)}));
    }

    // A row whose id no archived order has (another program's, or damage) cannot be opened: it is
    // passed over, and every order beside it is listed, the largest id an order can have included.
    void rowsOutsideTheArchiveIdsAreNotListed_data()
    {
        // A 64-bit column, so a stray id one past the largest 32-bit signed value can be stored.
        QTest::addColumn<qint64>("strayId");
        // 2147483648 is the largest 32-bit signed value plus one.
        QTest::newRow("past a Long") << qint64(2147483648ll);
        QTest::newRow("0") << qint64(0);
        QTest::newRow("below 0") << qint64(-5);
    }
    void rowsOutsideTheArchiveIdsAreNotListed()
    {
        QFETCH(qint64, strayId);
        const int32_t hall = addOrder(QStringLiteral("Hall"), {QStringLiteral("A-1")}, {}, 0);
        const int32_t top = addOrder(QStringLiteral("Top"), {QStringLiteral("A-2")}, {QStringLiteral("B-2")}, 1);
        const int32_t stray = addOrder(QStringLiteral("Stray"), {QStringLiteral("S-1")}, {}, 0);
        QVERIFY(hall > 0 && top > 0 && stray > 0);
        // The "Top" order is moved to 2147483647, the largest id that still fits, and must be
        // listed. The stray order, moved to the row's id, must be left out.
        QVERIFY(ArchiveFixture::execute(ArchiveFixture::movedOrder(top, 2147483647) + ArchiveFixture::movedOrder(stray, strayId)));
        frmOrderList window;
        QCOMPARE(listRows(*window.lvOrders),
                 (QStringList{QStringLiteral("A-10042|Bedroom closet|B-7781|1|1"), QStringLiteral("A-1|Hall||0|%1").arg(hall),
                              QStringLiteral("A-2|Top|B-2|1|2147483647")}));
        // A passed-over row is not treated as an error: nothing is logged from FillOrderList.
        QVERIFY(!CatalogueFixture::errorLog().contains(QStringLiteral("FillOrderList")));
    }

    void emptyArchiveGivesAnEmptyList()
    {
        // With no projects and no values the list is empty, yet the header keeps its translated
        // captions.
        QVERIFY(ArchiveFixture::execute({QStringLiteral("delete from projects"), QStringLiteral("delete from pp_values")}));
        frmOrderList window;
        QCOMPARE(window.lvOrders->topLevelItemCount(), 0);
        QCOMPARE(window.lvOrders->headerItem()->text(3), QStringLiteral("Confirmed"));
    }

    void resizeRules()
    {
        frmOrderList window;
        window.show();
        // Geometry is read only after the window is exposed, when its frame is known.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTreeWidget &list = *window.lvOrders;
        // The border and title bar are measured once. resizeOuter can then set the outer size in
        // twips, the size the window's own resize handling sees.
        const int outerExtraW = window.frameGeometry().width() - window.width();
        const int outerExtraH = window.frameGeometry().height() - window.height();
        auto resizeOuter = [&](int twipsWide, int twipsHigh) {
            // processEvents delivers the resize, so the children are laid out before the test
            // reads them.
            window.resize(px(twipsWide) - outerExtraW, px(twipsHigh) - outerExtraH);
            QCoreApplication::processEvents();
        };

        // 6600 wide and 3000 high: the column and the list's height stay; widths and buttons follow.
        resizeOuter(7500, 6000);
        // The column is set to 50 pixels by hand; the next resize must keep this width.
        list.setColumnWidth(1, 50);
        const int listHeight = list.height();
        const int frameTop = window.Frame1->y();
        // Shrinking to 6600 by 3000 twips. The column width, the list's height and the frame's top
        // are expected to stay, while the widths become the window's width less 400 twips.
        resizeOuter(6600, 3000);
        QCOMPARE(list.columnWidth(1), 50);
        QCOMPARE(list.height(), listHeight);
        QCOMPARE(window.Frame1->y(), frameTop);
        QCOMPARE(list.width(), px(6600 - 400));
        QCOMPARE(window.Frame1->width(), px(6600 - 400));
        // The buttons keep to the frame's right edge, Cancel 2400 twips and OK 1200 twips to its
        // left. For example, a frame 6200 twips wide puts Cancel at 3800 and OK at 5000.
        QCOMPARE(window.cmdCancel->x(), px(Twips::fromPixels(window.Frame1->width()) - 2400));
        QCOMPARE(window.cmdOK->x(), px(Twips::fromPixels(window.Frame1->width()) - 1200));

        // One pixel more each way: the column takes the list's width from before, less the other
        // columns; the list's height is the window's less the frame's and 800, the frame below it.
        const int before = list.width();
        // Each way grows by 15 twips beyond the previous size.
        resizeOuter(6615, 3015);
        // The list width is taken from `before`, the value read before this resize.
        QCOMPARE(list.columnWidth(1), before - list.columnWidth(0) - list.columnWidth(2) - list.columnWidth(3));
        // The list ends 800 twips plus the frame's height above the window's bottom, and the frame
        // starts 150 twips below the list. For example, a frame of 500 twips gives a list of 1715
        // twips and a frame top at 1865.
        const int height = 3015 - Twips::fromPixels(window.Frame1->height()) - 800;
        QCOMPARE(list.height(), px(height));
        QCOMPARE(window.Frame1->y(), px(height + 150));
        QCOMPARE(list.width(), px(6615 - 400));
    }

    void okWithoutSelectionChangesNothing()
    {
        const auto open = openChangedProject();
        frmOrderList window;
        choose(window, 0, &frmOrderList::cmdOK); // no order has id 0
        // OK with nothing chosen closes the window without touching the project or calling the
        // host.
        QVERIFY(!window.isVisible());
        QCOMPARE(gProject(), open);
        QVERIFY(host_.calls.isEmpty());
        // The busy cursor must not be left set on this path either.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void okOpensTheOrder_data()
    {
        // openProject and changed choose the starting state, and calls is the host log expected
        // from it. SaveChanges appears only when the open project has changes, and then before
        // OpenDocument.
        QTest::addColumn<bool>("openProject");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QStringList>("calls");
        const QStringList shown{QStringLiteral("OpenDocument")};
        QTest::newRow("no project open") << false << false << shown;
        QTest::newRow("unchanged project") << true << false << shown;
        QTest::newRow("changed project") << true << true << QStringList{QStringLiteral("SaveChanges")} + shown;
    }
    void okOpensTheOrder()
    {
        QFETCH(bool, openProject);
        QFETCH(bool, changed);
        QFETCH(QStringList, calls);
        // Changed is set as the row says, so an unchanged open project needs no save.
        if (openProject)
            openChangedProject()->Changed = changed;
        frmOrderList window;
        // Id 1 is the demo catalogue's order.
        choose(window, 1, &frmOrderList::cmdOK);

        QVERIFY(!window.isVisible());
        // The dialog result is Accepted, so the caller can tell an opened order from a cancel.
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(host_.calls, calls);
        QVERIFY(gProject());
        QCOMPARE(gProject()->Name, QStringLiteral("Bedroom closet"));
        // The project read back from the archive has its id and order number and one view, and the
        // host has emptied the undo stack.
        QCOMPARE(gProject()->gProjectId, 1);
        QCOMPARE(gProject()->c_OrderNo, QStringLiteral("A-10042"));
        QCOMPARE(int(gProject()->gViews.size()), 1);
        QVERIFY(modUndo::gUndoStack().Count() == 0);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // An order opened without trouble shows no box.
        QVERIFY(TestSupport::messages().shown().empty());
    }

    void declinedSaveKeepsTheOpenProject()
    {
        const auto open = openChangedProject();
        // Declining the save must stop before OpenDocument. The window stays open for another
        // choice, and the project and undo stack stay as they were.
        host_.goOn = false;
        frmOrderList window;
        choose(window, 1, &frmOrderList::cmdOK);
        QVERIFY(window.isVisible());
        QCOMPARE(host_.calls, QStringList{QStringLiteral("SaveChanges")});
        QCOMPARE(gProject(), open);
        QCOMPARE(modUndo::gUndoStack().Count(), 1);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // The main window refused the order (its box has said why): the list stays for another choice.
    void refusedOrderKeepsTheWindowOpen()
    {
        const auto open = openChangedProject();
        // The project is left unchanged, so SaveChanges is skipped and the only call is the
        // refused OpenDocument.
        open->Changed = false;
        host_.refuse = true;
        frmOrderList window;
        choose(window, 1, &frmOrderList::cmdOK);
        QVERIFY(window.isVisible());
        QCOMPARE(host_.calls, QStringList{QStringLiteral("OpenDocument")});
        QCOMPARE(gProject(), open);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void unreadableOrderClosesAfterItsMessage()
    {
        // Three thousand million does not fit a 32-bit signed int, so reading this order's view
        // fails.
        QVERIFY(ArchiveFixture::execute({QStringLiteral("update project_views set Width = 3000000000 where project_id = 1")}));
        const auto open = openChangedProject();
        frmOrderList window;
        // One Ok is queued for the single box that reports the failure. The window then closes
        // without calling the host.
        TestSupport::messages().answer(Msg::Ok);
        choose(window, 1, &frmOrderList::cmdOK);
        QCOMPARE(int(TestSupport::messages().shown().size()), 1);
        QVERIFY(!window.isVisible());
        QCOMPARE(gProject(), open);
        QVERIFY(host_.calls.isEmpty());
    }

    void failedTransferLeavesTheWindowOpen()
    {
        // Four views: the order reads back, but no project can hold it.
        QVERIFY(ArchiveFixture::execute({QStringLiteral("update projects set num_views = 4 where id = 1")}));
        const auto open = openChangedProject();
        frmOrderList window;
        choose(window, 1, &frmOrderList::cmdOK);
        QVERIFY(window.isVisible());
        QCOMPARE(gProject(), open);
        // The host was reached, yet the failure that follows is logged from cmdOk_Click, and the
        // window stays open with the old project.
        QCOMPARE(host_.calls.last(), QStringLiteral("OpenDocument"));
        QVERIFY(CatalogueFixture::errorLog().contains(QStringLiteral("cmdOk_Click")));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void cancelCloses()
    {
        frmOrderList window;
        // Cancel ends with Rejected and neither opens a project nor calls the host.
        choose(window, 1, &frmOrderList::cmdCancel);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QVERIFY(!gProject());
        QVERIFY(host_.calls.isEmpty());
    }

    // For a person to look at: the window on the demo catalogue.
    void pictureOfTheDemo()
    {
        frmOrderList window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The picture is saved beside the test executable and its path is printed. The test
        // asserts only that the save worked, not what the picture shows.
        const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/orderlist-demo.png");
        QVERIFY(window.grab().save(path));
        qInfo("archived orders window: %s", qPrintable(path));
    }
};

SORN_TEST_MAIN(OrderListTest)
#include "tst_orderlist.moc"
