// The picture of the control: layout of the scene, tiling of pictures and the one copy to the
// screen. Every loop below is clipped to the back buffer first, so that sizes far beyond the
// screen (which the host may send unchecked) cost no more than a full buffer.
#include "CVantorCtrl.h"

#include "IntegerPart.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr QImage::Format bufferFormat = QImage::Format_ARGB32_Premultiplied;
const QColor sideWallGrey(140, 140, 140);

int32_t clampInt(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Fills x, y, width, height in a solid colour; an empty or inverted box fills nothing.
void fillBox(QPainter &dc, int64_t x, int64_t y, int64_t w, int64_t h, const QColor &colour)
{
    const QPaintDevice *device = dc.device();
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(x + w, device->width());
    const int64_t bottom = std::min<int64_t>(y + h, device->height());
    if (right <= left || bottom <= top)
        return;
    dc.fillRect(QRect(int(left), int(top), int(right - left), int(bottom - top)), colour);
}

// Stretches the picture (or its top-left source part) onto the target rectangle. A target that
// fits the buffer is scaled with area averaging, as every tile is, so that cut tiles look like
// whole ones; a larger one is left to the painter, which draws only what lies in the buffer.
void stretch(QPainter &dc, const QImage &picture, int64_t x, int64_t y, int64_t w, int64_t h, int64_t sourceWidth,
             int64_t sourceHeight)
{
    if (w <= 0 || h <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return;
    const QPaintDevice &device = *dc.device();
    if (w > device.width() || h > device.height() || x <= -w || y <= -h || x >= device.width() || y >= device.height()) {
        dc.drawImage(QRectF(double(x), double(y), double(w), double(h)), picture,
                     QRectF(0, 0, double(sourceWidth), double(sourceHeight)));
        return;
    }
    const QImage source = sourceWidth == picture.width() && sourceHeight == picture.height()
                              ? picture
                              : picture.copy(0, 0, int(std::min<int64_t>(sourceWidth, picture.width())),
                                             int(std::min<int64_t>(sourceHeight, picture.height())));
    dc.drawImage(QPoint(int(x), int(y)), source.scaled(int(w), int(h), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// Copies of one picture stretched to one size, for tiles. The stretch is made once, on the first
// copy, and every copy is then a plain block copy; a cut tile copies the top-left part of it, which
// is the same share of the picture (to within a pixel of the source). A size larger than the
// buffer is stretched per copy instead, so that no picture of that size is ever allocated.
class StretchedCopies
{
public:
    StretchedCopies(const QImage &picture, int64_t width, int64_t height, const QPaintDevice &device)
        : picture_(picture), width_(width), height_(height),
          once_(width > 0 && height > 0 && width <= device.width() && height <= device.height())
    {
    }

    // A copy at (x, y) cut to w x h, which takes sourceWidth x sourceHeight of the picture.
    void draw(QPainter &dc, int64_t x, int64_t y, int64_t w, int64_t h, int64_t sourceWidth, int64_t sourceHeight)
    {
        if (w <= 0 || h <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
            return;
        if (once_ && stretched_.isNull())
            stretched_ = picture_.scaled(int(width_), int(height_), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!stretched_.isNull())
            dc.drawImage(QPoint(int(x), int(y)), stretched_, QRect(0, 0, int(w), int(h)));
        else
            stretch(dc, picture_, x, y, w, h, sourceWidth, sourceHeight);
    }

private:
    const QImage &picture_;
    const int64_t width_;
    const int64_t height_;
    const bool once_;
    QImage stretched_;
};

} // namespace

void CVantorCtrl::TileImage(int32_t xStart, QPainter &dc, const CImageHolder &holder, int32_t tileWidth,
                            int32_t tileHeight, int32_t yStart, int32_t xEnd, int32_t yEnd) const
{
    if (tileHeight <= 0 || tileWidth <= 0 || !holder.IsLoaded())
        return;
    const QImage &picture = holder.Picture;
    const int64_t pw = picture.width();
    const int64_t ph = picture.height();
    const int64_t tw = tileWidth;
    const int64_t th = tileHeight;

    // Tiles wholly left of or above the buffer are passed over; the loops end at its far edges.
    // The cut of the last column and row still follows xEnd and yEnd, so what shows is unchanged.
    const int64_t xLimit = std::min<int64_t>(xEnd, dc.device()->width());
    const int64_t yLimit = std::min<int64_t>(yEnd, dc.device()->height());
    const int64_t xFirst = xStart < 0 ? xStart + (-int64_t(xStart)) / tw * tw : xStart;
    const int64_t yFirst = yStart < 0 ? yStart + (-int64_t(yStart)) / th * th : yStart;

    StretchedCopies tiles(picture, tw, th, *dc.device());
    for (int64_t x = xFirst; x < xLimit; x += tw) {
        int64_t w = tw;
        int64_t sw = pw;
        if (x + tw > xEnd) {
            w = xEnd - x;
            sw = integerPart(double(w) / double(tw) * double(pw));
        }
        for (int64_t y = yFirst; y < yLimit; y += th) {
            int64_t h = th;
            int64_t sh = ph;
            if (y + th > yEnd) {
                h = yEnd - y;
                sh = integerPart(double(h) / double(th) * double(ph));
            }
            tiles.draw(dc, x, y, w, h, sw, sh);
        }
    }
}

void CVantorCtrl::OnDraw(QPainter &dc, const PixelRect &bounds)
{
    if (!dc.isActive())
        return;
    const int64_t width = bounds.width();
    const int64_t height = bounds.height();
    if (width <= 0 || height <= 0 || width > QWIDGETSIZE_MAX || height > QWIDGETSIZE_MAX)
        return;

    const QSize size{int(width), int(height)};
    if (BackBuffer.size() != size)
        BackBuffer = QImage(size, bufferFormat);
    if (BackBuffer.isNull())
        return;
    // Every paint starts from the colour of a fresh buffer, so nothing of an earlier picture
    // stays where this one paints nothing.
    BackBuffer.fill(Qt::black);
    {
        QPainter BackBufferDC(&BackBuffer);
        BackBufferDC.setRenderHint(QPainter::SmoothPixmapTransform);
        BackBufferDC.setCompositionMode(QPainter::CompositionMode_Source); // plain copies
        const DoorLayout layout = ComputeLayout(bounds);
        if (layout.usable)
            drawScene(BackBufferDC, layout, bounds);
    }

    dc.save();
    dc.setCompositionMode(QPainter::CompositionMode_Source);
    dc.drawImage(QPoint(0, 0), BackBuffer);
    dc.restore();
}

void CVantorCtrl::drawScene(QPainter &dc, const DoorLayout &l, const PixelRect &bounds)
{
    const double cw = double(bounds.width());
    const double ch = double(bounds.height());
    const double s = l.MMPerPixel;

    // Back wall and floor: their pictures are taken as 300 pixels = 500 mm.
    if (WallImage.IsLoaded()) {
        Stopwatch.Start();
        const int32_t tw = integerPart(WallImage.width() / 300.0 * 500.0 / l.ViewWidthMM * cw);
        const int32_t th = integerPart(WallImage.height() / 300.0 * 500.0 / l.ViewHeightMM * ch);
        if (tw >= 1)
            TileImage(bounds.left, dc, WallImage, tw, th, integerPart(l.WallTopPx), bounds.right,
                      integerPart(l.WallBottomPx));
        Stopwatch.Stop();
    }
    if (FloorImage.IsLoaded()) {
        const int32_t tw = integerPart(FloorImage.width() / 300.0 * 500.0 / s);
        const int32_t th = integerPart(FloorImage.height() / 300.0 * 500.0 / s);
        if (tw >= 1)
            TileImage(bounds.left, dc, FloorImage, tw, th, integerPart(bounds.top + l.WallBottomPx), bounds.right,
                      bounds.bottom);
    }

    fillBox(dc, 0, 0, bounds.width(), integerPart(l.WallTopPx), Qt::white);
    drawSideWall(dc, l);

    for (int32_t i = 0; i < doorsShown(); ++i) {
        if (const CDoor *door = doorAt(i))
            drawDoor(dc, l, i, *door);
    }

    drawSetBands(dc, l);
    DrawFillingLegend(dc);
    drawSelectionMarks(dc, l);
}

// The left side wall in perspective: one-pixel columns from the back wall's left edge to door 0,
// each one pixel higher and two pixels taller than the one before.
void CVantorCtrl::drawSideWall(QPainter &dc, const DoorLayout &l) const
{
    const int64_t bufferWidth = dc.device()->width();
    const int64_t bufferHeight = dc.device()->height();
    const int64_t x0 = integerPart(l.OriginXPx - l.InsetPx);
    const int64_t top0 = integerPart(l.WallTopPx);
    const int64_t height0 = integerPart(l.WallBottomPx - l.WallTopPx);
    const bool panel = PanelImage.IsLoaded();
    const QImage &picture = PanelImage.Picture;
    // The panel picture is taken as 300 pixels = 500 mm, like the wall.
    const double pictureHeightPx = panel ? picture.height() / 300.0 * 500.0 / l.MMPerPixel : 0.0;
    const double sourceStep = panel ? picture.width() / l.InsetPx : 0.0;

    for (int64_t k = std::max<int64_t>(0, -x0); x0 + k < l.OriginXPx && x0 + k < bufferWidth; ++k) {
        const int64_t x = x0 + k;
        const int64_t top = top0 - k;
        const int64_t h = height0 + 2 * k;
        const int64_t bottom = top + h;
        if (!panel) {
            fillBox(dc, x, top, 1, h, sideWallGrey);
            continue;
        }

        const double sourcePos = double(k) * sourceStep;
        if (!(sourcePos >= 0) || sourcePos >= picture.width())
            continue; // beyond the picture: nothing to copy
        const int32_t sourceColumn = integerPart(sourcePos);
        const float step = float(float(h) / float(l.DoorHeightPx)) * float(pictureHeightPx);
        if (!std::isfinite(step) || step <= 0)
            continue;
        // Pieces of step + 1 pixels, each taking the whole source column, start every step pixels,
        // so neighbours overlap by a pixel. Below one pixel every row starts a piece, all alike.
        const int64_t pieceHeight = integerPart(double(step) + 1.0);
        const double advance = step < 1.0f ? 1.0 : double(step);
        const double firstPiece = std::floor(double(-top - pieceHeight) / advance);
        const QImage column = picture.copy(sourceColumn, 0, 1, picture.height());
        StretchedCopies piece(column, 1, pieceHeight, *dc.device());
        for (int64_t p = std::max<int64_t>(0, int64_t(std::max(firstPiece, 0.0))); ; ++p) {
            const double yPos = double(top) + double(p) * advance;
            if (yPos >= double(bottom))
                break;
            const int64_t y = integerPart(yPos);
            if (y >= bufferHeight)
                break;
            int64_t dh = pieceHeight;
            int64_t sh = picture.height();
            if (y + dh > bottom) {
                dh = bottom - y;
                sh = integerPart(double(dh) / double(pieceHeight) * picture.height());
            }
            piece.draw(dc, x, y, 1, dh, 1, sh);
        }
    }
}

void CVantorCtrl::drawDoor(QPainter &dc, const DoorLayout &l, int32_t i, const CDoor &door) const
{
    const double s = l.MMPerPixel;
    const int32_t x = doorOrigin(l, i).x();
    const int32_t y0 = integerPart(l.TopMarginPx);
    const int32_t right = integerPart(x + l.DoorWidthPx);
    const bool last = int64_t(i) == int64_t(DoorCount) - 1;

    if (door.Image.IsLoaded()) {
        // A door with its own picture shows only that picture (and its handle).
        stretch(dc, door.Image.Picture, x, y0, integerPart(l.DoorWidthPx), integerPart(l.DoorHeightPx),
                door.Image.width(), door.Image.height());
        drawHandle(dc, l, door, x, y0);
        return;
    }

    // The fillings from the top, each followed by the divider band at its top edge. Filling
    // pictures are taken as 160 pixels = 300 mm.
    const int64_t shown = std::min<int64_t>(ShownFillingCount(door), int64_t(door.Fillings.size()));
    int32_t y = y0;
    for (int32_t j = 0; j < shown; ++j) {
        const CFilling *filling = door.fillingAt(j);
        if (!filling)
            continue;
        const double fh = filling->RelHeight * l.DoorHeightPx;
        const int32_t y2 = integerPart(y + fh);
        if (filling->Image.IsLoaded()) {
            const int32_t tw = integerPart(filling->Image.width() / 160.0 * 300.0 / s);
            const int32_t th = integerPart(filling->Image.height() / 160.0 * 300.0 / s);
            if (tw >= 1)
                TileImage(x, dc, filling->Image, tw, th, y, last ? integerPart(right - l.OverlapPx + 2) : right, y2);
        }
        if (HorizProfileImage.IsLoaded()) {
            const int32_t y3 = integerPart(DividerProfileHeight / s + y);
            const int32_t band = clampInt(int64_t(y3) - y);
            const float ratio = float(band) / float(HorizProfileImage.height());
            const int32_t tw = integerPart(float(HorizProfileImage.width()) * ratio);
            if (tw >= 1)
                TileImage(x, dc, HorizProfileImage, tw, band, y, last ? integerPart(right - l.OverlapPx) : right, y3);
        }
        y = y2;
    }

    // The vertical profiles at both edges. The right one of every door but the last lies just
    // beyond the door's edge, where the next door covers it.
    if (ProfileImage.IsLoaded()) {
        const double w = VerticalProfileWidth / s;
        const float th = float(ProfileImage.height()) * float(w / ProfileImage.width());
        const int32_t tw = integerPart(w);
        if (tw >= 1) {
            const int32_t floorLine = integerPart(l.FloorLinePx);
            TileImage(x, dc, ProfileImage, tw, integerPart(th), y0, integerPart(x + w), floorLine);
            const int32_t xR = last ? integerPart(x + l.DoorWidthPx - l.OverlapPx) : integerPart(x + l.DoorWidthPx);
            TileImage(xR, dc, ProfileImage, tw, integerPart(th), y0, integerPart(xR + w), floorLine);
        }
    }

    drawHandle(dc, l, door, x, y0);
}

// The handle picture is read from its file on every paint and squeezed into 10 x 10 pixel tiles,
// a strip 10 pixels wide. Its position is kept in pixels of the zoomed view.
void CVantorCtrl::drawHandle(QPainter &dc, const DoorLayout &l, const CDoor &door, int32_t x, int32_t y0) const
{
    if (door.HandleImageName.isEmpty())
        return;
    CImageHolder handle;
    handle.LoadFromFile(door.HandleImageName);
    if (!handle.IsLoaded())
        return;

    const double s = l.MMPerPixel;
    int32_t xStart, xEnd, yStart, yEnd;
    if (SelectedDoor >= 0) {
        xStart = clampInt(int64_t(x) + door.HandleX);
        xEnd = clampInt(int64_t(x) + door.HandleX + 10);
        if (door.HandleHeight == 0) {
            yStart = 0;
            yEnd = integerPart(l.DoorHeightPx);
        } else {
            yStart = door.HandleY;
            yEnd = floorPart(door.HandleHeight / s + door.HandleY);
        }
    } else {
        xStart = floorPart(x + door.HandleX / l.Zoom);
        xEnd = floorPart(door.HandleX / l.Zoom + x + 10);
        if (door.HandleHeight == 0) {
            yStart = y0;
            yEnd = integerPart(y0 + l.DoorHeightPx);
        } else {
            const double top = std::floor(door.HandleY / l.Zoom) + l.TopMarginPx;
            yStart = integerPart(top);
            yEnd = integerPart(top + door.HandleHeight / s);
        }
    }
    TileImage(xStart, dc, handle, 10, 10, yStart, xEnd, yEnd);
}

// The profile bands along the top and the bottom of the whole door set.
void CVantorCtrl::drawSetBands(QPainter &dc, const DoorLayout &l) const
{
    if (!HorizProfileImage.IsLoaded())
        return;
    const int32_t xS = integerPart(l.OriginXPx);
    const int32_t xE = integerPart(xS + l.SetWidthPx - l.OverlapPx);
    const int32_t yT = integerPart(l.TopMarginPx);
    const int32_t yB = integerPart(RoofProfileHeight / l.MMPerPixel + yT);
    const int32_t band = clampInt(int64_t(yB) - yT);
    const int32_t tw = integerPart(HorizProfileImage.width() * (double(band) / HorizProfileImage.height()));
    if (tw < 1)
        return;
    TileImage(xS, dc, HorizProfileImage, tw, band, yT, xE, yB);
    TileImage(xS, dc, HorizProfileImage, tw, band, integerPart(l.FloorLinePx - band), xE, integerPart(l.FloorLinePx));
}

void CVantorCtrl::DrawFillingLegend(QPainter &dc) const
{
    if (SelectedFilling < 0)
        return;
    const CDoor *door = doorAt(SelectedDoor);
    if (!door)
        return;

    const PixelRect client = clientRect();
    const int64_t right = client.right;
    const int64_t bottom = client.bottom;
    const int64_t g = ShownFillingCount(*door);
    fillBox(dc, right - 60, bottom - 30 * g, 58, 30 * g - 2, Qt::white);

    const int64_t shown = std::min<int64_t>(g, int64_t(door->Fillings.size()));
    for (int32_t i = 0; i < shown; ++i) {
        const CFilling *filling = door->fillingAt(i);
        if (!filling)
            continue;
        const int64_t row = bottom - 30 * g + 26 + 30 * i;
        // The thumbnail: the picture in a 30 x 30 tile, of which the box shows 28 x 24.
        TileImage(clampInt(right - 48), dc, filling->Image, 30, 30, clampInt(row - 24),
                  clampInt(right - 20), clampInt(row));

        const QString text = QString::number(GetFillingHeightMMAt(SelectedDoor, i));
        dc.save();
        dc.setCompositionMode(QPainter::CompositionMode_SourceOver);
        dc.setFont(font());
        dc.setPen(Qt::black);
        dc.setBackground(Qt::white);
        dc.setBackgroundMode(Qt::OpaqueMode);
        // In floating point: an integer rectangle at the far end of the range would overflow.
        const QRectF anchor(clampInt(right - 27), clampInt(row - 20), 0, 0);
        dc.drawText(anchor, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
        dc.restore();
    }
}

// A black frame with a white frame just inside it around the selected filling.
void CVantorCtrl::drawSelectionMarks(QPainter &dc, const DoorLayout &l) const
{
    int32_t x = integerPart(l.OriginXPx);
    for (int32_t i = 0; i < doorsShown(); ++i) {
        if (const CDoor *door = doorAt(i); door && i == SelectedDoor) {
            int32_t y = integerPart(l.TopMarginPx);
            const int64_t shown = std::min<int64_t>(ShownFillingCount(*door), int64_t(door->Fillings.size()));
            for (int32_t j = 0; j < shown; ++j) {
                const CFilling *filling = door->fillingAt(j);
                if (!filling)
                    continue;
                const double fh = filling->RelHeight * l.DoorHeightPx;
                if (j == SelectedFilling) {
                    const int64_t w = integerPart(l.DoorWidthPx - l.OverlapPx);
                    fillBox(dc, x, y, w, 1, Qt::black);
                    fillBox(dc, x, integerPart(y + fh - 1), w, 1, Qt::black);
                    fillBox(dc, int64_t(x) + 1, int64_t(y) + 1, w - 2, 1, Qt::white);
                    fillBox(dc, int64_t(x) + 1, integerPart(y + fh - 2), w - 2, 1, Qt::white);
                    fillBox(dc, x, y, 1, integerPart(fh), Qt::black);
                    fillBox(dc, x + w - 1, y, 1, integerPart(fh), Qt::black);
                    fillBox(dc, int64_t(x) + 1, int64_t(y) + 1, 1, integerPart(fh - 2), Qt::white);
                    fillBox(dc, x + w - 2, int64_t(y) + 1, 1, integerPart(fh - 2), Qt::white);
                }
                y = integerPart(y + fh);
            }
        }
        x = integerPart(x + l.DoorWidthPx - l.OverlapPx);
    }
}
