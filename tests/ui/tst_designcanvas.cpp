/*
 * Checks how the main window sizes, scales and redraws the wall, with its design buffer, screen
 * and door strip replaced by recording surfaces whose calls the tests read back. Each test opens a
 * one-view wall with openWall, which replaces the global project, then calls the window
 * singleton's MakeZoom, AdjustScale or RedrawDesign and compares the recorded calls, scales and
 * logged failures. Tests share that singleton and the three surfaces: init clears the window's
 * switches, marker, cursor and call logs, and cleanup closes the project. MakeZoom runs before
 * AdjustScale, and the surfaces must be set before anything is drawn.
 */
#include "../catalogue/CatalogueFixture.h"
#include "../drawing/DrawingFixture.h"
#include "CSnapPoint.h"
#include "ControlHost.h"
#include "MainWindowFixture.h"
#include "RecordingSurface.h"

#include <QLabel>

#include "MessageService.h"

using namespace MainWindowFixture;
using DrawingFixture::describe;
using Kind = RecordingSurface::Kind;

namespace {

// Calls are picked out by colour: blue for the marker cross, guides and snap circle, black for the
// outline and the door rails, grey for the overlap bands.
constexpr int32_t Blue = rgbColor(0, 0, 255);
constexpr int32_t Black = rgbColor(0, 0, 0);
constexpr int32_t Grey = rgbColor(180, 180, 180);

// Replaces whatever project was open, so the window's next zoom and redraw read this wall, its
// door count and its overlap.
std::shared_ptr<SornProject> openWall(int16_t width, int16_t height, int32_t doors = 0, int16_t overlap = 50)
{
    auto project = std::make_shared<SornProject>();
    project->TotalViews = 1;
    project->CreateViews();
    project->LetWidth(width);
    project->LetHeight(height);
    project->gDoors()->LetNumDoors(doors);
    project->Overlap = overlap;
    gProject() = project;
    return project;
}

// The index of the first call that matches, or -1.
int firstCall(const std::vector<RecordingSurface::Call> &calls, const std::function<bool(const RecordingSurface::Call &)> &match)
{
    // Returning the position lets redrawOrder compare layers. A missing kind gives -1, which fails
    // the order chain there.
    for (size_t i = 0; i < calls.size(); ++i)
        if (match(calls[i]))
            return int(i);
    return -1;
}

// Matches keep their recorded order, so tests compare whole sequences and not only sets.
QStringList callsOf(const std::vector<RecordingSurface::Call> &calls, const std::function<bool(const RecordingSurface::Call &)> &match)
{
    QStringList found;
    for (const auto &call : calls)
        if (match(call))
            found << describe(call);
    return found;
}

// guideLines and snappedGuide find the guide lines by the dotted style in force when each line was
// drawn.
bool dotted(const RecordingSurface::Call &c) { return c.kind == Kind::Line && c.state.drawStyle == DrawSurface::LineStyle::Dot; }

} // namespace

// The canvas's extent, scale and redraw, drawn on recording surfaces in place of the picture
// boxes.
class DesignCanvasTest : public QObject
{
    Q_OBJECT

    Translator translator_;
    // design_ takes the drawing and screen_ the copy. The 800-pixel width is the number the
    // label-room check in scales divides by.
    RecordingSurface design_{800, 600};
    RecordingSurface screen_{800, 600};
    RecordingSurface doors_{800, 33};

    // After frmMain::release the next call returns a window that has never zoomed, which
    // extentBeforeTheFirstZoom relies on.
    frmMain &window() { return frmMain::instance(); }

    // Every switch off, marker and cursor at the origin, the calls forgotten.
    void resetWindow()
    {
        frmMain &w = window();
        w.Opt_DrawRulers = w.Opt_DrawGrid = w.Opt_DrawGuide = w.Opt_DrawAno = w.Opt_DrawOverlap = w.Opt_SnapArt = false;
        w.MarkerX = w.MarkerY = 0;
        w.CursorX = w.CursorY = 0;
        // Emptied so each test sees only the side-panel calls of its own redraws.
        w.sidePanelCalls.clear();
        design_.clearCalls();
        screen_.clearCalls();
        doors_.clearCalls();
    }

    // All three logs are cleared first so the result holds one redraw's calls. The reference
    // points into design_, so a later redraw clears what a caller still holds.
    const std::vector<RecordingSurface::Call> &redraw()
    {
        design_.clearCalls();
        screen_.clearCalls();
        doors_.clearCalls();
        window().RedrawDesign();
        return design_.calls();
    }

private slots:
    void initTestCase()
    {
        ControlHost::failureLog = nullptr; // no control registry here: the door preview stays empty
        TestSupport::resetHome();
        ProgramState::resetSettings();
        gProductConcept() = 1;
        TextTranslator::install(&translator_);
        QVERIFY(CatalogueFixture::openDemo()); // the side panels' lists read the catalogue database
        // Set once for the suite; tests that release the window or swap a surface set these back.
        window().setCanvasSurfaces(&design_, &screen_, &doors_);
    }
    void cleanupTestCase()
    {
        frmMain::release();
        ProgramState::reset();
    }
    void init()
    {
        // Removed so the failures a test reads through loggedProcedures and loggedErrors are its
        // own.
        QFile::remove(ProgramFolder::file(QStringLiteral("error.xml")));
        resetWindow();
    }
    void cleanup() { ProgramState::closeProject(); }

    void scales_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("leftBeforeLabels"); // the left edge less the ruler labels' room
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("right");
        QTest::addColumn<double>("bottom");
        // Wider rows take the width as zoom, run x from -30 to zoom + 30 and centre y with 80
        // spare: (3000 - 2400) / 2 + 80 = 380 below the floor, and 2400 + 380 = 2780 at the top.
        QTest::newRow("wider than high") << 3000 << 2400 << 3000.0 << -30.0 << 2780.0 << 3030.0 << -380.0;
        // Otherwise the height is the zoom, x is centred with 30 spare, -30 - (2500 - 2000) / 2 =
        // -280, and y runs from -80 to zoom + 80.
        QTest::newRow("higher than wide") << 2000 << 2500 << 2500.0 << -280.0 << 2580.0 << 2280.0 << -80.0;
        // Equal sides take the upright branch; both formulas give the same numbers here.
        QTest::newRow("square: the second case") << 2400 << 2400 << 2400.0 << -30.0 << 2480.0 << 2430.0 << -80.0;
    }
    void scales()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, zoom);
        QFETCH(double, leftBeforeLabels);
        QFETCH(double, top);
        QFETCH(double, right);
        QFETCH(double, bottom);
        openWall(int16_t(width), int16_t(height));
        frmMain &w = window();
        w.MakeZoom();
        QCOMPARE(w.ZoomFactor, float(zoom));
        w.AdjustScale();

        // The labels' room is what "00000" takes on the canvas in its new scale.
        const double tw = screen_.TextWidth(QStringLiteral("00000"));
        // p is the labels' width in pixels. The full x span is zoom + 60 + tw and takes 800
        // pixels, so tw = p × (zoom + 60 + tw) / 800, which rearranges to the check below.
        const double p = tw / screen_.pixelWidth();
        QVERIFY(qFuzzyCompare(tw, p * (zoom + 60) / (800 - p)));
        // Design buffer and screen get the same scale and font, so the copy lines up with the
        // drawing.
        for (RecordingSurface *surface : {&design_, &screen_}) {
            QVERIFY(qFuzzyCompare(surface->ScaleLeft(), leftBeforeLabels - tw));
            QCOMPARE(surface->ScaleTop(), top);
            QVERIFY(qFuzzyCompare(surface->ScaleLeft() + surface->ScaleWidth(), right));
            QVERIFY(qFuzzyCompare(surface->ScaleTop() + surface->ScaleHeight(), bottom));
            QCOMPARE(surface->FontName(), QStringLiteral("Helvetica"));
            QCOMPARE(surface->FontSize(), 8.0);
        }
        // The strip spans the canvas's x range, 0 to 50 down.
        QVERIFY(qFuzzyCompare(doors_.ScaleLeft(), leftBeforeLabels - tw));
        QVERIFY(qFuzzyCompare(doors_.ScaleWidth(), screen_.ScaleWidth()));
        QCOMPARE(doors_.ScaleTop(), 0.0);
        QCOMPARE(doors_.ScaleHeight(), 50.0);

        // A second call gives the same scale.
        const DrawSurface::ScaleState first = screen_.scale();
        // tw is measured in whatever scale is in force, so a repeat reaching the same numbers
        // shows the label room is not added again on each call.
        w.AdjustScale();
        QVERIFY(qFuzzyCompare(screen_.scale().left, first.left));
        QVERIFY(qFuzzyCompare(screen_.scale().width, first.width));
        QCOMPARE(screen_.scale().top, first.top);
    }

    // Before any zoom the extent is 9000: a smaller wall sits at its left end, centred upright.
    void extentBeforeTheFirstZoom()
    {
        // Dropping the window discards the earlier tests' zoom; the new window needs its surfaces
        // before it can draw.
        frmMain::release();
        frmMain &w = window();
        w.setCanvasSurfaces(&design_, &screen_, &doors_);
        QCOMPARE(w.ZoomFactor, 9000.0f);
        openWall(3000, 2400);
        w.AdjustScale();
        const double tw = screen_.TextWidth(QStringLiteral("00000"));
        QVERIFY(qFuzzyCompare(screen_.ScaleLeft(), -30 - tw));
        // At extent 9000 the 2400-high wall is centred: (9000 - 2400) / 2 = 3300 of room below it,
        // so the top is 2400 + 3300 + 80.
        QCOMPARE(screen_.ScaleTop(), 9000 - 3300 + 80.0);
        QVERIFY(qFuzzyCompare(screen_.ScaleLeft() + screen_.ScaleWidth(), 9030.0));
        QCOMPARE(screen_.ScaleTop() + screen_.ScaleHeight(), -80.0 - 3300);
    }

    // Without a project the zoom fails and keeps its extent; the scale is left alone.
    void noProject()
    {
        frmMain &w = window();
        // No wall is open, since cleanup closed the previous project; an odd extent makes any
        // change visible.
        w.ZoomFactor = 1234;
        const DrawSurface::ScaleState before = screen_.scale();
        w.MakeZoom();
        w.AdjustScale();
        QCOMPARE(w.ZoomFactor, 1234.0f);
        QCOMPARE(screen_.scale().left, before.left);
        QCOMPARE(loggedProcedures(), QStringList{QStringLiteral("frmMain/MakeZoom")});
        QCOMPARE(loggedErrors().first().number, 91);

        // The redraw only copies the buffer as it is.
        QVERIFY(redraw().empty());
        QVERIFY(doors_.calls().empty());
        QCOMPARE(int(screen_.callsOf(Kind::Refresh).size()), int(screen_.calls().size()));
        QCOMPARE(int(screen_.calls().size()), 1);
        QVERIFY(w.sidePanelCalls.isEmpty());
    }

    // Clear, overlap bands, rulers, grid, setbacks, outline, items, marker; then the rails, the
    // total and the copy.
    void redrawOrder()
    {
        // Three doors and setbacks of 100 and 150 make every layer under test draw something.
        auto project = openWall(3000, 2400, 3);
        project->currentView().gSetbackLeft = 100;
        project->currentView().gSetbackRight = 150;
        frmMain &w = window();
        w.Opt_DrawOverlap = w.Opt_DrawRulers = w.Opt_DrawGrid = true;
        w.MarkerX = 500;
        w.MarkerY = 700;
        const auto &calls = redraw();
        QCOMPARE(calls.front().kind, Kind::Cls);
        // Each layer is found by its first call: grey filled bands, the first printed ruler label,
        // light grid lines, anything in the setback colour, and the black outline box.
        const int band = firstCall(calls, [](const auto &c) { return c.kind == Kind::FilledBox && c.color == Grey; });
        const int ruler = firstCall(calls, [](const auto &c) { return c.kind == Kind::Print; });
        const int grid = firstCall(calls, [](const auto &c) { return c.kind == Kind::Line && c.color == rgbColor(240, 240, 240); });
        const int setback = firstCall(calls, [](const auto &c) { return c.color == rgbColor(245, 245, 245); });
        const int outline = firstCall(calls, [](const auto &c) { return c.kind == Kind::Box && c.color == Black; });
        // band must be above 0 because the Cls comes first.
        QVERIFY(0 < band && band < ruler && ruler < grid && grid < setback && setback < outline);
        QCOMPARE(describe(calls[size_t(outline)]), QStringLiteral("B 0 0 3000 2400"));
        QCOMPARE(calls[size_t(outline)].state.drawWidth, 2);
        // The marker is a blue cross 20 each way around (500, 700): 480 to 520 by 680 to 720.
        QCOMPARE(callsOf(calls, [](const auto &c) { return c.kind == Kind::Line && c.color == Blue; }),
                 QStringList({QStringLiteral("L 480 720 520 680"), QStringLiteral("L 480 680 520 720")}));
        QCOMPARE(describe(calls.back()), QStringLiteral("L 480 680 520 720"));
        QCOMPARE(calls.back().state.drawWidth, 2);
        // The width of the marker's lines stays set on the buffer after the redraw.
        QCOMPARE(design_.DrawWidth(), 2); // left for the next redraw

        QCOMPARE(doors_.calls().front().kind, Kind::Cls);
        // One filled bar per door.
        QCOMPARE(int(doors_.callsOf(Kind::FilledBox).size()), 3);
        QCOMPARE(w.sidePanelCalls, QStringList{QStringLiteral("RecalcTotal")});
        // The screen receives only the finished copy.
        QCOMPARE(int(screen_.calls().size()), 1);
        QCOMPARE(screen_.calls().front().kind, Kind::Refresh);
        QVERIFY(loggedProcedures().isEmpty());
    }

    void overlapBands_data()
    {
        QTest::addColumn<int>("doors");
        QTest::addColumn<bool>("switchOn");
        QTest::addColumn<QStringList>("bands");
        // Door width (3000 + 2 × 50) / 3 = 1033: bands between the doors' right edges less 50.
        QTest::newRow("3 doors") << 3 << true
                                 << QStringList{QStringLiteral("F 1033 0 983 2400"), QStringLiteral("F 2016 0 1966 2400")};
        // A single door has no neighbour to overlap, and no doors draw no bands.
        QTest::newRow("1 door") << 1 << true << QStringList();
        QTest::newRow("no doors") << 0 << true << QStringList();
        QTest::newRow("switch off") << 3 << false << QStringList();
    }
    void overlapBands()
    {
        QFETCH(int, doors);
        QFETCH(bool, switchOn);
        QFETCH(QStringList, bands);
        openWall(3000, 2400, doors);
        window().Opt_DrawOverlap = switchOn;
        QCOMPARE(callsOf(redraw(), [](const auto &c) { return c.kind == Kind::FilledBox && c.color == Grey; }), bands);
    }

    // Two doors alternate between the upper and the lower bar; without doors the strip is kept.
    void doorRails()
    {
        openWall(3000, 2400, 2);
        redraw();
        // Door width (3000 + 50) / 2 = 1525; the second door starts 50 back at 1475 and runs to
        // the wall's end, on the lower bar.
        QCOMPARE(describe(doors_.calls()), QStringList({QStringLiteral("Cls"), QStringLiteral("F 0 10 1525 20"),
                                                        QStringLiteral("F 1475 21 3000 31"), QStringLiteral("Refresh")}));
        QCOMPARE(doors_.calls().front().kind, Kind::Cls);
        QCOMPARE(doors_.calls()[1].state.drawWidth, 1);
        QCOMPARE(doors_.calls()[1].color, Black);
        // With no doors the strip gets no calls at all, not even a Cls.
        openWall(3000, 2400, 0);
        redraw();
        QVERIFY(doors_.calls().empty());
    }

    void guideLines_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QStringList>("lines");
        const QStringList none;
        // Guides are drawn only strictly between the setback lines and strictly between floor and
        // height; a cursor on a boundary draws none.
        QTest::newRow("on the left setback line") << 100 << 1000 << none;
        QTest::newRow("just inside it") << 101 << 1000
                                        << QStringList{QStringLiteral("L 0 1000 3000 1000"), QStringLiteral("L 101 0 101 2400")};
        // The right setback line sits at 3000 - 150 = 2850.
        QTest::newRow("on the right setback line") << 2850 << 1000 << none;
        QTest::newRow("on the floor") << 1000 << 0 << none;
        QTest::newRow("at the full height") << 1000 << 2400 << none;
        // Inside, the horizontal guide spans the wall's full width and the vertical one its full
        // height.
        QTest::newRow("just below it") << 1000 << 2399
                                       << QStringList{QStringLiteral("L 0 2399 3000 2399"), QStringLiteral("L 1000 0 1000 2400")};
    }
    void guideLines()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QStringList, lines);
        auto project = openWall(3000, 2400);
        project->currentView().gSetbackLeft = 100;
        project->currentView().gSetbackRight = 150;
        frmMain &w = window();
        w.Opt_DrawGuide = true;
        w.CursorX = int16_t(x);
        w.CursorY = int16_t(y);
        const auto &calls = redraw();
        QCOMPARE(callsOf(calls, dotted), lines);
        for (const auto &call : calls)
            if (dotted(call))
                QCOMPARE(call.color, Blue);
        // No circle is drawn while snapping is off.
        QCOMPARE(int(design_.callsOf(Kind::Circle).size()), 0);
        // The dotted style is set back to solid once the guides are drawn.
        QCOMPARE(design_.DrawStyle(), DrawSurface::LineStyle::Solid);
    }

    // A snapped guide runs through the snap point and circles it, not the cursor.
    void snappedGuide()
    {
        auto project = openWall(3000, 2400);
        auto shelf = DrawingFixture::item(-1, 900, 900, 600, 20);
        auto point = std::make_shared<CSnapPoint>();
        point->gV = AxisVector(100, 100, 0); // at (1000, 1000)
        shelf->gSnapPoints.push_back(point);
        project->currentView().gItems.push_back(shelf);
        frmMain &w = window();
        w.Opt_DrawGuide = true;
        w.Opt_SnapArt = true;
        w.CursorX = 1010;
        w.CursorY = 985;
        const auto &calls = redraw();
        QCOMPARE(callsOf(calls, dotted),
                 QStringList({QStringLiteral("L 0 1000 3000 1000"), QStringLiteral("L 1000 0 1000 2400")}));
        // The snap point is circled, in blue, and both guides pass through it rather than through
        // the cursor at (1010, 985).
        QCOMPARE(callsOf(calls, [](const auto &c) { return c.kind == Kind::Circle; }), QStringList{QStringLiteral("C 1000 1000 20")});
        QCOMPARE(design_.callsOf(Kind::Circle).front().color, Blue);

        w.Opt_SnapArt = false; // the same cursor unsnapped: no circle
        QCOMPARE(callsOf(redraw(), [](const auto &c) { return c.kind == Kind::Circle; }), QStringList());
        // Unsnapped, the horizontal guide follows the cursor's y of 985.
        QCOMPARE(callsOf(design_.calls(), dotted).first(), QStringLiteral("L 0 985 3000 985"));
    }

    // The marker is drawn wherever it is.
    void markerOutsideTheWall()
    {
        openWall(3000, 2400);
        frmMain &w = window();
        w.MarkerX = -500;
        w.MarkerY = 3000;
        // The cross keeps its 20 either side even far outside the wall: -500 ± 20 by 3000 ± 20.
        QCOMPARE(callsOf(redraw(), [](const auto &c) { return c.kind == Kind::Line && c.color == Blue; }),
                 QStringList({QStringLiteral("L -520 3020 -480 2980"), QStringLiteral("L -520 2980 -480 3020")}));
    }

    // A failure ends the redraw: no copy reaches the canvas; the failure is logged.
    void failureMidRedraw()
    {
        auto project = openWall(3000, 2400, 2);
        // With no views the redraw fails partway through.
        project->gViews.clear(); // no current view
        redraw();
        // The failure stops the redraw before the copy and the side-panel total.
        QVERIFY(screen_.calls().empty());
        QVERIFY(window().sidePanelCalls.isEmpty());
        QCOMPARE(loggedProcedures(), QStringList{QStringLiteral("frmMain/RedrawDesign")});
        QCOMPARE(loggedErrors().first().number, 9);
    }

    void verifySize_data()
    {
        QTest::addColumn<QList<double>>("rectangle"); // x, y, w, h
        QTest::addColumn<bool>("inside");
        QTest::newRow("the whole wall") << QList<double>{0, 0, 3000, 2400} << true;
        // The rectangle must lie within 0 to 3000 by 0 to 2400: 1 + 3000 = 3001 passes the right
        // wall, and 2000 + 401 = 2401 passes the height.
        QTest::newRow("one past the right wall") << QList<double>{1, 0, 3000, 2400} << false;
        QTest::newRow("above the height") << QList<double>{0, 2000, 100, 401} << false;
        QTest::newRow("left of the wall") << QList<double>{-1, 0, 10, 10} << false;
    }
    void verifySize()
    {
        QFETCH(QList<double>, rectangle);
        QFETCH(bool, inside);
        openWall(3000, 2400);
        // Known texts let the box's message and title be checked.
        translator_.texts = {{QStringLiteral("ERROR_COMPONENT_OUTSIDE_BOUNDS"), QStringLiteral("Outside the wall")},
                             {QStringLiteral("GENERIC_ERROR"), QStringLiteral("Error")}};
        TestSupport::messages().clear();
        if (!inside)
            TestSupport::messages().answer(Msg::Ok);
        QCOMPARE(window().VerifySize(rectangle[0], rectangle[1], rectangle[2], rectangle[3]), inside);
        QCOMPARE(int(TestSupport::messages().shown().size()), inside ? 0 : 1);
        if (!inside) {
            const Msg::Box &box = TestSupport::messages().shown().front().box;
            QCOMPARE(box.text, QStringLiteral("Outside the wall"));
            QCOMPARE(box.title, QStringLiteral("Error"));
            QCOMPARE(box.style, int(Msg::Exclamation));
        }
    }

    // A canvas of no size: no scale, no drawing, no copy, nothing logged.
    void zeroSizedCanvas()
    {
        // A canvas with no pixels gives nothing to scale to.
        RecordingSurface empty(0, 0);
        frmMain &w = window();
        w.setCanvasSurfaces(&design_, &empty, &doors_);
        openWall(3000, 2400, 2);
        w.MakeZoom();
        const DrawSurface::ScaleState before = empty.scale();
        w.AdjustScale();
        // The scale mode is left as it was.
        QCOMPARE(empty.scale().mode, before.mode);
        QVERIFY(redraw().empty());
        QVERIFY(empty.calls().empty());
        // empty goes out of scope when the test ends, so the window is pointed back at screen_
        // first.
        w.setCanvasSurfaces(&design_, &screen_, &doors_);
        QVERIFY(loggedProcedures().isEmpty());
    }
};

SORN_TEST_MAIN(DesignCanvasTest)
#include "tst_designcanvas.moc"
