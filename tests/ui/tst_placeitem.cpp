/*
 * Checks how catalogue items are placed on a wall with frmMain's place buttons, on the demo
 * catalogue that initTestCase loads once. The pure rules in PlacingRules (size acceptance, auto
 * width, fill runs and repeat runs) are called directly, with callbacks that record each step. The
 * remaining tests drive the main window drawing onto recording surfaces. Each one builds a wall
 * with emptyWall or openBehindDoors and opens it with open(). It then chooses a group and an item
 * in the catalogue panel, sets sizes and spacing, sets the marker and clicks a button. Finally it
 * checks the current view's roots, the undo stack, the marker and the boxes shown. Scripted
 * pickers and the scripted message service answer the dialogs. init resets them and deletes the
 * error log, and cleanup fails on any logged procedure or unscripted box.
 */
#include "../catalogue/CatalogueFixture.h"
#include "CDBArticle.h"
#include "CDBItem.h"
#include "CataloguePanel.h"
#include "ControlHost.h"
#include "DemoProject.h"
#include "FakeHooks.h"
#include "ListPicker.h"
#include "MainWindowFixture.h"
#include "PictureBox.h"
#include "PlacingRules.h"
#include "RecordingSurface.h"
#include "SornProject.h"
#include "cItem.h"
#include "modUndo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace MainWindowFixture;

namespace {

// An empty wall: one view 3000 x 2400 mm, theme 2, sliding doors, no interior model.
std::shared_ptr<SornProject> emptyWall()
{
    // A fresh project replaces the global one, so nothing from an earlier test stays on the wall.
    auto project = std::make_shared<SornProject>();
    project->TotalViews = 1;
    // TotalViews is set before CreateViews, which builds the views from it.
    project->CreateViews();
    project->LetHeight(2400);
    project->LetWidth(3000);
    project->LetDepth(600);
    project->gColorTheme = DemoProject::Oak;
    project->gInteriorModel = -1;
    project->gDoors()->LetNumDoors(3);
    project->gDoors()->gType = 12;
    // Installed as the global project, which the main window reads when it opens and places.
    gProject() = project;
    // Undo counts in every test start from zero.
    modUndo::ClearUndo();
    return project;
}

int undoCount() { return modUndo::gUndoStack().Count(); }

// The top-level items of the current view: a fill run adds one group here, and a repeat run adds
// one item per piece.
ItemList &roots() { return gProject()->currentView().gItems; }

// Minimum and maximum per axis; sizeAccepted takes a size that fits one article's bounds on all
// three axes.
std::shared_ptr<CDBArticle> article(float xMin, float xMax, float yMin, float yMax, float zMin, float zMax)
{
    auto a = std::make_shared<CDBArticle>();
    a->gCVMin = AxisVector(xMin, yMin, zMin);
    a->gCVMax = AxisVector(xMax, yMax, zMax);
    return a;
}

// Index 1 of each child's gCV, in child order; the fill tests compare it with the chosen width and
// the width of the rest.
QList<float> widthsOf(const std::shared_ptr<cItem> &group)
{
    QList<float> widths;
    for (const auto &child : group->gChilds)
        widths << child->gCV[1];
    return widths;
}

} // namespace

// Placing the chosen catalogue item with the place buttons, on the demo catalogue.
class PlaceItemTest : public QObject
{
    Q_OBJECT

    RecordingSurface design_{800, 600};
    // The three surfaces are handed to the main window in initTestCase; only the design surface's
    // calls are checked, for a redraw after placing.
    RecordingSurface screen_{800, 600};
    RecordingSurface doors_{800, 33};
    // Both pickers answer from their answers lists; init replaces them with fresh ones, so no test
    // sees another test's answers.
    ScriptedPicker linkPicker_;
    ScriptedPicker drawingPicker_;

    frmMain &window() { return frmMain::instance(); }
    Msg::ScriptedMessageService &messages() { return TestSupport::messages(); }

    // The texts of every box shown since messages() was last cleared, in order.
    QStringList shownTexts()
    {
        QStringList texts;
        for (const auto &shown : messages().shown())
            texts << shown.box.text;
        return texts;
    }

    // The item chosen as the user chooses it: its group node, then its entry.
    void choose(int32_t groupId, int32_t itemId)
    {
        // A failing QVERIFY returns only from this helper; the failure is recorded and the calling
        // test carries on.
        QVERIFY(CataloguePanel::clickGroup(window(), groupId));
        QVERIFY2(CataloguePanel::clickItem(window(), itemId), qPrintable(QString::number(itemId)));
    }

    void chooseWidth(const QString &width)
    {
        QComboBox *c = window().cDim[0];
        // findText matches whole entries by default, so "600" does not match an entry such as
        // "1600".
        const int at = c->findText(width);
        QVERIFY2(at >= 0, qPrintable(width));
        c->setCurrentIndex(at);
    }

    void typeSpacing(const QString &text)
    {
        QComboBox *c = window().cOpt;
        // Selecting everything first makes the typed text replace whatever spacing was there.
        c->lineEdit()->selectAll();
        QTest::keyClicks(c->lineEdit(), text);
    }

    void placeAt(float x, float y, QPushButton *button = nullptr)
    {
        frmMain &w = window();
        // The marker is set directly, so placing starts from exactly these coordinates.
        w.MarkerX = x;
        w.MarkerY = y;
        // cmdPlace places at the marker; tests pass the end buttons or the gap-fill button when
        // they need them.
        QTest::mouseClick(button ? button : w.cmdPlace, Qt::LeftButton);
    }

    // The project on the canvas, drawn, with the call log cleared.
    std::shared_ptr<SornProject> open(std::shared_ptr<SornProject> project = nullptr)
    {
        if (!project)
            project = emptyWall();
        frmMain &w = window();
        // Tab 0 is the first wall view, the one emptyWall builds.
        w.tabViews->setCurrentIndex(0);
        w.picScreen->show();
        // Zoom, scale and drawing are brought up to date before the logs are cleared, so only
        // calls made by the placing remain.
        w.MakeZoom();
        w.AdjustScale();
        w.RedrawDesign();
        // Changed, undo and both call logs start empty, so a test sees only what its placing does.
        project->Changed = false;
        modUndo::ClearUndo();
        w.sidePanelCalls.clear();
        design_.clearCalls();
        return project;
    }

    // The empty wall on the canvas behind three doors of the demo style overlapping by 50 mm,
    // setbacks 40 mm, the room `roomDepth` deep.
    void openBehindDoors(int roomDepth)
    {
        // emptyWall gives a 3000 x 2400 mm wall; with doors overlapping by 50 mm the joints fall
        // at 983–1033 and 1966–2016.
        auto project = emptyWall();
        project->LetDepth(int16_t(roomDepth));
        project->Overlap = 50;
        project->gDoors()->LetStyle(DemoProject::DoorStyle);
        // These setbacks set the wall rules: a left edge at 40 or less, or a right edge at 3000 −
        // 40 = 2960 or more.
        project->currentView().gSetbackLeft = 40;
        project->currentView().gSetbackRight = 40;
        open(project);
    }

    // The refresh after placing: tender list, floor width, the item list and the drawing.
    void verifyRefreshed(const SornProject &project)
    {
        frmMain &w = window();
        // Each check accepts either the recorded side-panel call or its visible effect.
        QVERIFY(w.sidePanelCalls.contains(QStringLiteral("RefreshTenderList")) || w.lvwItems->topLevelItemCount() > 0);
        QVERIFY(w.sidePanelCalls.contains(QStringLiteral("tvIG_NodeClick")));
        QVERIFY(w.sidePanelCalls.contains(QStringLiteral("RecalcTotal")) || !w.lblVCost->text().isEmpty());
        QCOMPARE(w.lblFloorWidth->text(), project.FloorWidthString());
        // A Cls on the design surface since open() cleared its calls marks a redraw.
        QVERIFY(!design_.callsOf(RecordingSurface::Kind::Cls).empty());
    }

private slots:
    void initTestCase()
    {
        ControlHost::failureLog = nullptr;
        TestSupport::resetHome();
        // Without the demo catalogue, no test below can choose an item.
        QVERIFY(CatalogueFixture::loadDemo());
        // The program's language becomes the translator, so the message texts compared below are
        // in the demo's language.
        TextTranslator::install(&gLanguage());
        ListPicker::installDrawing(&drawingPicker_);
        ListPicker::installLink(&linkPicker_);
        // From here on the main window draws onto the recording surfaces.
        QVERIFY(showOnSurfaces(design_, screen_, doors_));
    }
    void cleanupTestCase()
    {
        // The main window is released before program state is reset.
        frmMain::release();
        ProgramState::reset();
    }
    void init()
    {
        // Every test starts with no error log, which cleanup then expects to stay empty.
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
        messages().clear();
        linkPicker_ = ScriptedPicker();
        drawingPicker_ = ScriptedPicker();
        // Clears any catalogue selection left by the previous test.
        window().lvItems->clearSelection();
    }
    void cleanup()
    {
        ProgramState::closeProject();
        QVERIFY2(loggedProcedures().isEmpty(), qPrintable(loggedProcedures().join(u' ')));
        // shown.scripted is false for a box that had no answer queued, and any such box fails the
        // test here.
        for (const auto &shown : messages().shown())
            QVERIFY2(shown.scripted, qPrintable(shown.box.text));
    }

    // --- Rules ------------------------------------------------------------------------------------

    void sizeCheck_data()
    {
        QTest::addColumn<QList<float>>("bounds"); // per article: x min, x max, y min, y max, z min, z max
        QTest::addColumn<QList<float>>("size");
        QTest::addColumn<bool>("accepted");
        // Width 400 to 900, with height and depth fixed at 20 and 400.
        const QList<float> range{400, 900, 20, 20, 400, 400};
        // 900 is accepted but 400 is not: a range excludes its lower bound and includes its upper
        // one, while a fixed 600–600 bound accepts 600.
        QTest::newRow("range: top bound") << range << QList<float>{900, 20, 400} << true;
        QTest::newRow("range: just above the lower bound") << range << QList<float>{401, 20, 400} << true;
        QTest::newRow("range: the lower bound") << range << QList<float>{400, 20, 400} << false;
        QTest::newRow("range: above") << range << QList<float>{901, 20, 400} << false;
        QTest::newRow("fixed: its size") << QList<float>{600, 600, 20, 20, 400, 400} << QList<float>{600, 20, 400} << true;
        QTest::newRow("fixed: another") << QList<float>{600, 600, 20, 20, 400, 400} << QList<float>{599, 20, 400} << false;
        // A zero size passes only on an axis whose bounds are both zero.
        QTest::newRow("0 where both bounds are 0") << QList<float>{600, 600, 0, 0, 0, 0} << QList<float>{600, 0, 0} << true;
        QTest::newRow("0 on a sized axis") << QList<float>{600, 600, 20, 20, 400, 400} << QList<float>{600, 0, 400} << false;
        // The second article fits 1000 x 30 x 400; its width with the first article's height of 20
        // fits neither, so one article must take all three axes.
        QTest::newRow("one article of two fits") << (range + QList<float>{1000, 1000, 30, 30, 400, 400})
                                                 << QList<float>{1000, 30, 400} << true;
        QTest::newRow("axes from different articles") << (range + QList<float>{1000, 1000, 30, 30, 400, 400})
                                                      << QList<float>{1000, 20, 400} << false;
        QTest::newRow("no articles: any size") << QList<float>{} << QList<float>{0, 0, 0} << true;
    }
    void sizeCheck()
    {
        QFETCH(QList<float>, bounds);
        QFETCH(QList<float>, size);
        QFETCH(bool, accepted);
        CDBItem item;
        // Bounds are read six at a time, and a group of fewer than six at the end is skipped.
        for (qsizetype i = 0; i + 5 < bounds.size(); i += 6)
            item.gArticles.push_back(article(bounds[i], bounds[i + 1], bounds[i + 2], bounds[i + 3], bounds[i + 4], bounds[i + 5]));
        QCOMPARE(PlacingRules::sizeAccepted(item, size[0], size[1], size[2]), accepted);
    }

    void autoWidth_data()
    {
        QTest::addColumn<float>("spacing");
        QTest::addColumn<float>("width");
        // From widths 400, 600, 800 and 1000, autoWidth picks the smallest width not below the
        // spacing: 300 gives 400, 500 and 600 give 600, and anything above 1000 falls back to
        // 1000.
        QTest::newRow("below all: the smallest") << 300.0f << 400.0f;
        QTest::newRow("between: the next larger") << 500.0f << 600.0f;
        QTest::newRow("equal") << 600.0f << 600.0f;
        QTest::newRow("above all: the largest") << 1200.0f << 1000.0f;
    }
    void autoWidth()
    {
        QFETCH(float, spacing);
        QFETCH(float, width);
        QCOMPARE(PlacingRules::autoWidth({400, 600, 800, 1000}, spacing), width);
        // An empty width list gives 0 for any spacing.
        QCOMPARE(PlacingRules::autoWidth({}, spacing), 0.0f);
    }

    // The fill run's pieces and where it ends; `taken` is the width the loaded tree takes (0: as asked).
    void fillRun_data()
    {
        QTest::addColumn<float>("marker");
        QTest::addColumn<float>("spacing");
        QTest::addColumn<float>("width");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<bool>("join");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QList<float>>("pieces");
        QTest::addColumn<float>("end");
        // Marker 100, spacing 1000, width 400: pieces of 400 at 100 and 500, then the rest of 1000
        // − 800 = 200 at 900, and the marker ends at 1100.
        QTest::newRow("cut to the rest") << 100.0f << 1000.0f << 400.0f << false << true << false << QList<float>{400, 400, 200} << 1100.0f;
        // With 1005 and 500 the rest is 5, under 10 mm, so it is dropped and the marker ends at
        // 1100, not 1105; a rest of exactly 10 is kept.
        QTest::newRow("rest below 10 mm") << 100.0f << 1005.0f << 500.0f << false << true << false << QList<float>{500, 500} << 1100.0f;
        QTest::newRow("rest of 10 mm") << 100.0f << 1010.0f << 500.0f << false << true << false << QList<float>{500, 500, 10} << 1110.0f;
        // A piece that cannot be joined is placed once, and the marker moves by its width only:
        // 100 + 400 = 500.
        QTest::newRow("not joinable: one piece") << 100.0f << 1000.0f << 400.0f << false << false << false << QList<float>{400} << 500.0f;
        // whole gives one piece as long as the spacing, and so does a width of 0.
        QTest::newRow("whole length") << 100.0f << 1000.0f << 400.0f << true << false << false << QList<float>{1000} << 1100.0f;
        QTest::newRow("no width") << 100.0f << 700.0f << 0.0f << false << true << false << QList<float>{700} << 800.0f;
        // From 2900 a 400 piece already ends past the 3000 mm wall, so the run stops after it with
        // the marker at 3300.
        QTest::newRow("past the wall's end") << 2900.0f << 1000.0f << 400.0f << false << true << false << QList<float>{400} << 3300.0f;
        // Right-aligned, the piece goes to 2000 − 400 = 1600 so that it ends at the marker, which
        // stays at 2000.
        QTest::newRow("right-aligned: one piece ending at the marker")
            << 2000.0f << 1000.0f << 400.0f << false << true << true << QList<float>{400} << 2000.0f;
    }
    void fillRun()
    {
        QFETCH(float, marker);
        QFETCH(float, spacing);
        QFETCH(float, width);
        QFETCH(bool, whole);
        QFETCH(bool, join);
        QFETCH(bool, right);
        QFETCH(QList<float>, pieces);
        QFETCH(float, end);
        QList<float> loaded;
        QList<float> at;
        // The measure gives back the width asked for, so each piece takes exactly the width the
        // run requests.
        const auto measure = [](float, float w, int32_t) { return w; };
        // 3000 is the wall length; marker is updated in place and compared with the expected end.
        PlacingRules::fillRun(marker, 3000, spacing, width, whole, join, right, measure, [&](float x, float w, int32_t count) {
            // count must equal the number of pieces already placed; otherwise qFatal aborts the
            // whole test run.
            if (count != loaded.size())
                qFatal("place count out of step");
            loaded << w;
            at << x;
            return w;
        });
        QCOMPARE(loaded, pieces);
        QCOMPARE(marker, end);
        if (right)
            QCOMPARE(at.front(), end - pieces.front());
    }

    void repeatRun_data()
    {
        QTest::addColumn<float>("spacing");
        QTest::addColumn<float>("extent");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QList<bool>>("snaps"); // snap found per pass (repeats the last)
        QTest::addColumn<QList<float>>("added");
        // Spacing 500 and item 600: the wider item sets the step, giving items at 0, 600, 1200 and
        // 1800.
        QTest::newRow("item wider than the spacing") << 500.0f << 600.0f << false << QList<bool>{false}
                                                     << QList<float>{0, 600, 1200, 1800};
        // A 300 item steps by the spacing of 500, up to 2500.
        QTest::newRow("item narrower than the spacing") << 500.0f << 300.0f << false << QList<bool>{false}
                                                        << QList<float>{0, 500, 1000, 1500, 2000, 2500};
        // The first pass snapped, so the run ends at the first later pass that does not: the
        // passes at 0 and 500 snap, and the one at 1000 does not and is not added.
        QTest::newRow("first snapped, a later one not: ends there") << 500.0f << 300.0f << false
                                                                    << QList<bool>{true, true, false, true}
                                                                    << QList<float>{0, 500};
        // When the first pass did not snap, a later snap does not end the run.
        QTest::newRow("none snapped: all") << 1000.0f << 300.0f << false << QList<bool>{false, true} << QList<float>{0, 1000, 2000};
        QTest::newRow("step 0: one item") << 0.0f << 0.0f << false << QList<bool>{false} << QList<float>{0};
        // Right-aligned, the first item ends at marker 0, so it starts at −600.
        QTest::newRow("right-aligned, spacing below the width: one item") << 300.0f << 600.0f << true << QList<bool>{false}
                                                                           << QList<float>{-600};
        // With spacing 1000, the later items step by 400, which is 1000 − 600 here.
        QTest::newRow("right-aligned, spacing above the width") << 1000.0f << 600.0f << true << QList<bool>{false}
                                                                << QList<float>{-600, -200, 200, 600, 1000, 1400};
    }
    void repeatRun()
    {
        QFETCH(float, spacing);
        QFETCH(float, extent);
        QFETCH(bool, right);
        QFETCH(QList<bool>, snaps);
        QFETCH(QList<float>, added);
        // repeatRun moves marker in place.
        float marker = 0;
        int pass = 0;
        float loadedAt = 0;
        QList<float> seen;
        PlacingRules::repeatRun(
            // The measure takes the chosen width: here the item is as wide as chosen.
            marker, 3000, spacing, extent, right, [](float, float w, int32_t) { return w; },
            [&](float x) {
                loadedAt = x;
                // snaps is indexed by pass; once the passes outrun it, the last entry answers.
                const bool snapped = snaps.at(std::min<qsizetype>(pass++, snaps.size() - 1));
                return PlacingRules::RepeatPass{extent, snapped};
            },
            [&] { seen << loadedAt; });
        QCOMPARE(seen, added);
    }

    // --- Through the window -----------------------------------------------------------------------

    // Nothing at all: no project, no items, no material, or the marker off the wall.
    void nothingHappens_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::newRow("no project") << QStringLiteral("noProject") << 1000.0f << 1500.0f;
        QTest::newRow("no items") << QStringLiteral("noItems") << 1000.0f << 1500.0f;
        QTest::newRow("no material") << QStringLiteral("noMaterial") << 1000.0f << 1500.0f;
        // x must stay below the wall's 3000 mm width; a y of 2400 is still on the wall, as
        // markerAtTheHeight shows.
        QTest::newRow("x at the wall's width") << QString() << 3000.0f << 1500.0f;
        QTest::newRow("x below 0") << QString() << -0.5f << 1500.0f;
        QTest::newRow("y below 0") << QString() << 1000.0f << -0.5f;
        QTest::newRow("y above the height") << QString() << 1000.0f << 2400.5f;
    }
    void nothingHappens()
    {
        QFETCH(QString, state);
        QFETCH(float, x);
        QFETCH(float, y);
        frmMain &w = window();
        auto project = open();
        choose(12, DemoProject::Shelf);
        // The state is broken after the item is chosen, so only the one missing condition stops
        // the placing.
        if (state == QLatin1String("noProject"))
            gProject().reset();
        else if (state == QLatin1String("noItems"))
            w.lvItems->clear();
        else if (state == QLatin1String("noMaterial"))
            w.cMaterials->setCurrentIndex(-1);
        // Reset after choose, so only the placing could set Changed or record a side-panel call.
        project->Changed = false;
        w.sidePanelCalls.clear();
        placeAt(x, y);
        QVERIFY(project->currentView().gItems.empty());
        QCOMPARE(project->undoStack().Count(), 0);
        QVERIFY(!project->Changed);
        QVERIFY(messages().shown().empty());
        QCOMPARE(w.sidePanelCalls, QStringList());
        QCOMPARE(w.MarkerX, x);
        // Puts back the global project that the no-project row reset, so cleanup closes it.
        gProject() = project;
    }

    // The marker exactly at the project's height is on the wall.
    void markerAtTheHeight()
    {
        open();
        choose(12, DemoProject::Shelf);
        messages().answer(Msg::Ok); // its pre-move lifts it past the top
        // 2400 is the wall height that emptyWall sets.
        placeAt(1000, 2400);
        QCOMPARE(int(roots().size()), 1);
    }

    // A size no article takes: the message, the sizes back on their first entries, nothing else.
    void wrongSize()
    {
        frmMain &w = window();
        auto project = open();
        choose(12, DemoProject::Shelf);
        // Entry 2 is chosen and its text edited to 301, a lower bound, which sizeCheck shows a
        // range refuses.
        w.cDim[0]->setCurrentIndex(2);
        w.cDim[0]->setEditText(QStringLiteral("301")); // the lower bound of the range 301-1200
        w.sidePanelCalls.clear();
        messages().answer(Msg::Ok);
        placeAt(1000, 1500);
        QCOMPARE(shownTexts(), QStringList{gLanguage().TranslateControl(QStringLiteral("ERROR_COMPONENT_WRONG_DIMENSIONS"))});
        QCOMPARE(messages().shown().front().box.style, int(Msg::OkOnly));
        // After the refusal the width box goes back to its first entry, 400.
        QCOMPARE(w.cDim[0]->currentText(), QStringLiteral("400"));
        QCOMPARE(w.cDim[0]->currentIndex(), 0);
        QVERIFY(roots().empty());
        QCOMPARE(undoCount(), 0);
        QVERIFY(!w.sidePanelCalls.contains(QStringLiteral("RefreshTenderList")));
        QVERIFY(!w.sidePanelCalls.contains(QStringLiteral("tvIG_NodeClick")));
    }

    // A size text that is not a number: logged, nothing placed, no refresh.
    void sizeNotANumber()
    {
        frmMain &w = window();
        open();
        choose(12, DemoProject::Shelf);
        // The second size box gets text that cannot be read as a number.
        w.cDim[1]->setEditText(QStringLiteral("tall"));
        w.sidePanelCalls.clear();
        placeAt(1000, 1500);
        QVERIFY(roots().empty());
        // The failure is logged under frmMain/PlaceItem and nothing else.
        QCOMPARE(loggedProcedures(), QStringList{QStringLiteral("frmMain/PlaceItem")});
        QVERIFY(!w.sidePanelCalls.contains(QStringLiteral("RefreshTenderList")));
        // The expected entry is removed so that cleanup's check for no logged procedures passes.
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
    }

    // Single placements: the item's top at the marker, its pre-move, one undo record, and the
    // marker moved by the post-move or along the cursor axis.
    void singlePlacement_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("item");
        QTest::addColumn<QList<int>>("picks"); // answers of the link picker
        QTest::addColumn<QPointF>("corner");   // the new item's lower-left corner
        QTest::addColumn<QPointF>("marker");   // where the marker goes from (1000, 1500)
        // The shelf's corner stays at the marker height of 1500, and the marker moves to 1520.
        QTest::newRow("shelf: 20 up before, up by its height after") << 12 << 102 << QList<int>{}
                                                                     << QPointF(1000, 1500) << QPointF(1000, 1520);
        // The drawer's corner lies 200 below the marker, at 1300, and the marker ends at 1280.
        QTest::newRow("drawer: down 220 after") << 13 << 103 << QList<int>{} << QPointF(1000, 1300) << QPointF(1000, 1280);
        QTest::newRow("jewellery drawer: down by its height") << 13 << 846 << QList<int>{0, 0} << QPointF(1000, 1350)
                                                              << QPointF(1000, 1350);
        // 1025 is 1000 plus the standard's 25 mm width; the standard's corner is at height 500.
        QTest::newRow("standard: right by its width") << 11 << 101 << QList<int>{} << QPointF(1000, 500) << QPointF(1025, 1500);
        // The frame goes to the floor at y 0, and the marker moves to 1000 + 400 = 1400.
        QTest::newRow("frame: on the floor, right by its width") << 13 << 104 << QList<int>{0, 0} << QPointF(1000, 0)
                                                                 << QPointF(1400, 1500);
    }
    void singlePlacement()
    {
        QFETCH(int, group);
        QFETCH(int, item);
        QFETCH(QList<int>, picks);
        QFETCH(QPointF, corner);
        QFETCH(QPointF, marker);
        frmMain &w = window();
        auto project = open();
        choose(group, item);
        // picks holds the link picker's answers in order; rows whose item asks nothing leave it
        // empty.
        linkPicker_.answers = picks;
        messages().answer(Msg::Ok); // a loose item may be reported in the warning colour
        placeAt(1000, 1500);
        QCOMPARE(int(roots().size()), 1);
        const auto placed = roots().front();
        QCOMPARE(placed->gId, item);
        QCOMPARE(QPointF(placed->gV[1], placed->gV[2]), corner);
        QCOMPARE(QPointF(w.MarkerX, w.MarkerY), marker);
        QCOMPARE(undoCount(), 1);
        QVERIFY(project->Changed);
        QCOMPARE(placed->gSelected, gDBItems().items(item)->gSelectOnInsert != 0);
        verifyRefreshed(*project);
        // The item stays chosen with its material and sizes (the frame, selected, filters itself out).
        if (!placed->gSelected)
            QCOMPARE(frmMain::entryKey(w.lvItems->currentItem()), QStringLiteral("K") + QString::number(item));
        QCOMPARE(w.cMaterials->currentData().toInt(), DemoProject::Oak);
    }

    // The frame, selected on insert, is the only selection.
    void selectOnInsert()
    {
        auto project = open();
        auto shelf = DemoProject::place(*project, DemoProject::Shelf, 2000, 1500, 600, 20, 400);
        modUndo::ClearUndo();
        choose(13, 104);
        // The shelf is selected after the choice, so the frame's placing has a selection to
        // replace.
        shelf->SelectItemTree();
        linkPicker_.answers = {0, 0};
        messages().answer(Msg::Ok);
        placeAt(500, 1500);
        QVERIFY(!shelf->gSelected);
        QVERIFY(roots().back()->gSelected);
        QCOMPARE(roots().back()->gId, 104);
    }

    // A placement near a hang standard snaps to its holes within 40 mm; the sizes stay chosen.
    void snapsToAStandard_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("placedX");
        QTest::newRow("32.5 mm off: snapped") << 345.0f << 312.5f;
        QTest::newRow("39.5 mm off: snapped") << 352.0f << 312.5f;
        QTest::newRow("40.5 mm off: where placed") << 353.0f << 353.0f;
    }
    void snapsToAStandard()
    {
        QFETCH(float, x);
        QFETCH(float, placedX);
        frmMain &w = window();
        auto project = open();
        // A standard 25 wide at x 300; 312.5 is its middle, 300 + 12.5, and the rows' offsets are
        // measured from there: 345 − 312.5 = 32.5.
        DemoProject::place(*project, DemoProject::Standard, 300, 2200, 25, 2000, 30);
        modUndo::ClearUndo();
        choose(12, 105); // the wire shelf hangs by its back
        chooseWidth(QStringLiteral("600"));
        messages().answer(Msg::Ok);
        placeAt(x, 1490);
        const auto shelf = roots().back();
        QCOMPARE(shelf->gId, 105);
        // Within 40 mm the shelf moves to 312.5; at 40.5 mm it stays at 353.
        QCOMPARE(shelf->gV[1], placedX);
        QCOMPARE(undoCount(), 1);
        QCOMPARE(w.cDim[0]->currentText(), QStringLiteral("600"));
    }

    // An item reaching past the wall is placed, coloured and reported once.
    void outsideTheWall()
    {
        auto project = open();
        choose(12, DemoProject::Shelf);
        chooseWidth(QStringLiteral("800"));
        messages().answer(Msg::Ok);
        // 2500 + 800 = 3300, past the wall's end at 3000.
        placeAt(2500, 1500);
        QCOMPARE(int(roots().size()), 1);
        QVERIFY(roots().front()->HasWarningColor());
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("The item has been placed, but it is shown in red until it is moved "
                                                          "or resized:\r\n- part of it lies outside the wall, which is "
                                                          "3 000 mm wide and 2 400 mm high")});
        QCOMPARE(messages().shown().front().box.style, int(Msg::Exclamation));
    }

    // The box after a placing names the rule the item breaks, in the demo language, once per
    // placing; an item that fits everywhere shows none. The wall: 3 000 x 2 400 mm, 600 deep,
    // three doors of 1 033 mm overlapping by 50 (joints 983-1 033 and 1 966-2 016), setbacks 40.
    void warningNamesTheRule_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("width");
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<int>("roomDepth");
        QTest::addColumn<QString>("rule"); // the line after the heading; empty: no box
        // The 600 shelf at 200 spans 200–800, clear of every joint.
        QTest::newRow("fits everywhere") << 102 << "600" << 200.0f << 1500.0f << 600 << QString();
        // At 383 the shelf's right edge is 983, the joint's start, which does not count as
        // reaching in; at 384 it does.
        QTest::newRow("touches the first joint") << 102 << "600" << 383.0f << 1500.0f << 600 << QString();
        QTest::newRow("outside the wall") << 102 << "800" << 2500.0f << 1500.0f << 600
                                          << "part of it lies outside the wall, which is 3 000 mm wide and 2 400 mm high";
        QTest::newRow("deeper than the room") << 102 << "600" << 200.0f << 1500.0f << 300
                                              << "it is 400 mm deep, deeper than the room (300 mm)";
        QTest::newRow("first door joint") << 102 << "600" << 384.0f << 1500.0f << 600
                                          << "it reaches into the door joint between doors 1 and 2, 983–1 033 mm from "
                                             "the left end of the wall, where the doors overlap";
        // At 1700 the shelf spans 1700–2300 and covers the second joint.
        QTest::newRow("second door joint") << 102 << "600" << 1700.0f << 1500.0f << 600
                                           << "it reaches into the door joint between doors 2 and 3, 1 966–2 016 mm from "
                                              "the left end of the wall, where the doors overlap";
        // With 40 mm setbacks, a left edge at 41 is 1 mm too far from the left wall.
        QTest::newRow("needs the left wall") << 114 << "" << 41.0f << 1500.0f << 600
                                             << "it must stand against the left wall: its left edge at 40 mm or less";
        QTest::newRow("needs the right wall") << 117 << "" << 2500.0f << 1500.0f << 600
                                              << "it must stand against the right wall: its right edge at 2 960 mm or more";
        // The wire shelf at 1200 has no standard to hang from.
        QTest::newRow("back loose") << 105 << "600" << 1200.0f << 1500.0f << 600
                                    << "its back is fixed to nothing: none of its back fixings meets a rail, standard "
                                       "or unit that takes it";
    }
    void warningNamesTheRule()
    {
        QFETCH(int, item);
        QFETCH(QString, width);
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(int, roomDepth);
        QFETCH(QString, rule);
        openBehindDoors(roomDepth);
        // The joints follow from this width: door 2 starts at 1033 − 50 = 983 and ends at 983 +
        // 1033 = 2016, and door 3 starts at 2016 − 50 = 1966.
        QCOMPARE(gProject()->DoorWidth(), int16_t(1033));
        choose(12, item);
        if (!width.isEmpty())
            chooseWidth(width);
        // A box is answered only when one is expected, since cleanup fails on any unscripted box.
        if (!rule.isEmpty())
            messages().answer(Msg::Ok);
        placeAt(x, y);
        QCOMPARE(int(roots().size()), 1);
        QCOMPARE(roots().front()->HasWarningColor(), !rule.isEmpty());
        if (rule.isEmpty()) {
            QCOMPARE(shownTexts(), QStringList());
            return;
        }
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("The item has been placed, but it is shown in red until it is "
                                                          "moved or resized:\r\n- ")
                                           + rule});
        QCOMPARE(messages().shown().front().box.style, int(Msg::Exclamation));
    }

    // A fill run and a repeat run name the rules their pieces break in one box, as a single
    // placing does: each rule once, however many pieces break it, joints left to right.
    void runsNameTheRulesTheyBreak_data()
    {
        QTest::addColumn<bool>("fill");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("spacing");
        QTest::addColumn<float>("x");
        QTest::addColumn<int>("roomDepth");
        QTest::addColumn<int>("pieces");
        QTest::addColumn<QStringList>("rules"); // the lines after the heading
        const QString joint1 = QStringLiteral("it reaches into the door joint between doors 1 and 2, 983–1 033 mm from "
                                              "the left end of the wall, where the doors overlap");
        const QString joint2 = QStringLiteral("it reaches into the door joint between doors 2 and 3, 1 966–2 016 mm from "
                                              "the left end of the wall, where the doors overlap");
        const QString deep = QStringLiteral("it is 400 mm deep, deeper than the room (300 mm)");
        // A fill from 700 gives pieces at 700–1100 and 1100–1500; only the first covers 983–1033.
        QTest::newRow("fill across the first joint") << true << "400" << "800" << 700.0f << 600 << 2 << QStringList{joint1};
        QTest::newRow("fill deeper than the room: one line for all") << true << "400" << "800" << 100.0f << 300 << 2
                                                                     << QStringList{deep};
        // A repeat of 800 every 1000 from 300 gives 300–1100 and 1300–2100, each covering one
        // joint.
        QTest::newRow("repeat across both joints") << false << "800" << "1000" << 300.0f << 600 << 2
                                                   << QStringList{joint1, joint2};
        QTest::newRow("repeat across both joints, deeper than the room")
            << false << "800" << "1000" << 300.0f << 300 << 2 << QStringList{deep, joint1, joint2};
        // Items 600 wide at 100, 1100 and 2100 miss both joints, so only the depth is named, once
        // for all three items.
        QTest::newRow("repeat deeper than the room: one line for all") << false << "600" << "1000" << 100.0f << 300 << 3
                                                                       << QStringList{deep};
    }
    void runsNameTheRulesTheyBreak()
    {
        QFETCH(bool, fill);
        QFETCH(QString, width);
        QFETCH(QString, spacing);
        QFETCH(float, x);
        QFETCH(int, roomDepth);
        QFETCH(int, pieces);
        QFETCH(QStringList, rules);
        frmMain &w = window();
        openBehindDoors(roomDepth);
        QCOMPARE(gProject()->DoorWidth(), int16_t(1033));
        choose(12, DemoProject::Shelf);
        if (fill)
            QTest::mouseClick(w.chkOpt, Qt::LeftButton);
        QCOMPARE(w.chkOpt->isChecked(), fill);
        chooseWidth(width);
        typeSpacing(spacing);
        messages().answer(Msg::Ok);
        placeAt(x, 1500);
        int placed = 0;
        // A fill run adds one group whose children are the pieces, while a repeat run adds each
        // piece as a root.
        for (const auto &root : roots())
            placed += fill ? int(root->gChilds.size()) : 1;
        QCOMPARE(placed, pieces);
        QString list;
        for (const QString &rule : rules)
            list += QStringLiteral("\r\n- ") + rule;
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("The item has been placed, but it is shown in red until it is "
                                                          "moved or resized:")
                                           + list});
        QCOMPARE(messages().shown().front().box.style, int(Msg::Exclamation));
        QVERIFY(loggedProcedures().isEmpty());
    }

    // The left and right buttons: from the left insert point, or ending at the right one.
    void leftAndRight()
    {
        frmMain &w = window();
        auto project = open();
        choose(21, 107); // hooks ignore the filter: both buttons are enabled
        QVERIFY(w.cmdArtPlaceRight->isEnabled());
        chooseWidth(QStringLiteral("400"));
        // The right button ends the item at 3000, the wall's end.
        placeAt(1000, 1500, w.cmdArtPlaceRight);
        QCOMPARE(roots().back()->gV[1] + roots().back()->gCV[1], 3000.0f);
        // The right button leaves the marker's height alone.
        QCOMPARE(w.MarkerY, 1500.0f);
        placeAt(1000, 1200, w.cmdArtPlaceLeft);
        QCOMPARE(roots().back()->gV[1], 0.0f);
        QCOMPARE(int(roots().size()), 2);
    }

    // Wall 2 or Wall 3 chosen in a project of one wall view: each place button says that the
    // project has no such view in the demo's language, places nothing and leaves the marker.
    void placingOnAViewTheProjectLacks_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("views");
        QTest::addColumn<QString>("text");
        const QString wall2 = QStringLiteral("This project has no Wall 2: it has 1 wall view. Nothing has been placed; choose its wall first.");
        const QString wall3 = QStringLiteral("This project has no Wall 3: it has 1 wall view. Nothing has been placed; choose its wall first.");
        // Tab 1 is Wall 2 and tab 2 is Wall 3.
        QTest::newRow("wall 2, at the marker") << 1 << "cmdPlace" << 1 << wall2;
        QTest::newRow("wall 3, left") << 2 << "cmdArtPlaceLeft" << 1 << wall3;
        QTest::newRow("wall 2, right") << 1 << "cmdArtPlaceRight" << 1 << wall2;
        QTest::newRow("wall 3, fill") << 2 << "cmdPlaceFill" << 1 << wall3;
        QTest::newRow("wall 3 of two views, at the marker")
            << 2 << "cmdPlace" << 2
            << "This project has no Wall 3: it has 2 wall views. Nothing has been placed; choose one of its walls first.";
    }
    void placingOnAViewTheProjectLacks()
    {
        QFETCH(int, tab);
        QFETCH(QString, button);
        QFETCH(int, views);
        QFETCH(QString, text);
        frmMain &w = window();
        auto project = open();
        if (views == 2) {
            project->TotalViews = 2;
            // A second view gives the project two walls, so Wall 3 is still missing.
            project->gViews.push_back(std::make_shared<CView>());
        }
        // Hooks ignore the filter, so both end buttons are enabled; the fill takes the shelf.
        if (button == QLatin1String("cmdPlaceFill"))
            choose(12, DemoProject::Shelf);
        else
            choose(21, 107);
        // findChild looks the button up by its object name.
        QVERIFY(w.findChild<QPushButton *>(button)->isEnabled());
        w.tabViews->setCurrentIndex(tab);
        messages().answer(Msg::Ok);
        placeAt(1000, 1500, w.findChild<QPushButton *>(button));
        QCOMPARE(shownTexts(), QStringList{text});
        QVERIFY(roots().empty());
        // The marker, the chosen tab and the project's current view all stay as they were.
        QCOMPARE(w.MarkerX, 1000.0f);
        QCOMPARE(w.tabViews->currentIndex(), tab);
        QCOMPARE(int(project->CurrentView), 0);
    }

    // A fill run of a joinable item over 1000 mm: 400, 400 and the rest under one module root;
    // one undo takes the run away.
    void fillRunThroughTheWindow()
    {
        frmMain &w = window();
        auto project = open();
        // The shelf's range reaches down to 150 for this test, so the 200 mm rest fits.
        auto range = gDBArticles().items(1023);
        const float lower = range->gCVMin[1];
        range->gCVMin[1] = 150;
        choose(12, DemoProject::Shelf);
        QTest::mouseClick(w.chkOpt, Qt::LeftButton);
        chooseWidth(QStringLiteral("400"));
        typeSpacing(QStringLiteral("1000"));
        messages().answer(Msg::Ok);
        placeAt(500, 1500);
        range->gCVMin[1] = lower;
        QCOMPARE(int(roots().size()), 1);
        const auto group = roots().front();
        // The run's root has id 695, as in the gap fill.
        QCOMPARE(group->gId, 695);
        QCOMPARE(widthsOf(group), QList<float>({400, 400, 200}));
        QCOMPARE(group->gV[1], group->gChilds.front()->gV[1]);
        // The pieces start at 500, 900 and 1300, each where the one before ends.
        QCOMPARE(group->gChilds.front()->gV[1], 500.0f);
        QCOMPARE(group->gChilds[2]->gV[1], 1300.0f);
        QCOMPARE(undoCount(), 1);
        // 500 + 1000 = 1500, the run's end.
        QCOMPARE(w.MarkerX, 1500.0f);
        verifyRefreshed(*project);
        // A single undo removes the whole group.
        modUndo::Undo();
        QVERIFY(roots().empty());
    }

    // The track is not joinable: one piece as long as the spacing, its width "auto".
    void fillRunWholeLength()
    {
        frmMain &w = window();
        open();
        choose(11, 669);
        QTest::mouseClick(w.chkOpt, Qt::LeftButton);
        // With optimize on, the track's width box reads "auto".
        QCOMPARE(w.cDim[0]->currentText(), QStringLiteral("auto"));
        typeSpacing(QStringLiteral("1700"));
        placeAt(200, 2300);
        QCOMPARE(int(roots().size()), 1);
        QCOMPARE(widthsOf(roots().front()), QList<float>{1700});
    }

    // A repeat run: the marker steps by the spacing, or by the item's width when that is larger.
    void repeatRunThroughTheWindow_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QList<float>>("xs");
        // The 600 shelf is wider than the spacing of 500 and sets the step; the run stops at 1800,
        // as repeatRun does for the same numbers.
        QTest::newRow("shelf 600 wide: steps of 600") << 12 << 102 << QStringLiteral("600") << QList<float>{0, 600, 1200, 1800};
        QTest::newRow("standard 25 wide: steps of 500") << 11 << 101 << QStringLiteral("25")
                                                       << QList<float>{0, 500, 1000, 1500, 2000, 2500};
    }
    void repeatRunThroughTheWindow()
    {
        QFETCH(int, group);
        QFETCH(int, item);
        QFETCH(QString, width);
        QFETCH(QList<float>, xs);
        auto project = open();
        choose(group, item);
        chooseWidth(width);
        typeSpacing(QStringLiteral("500"));
        messages().answer(Msg::Ok); // loose shelves are reported once
        placeAt(0, 1500);
        QList<float> placed;
        for (const auto &root : roots()) {
            placed << root->gV[1];
            // Every item of the run ends up selected.
            QVERIFY(root->gSelected);
        }
        QCOMPARE(placed, xs);
        // Unlike a fill run, a repeat run records one undo entry per item.
        QCOMPARE(undoCount(), xs.size());
        QVERIFY(messages().shown().size() <= 1);
    }

    // A right-aligned repeat run measures the item with the chosen width: the hat shelf of 1800
    // (its catalogue's default width is 400) ends at the right insert point 2600.
    void rightAlignedRepeatRun_data()
    {
        QTest::addColumn<QString>("spacing");
        QTest::newRow("spacing above the width") << QStringLiteral("2000");
        QTest::newRow("spacing below the width") << QStringLiteral("500");
    }
    void rightAlignedRepeatRun()
    {
        QFETCH(QString, spacing);
        frmMain &w = window();
        auto project = emptyWall();
        // A right setback of 400 puts the right insert point at 3000 − 400 = 2600.
        project->currentView().gSetbackRight = 400;
        open(project);
        choose(21, 128);
        QVERIFY(!w.chkOpt->isChecked() && w.cmdArtPlaceRight->isEnabled());
        chooseWidth(QStringLiteral("1800"));
        typeSpacing(spacing);
        messages().answer(Msg::Ok); // in case it is reported as reaching out
        placeAt(1000, 1500, w.cmdArtPlaceRight);
        QCOMPARE(int(roots().size()), 1);
        const auto shelf = roots().front();
        QCOMPARE(shelf->gCV[1], 1800.0f);
        // 2600 − 1800 = 800, for both spacings.
        QCOMPARE(shelf->gV[1], 800.0f);
        QCOMPARE(shelf->gV[1] + shelf->gCV[1], 2600.0f);
        QVERIFY(!shelf->HasWarningColor());
        QVERIFY(messages().shown().empty());
    }

    // The gap fill: the marker to the gap's left end in whole millimetres, the span filled, the
    // panel back to optimize off and no spacing.
    void gapFill()
    {
        frmMain &w = window();
        auto project = open();
        // Two 25 mm standards; the gap between them runs from 1000.4 + 25 = 1025.4 to 1825.4.
        DemoProject::place(*project, DemoProject::Standard, 1000.4f, 2200, 25, 2000, 30);
        DemoProject::place(*project, DemoProject::Standard, 1825.4f, 2200, 25, 2000, 30);
        modUndo::ClearUndo();
        choose(12, DemoProject::Shelf);
        placeAt(1400, 1500, w.cmdPlaceFill);
        QCOMPARE(int(roots().size()), 3);
        const auto group = roots().back();
        QCOMPARE(group->gId, 695);
        QCOMPARE(widthsOf(group), QList<float>{800});
        // The run starts at 1025 and fills 800 mm, to 1825.
        QCOMPARE(group->GetLeft(), 1025.0f);
        // The marker goes on to the run's end, and its boxes show it there.
        QCOMPARE(w.MarkerX, 1825.0f);
        QCOMPARE(w.txtX->text(), QStringLiteral("1825"));
        // After a gap fill, optimize is off and the spacing box is empty.
        QVERIFY(!w.chkOpt->isChecked());
        QCOMPARE(w.cOpt->currentText(), QString());
    }

    // A spacing of letters places nothing but still deselects and refreshes.
    void spacingOfLetters()
    {
        frmMain &w = window();
        auto project = open();
        auto shelf = DemoProject::place(*project, DemoProject::Shelf, 2000, 1500, 600, 20, 400);
        modUndo::ClearUndo();
        choose(12, DemoProject::Shelf);
        // The selection made after choosing is what the failed placing clears.
        shelf->SelectItemTree();
        typeSpacing(QStringLiteral("wide"));
        w.sidePanelCalls.clear();
        design_.clearCalls();
        placeAt(500, 1500);
        QCOMPARE(int(roots().size()), 1);
        QCOMPARE(project->GetSelCount(), 0);
        QCOMPARE(undoCount(), 0);
        verifyRefreshed(*project);
        QVERIFY(loggedProcedures().isEmpty());
    }

    // The right button with optimize on and a joinable item that takes a free length: one piece
    // ending at the right insert point, and the run ends.
    void rightAlignedFillEnds()
    {
        frmMain &w = window();
        auto project = open();
        choose(21, 128); // the hat shelf ignores the filter, joins and takes a free length
        QVERIFY(w.chkOpt->isEnabled() && w.cmdArtPlaceRight->isEnabled());
        QTest::mouseClick(w.chkOpt, Qt::LeftButton);
        chooseWidth(QStringLiteral("400"));
        placeAt(1000, 1500, w.cmdArtPlaceRight);
        QCOMPARE(int(roots().size()), 1);
        const auto group = roots().front();
        QCOMPARE(widthsOf(group), QList<float>{400});
        // The single piece ends at the wall's 3000 mm end, and no further piece is placed.
        QCOMPARE(group->gChilds.front()->gV[1] + 400, 3000.0f);
    }
};

SORN_TEST_MAIN(PlaceItemTest)
#include "tst_placeitem.moc"
