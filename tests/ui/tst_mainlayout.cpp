/*
 * Checks MainLayout::compute, which turns a window's inner size, chosen tab, project state and
 * door count into a Plan of named placements, column widths and two flags. window() builds each
 * Input around a tab control of 10000 by 9000 twips, and field() reads one edge of one named
 * placement from the plan. The data-driven placements test compares that edge with numbers worked
 * out by hand for each tab. untouched() checks what a plan leaves out or leaves empty, and
 * columnWidths() checks the column widths the plan gives each list.
 */
#include "MainLayout.h"
#include "TestSupport.h"

#include <QtTest/QtTest>

namespace {

// A window whose tab control comes out 10000 twips wide and 9000 high (splitter at its design
// place, toolbar 360, status bar 315).
MainLayout::Input window(int tab, bool projectOpen = true, int32_t doors = 3)
{
    // Every member not set below keeps its Input default, splitterLeft among them; the expected
    // values are all worked from that default.
    MainLayout::Input in;
    // 16100 twips: taking off the tab control's left of 3405 and the 160 and 2535 to its right
    // leaves exactly 10000 for the tab control.
    in.innerWidth = 10000 + 3405 + 160 + 2535;
    // 9835 twips: taking off 480, 315 and 40 leaves the tab control 9000 high.
    in.innerHeight = 9000 + 480 + 315 + 40;
    in.tab = tab;
    in.projectOpen = projectOpen;
    in.numDoors = doors;
    return in;
}

// Returns nullopt only when the plan has no placement for the control; any field name other than
// left, top or width falls through to height.
std::optional<double> field(const MainLayout::Plan &plan, const QString &control, const QString &which)
{
    const MainLayout::Placement *p = plan.find(control);
    if (!p)
        return std::nullopt;
    if (which == QLatin1String("left"))
        return p->geometry.left;
    if (which == QLatin1String("top"))
        return p->geometry.top;
    if (which == QLatin1String("width"))
        return p->geometry.width;
    return p->geometry.height;
}

} // namespace

// Lets Input be a QTest data column, whose values travel in a QVariant.
Q_DECLARE_METATYPE(MainLayout::Input)

// The layout pass as a pure function of the window's size, the chosen tab and the project.
class MainLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void placements_data()
    {
        QTest::addColumn<MainLayout::Input>("input");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("expected");

        // Each row carries a whole Input, so one test function covers every tab, project state and
        // door count.
        const auto row = [](const char *tag, const MainLayout::Input &in, const char *control, const char *which, double v) {
            QTest::newRow(tag) << in << QString::fromLatin1(control) << QString::fromLatin1(which) << v;
        };
        // The frame, on every tab.
        row("tab control left", window(5), "tabViews", "left", 3405);
        row("tab control width", window(5), "tabViews", "width", 10000);
        row("tab control height", window(5), "tabViews", "height", 9000);
        // 13505 = 3405 + 10000 + 100: the right panel starts 100 twips past the tab control's
        // right edge.
        row("right panel left", window(5), "fraRightPanel", "left", 13505);
        row("right panel height", window(5), "fraRightPanel", "height", 9000);
        // 9835 - 315 - 360 - 120 = 9040 twips.
        row("splitter height", window(5), "picResizer", "height", 9835 - 315 - 360 - 120);
        row("logo: gap below as on its left", window(5), "imgSornLogo", "top", 9000 - 120 - 1170);
        // Same window with the splitter dragged to 4000 twips.
        MainLayout::Input moved = window(5);
        moved.splitterLeft = 4000;
        // The left moves from 3405 to 4075, 670 to the right, and the width below drops by the
        // same 670, so the right edge stays at 13405.
        row("splitter moved: tab control follows", moved, "tabViews", "left", 4075);
        row("splitter moved: narrower tab control", moved, "tabViews", "width", 10000 - 670);
        // The door tab.
        row("fillings", window(3), "pvFillings", "left", 532.5);
        row("fillings heading", window(3), "lblFillings", "left", 532.5);
        row("walls", window(3), "pvWall", "left", 5302.5);
        row("floors", window(3), "pvFloor", "left", 7757.5);
        row("floors heading", window(3), "lblFloors", "left", 7757.5);
        row("profiles", window(3), "pvProfiles", "left", 532.5);
        row("side panels", window(3), "pvSidePanels", "left", 3762.5);
        row("side-panel frame", window(3), "fmeSidePanels", "left", 3762.5);
        row("door preview", window(3), "Vantor", "left", 532.5);
        row("divider frame", window(3), "frmDivider", "left", 6992.5);
        // The accessories tab: the delete button's height counts twice.
        row("catalogue list height", window(4), "lvwAllAcc", "height", 3517.5);
        row("catalogue list width", window(4), "lvwAllAcc", "width", 9800);
        // 4437.5 = 840 + 3517.5 + 80: the add button sits 80 twips below the catalogue list, which
        // starts at 840.
        row("add button top", window(4), "cmdAddAcc", "top", 4437.5);
        row("add button left", window(4), "cmdAddAcc", "left", 10000 - 1695 - 80);
        // The chosen list starts 515 twips below the add button's top.
        row("chosen list top", window(4), "lvwAccessories", "top", 4952.5);
        row("chosen list height", window(4), "lvwAccessories", "height", 3517.5);
        // 8550 = 4952.5 + 3517.5 + 80: the delete button sits 80 twips below the chosen list.
        row("delete button top", window(4), "cmdDelAcc", "top", 8550);
        row("chosen heading top", window(4), "lblAccessories", "top", 840 + 3517.5 + 200);
        // The tender tab.
        row("tender list height", window(5), "lvwItems", "height", 9000 - 435 - 780 - 160);
        row("tender list width", window(5), "lvwItems", "width", 9800);
        // 8485 = 780 + 7625 + 80, the same top the theme combo gets on the next rows.
        row("delete item top", window(5), "cmdDelItem", "top", 780 + 7625 + 80);
        row("theme combo top", window(5), "cCT", "top", 8485);
        // The caption sits 60 twips below the combo's top.
        row("theme caption top", window(5), "lblInteriorColor", "top", 8545);
        // The customer tab: two columns centred, 120 apart.
        row("reseller column", window(6), "fraReseller", "left", 552.5);
        row("customer column", window(6), "fraCustomer", "left", 552.5);
        row("calculation column", window(6), "fraCalculate", "left", 5847.5);
        row("order column", window(6), "fraOrder", "left", 5847.5);
        // The canvas with doors: the strip under the back buffer.
        row("canvas left", window(0), "picScreen", "left", 3485);
        row("canvas width", window(0), "picScreen", "width", 9840);
        // 8025 twips, the same on view tabs 1 and 2 and on the door tab.
        row("canvas height with doors", window(1), "picScreen", "height", 9000 - 480 - 495);
        row("buffer height with doors", window(2), "picDesign", "height", 8025);
        // 8880: the door strip starts at the buffer's bottom edge.
        row("strip under the buffer", window(0), "picDoors", "top", 855 + 8025);
        row("strip as wide as the buffer", window(0), "picDoors", "width", 9840);
        row("canvas on the door tab", window(3), "picScreen", "height", 8025);
        // Without doors the buffer is 8520 high, 495 more than with them, while the strip is still
        // placed below it.
        row("no doors: full height", window(0, true, 0), "picDesign", "height", 8520);
        row("no doors: strip still placed", window(0, true, 0), "picDoors", "top", 855 + 8520);
        // No project: the canvas with its label, on every tab.
        row("no project, view tab: canvas", window(0, false), "picScreen", "height", 8520);
        row("no project, view tab: label top", window(0, false), "lblNoProject", "top", 4260);
        row("no project, view tab: label width", window(0, false), "lblNoProject", "width", 9840);
        // On a tab other than the views the canvas is 8350 high and 9610 wide, and the label's top
        // is 4175, half the height.
        row("no project, other tab: canvas height", window(5, false), "picScreen", "height", 9000 - 650);
        row("no project, other tab: canvas width", window(5, false), "picDesign", "width", 10000 - 390);
        row("no project, other tab: label top", window(5, false), "lblNoProject", "top", (9000 - 650) / 2.0);
    }
    void placements()
    {
        QFETCH(MainLayout::Input, input);
        QFETCH(QString, control);
        QFETCH(QString, field);
        QFETCH(double, expected);
        // The global qualifier reaches the helper, hidden here by the local field that QFETCH
        // declared.
        const std::optional<double> value = ::field(MainLayout::compute(input), control, field);
        // A control or field the plan leaves out fails here with both names in the message, before
        // the optional is read.
        QVERIFY2(value.has_value(), qPrintable(control + u' ' + field + QStringLiteral(" not placed")));
        QCOMPARE(*value, expected);
    }

    // What a pass leaves alone: design values it does not name, the canvas on the other tabs of
    // an open project, the tabs it does not show.
    void untouched()
    {
        // On the tender tab the plan has no canvas, no door strip and no accessory list, and asks
        // for no redraw.
        const MainLayout::Plan tender = MainLayout::compute(window(5));
        QVERIFY(!tender.find(QStringLiteral("picScreen")));
        QVERIFY(!tender.find(QStringLiteral("picDoors")));
        QVERIFY(!tender.find(QStringLiteral("lvwAllAcc")));
        QVERIFY(!tender.scaleAndRedraw);
        // These placements exist but the named members read false, so the pass does not set them
        // and the design value stands.
        QVERIFY(!tender.find(QStringLiteral("tabViews"))->geometry.top);
        QVERIFY(!tender.find(QStringLiteral("fraRightPanel"))->geometry.width);
        QVERIFY(!tender.find(QStringLiteral("cmdDelItem"))->geometry.left);

        // A view tab of an open project redraws the canvas and hides the no-project label.
        const MainLayout::Plan view = MainLayout::compute(window(0));
        QVERIFY(view.scaleAndRedraw);
        QVERIFY(!view.showNoProjectLabel);
        QVERIFY(!view.find(QStringLiteral("picScreen"))->geometry.top); // tops stay 885 and 855

        // Without a project the view tab shows the label, skips the redraw and leaves the door
        // strip out.
        const MainLayout::Plan blank = MainLayout::compute(window(0, false));
        QVERIFY(!blank.scaleAndRedraw);
        QVERIFY(blank.showNoProjectLabel);
        QVERIFY(!blank.find(QStringLiteral("picDoors")));
        // On the customer tab without a project the label flag stays false.
        QVERIFY(!MainLayout::compute(window(6, false)).showNoProjectLabel);
    }

    void columnWidths_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QList<double>>("widths");
        // Fractions of the chosen list's width (9800).
        QTest::newRow("chosen accessories") << 4 << QStringLiteral("lvwAccessories") << QList<double>{588, 980, 6076, 1176};
        QTest::newRow("accessory catalogue") << 4 << QStringLiteral("lvwAllAcc") << QList<double>{1176, 6468, 1176};
        // The tender list takes 6, 12, 52 and 12 percent, 82 in all.
        QTest::newRow("tender list") << 5 << QStringLiteral("lvwItems") << QList<double>{588, 1176, 5096, 1176};
    }
    void columnWidths()
    {
        QFETCH(int, tab);
        QFETCH(QString, list);
        QFETCH(QList<double>, widths);
        const MainLayout::Plan plan = MainLayout::compute(window(tab));
        // Only the first entry for the named list is checked; the return skips the QFAIL below.
        for (const MainLayout::ColumnWidths &columns : plan.columns) {
            if (columns.list != list)
                continue;
            // Both sizes are cast to int because QCOMPARE needs one type on both sides.
            QCOMPARE(int(columns.widths.size()), int(widths.size()));
            for (int i = 0; i < widths.size(); ++i)
                QVERIFY2(qFuzzyCompare(columns.widths[size_t(i)], widths[i]), qPrintable(QString::number(i)));
            return;
        }
        QFAIL("no column widths for the list");
    }
};

SORN_TEST_MAIN(MainLayoutTest)
#include "tst_mainlayout.moc"
