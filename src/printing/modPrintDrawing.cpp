/*
 * Prints the drawing page: a scaled sketch of the wall with its grid, rulers, outline, modules and
 * door markers, followed by the wall's sizes, the reseller, the customer and the space above the
 * wall. SketchSizeOf fits the wall's proportions into the output less fixed margins and widens the
 * picture for captions that reach past the wall. PrintDrawing draws into picture 0 of the shared
 * resources in a user scale of wall units, one layer per guarded step. It then copies or turns the
 * result into picture 1 and paints that centred at 2200. A dry run skips the sketch and the text
 * and only closes the page with the footer.
 */
#include "modPrint.h"

#include "DrawSurface.h"
#include "PictureSurface.h"
#include "SornError.h"
#include "SornProject.h"
#include "SornProjectDraw.h"
#include "frmRsrc.h"
#include "modPrices.h"
#include "modRender.h"
#include "modSettings.h"

#include <QMarginsF>

#include <algorithm>
#include <cmath>
#include <exception>

namespace modPrint {

namespace {

// A view preference that is on only when it reads exactly "Yes" (a missing key reads "Yes").
bool viewSwitch(const QString &key)
{
    return modSettings::ReadIniSetting(QStringLiteral("View"), key, QStringLiteral("Yes")) == QStringLiteral("Yes");
}

// Runs one step of the sketch; a step that fails is left out and the page goes on.
template <typename Step>
void tryStep(Step &&step)
{
    // Only std::exception is caught; whatever the step drew before failing stays on the picture.
    try {
        step();
    } catch (const std::exception &) {
    }
}

// Room kept between a caption and the sketch's edge, in twips.
constexpr double CaptionClearance = 45;

// How far, in twips, the captions reach past the edges of a sketch whose user scale spans
// `left`..`right` and `bottom`..`top` (y up) over `widthTwips` x `heightTwips`; 0 where they stay
// inside.
QMarginsF captionRoom(const std::vector<SornProjectDraw::Caption> &captions, double left, double top, double right,
                      double bottom, double widthTwips, double heightTwips)
{
    // These are user units per twip on each axis; the y span is top minus bottom because y points
    // up.
    const double perTwipX = (right - left) / widthTwips;
    const double perTwipY = (top - bottom) / heightTwips;
    QMarginsF room;
    const auto need = [](double userUnits, double perTwip) {
        // A reach of r user units needs r / perTwip twips plus the clearance. For example, 30
        // units past the edge at 0.5 units per twip need 60 + 45 = 105 twips.
        return userUnits > 0 ? userUnits / perTwip + CaptionClearance : 0.0;
    };
    for (const auto &caption : captions) {
        if (caption.right() <= caption.left)
            continue; // nothing to read
        // Each margin keeps the widest reach among all captions, so the caption furthest out sets
        // that edge alone.
        room.setLeft(std::max(room.left(), need(left - caption.left, perTwipX)));
        room.setRight(std::max(room.right(), need(caption.right() - right, perTwipX)));
        room.setTop(std::max(room.top(), need(caption.top() - top, perTwipY)));
        room.setBottom(std::max(room.bottom(), need(bottom - caption.bottom(), perTwipY)));
    }
    return room;
}

} // namespace

SketchSize SketchSizeOf(double outputWidth, double outputHeight, double wallWidth, double wallHeight, bool landscape,
                        const QMarginsF &room)
{
    SketchSize size;
    // The box is the output less 2000 twips across and 6600 down, cut to whole twips. Landscape
    // swaps the two because the picture is drawn upright and turned afterwards.
    double boxWidth = std::trunc(outputWidth - 2000);
    double boxHeight = std::trunc(outputHeight - 6600);
    if (landscape)
        std::swap(boxWidth, boxHeight);
    // A wall or a box without extent has no picture (it would divide by zero).
    if (!(wallWidth > 0 && wallHeight > 0 && boxWidth > 0 && boxHeight > 0))
        return size;
    // The wall's longer side fills its side of the box. For example, a wall of 2000 x 2500 in a
    // box of 8000 x 9000 is drawn 9000 high and 2000*9000/2500 = 7200 wide.
    if (wallWidth < wallHeight) {
        size.drawHeight = boxHeight;
        size.drawWidth = wallWidth * boxHeight / wallHeight;
    } else {
        size.drawWidth = boxWidth;
        size.drawHeight = wallHeight * boxWidth / wallWidth;
    }
    // Room beyond the wall's picture widens it; the whole is painted shrunk where it outgrows the box.
    size.drawWidth += room.left() + room.right();
    size.drawHeight += room.top() + room.bottom();
    // Without caption room the picture prints at its drawn size. With room, both sides shrink by
    // the tighter ratio and are never enlarged; for example, a drawWidth of 8400 in a box 8000
    // wide gives a factor of about 0.952.
    const double fit = room.isNull() ? 1.0 : std::min({1.0, boxWidth / size.drawWidth, boxHeight / size.drawHeight});
    // The paint sizes are swapped back for landscape, so they describe the picture after it is
    // turned.
    size.paintWidth = Twip((landscape ? size.drawHeight : size.drawWidth) * fit);
    size.paintHeight = Twip((landscape ? size.drawWidth : size.drawHeight) * fit);
    size.valid = true;
    return size;
}

void PrintDrawing(SornProject &project, DrawSurface *target)
{
    PrintState &state = State();
    // A given target stays in the shared state as the output for later prints as well.
    if (target)
        state.output = target;
    SetupColumns();
    NewPage(project, Translated(BrandKey(QStringLiteral("PRINT_TITLE_4"))));
    if (state.stop)
        return;
    if (!state.dryRun) {
        DrawSurface &output = Output();
        frmRsrc &resources = frmRsrc::instance();
        // Picture 0 receives the drawing in wall units; picture 1 receives the finished image,
        // turned for landscape.
        PictureSurface &drawing = resources.picture(0);
        PictureSurface &painted = resources.picture(1);
        const double wallWidth = project.Width();
        const double wallHeight = project.Height();
        const bool landscape = project.t_Landscape;
        SketchSize size;
        tryStep([&] {
            // The first sizing has no caption room, because the captions can only be measured once
            // the scale is set.
            size = SketchSizeOf(output.Width(), output.Height(), wallWidth, wallHeight, landscape);
            drawing.setScaleMode(DrawSurface::ScaleMode::Twip);
            drawing.Cls();
            painted.setScaleMode(DrawSurface::ScaleMode::Twip);
            painted.Cls();
            // An invalid size leaves both surfaces cleared and skips the whole sketch below.
            if (size.valid)
                drawing.resizeTwips(size.drawWidth, size.drawHeight);
        });
        if (size.valid) {
            const double dw = size.drawWidth;
            const double dh = size.drawHeight;
            // The user scale runs in wall units with y up. It leaves 550 twips left of the wall
            // and 600 below it, where the door markers are drawn at negative y, and 10 twips right
            // and above. Each margin is converted at wall units per twip; for example, a wall 3000
            // wide over 7200 twips gives left = -550*3000/7200, about -229.
            const double left = -550 * wallWidth / dw, top = wallHeight + 10 * wallHeight / dh;
            const double right = wallWidth + 10 * wallWidth / dw, bottom = -600 * wallHeight / dh;
            tryStep([&] { drawing.Scale(left, top, right, bottom); });
            tryStep([&] {
                // Module captions that reach past the picture's edges (a module at the wall's right
                // end or near its top) widen the picture at that edge, in the same scale.
                const QMarginsF room =
                    captionRoom(SornProjectDraw(project).Captions(drawing), left, top, right, bottom, dw, dh);
                // When no caption reaches out, the first size and scale stand.
                if (room.isNull())
                    return;
                const double perTwipX = (right - left) / dw, perTwipY = (top - bottom) / dh;
                // The widened scale converts the room at the unchanged rate per twip, so the wall
                // keeps its place and units inside the larger picture.
                size = SketchSizeOf(output.Width(), output.Height(), wallWidth, wallHeight, landscape, room);
                drawing.resizeTwips(size.drawWidth, size.drawHeight);
                drawing.Scale(left - room.left() * perTwipX, top + room.top() * perTwipY, right + room.right() * perTwipX,
                              bottom - room.bottom() * perTwipY);
            });
            tryStep([&] {
                // Layers are drawn in order (grid, rulers, wall outline, objects, door markers),
                // each over the one before.
                if (viewSwitch(QStringLiteral("DrawGrid")))
                    modPrices::DrawGrid(drawing);
            });
            tryStep([&] {
                if (viewSwitch(QStringLiteral("DrawRulers")))
                    modRender::DrawRulers(drawing);
            });
            tryStep([&] {
                // The outline is drawn at double width from the origin, and the width is reset for
                // the layers after it.
                drawing.setDrawWidth(2);
                drawing.Box(0, 0, wallWidth, wallHeight, rgbColor(0, 0, 0));
                drawing.setDrawWidth(1);
            });
            tryStep([&] {
                // Object numbers follow the preference "View"/"DrawObjNo" inside the drawing.
                SornProjectDraw(project).DrawObjects(drawing, viewSwitch(QStringLiteral("DrawObjNo")), true,
                                                     SornProjectDraw::CaptionPlace::OnTop);
            });
            tryStep([&] {
                const double h = drawing.TextHeight(QStringLiteral("0"));
                const CDoorContainer &doors = *project.gDoors();
                const double doorWidth = project.DoorWidth();
                // Doors stand one step apart, the door width less the overlap; for example, a
                // width of 1000 and an overlap of 50 put door 3 at x = 1900.
                const double step = doorWidth - project.Overlap;
                for (int32_t i = 1; i <= doors.NumDoors(); ++i) {
                    const double x = (i - 1) * step;
                    // Markers below the wall alternate: odd doors sit one text height plus 60
                    // below the baseline and even doors plus 70, so overlapping neighbours stay
                    // apart.
                    const double bottom = -(h + (i % 2 == 1 ? 60 : 70));
                    drawing.FilledBox(x, bottom, x + doorWidth, bottom + 10, rgbColor(0, 0, 0));
                }
            });
            tryStep([&] {
                const QImage &image = drawing.image();
                // For landscape the pixel sizes are swapped before the image is turned into
                // picture 1; otherwise the image is copied unchanged.
                if (landscape) {
                    painted.resizePixels(image.height(), image.width());
                    modRender::RotatePicture90(drawing, painted);
                } else {
                    painted.resizePixels(image.width(), image.height());
                    painted.editImage() = image;
                }
            });
            tryStep([&] {
                // The picture is centred across the output's scale width, with its top at 2200,
                // where the page body starts.
                output.PaintPicture(painted.image(), (output.ScaleWidth() - size.paintWidth) / 2, 2200,
                                    size.paintWidth, size.paintHeight);
            });
        }
        tryStep([&] {
            // The text block starts 400 below the painted picture, which begins at 2200.
            state.currentY = Twip(size.paintHeight + 2600.0);
            const int16_t y = state.currentY;
            SetFont(QStringLiteral("Times"), 10, false);
            // Rows step by the Times 10 line height, rounded once to whole twips; row 4 stays
            // empty.
            const int32_t d = Conv::toLong(double(state.lineHeight));
            const auto at = [&](int lines) { return Twip(double(y) + lines * double(d)); };
            SetFont(QStringLiteral("Helvetica"), 9, true);
            PrintText(state.leftColumn, at(0), Translated(QStringLiteral("GENERIC_WIDTH:")), 9999);
            PrintText(state.leftColumn, at(1), Translated(QStringLiteral("GENERIC_HEIGHT:")), 9999);
            PrintText(state.leftColumn, at(2), Translated(QStringLiteral("FRA_RESELLER")) + u':', 9999);
            PrintText(state.leftColumn, at(3), Translated(QStringLiteral("FRA_CUSTOMER")) + u':', 9999);
            PrintText(state.leftColumn, at(5), Translated(QStringLiteral("PRINT_DOWNBUILD")), 9999);
            SetFont(QStringLiteral("Times"), 10, false);
            PrintText(state.leftValueColumn, at(0), QString::number(project.Width()), 9999);
            PrintText(state.leftValueColumn, at(1), QString::number(project.Height()), 9999);
            PrintText(state.leftValueColumn, at(2), GetFirstLine(project.c_Company), 9999);
            PrintText(state.leftValueColumn, at(3), GetFirstLine(project.c_Cust_Name), 9999);
            // The space above the wall is the ceiling height cut to an integer, less the wall
            // height, in mm.
            PrintText(state.leftValueColumn, at(5),
                      QString::number(int32_t(project.CeilingHeight()) - project.Height()) + QStringLiteral(" mm"), 9999);
        });
    }
    PrintPageFooter(project);
}

} // namespace modPrint
