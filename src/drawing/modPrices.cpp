/*
 * Draws the millimetre grid over the open project's wall and a two-tone separator line.
 */
#include "modPrices.h"

#include "DrawSurface.h"
#include "OpenProject.h"
#include "SornProject.h"

namespace modPrices {

void DrawGrid(DrawSurface &surface)
{
    const SornProject &project = openProject();
    surface.setDrawWidth(1);
    const int32_t light = rgbColor(240, 240, 240);
    const int32_t dark = rgbColor(180, 180, 180);
    // The light lines are drawn first, so the dark ones lie over them where they cross.
    for (const auto &[first, color] : {std::pair{51, light}, std::pair{1, dark}}) {
        for (int32_t x = first; x <= project.Width(); x += 100)
            surface.Line(x, 0, x, project.Height(), color);
        for (int32_t y = first; y <= project.Height(); y += 100)
            surface.Line(0, y, project.Width(), y, color);
    }
}

void DrawEtchedLine(DrawSurface &window, double x, double y, double width)
{
    const QPalette palette = window.palette();
    window.Line(x, y, x + width, y, fromQColor(palette.color(QPalette::Dark)));
    // One pixel in the surface's own scale keeps the highlight exactly one pixel off, whatever the
    // scale is.
    const double px = window.pixelWidth();
    const double py = window.pixelHeight();
    window.Line(x + px, y + py, x + width + px, y + py, fromQColor(palette.color(QPalette::Light)));
}

} // namespace modPrices
