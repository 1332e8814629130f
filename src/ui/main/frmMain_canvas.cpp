// The design canvas: the extent shown, the millimetre scale of the three surfaces and the full
// redraw into the back buffer, which reaches the visible canvas in one block copy.
#include "ErrorFrame.h"
#include "MessageService.h"
#include "OpenProject.h"
#include "PictureBox.h"
#include "SornProject.h"
#include "SornProjectDraw.h"
#include "TextTranslator.h"
#include "frmMain.h"
#include "modPrices.h"
#include "modMain.h"
#include "modRender.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>

#include <cmath>

namespace {

// Colours used on the canvas: blue for the guide lines, snap circle and marker, black for the
// frame outline and door bars, and grey for the door overlaps.
constexpr int32_t Blue = rgbColor(0, 0, 255);
constexpr int32_t Black = rgbColor(0, 0, 0);
constexpr int32_t OverlapGrey = rgbColor(180, 180, 180);

// A surface needs at least one device unit in each direction; RedrawDesign skips the drawing
// otherwise.
bool hasArea(const DrawSurface &surface)
{
    const QSizeF size = surface.deviceSize();
    return size.width() >= 1 && size.height() >= 1;
}

} // namespace

// A surface passed to setCanvasSurfaces replaces the widget's own one. A null pointer falls back
// to the widget's surface.
DrawSurface &frmMain::designSurface() { return designOverride_ ? *designOverride_ : picDesign->surface(); }

DrawSurface &frmMain::screenSurface() { return screenOverride_ ? *screenOverride_ : picScreen->surface(); }

DrawSurface &frmMain::doorsSurface() { return doorsOverride_ ? *doorsOverride_ : picDoors->surface(); }

void frmMain::setCanvasSurfaces(DrawSurface *design, DrawSurface *screen, DrawSurface *doors)
{
    designOverride_ = design;
    screenOverride_ = screen;
    doorsOverride_ = doors;
}

// The zoom extent is the larger side of the project. For example, 3000 by 2400 gives 3000.
void frmMain::MakeZoom()
{
    ErrorFrame frame("frmMain", "MakeZoom");
    frame.run([&] {
        frame.step(100);
        const SornProject &project = openProject(); // none open: error 91, the extent stays
        const int16_t width = project.Width();
        const int16_t height = project.Height();
        frame.step(200);
        ZoomFactor = width > height ? width : height;
    });
}

void frmMain::AdjustScale()
{
    ErrorFrame frame("frmMain", "AdjustScale");
    frame.run([&] {
        frame.step(100);
        if (!gProject())
            return;
        DrawSurface &design = designSurface();
        DrawSurface &screen = screenSurface();
        DrawSurface &doors = doorsSurface();
        // Design and screen get the same font, so text measured on the screen surface matches the
        // ruler labels drawn on the design surface.
        for (DrawSurface *surface : {&design, &screen}) {
            surface->setFontName(QStringLiteral("Helvetica"));
            surface->setFontSize(8);
        }
        frame.step(200);
        const double Z = ZoomFactor;
        const double W = gProject()->Width();
        const double H = gProject()->Height();
        frame.step(300);
        // Room for a five-digit ruler label, measured on the canvas: the width tw (mm) that the
        // text's p pixels take once the canvas spans Z + 60 + tw mm over its w pixels, so that a
        // second call gives the same scale as the first.
        const double p = screen.TextWidth(QStringLiteral("00000")) / screen.pixelWidth();
        const double w = screen.deviceSize().width();
        if (!(w > p) || !std::isfinite(p))
            return; // a canvas too small to hold the scale
        // For example, Z = 3000, w = 600 and p = 20 give tw = 20 × 3060 / 580 ≈ 105.5 mm. The
        // canvas then spans 3165.5 mm, and 20 px of it is again 105.5 mm.
        const double tw = p * (Z + 60) / (w - p);
        frame.step(400);
        double left = 0;
        double right = 0;
        double top = 0;
        double bottom = 0;
        // When the height is the smaller side, the frame is centred vertically with 80 mm above
        // and below. For example, Z = 3000 and H = 2400 give top 2780 and bottom −380. Otherwise
        // it is centred horizontally. Top is larger than bottom, so y grows upward.
        if (H < Z) {
            left = -30 - tw;
            top = Z - (Z - H) / 2 + 80;
            right = Z + 30;
            bottom = -80 - (Z - H) / 2;
        } else {
            left = -30 - (Z - W) / 2 - tw;
            top = Z + 80;
            right = Z - (Z - W) / 2 + 30;
            bottom = -80;
        }
        design.Scale(left, top, right, bottom);
        screen.Scale(left, top, right, bottom);
        // The door strip shares the design's horizontal range, so door bars line up under the
        // frame, with a fixed 0 to 50 vertical range.
        doors.Scale(left, 0, right, 50);
    });
}

// Draws everything into the design surface, which acts as the back buffer, then copies it to the
// screen. Without a project only the copy happens.
void frmMain::RedrawDesign()
{
    ErrorFrame frame("frmMain", "RedrawDesign");
    frame.run([&] {
        frame.step(100);
        DrawSurface &design = designSurface();
        if (!hasArea(design) || !hasArea(screenSurface()))
            return;
        if (gProject()) {
            SornProject &project = *gProject();
            frame.step(200);
            const bool concept4 = gProductConcept() == 4;
            lblPositionStop->setVisible(!concept4);
            chkPositionStop->setVisible(!concept4);
            frame.step(300);
            design.Cls();
            frame.step(400);
            const int16_t DW = project.DoorWidth();
            const int32_t N = project.gDoors()->NumDoors();
            const double width = project.Width();
            const double height = project.Height();
            const double overlap = project.Overlap;
            frame.step(500);
            if (Opt_DrawOverlap && N > 0) {
                // N doors have N − 1 overlaps. With DW = 1000 and overlap 50, strips cover 950 to
                // 1000 and 1900 to 1950, matching the door edges drawn at the bottom.
                for (int32_t i = 1; i <= N - 1; ++i) {
                    const double c = double(i) * DW - double(i - 1) * overlap; // right edge of door i
                    design.FilledBox(c, 0, c - overlap, height, OverlapGrey);
                }
            }
            frame.step(600);
            if (Opt_DrawRulers)
                modRender::DrawRulers(design);
            frame.step(700);
            if (Opt_DrawGrid)
                modPrices::DrawGrid(design);
            frame.step(800);
            const CView &view = project.currentView();
            if (view.gSetbackLeft > 0 || view.gSetbackRight > 0)
                modRender::DrawSetbacks(design);
            frame.step(900);
            design.setDrawWidth(2);
            design.Box(0, 0, width, height, Black);
            design.setDrawWidth(1);
            frame.step(1000);
            SornProjectDraw(project).DrawObjects(design, Opt_DrawAno, false);
            frame.step(1100);
            // The guide cross is drawn only while the cursor lies strictly inside the frame and
            // between the left and right setbacks.
            if (Opt_DrawGuide && CursorX > view.gSetbackLeft && CursorX < width - view.gSetbackRight && CursorY > 0
                && CursorY < height) {
                AxisVector point(CursorX, CursorY, 0);
                AxisVector correction;
                bool found = false;
                bool categoryMatch = false;
                if (Opt_SnapArt) {
                    // When snapping is on, the guide moves by the returned correction. A circle
                    // marks the point only when a snap target was found.
                    project.SnapToTest(point, point, -1, 0, true, correction, found, categoryMatch);
                    point = AxisVector(point.x() + correction.x(), point.y() + correction.y(), 0);
                }
                design.setDrawStyle(DrawSurface::LineStyle::Dot);
                design.setDrawWidth(1);
                design.Line(0, point.y(), width, point.y(), Blue);
                design.Line(point.x(), 0, point.x(), height, Blue);
                design.setDrawStyle(DrawSurface::LineStyle::Solid);
                if (found)
                    design.Circle(point.x(), point.y(), 20, Blue);
            }
            frame.step(1200);
            design.setDrawWidth(2);
            // Draws the marker as a 40-unit cross centred on MarkerX, MarkerY.
            design.Line(MarkerX - 20, MarkerY + 20, MarkerX + 20, MarkerY - 20, Blue);
            design.Line(MarkerX - 20, MarkerY - 20, MarkerX + 20, MarkerY + 20, Blue);
            showMarker();
            frame.step(1300);
            if (N > 0) {
                DrawSurface &doors = doorsSurface();
                doors.Cls();
                doors.setDrawWidth(1);
                for (int32_t t = 1; t <= N; ++t) {
                    const double u = (double(DW) - overlap) * (t - 1); // left edge of door t
                    // Odd doors go on the lower track (10 to 20) and even doors on the upper one
                    // (21 to 31), so adjacent overlapping doors stay apart.
                    if (t % 2 == 1)
                        doors.FilledBox(u, 10, u + DW, 20, Black);
                    else
                        doors.FilledBox(u, 21, u + DW, 31, Black);
                }
                doors.Refresh();
            }
            frame.step(1400);
            RecalcTotal();
        }
        frame.step(1500);
        // Runs even without a project, so the screen always shows the current buffer.
        copyBufferToCanvas();
    });
}

void frmMain::copyBufferToCanvas()
{
    // The canvas's size in whole pixels (15 twips each): the block copied from the buffer's
    // top-left corner onto the canvas's.
    const int w = picScreen->width();
    const int h = picScreen->height();
    if (w <= 0 || h <= 0)
        return;
    auto *buffer = dynamic_cast<PictureSurface *>(&designSurface());
    auto *canvas = dynamic_cast<PictureSurface *>(&screenSurface());
    if (buffer && canvas) {
        QPainter painter(&canvas->editImage());
        // Source mode replaces the canvas pixels, including alpha, rather than blending the buffer
        // over them.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), buffer->image(), QRect(0, 0, w, h));
    }
    // The refresh runs even when either surface is not a PictureSurface and nothing was copied.
    screenSurface().Refresh();
}

// Both the corner (x, y) and the far corner (x + w, y + h) must lie within 0 to width and 0 to
// height, which also catches negative w or h. inside starts false, so it stays false if the body
// stops before the test.
bool frmMain::VerifySize(double x, double y, double w, double h)
{
    bool inside = false;
    ErrorFrame frame("frmMain", "VerifySize");
    frame.run([&] {
        frame.step(100);
        const SornProject &project = openProject();
        const double width = project.Width();
        const double height = project.Height();
        inside = 0 <= x && x <= width && 0 <= y && y <= height && 0 <= x + w && x + w <= width && 0 <= y + h
                 && y + h <= height;
        if (!inside) {
            frame.step(200);
            Msg::box(TextTranslator::installed().TranslateControl(QStringLiteral("ERROR_COMPONENT_OUTSIDE_BOUNDS")),
                     Msg::Exclamation, TextTranslator::installed().TranslateControl(QStringLiteral("GENERIC_ERROR")));
        }
    });
    return inside;
}
