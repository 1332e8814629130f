#pragma once

class DrawSurface;
class PictureSurface;
class QImage;

// Rulers, setbacks and picture helpers shared by the design canvas, the print-out and windows.
// The rulers and setbacks draw the open project's current view on a surface in millimetres, x
// from the wall's left end and y up from the floor, with room below and left of the wall.
namespace modRender {

// Millimetre rulers under the floor and left of the wall: 20 mm ticks every 100 mm, labelled
// every 200 mm (every 400 mm across with four doors or more), 10 mm grey ticks every 10 mm, then
// the two axes. Ticks stand one millimetre right of (above) the value they name. Leaves the line
// width at 2 and the font at "Helvetica" 8.
void DrawRulers(DrawSurface &surface);

// Hatched bands over the current view's left and right setbacks; none for a setback of 0 or
// less. Leaves the fill transparent.
void DrawSetbacks(DrawSurface &surface);

// Copies the source picture into the target turned 90 degrees clockwise: source pixel (i, j)
// goes to target pixel (target width − 1 − j, i). A target that is not sized height by width
// gets only the pixels that fall inside it.
void RotatePicture90(const PictureSurface &source, PictureSurface &target);

// a when a ≥ b, else b.
double Max(double a, double b);

// Clears the box and draws the picture in it scaled by one factor to fill it one way and
// centred the other way (smoothly resampled), then has the box shown again. The box's scale is
// restored afterwards. An empty picture beeps and draws nothing; so does a box of no size,
// without the beep.
void DrawPictureFitted(const QImage &picture, DrawSurface &box);

} // namespace modRender
