/*
 * Draws the built-in figures for catalogue items that have no mesh. DrawModelDefault takes the x
 * and y parts of the item's position and size (components 1 and 2), picks a figure by drawing id,
 * and draws it in the item's colour at line width 1 from lines, boxes, filled boxes and circles.
 * Repeated details such as holes, slots, wires and rungs step from a position rounded to the whole
 * millimetre and go on while they stay within an end limit. The three clothes drawings share
 * drawClothes, which stretches the stored ClothesFigure segments to the garment length.
 */
#include "SornProjectDraw.h"

#include "CatalogueFacts.h"
#include "ClothesFigure.h"
#include "Conversions.h"
#include "DrawSurface.h"

namespace {

// The whole millimetre nearest to v, halves to even.
int64_t R(double v)
{
    // Rounding the start and end of each repeat keeps every copy on a whole millimetre, whatever
    // the item's fractional position.
    return Conv::toLong(v);
}

// A clothes rail with two garments, or three from 900 mm on, each of the length L.
void drawClothes(DrawSurface &s, double X, double Y, double W, double H, double L, int32_t C)
{
    // The rail is a 25 mm band hanging down from the item's top edge.
    s.Box(X, Y + H, X + W, Y + H - 25, C);
    // For example, a width of 900 gives three garments, while a width of 899 gives two.
    const int n = W >= 900.0 ? 3 : 2;
    // The figure's origin lies L − 20 below the item's bottom edge.
    const double Ky = Y - (L - 20.0);
    // The figure's y values are scaled by (L − 25) / 50, so L = 1000 gives 19.5.
    const double stretch = (L - 25.0) / 50.0;
    for (int i = 1; i <= n; ++i) {
        // This is the centre of the i-th of n equal parts; W = 900 with n = 3 gives X+150, X+450
        // and X+750.
        const double cx = X + (W / n) * (i - 1) + W / (2.0 * n);
        // The figure's origin is 70 mm left of the centre, and its x values are scaled by 4.2.
        const double Kx = cx - 70.0;
        // Garment i takes colour i−1, so ClothesFigure::Colors needs at least three entries.
        const int32_t color = ClothesFigure::Colors[size_t(i - 1)];
        for (const auto &segment : ClothesFigure::Segments)
            s.Line(Kx + 4.2 * segment.a1, Ky + stretch * segment.b1, Kx + 4.2 * segment.a2, Ky + stretch * segment.b2, color);
    }
}

} // namespace

void SornProjectDraw::DrawModelDefault(DrawSurface &s, const AxisVector &pos, const AxisVector &size, int32_t drawingId,
                                       int32_t C) const
{
    const double X = pos[1];
    const double Y = pos[2];
    const double W = size[1];
    const double H = size[2];
    // Every figure is drawn one unit wide. Only case 4 also sets the line style, which it leaves
    // solid.
    s.setDrawWidth(1);

    switch (drawingId) {
    case 0: // top track
        s.Box(X, Y, X + W, Y + H, C);
        s.Line(X, Y + 11.5, X + W, Y + 11.5, C);
        // Circles are placed every 300 mm on the half height, from 100 mm inside the left edge
        // while still 100 mm inside the right. With X = 0 and W = 1000 they fall at 100, 400 and
        // 700.
        for (int64_t k = R(X + 100), end = R(X + W - 100); k <= end; k += 300)
            s.Circle(double(k), Y + H / 2, 3.7, C);
        break;
    case 1: // hang standard: two columns of 20 mm slots, 32 mm apart, from the top down
        s.Box(X, Y, X + W, Y + H, C);
        // Slot tops start 4 mm below the top edge and step down 32 mm while they are at or above
        // the rounded bottom. With Y = 0 and H = 100 the tops are at 96, 64, 32 and 0.
        for (int64_t k = R(Y + H - 4), end = R(Y); k >= end; k -= 32) {
            s.Line(X + 7.45, double(k), X + 7.45, double(k - 20), C);
            s.Line(X + 17.95, double(k), X + 17.95, double(k - 20), C);
        }
        break;
    case 2: {
        // The width is split into rounded thirds: two boxes, then a top line and a rising diagonal
        // across the third part. W = 100 gives t = 33, so the parts end at 33, 66 and 99.
        const double t = double(R(W / 3));
        s.Box(X, Y, X + t, Y + H, C);
        s.Box(X + t, Y, X + 2 * t, Y + H, C);
        s.Line(X + 2 * t, Y + H, X + 3 * t, Y + H, C);
        s.Line(X + 2 * t, Y, X + 3 * t, Y + H, C);
        break;
    }
    case 3: // shelf: holes every 56 mm joined by dashes, the last dash ending at the right edge
        s.Box(X, Y, X + W, Y + H, C);
        // Each dash runs from 4 mm right of a hole. It is normally 48 mm long, ending 4 mm before
        // the next hole. Near the right edge it is shortened to end there: with X = 0 and W = 100,
        // holes at 7 and 63 give dashes from 11 to 59 and from 67 to 100.
        for (int64_t k = R(X + 7), end = R(X + W - 7); k <= end; k += 56) {
            s.Circle(double(k), Y + H / 2, 4, C);
            const double dash = X + W < double(k + 52) ? double(R(X + W - 4 - double(k))) : 48.0;
            s.Line(double(k + 4), Y + H / 2, double(k + 4) + dash, Y + H / 2, C);
        }
        break;
    case 4: {
        // There are uprights at the left edge and the rounded middle. Pairs of rungs 10 mm apart
        // fill the right half every 100 mm from 86 mm up, while they stay below the top.
        s.setDrawStyle(DrawSurface::LineStyle::Solid);
        const double t = double(R(W / 2));
        s.Line(X, Y, X, Y + H, C);
        s.Line(X + t, Y, X + t, Y + H, C);
        for (int64_t k = R(Y + 86); double(k) < Y + H; k += 100) {
            s.Line(X + t, double(k), X + 2 * t, double(k), C);
            s.Line(X + t, double(k + 10), X + 2 * t, double(k + 10), C);
        }
        break;
    }
    case 5: {
        // This is the mirror of case 4: the rungs fill the left half, and the uprights stand at
        // the middle and the right edge.
        const double t = double(R(W / 2));
        s.Line(X + t, Y, X + t, Y + H, C);
        s.Line(X + W, Y, X + W, Y + H, C);
        for (int64_t k = R(Y + 86); double(k) < Y + H; k += 100) {
            s.Line(X, double(k), X + t, double(k), C);
            s.Line(X, double(k + 10), X + t, double(k + 10), C);
        }
        break;
    }
    case 6: // drawer: a trapezoid narrowing 18 mm each side towards the bottom, a 33 mm wire grid
        s.Line(X, Y + H, X + W, Y + H, C);
        s.Line(X + 11, Y + H, X + 29, Y, C);
        s.Line(X + W - 11, Y + H, X + W - 29, Y, C);
        s.Line(X + 29, Y, X + W - 29, Y, C);
        // Wires stand every 33 mm from 35 mm inside the left edge, and one more always stands at
        // 35 mm inside the right. Cross wires step down from 16 mm below the top.
        for (int64_t k = R(X + 35), end = R(X + W - 35); k <= end; k += 33)
            s.Line(double(k), Y + H, double(k), Y, C);
        s.Line(X + W - 35, Y + H, X + W - 35, Y, C);
        for (int64_t k = R(Y + H - 16), end = R(Y + 16); k >= end; k -= 33)
            s.Line(X + 35, double(k), X + W - 30, double(k), C);
        break;
    case 7:
    case 12:
        s.Box(X, Y, X + W, Y + H, C);
        break;
    case 8: { // a 10 mm top bar on two 10 mm posts
        // The bar's bottom sits at the rounded H − 10, so the bar ends at about the top edge. The
        // posts fill the height below it.
        const double t = double(R(H - 10));
        s.Box(X, Y + t, X + W, Y + t + 10, C);
        s.Box(X, Y, X + 10, Y + t, C);
        s.Box(X + W - 10, Y, X + W, Y + t, C);
        break;
    }
    case 9:
        s.FilledBox(X, Y, X + W, Y + H, C);
        break;
    case 10: // shoe stand
        // The stand has a 3 mm top plate and a bar 8 mm up. Uprights stand every 33 mm from 17 mm
        // inside the left edge, plus a last one 17 mm inside the right.
        s.Box(X, Y + H, X + W, Y + H - 3, C);
        s.Line(X + 17, Y + 8, X + W - 17, Y + 8, C);
        for (int64_t k = R(X + 17), end = R(X + W - 17); k <= end; k += 33)
            s.Line(double(k), Y, double(k), Y + H - 3, C);
        s.Line(X + W - 17, Y, X + W - 17, Y + H - 3, C);
        break;
    case 11: {
        // This is the mirror of case 2: the sloped part comes first and the two boxes follow.
        const double t = double(R(W / 3));
        s.Box(X + t, Y, X + 2 * t, Y + H, C);
        s.Box(X + 2 * t, Y, X + 3 * t, Y + H, C);
        s.Line(X, Y + H, X + t, Y + H, C);
        s.Line(X, Y + H, X + t, Y, C);
        break;
    }
    case 14: // hooks
        // Case 15 draws the same outline mirrored, with the upright on the right edge.
        s.Line(X, Y, X, Y + 2 * H / 3, C);
        s.Line(X, Y + 2 * H / 3, X + W, Y + H, C);
        s.Line(X, Y, X + 2 * W / 3, Y, C);
        s.Line(X + 2 * W / 3, Y, X + W, Y + H / 3, C);
        break;
    case 15:
        s.Line(X + W, Y, X + W, Y + 2 * H / 3, C);
        s.Line(X + W, Y + 2 * H / 3, X, Y + H, C);
        s.Line(X + W, Y, X + W / 3, Y, C);
        s.Line(X + W / 3, Y, X, Y + H / 3, C);
        break;
    case 16: // tie rack, open on the right
        s.Line(X, Y, X, Y + H, C);
        s.Line(X, Y + H, X + W, Y + H, C);
        s.Line(X, Y, X + W, Y, C);
        break;
    case 17:
        // This is the mirror of case 16: it is open on the left.
        s.Line(X + W, Y, X + W, Y + H, C);
        s.Line(X + W, Y + H, X, Y + H, C);
        s.Line(X, Y, X + W, Y, C);
        break;
    case 18: // magazine rack
        s.Line(X, Y, X, Y + H, C);
        s.Line(X, Y, X + 5 * W / 6, Y, C);
        s.Line(X + 5 * W / 6, Y, X + W, Y + H / 2, C);
        break;
    case 19:
        s.Line(X + W, Y, X + W, Y + H, C);
        s.Line(X + W, Y, X + W / 6, Y, C);
        s.Line(X + W / 6, Y, X, Y + H / 2, C);
        break;
    case 20: { // basket: rings on bars under a top bar, linked ring to ring
        s.Box(X, Y + H, X + W, Y + H - 15, C);
        // k is declared outside the loop because, after the loop, it holds the first ring position
        // past the end, which the closing link needs.
        int64_t k = R(X + 7);
        for (const int64_t end = R(X + W - 7); k <= end; k += 28) {
            s.Circle(double(k), Y + H - 7.5, 4, C);
            s.Box(double(k - 2), Y + H - 15, double(k + 2), Y + 8, C);
            // There is no link before the first ring. Each link runs from 4 mm right of the
            // previous ring to 4 mm left of this one.
            if (double(k) > X + 7)
                s.Line(double(k - 24), Y + H - 7.5, double(k - 4), Y + H - 7.5, C);
        }
        s.Box(X, Y, X + W, Y + 8, C);
        // This closing link runs from 4 mm right of the last ring to the right edge. With X = 0
        // and W = 100, rings at 7, 35, 63 and 91 leave k = 119, so the link runs from 95 to 100.
        s.Line(double(k - 24), Y + H - 7.5, X + W, Y + H - 7.5, C);
        break;
    }
    case 21: // shoe stand S: a frame of 6 mm members
        s.Box(X, Y, X + W, Y + 6, C);
        s.Box(X, Y + H, X + W, Y + H - 6, C);
        s.Box(X, Y + 6, X + 6, Y + H - 6, C);
        s.Box(X + W, Y + 6, X + W - 6, Y + H - 6, C);
        break;
    case 22: // shoe rack
        s.Line(X, Y, X, Y + H, C);
        s.Line(X, Y, X + W, Y, C);
        s.Line(X + W, Y, X + W - 19, Y + 16, C);
        s.Line(X + W - 19, Y + 16, X + W - 19, Y + 118, C);
        break;
    case 23:
        s.Line(X + W, Y, X + W, Y + H, C);
        s.Line(X, Y, X + W, Y, C);
        s.Line(X, Y, X + 19, Y + 16, C);
        s.Line(X + 19, Y + 16, X + 19, Y + 118, C);
        break;
    // The garment lengths, in millimetres, are 1000 for tall, 850 for short and 500 for the
    // child's rail.
    case CatalogueFacts::TallClothesDrawing: drawClothes(s, X, Y, W, H, 1000.0, C); break;
    case CatalogueFacts::ShortClothesDrawing: drawClothes(s, X, Y, W, H, 850.0, C); break;
    case CatalogueFacts::ChildClothesDrawing: drawClothes(s, X, Y, W, H, 500.0, C); break;
    default: break; // the picked clothes (13), 24 to 49 and every other id: no drawing
    }
}
