// The picture-list widget: layout in rows, group tabs, selection, clicks and missing pictures.
#include "PicViewerWidget.h"
#include "TestSupport.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace {

// Solid test colours, so that one sampled pixel tells which picture is drawn there. Red is used
// for entries and Blue for the tab picture.
const QColor Red(220, 30, 30), Blue(30, 30, 220);

} // namespace

class PicViewerTest : public QObject
{
    Q_OBJECT

private slots:
    // The pictures are written once for all tests into the temporary folder, which must exist for
    // any path below to work.
    void initTestCase()
    {
        QVERIFY(pictures_.isValid());
        red_ = picture(QStringLiteral("red.png"), Red, QSize(40, 40));
        // The tab picture is wide and short, so its colour is found just inside the tab's top-left
        // corner.
        tab_ = picture(QStringLiteral("tab.png"), Blue, QSize(120, 24));
    }
    // Cleared before each test, so a check on shown messages sees only that test's boxes.
    void init() { TestSupport::messages().clear(); }

    void entriesLayOutInRowsOfColumns_data();
    void entriesLayOutInRowsOfColumns();
    void groupTabsChooseTheEntriesShown();
    void withoutGroupsAllEntriesShowInTheOrderAdded();
    void selectedId_data();
    void selectedId();
    void selectItemScrollsTheEntryIntoView();
    void leftClickSelectsAndReportsTheEntry();
    void missingPictureShowsAnEmptyFrame();
    void clearKeepsColumnsAndShowGroups();
    void elidedCaptionIsTheToolTip();

private:
    // Writes a picture filled with one colour into the temporary folder and returns its path, used
    // as an entry or tab picture.
    QString picture(const QString &name, const QColor &colour, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = pictures_.filePath(name);
        image.save(path);
        return path;
    }
    // A viewer of 300 x 200 pixels, shown.
    std::unique_ptr<PicViewerWidget> viewer()
    {
        // The fixed size makes cell widths derivable from the viewport width. The widget is shown,
        // so the isVisible checks on the scroll bar and tabs mean something.
        auto v = std::make_unique<PicViewerWidget>();
        v->resize(300, 200);
        v->show();
        return v;
    }

    // Holds the test pictures for the whole run; QTemporaryDir removes it when the test object is
    // destroyed.
    QTemporaryDir pictures_;
    QString red_;
    QString tab_;
};

void PicViewerTest::entriesLayOutInRowsOfColumns_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("perRow");
    QTest::newRow("3 columns: rows of three") << 3 << 3;
    QTest::newRow("1 column") << 1 << 1;
    // Column counts below one lay entries out as one column, while Columns() still returns the
    // count as set.
    QTest::newRow("0 columns: one column") << 0 << 1;
    QTest::newRow("-2 columns: one column") << -2 << 1;
    // Eight columns with seven entries fill one row, each cell an eighth of the viewport wide.
    QTest::newRow("more columns than entries: one row") << 8 << 8;
}

void PicViewerTest::entriesLayOutInRowsOfColumns()
{
    QFETCH(int, columns);
    QFETCH(int, perRow);
    auto v = viewer();
    v->SetColumns(columns);
    QCOMPARE(v->Columns(), columns);
    for (int id = 10; id < 17; ++id)
        v->AddItem(1, id, red_, QStringLiteral("entry %1").arg(id));
    QCOMPARE(v->shownIds(), (QList<int32_t>{10, 11, 12, 13, 14, 15, 16}));

    // Cells share the viewport width by integer division: a viewport 298 pixels wide in rows of
    // three gives cells 99 wide.
    const int width = v->viewport()->width() / perRow;
    const QRect first = v->entryRect(0);
    QCOMPARE(first.topLeft(), QPoint(0, 0));
    QCOMPARE(first.width(), width);
    for (int position = 0; position < 7; ++position) {
        const QRect r = v->entryRect(position);
        // Position 4 in rows of three sits in column 1 of row 1, so its left is one width and its
        // top one cell height.
        QCOMPARE(r.left(), (position % perRow) * width);
        QCOMPARE(r.top(), (position / perRow) * first.height());
        QCOMPARE(r.size(), first.size());
    }
    // The bar is there exactly when the rows do not fit.
    const int rows = (7 + perRow - 1) / perRow;
    // Seven entries in rows of three make (7 + 2) / 3 = 3 rows. The bar is expected exactly when
    // their total height exceeds the viewport.
    QCOMPARE(v->verticalScrollBar()->isVisible(), rows * first.height() > v->viewport()->height());
}

void PicViewerTest::groupTabsChooseTheEntriesShown()
{
    auto v = viewer();
    // The spy shows that tab clicks and SelectItem never emit ItemClick.
    QSignalSpy clicks(v.get(), &PicViewerWidget::ItemClick);
    v->SetShowGroups(true);
    v->SetColumns(3);
    v->AddGroup(5, QStringLiteral("Glass"), tab_);
    v->AddGroup(8, QStringLiteral("Wood"), QString());
    // The entries are added alternating between groups; each group shows its own entries in the
    // order they were added.
    v->AddItem(5, 1, red_, QStringLiteral("mirror"));
    v->AddItem(8, 3, red_, QStringLiteral("oak"));
    v->AddItem(5, 2, red_, QStringLiteral("frosted"));
    v->AddItem(8, 4, red_, QStringLiteral("beech"));

    QTabBar *tabs = v->groupTabs();
    QVERIFY(tabs->isVisible());
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Glass"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Wood"));
    // The tab picture shows on the first tab only.
    const QImage shot = tabs->grab().toImage();
    // Sampled 5 pixels inside each tab. The colour limits allow for the style's tinting while
    // still telling the blue picture from a tab without one.
    const QColor onFirst = shot.pixelColor(tabs->tabRect(0).topLeft() + QPoint(5, 5));
    const QColor onSecond = shot.pixelColor(tabs->tabRect(1).topLeft() + QPoint(5, 5));
    QVERIFY2(onFirst.blue() > 180 && onFirst.red() < 80, qPrintable(onFirst.name()));
    QVERIFY2(!(onSecond.blue() > 180 && onSecond.red() < 80), qPrintable(onSecond.name()));

    // The first group shows after the fill.
    QCOMPARE(v->shownGroup(), 5);
    QCOMPARE(v->shownIds(), (QList<int32_t>{1, 2}));
    // A click on the second tab switches the shown entries to group 8.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCOMPARE(v->shownGroup(), 8);
    QCOMPARE(v->shownIds(), (QList<int32_t>{3, 4}));

    // Selecting an entry of the other group shows that group.
    v->SelectItem(2);
    QCOMPARE(v->shownGroup(), 5);
    // The current tab follows the group that a selection opens.
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(v->SelectedId(), 2);
    v->SelectItem(4);
    QCOMPARE(v->shownGroup(), 8);
    QCOMPARE(clicks.count(), 0);

    // An entry of a group not opened opens it with an empty caption.
    v->AddItem(9, 7, red_, QStringLiteral("walnut"));
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(2), QString());
    // The tab data carries the group id, so the unnamed tab still maps to group 9.
    QCOMPARE(tabs->tabData(2).value<int32_t>(), 9);
}

void PicViewerTest::withoutGroupsAllEntriesShowInTheOrderAdded()
{
    auto v = viewer();
    // Groups are added, but with the tabs off they are ignored: the tabs stay hidden and
    // shownGroup is -1.
    v->AddGroup(5, QStringLiteral("Glass"), tab_);
    v->AddGroup(8, QStringLiteral("Wood"), tab_);
    v->AddItem(5, 1, red_, QString());
    v->AddItem(8, 3, red_, QString());
    v->AddItem(5, 2, red_, QString());
    QVERIFY(!v->groupTabs()->isVisible());
    QCOMPARE(v->shownGroup(), -1);
    QCOMPARE(v->shownIds(), (QList<int32_t>{1, 3, 2}));
    // Switching the tabs on and off again.
    v->SetShowGroups(true);
    // Turning the tabs on shows only the first group's entries, 1 and 2.
    QCOMPARE(v->shownIds(), (QList<int32_t>{1, 2}));
    v->SetShowGroups(false);
    QCOMPARE(v->shownIds(), (QList<int32_t>{1, 3, 2}));
}

void PicViewerTest::selectedId_data()
{
    QTest::addColumn<QList<int32_t>>("selections"); // SelectItem in turn; -100 for Clear
    QTest::addColumn<int>("selectedId");
    QTest::addColumn<int>("selectedPosition"); // in the shown order of the first group, -1 none
    QTest::newRow("an entry") << QList<int32_t>{20} << 20 << 1;
    // Id 30 is in groups 1 and 2. The entry in group 1 is selected, at position 2, the first cell
    // of the second row in two columns.
    QTest::newRow("the first of two entries with one id") << QList<int32_t>{30} << 30 << 2;
    QTest::newRow("the last of several calls") << QList<int32_t>{10, 20} << 20 << 1;
    // Selecting an id that no entry has clears an earlier selection instead of keeping it.
    QTest::newRow("an id no entry has, after a selection") << QList<int32_t>{20, 0} << -1 << -1;
    QTest::newRow("-1, after a selection") << QList<int32_t>{20, -1} << -1 << -1;
    QTest::newRow("0, 1 and 2 without such ids") << QList<int32_t>{0, 1, 2} << -1 << -1;
    // -100 stands for Clear in the loop below, which also drops the selection.
    QTest::newRow("Clear") << QList<int32_t>{20, -100} << -1 << -1;
    QTest::newRow("nothing") << QList<int32_t>{} << -1 << -1;
}

void PicViewerTest::selectedId()
{
    QFETCH(QList<int32_t>, selections);
    QFETCH(int, selectedId);
    QFETCH(int, selectedPosition);
    auto v = viewer();
    QSignalSpy clicks(v.get(), &PicViewerWidget::ItemClick);
    // With tabs on, group 1 is shown, so positions count within group 1 only.
    v->SetShowGroups(true);
    v->SetColumns(2);
    v->AddItem(1, 10, red_, QString());
    v->AddItem(1, 20, red_, QString());
    v->AddItem(1, 30, red_, QStringLiteral("first"));
    v->AddItem(2, 30, red_, QStringLiteral("second"));
    for (const int32_t id : selections) {
        // The -100 marker calls Clear instead of SelectItem.
        if (id == -100)
            v->Clear();
        else
            v->SelectItem(id);
    }
    QCOMPARE(v->SelectedId(), selectedId);
    QCOMPARE(clicks.count(), 0);
    // The pixels are checked only when a selection is expected.
    if (selectedPosition >= 0) {
        // The frame in the highlight colour is around the selected entry, in the first group.
        QCOMPARE(v->shownGroup(), 1);
        const QImage shot = v->viewport()->grab().toImage();
        const QRect cell = v->entryRect(selectedPosition);
        // One pixel inside the left edge, at half height, lies on the selection frame.
        QCOMPARE(shot.pixelColor(cell.left() + 1, cell.center().y()), v->palette().color(QPalette::Highlight));
        // A cell that is not selected is compared: position 1 when the selection is at 0, else
        // position 0.
        const QRect other = v->entryRect(selectedPosition == 0 ? 1 : 0);
        QVERIFY(shot.pixelColor(other.left() + 1, other.center().y()) != v->palette().color(QPalette::Highlight));
    }
}

void PicViewerTest::selectItemScrollsTheEntryIntoView()
{
    auto v = viewer();
    v->SetColumns(3);
    // Thirty entries in three columns make ten rows, more than the 200-pixel viewer holds.
    for (int id = 1; id <= 30; ++id)
        v->AddItem(1, id, red_, QString::number(id));
    QVERIFY(v->verticalScrollBar()->isVisible());
    QCOMPARE(v->verticalScrollBar()->value(), 0);
    // Ids 1 to 30 take positions 0 to 29, so id 29 is at position 28, near the bottom.
    v->SelectItem(29);
    const QRect last = v->entryRect(28);
    // entryRect is in viewport coordinates after scrolling, so the cell must lie inside the
    // viewport rect. The message prints its top and bottom.
    QVERIFY2(v->viewport()->rect().contains(last), qPrintable(QStringLiteral("%1,%2").arg(last.top()).arg(last.bottom())));
    v->SelectItem(2);
    // Selecting an early entry scrolls back up to it.
    QVERIFY(v->viewport()->rect().contains(v->entryRect(1)));
}

void PicViewerTest::leftClickSelectsAndReportsTheEntry()
{
    auto v = viewer();
    QSignalSpy clicks(v.get(), &PicViewerWidget::ItemClick);
    v->SetColumns(3);
    // The ids are 11, 22, 33 and 44, so position 3, at the start of the second row, is 44.
    for (int id = 1; id <= 4; ++id)
        v->AddItem(1, id * 11, red_, QString());
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->entryRect(3).center());
    QCOMPARE(clicks.count(), 1);
    // The signal's first argument is the id of the entry clicked.
    QCOMPARE(clicks.at(0).at(0).value<int32_t>(), 44);
    QCOMPARE(v->SelectedId(), 44);
    // Again on the selected entry: reported again.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->entryRect(3).center());
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(clicks.at(1).at(0).value<int32_t>(), 44);
    // The right button, and a left click beside the entries: nothing.
    QTest::mouseClick(v->viewport(), Qt::RightButton, {}, v->entryRect(0).center());
    // Position 5 is past the four entries, so this click lands on empty space.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->entryRect(5).center());
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(v->SelectedId(), 44);
}

void PicViewerTest::missingPictureShowsAnEmptyFrame()
{
    auto v = viewer();
    v->SetColumns(2);
    // One picture file does not exist and the next entry has an empty path. Neither may show a
    // message box.
    v->AddItem(1, 1, pictures_.filePath(QStringLiteral("missing.png")), QStringLiteral("missing"));
    v->AddItem(1, 2, red_, QStringLiteral("red"));
    v->AddItem(1, 3, QString(), QStringLiteral("no name"));
    QVERIFY(TestSupport::messages().shown().empty());
    const QImage shot = v->viewport()->grab().toImage();
    const QColor ground = v->viewport()->palette().color(QPalette::Base);
    // Where the missing picture would be, only the Base ground colour shows.
    QCOMPARE(shot.pixelColor(v->entryRect(0).center()), ground);
    QCOMPARE(shot.pixelColor(v->entryRect(1).center()), Red);
    // The frame's left edge where the picture would be.
    const QRect missing = v->entryRect(0);
    // Three pixels right and 20 down from the cell's corner lies the frame's left edge, which
    // differs from the ground.
    QVERIFY(shot.pixelColor(missing.left() + 3, missing.top() + 20) != ground);
}

void PicViewerTest::clearKeepsColumnsAndShowGroups()
{
    auto v = viewer();
    v->SetColumns(4);
    v->SetShowGroups(true);
    v->AddGroup(5, QStringLiteral("Glass"), tab_);
    v->AddItem(5, 1, red_, QString());
    // A selection is made first, so Clear must also reset it to -1.
    v->SelectItem(1);
    v->Clear();
    QCOMPARE(v->Columns(), 4);
    QVERIFY(v->ShowGroups());
    QCOMPARE(v->groupTabs()->count(), 0);
    QVERIFY(v->shownIds().isEmpty());
    QCOMPARE(v->SelectedId(), -1);
    // A new fill shows its first group, laid out in the kept columns.
    v->AddGroup(6, QStringLiteral("Wood"), QString());
    v->AddItem(6, 2, red_, QString());
    v->AddItem(6, 3, red_, QString());
    QCOMPARE(v->shownGroup(), 6);
    // The second cell starts a quarter of the width in, proving the four kept columns.
    QCOMPARE(v->entryRect(1).left(), v->viewport()->width() / 4);
}

// A caption wider than its cell is elided there and is the tool tip over that cell; a caption
// that fits, and the same caption in a wider cell, give none.
void PicViewerTest::elidedCaptionIsTheToolTip()
{
    auto v = viewer();
    // Four columns keep cells narrow enough to elide the long caption.
    v->SetColumns(4);
    const QString longCaption = QStringLiteral("Frosted glass with a white frame");
    v->AddItem(1, 1, red_, longCaption);
    v->AddItem(1, 2, red_, QStringLiteral("Oak"));
    const int advance = v->fontMetrics().horizontalAdvance(longCaption);
    // Precondition: the caption is wider than its cell, or there would be nothing to elide.
    QVERIFY(advance > v->entryRect(0).width());
    QCOMPARE(v->toolTipAt(v->entryRect(0).center()), longCaption);
    QCOMPARE(v->toolTipAt(v->entryRect(1).center()), QString());
    // A point below and right of the last entry is over no cell, so it gives no tool tip.
    QCOMPARE(v->toolTipAt(v->entryRect(1).bottomRight() + QPoint(40, 40)), QString());
    // Widened until the caption fits with the cell's padding: whole, no tool tip.
    v->SetColumns(1);
    v->resize(advance + 60, v->height());
    // Lets the resize reach the layout before the cells are measured.
    QCoreApplication::processEvents();
    // The test requires a cell wider than the caption plus 10 pixels, room for the cell's padding,
    // so the caption shows whole.
    QVERIFY(v->entryRect(0).width() > advance + 10);
    QCOMPARE(v->toolTipAt(v->entryRect(0).center()), QString());
}

SORN_TEST_MAIN(PicViewerTest)
#include "tst_picviewer.moc"
