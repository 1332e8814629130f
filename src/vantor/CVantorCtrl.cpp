/*
 * Derives the door preview's geometry and answers position queries from it. ComputeLayout turns
 * the client size and the door measurements into a scale and pixel positions, and
 * ZoomToSelectedDoor rescales them when a door is selected. doorOrigin, GetFillingRect and
 * GetFillingHeightMMAt each compute a fresh layout per call. The constructor and destructor keep
 * the module's object count, which CanUnloadNow consults.
 */
#include "CVantorCtrl.h"

#include "CVantorApp.h"
#include "IntegerPart.h"
#include "InvalidArgumentError.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

CVantorCtrl::CVantorCtrl(QWidget *parent)
    : QWidget(parent)
{
    // This is paired with objectDestroyed in the destructor, so every control counts exactly once.
    CVantorApp::instance().objectCreated();
    setObjectName(QStringLiteral("CVantorCtrl"));
    // Every paint covers the whole client area from the back buffer.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves arrive without a button held too (the pointer follows the border zones), and a press
    // takes the focus.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

CVantorCtrl::~CVantorCtrl() { CVantorApp::instance().objectDestroyed(); }

int32_t CVantorCtrl::ShownFillingCount(const CDoor &door) const
{
    // For example, an own count of 0 with a default of 3 shows 3, and an own count of 2 shows 2.
    return door.OwnFillingCount >= 1 ? door.OwnFillingCount : DefaultFillingCount;
}

PixelRect CVantorCtrl::clientRect() const { return {0, 0, width(), height()}; }

CDoor *CVantorCtrl::doorAt(int32_t i) const
{
    if (i < 0 || i >= int64_t(Doors.size()))
        return nullptr;
    return Doors[size_t(i)].get();
}

int32_t CVantorCtrl::doorsShown() const
{
    // For example, a DoorCount of -1 gives 0, and a DoorCount of 5 with 3 records gives 3.
    return int32_t(std::clamp<int64_t>(DoorCount, 0, int64_t(Doors.size())));
}

DoorLayout CVantorCtrl::ComputeLayout(const PixelRect &client) const
{
    DoorLayout l;
    const double cw = double(client.width());
    const double ch = double(client.height());
    // Returning here avoids dividing by a zero or negative client size.
    if (cw <= 0 || ch <= 0)
        return l; // not usable

    const double n = DoorCount;
    const double W = DoorWidth;
    const double H = DoorHeight;
    const double O = Overlap;

    // The width decides the scale unless the doors would then not fit the height with 250 mm
    // above and below them.
    l.SetWidthMM = n * W - (n - 1) * O;
    // Worked example with n 3, W 1000, O 50 and a client of 780 x 400: the set is 2900 mm and the
    // view 3900 mm, so s is 5. The view height of 2000 is below 2500, so s becomes 6.25 and the
    // view width 4875.
    double s = (l.SetWidthMM + W) / cw;
    l.ViewWidthMM = l.SetWidthMM + W;
    l.ViewHeightMM = s * ch;
    if (l.ViewHeightMM < H + 500) {
        l.ViewHeightMM = H + 500;
        s = l.ViewHeightMM / ch;
        l.ViewWidthMM = s * cw;
    }
    l.MMPerPixel = s;

    l.SetWidthPx = l.SetWidthMM / s;
    // The top margin centres the doors vertically: (2500 - 2000) / 2 = 250 mm, which is 40 px at
    // 6.25 mm per pixel.
    l.TopMarginMM = (l.ViewHeightMM - H) * 0.5;
    l.TopMarginPx = l.TopMarginMM / s;
    l.FloorLineMM = H + l.TopMarginMM;
    l.FloorLinePx = l.FloorLineMM / s;
    l.InsetMM = 200.0;
    l.InsetPx = l.InsetMM / s;
    l.WallTopPx = l.InsetPx + l.TopMarginPx;
    l.WallBottomPx = l.FloorLinePx - l.InsetPx;
    l.DoorWidthMM = W;
    l.OriginXPx = W / s;
    l.DoorWidthPx = W / s;
    l.DoorHeightPx = H / s;
    l.OverlapPx = O / s;

    ZoomToSelectedDoor(l, client);

    // The check runs after the zoom, so a non-finite or non-positive scale from either step marks
    // the layout unusable.
    l.usable = std::isfinite(l.MMPerPixel) && l.MMPerPixel > 0;
    return l;
}

void CVantorCtrl::ZoomToSelectedDoor(DoorLayout &l, const PixelRect &client) const
{
    const double ch = double(client.height());
    // Zoom is stored even when no door is selected and the other values stay unscaled.
    l.Zoom = ch / l.DoorHeightPx;
    if (SelectedDoor < 0)
        return;

    // The selected door fills the height, its centre at the middle of the client area.
    l.DoorWidthPx *= l.Zoom;
    l.DoorHeightPx *= l.Zoom;
    l.OverlapPx *= l.Zoom;
    l.SetWidthPx *= l.Zoom;
    l.MMPerPixel /= l.Zoom;
    l.TopMarginPx = 0;
    l.FloorLinePx = l.DoorHeightPx;
    l.WallTopPx = l.InsetPx;
    l.WallBottomPx = l.DoorHeightPx - l.InsetPx;
    const int64_t half = client.width() / 2;
    // For example, a width of 801 gives a half of 400 by integer division. For door 2, with doors
    // 300 px wide and a 15 px overlap, the origin is 400 - 2 * 285 - 150 = -320.
    l.OriginXPx = double(half) - SelectedDoor * (l.DoorWidthPx - l.OverlapPx) - l.DoorWidthPx * 0.5;
}

QPoint CVantorCtrl::doorOrigin(const DoorLayout &l, int32_t i) const
{
    if (!l.usable)
        return {0, 0};
    // The origin is cut before the per-door step is added, so every door shifts by the same whole
    // amount.
    return {integerPart((l.DoorWidthPx - l.OverlapPx) * i + integerPart(l.OriginXPx)), integerPart(l.TopMarginPx)};
}

QPoint CVantorCtrl::GetDoorOrigin(int32_t i) const { return doorOrigin(ComputeLayout(clientRect()), i); }

PixelRect CVantorCtrl::GetFillingRect(int32_t d, int32_t f) const
{
    // Negative indices give the empty rectangle before any record check, whereas indices past the
    // records throw.
    if (d < 0 || f < 0)
        return {};
    const CDoor *door = doorAt(d);
    if (!door || f >= int64_t(door->Fillings.size()))
        throw InvalidArgumentError();
    double above = 0.0; // share of the fillings above f
    // Every record from 0 to f must exist; only the shares before f are summed. For shares 0.25,
    // 0.5 and 0.25 with f 2, above is 0.75.
    for (int32_t j = 0; j <= f; ++j) {
        const CFilling *filling = door->fillingAt(j);
        if (!filling)
            throw InvalidArgumentError();
        if (j < f)
            above += filling->RelHeight;
    }

    const DoorLayout l = ComputeLayout(clientRect());
    if (!l.usable)
        return {};
    const int32_t x = doorOrigin(l, d).x();
    const int32_t y0 = integerPart(l.TopMarginPx);
    PixelRect r;
    // For example, with a door height of 400 px, y0 of 40 and above of 0.75: top is 340, and a
    // share of 0.25 gives a bottom of 440.
    r.top = integerPart(above * l.DoorHeightPx + y0);
    r.left = x;
    r.right = integerPart(x + l.DoorWidthPx);
    r.bottom = integerPart(l.DoorHeightPx * door->fillingAt(f)->RelHeight + r.top);
    return r;
}

int32_t CVantorCtrl::GetFillingHeightMMAt(int32_t d, int32_t f) const
{
    const CDoor *door = doorAt(d);
    const CFilling *filling = door ? door->fillingAt(f) : nullptr;
    if (!filling)
        throw InvalidArgumentError();
    const DoorLayout l = ComputeLayout(clientRect());
    if (!l.usable)
        return 0;
    // The pixel height is cut before it is scaled back. A share of 0.3 of 400 px gives 120 px,
    // which at 5 mm per pixel is 600 mm.
    return integerPart(integerPart(filling->RelHeight * l.DoorHeightPx) * l.MMPerPixel);
}

void CVantorCtrl::paintEvent(QPaintEvent *)
{
    // No failure leaves a Qt event handler: a paint that fails leaves the previous picture.
    try {
        QPainter painter(this);
        // OnDraw composes the picture in BackBuffer and copies it out in one draw.
        OnDraw(painter, clientRect());
    } catch (...) {
    }
}
