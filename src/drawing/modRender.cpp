/*
 * Draws rulers and setback bands for the open project's current wall, and provides helpers that
 * rotate a picture and fit one into a box. The drawing functions read the wall size and setbacks
 * from openProject and change the surface's line width, font and fill state as they go.
 */
#include "modRender.h"

#include "CView.h"
#include "Conversions.h"
#include "DrawSurface.h"
#include "OpenProject.h"
#include "PictureSurface.h"
#include "SornProject.h"
#include "SystemBeep.h"

namespace modRender {

namespace {

const int32_t RulerColor = rgbColor(0, 0, 0);

} // namespace

void DrawRulers(DrawSurface &surface)
{
    SornProject &project = openProject();
    const int32_t grey = rgbColor(180, 180, 180);
    surface.setDrawWidth(1);
    surface.setFontName(QStringLiteral("Helvetica"));
    surface.setFontSize(8);
    // With every = 2 the labels fall at 0, 200, 400 and so on; with every = 4 they fall at 0, 400,
    // 800 and so on.
    const int32_t every = project.gDoors()->NumDoors() > 3 ? 4 : 2;

    for (int32_t x = 1; x <= project.Width(); x += 100) {
        surface.Line(x, -20, x, 0, RulerColor);
        // The tick at x = 101 names the value 100.
        const int32_t v = x - 1;
        if ((v / 100) % every == 0) {
            const QString label = QString::number(v);
            surface.setForeColor(RulerColor);
            // The label is centred on its tick, 30 mm below the floor.
            surface.setCurrentX(x - surface.TextWidth(label) / 2);
            surface.setCurrentY(-30);
            surface.Print(label);
        }
        // The tick at x + 100 falls on the next major tick, which is drawn later over it. No tick
        // is drawn past the wall.
        for (int32_t d = 10; d <= 100; d += 10) {
            if (x + d > project.Width())
                break;
            surface.Line(x + d, -10, x + d, 0, grey);
        }
    }

    for (int32_t y = 1; y <= project.Height(); y += 100) {
        surface.Line(-20, y, 0, y, RulerColor);
        const int32_t v = y - 1;
        if ((v / 100) % 2 == 0) {
            const QString label = QString::number(v);
            surface.setForeColor(RulerColor);
            // Labels end 35 mm left of the axis. Their top is set half a text height above the
            // value so that the text hangs centred on it.
            surface.setCurrentX(-35 - surface.TextWidth(label));
            surface.setCurrentY(v + surface.TextHeight(label) / 2);
            surface.Print(label);
        }
        for (int32_t d = 10; d <= 100; d += 10) {
            if (y + d > project.Height())
                break;
            surface.Line(-10, y + d, 0, y + d, grey);
        }
    }

    // The axes are drawn last, so they lie over the inner ends of the ticks.
    surface.setDrawWidth(2);
    surface.Line(0, 0, 0, project.Height(), RulerColor);
    surface.Line(0, 0, project.Width(), 0, RulerColor);
}

void DrawSetbacks(DrawSurface &surface)
{
    const SornProject &project = openProject();
    const int32_t face = rgbColor(245, 245, 245);
    const int32_t hatch = rgbColor(120, 120, 120);
    surface.setDrawWidth(1);
    const CView &view = project.currentView();
    const int32_t left = view.gSetbackLeft;
    const int32_t right = view.gSetbackRight;

    // The band is a plain face first, then a hatched box over it, then a line on the setback's
    // inner edge. The fill is reset so that later boxes are not hatched.
    auto band = [&](double from, double to, double edge) {
        surface.FilledBox(from, 0, to, project.Height(), face);
        surface.setFillStyle(DrawSurface::FillStyle::DownwardDiagonal);
        surface.setFillColor(hatch);
        surface.Box(from, 0, to, project.Height(), hatch);
        surface.setFillStyle(DrawSurface::FillStyle::Transparent);
        surface.Line(edge, 0, edge, project.Height(), hatch);
    };
    if (left > 0)
        band(0, left, left);
    if (right > 0)
        band(project.Width() - right, project.Width(), project.Width() - right);
}

void RotatePicture90(const PictureSurface &source, PictureSurface &target)
{
    const QImage &from = source.image();
    QImage &to = target.editImage();
    const int targetWidth = to.width();
    const int targetHeight = to.height();
    for (int j = 0; j < from.height(); ++j) {
        // Source row j becomes target column width − 1 − j. With a 2-wide target, rows 0 and 1 go
        // to columns 1 and 0.
        const int tx = targetWidth - 1 - j;
        if (tx < 0 || tx >= targetWidth)
            continue;
        for (int i = 0; i < from.width() && i < targetHeight; ++i)
            to.setPixel(tx, i, from.pixel(i, j));
    }
}

double Max(double a, double b)
{
    return a >= b ? a : b;
}

void DrawPictureFitted(const QImage &picture, DrawSurface &box)
{
    if (picture.isNull()) {
        SystemBeep::sound();
        return;
    }
    const double w = picture.width();
    const double h = picture.height();
    if (w <= 0 || h <= 0)
        return;
    const DrawSurface::ScaleState saved = box.scale();
    // Sizes are worked out in pixels. The saved scale is put back on every return after this
    // point.
    box.setScaleMode(DrawSurface::ScaleMode::Pixel);
    const double sw = box.ScaleWidth();
    const double sh = box.ScaleHeight();
    if (sw <= 0 || sh <= 0) {
        box.setScale(saved);
        return;
    }
    // The larger shrink factor makes the picture fit both ways. A 400×200 picture in a 200×200 box
    // gives a ratio of 2, a size of 200×100, and an offset of (0, 50).
    const double ratio = Max(w / sw, h / sh);
    const int32_t dw = Conv::toLong(w / ratio);
    const int32_t dh = Conv::toLong(h / ratio);
    const int32_t x0 = Conv::toLong((sw - dw) / 2);
    const int32_t y0 = Conv::toLong((sh - dh) / 2);
    box.Cls();
    box.PaintPicture(picture, x0, y0, dw, dh, true);
    box.Refresh();
    box.setScale(saved);
}

} // namespace modRender
