#pragma once

class DrawSurface;

namespace modPrices {

// The 100 mm grid over the open project's current wall, on a surface in millimetres: light lines
// at 51, 151, … and then dark lines at 1, 101, … both ways, one pixel wide.
void DrawGrid(DrawSurface &surface);

// A two-tone separator on a window's surface, in the window's scale: a line from (x, y) to
// (x + width, y) in the button-shadow colour, and the same line one pixel right and down in the
// 3-D highlight colour.
void DrawEtchedLine(DrawSurface &window, double x, double y, double width);

} // namespace modPrices
