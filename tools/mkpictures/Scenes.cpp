/*
 * Pictures of sliding door sets and their rooms, made with a door preview control loaded from a
 * library and finished with QPainter. DoorControl loads the library, gets the control's class
 * factory, makes the control and keeps its window. feed sends the door size and then a
 * CDoorContainer built from a DoorSet, through PopulateVantor; render resizes the window and grabs
 * it. The scene functions feed, render, mostly at Oversample times the asked size, paint extras
 * placed with layoutOf, which recomputes the control's own layout, and then scale down. Each feed
 * replaces what the control shows, so anything asked of the control after render refers to the
 * last set fed. ownDrawing draws without the control.
 */
#include "Scenes.h"

#include "Artwork.h"
#include "CDoor.h"
#include "CDoorContainer.h"
#include "CFilling.h"
#include "ComStandIn.h"
#include "SornError.h"

#include <QFont>
#include <QLibrary>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace Scenes {

namespace {

// Passed as the class id to the library's DllGetClassObject.
constexpr const char *ControlClassId = "{0AA18988-AE5F-4D16-AC7F-F79D52087289}";
// The control's own members beyond those PopulateVantor sends.
constexpr int32_t SetDoorHeight = 2;
constexpr int32_t SetDoorWidth = 19;
constexpr int32_t GetDoorXPoint = 22;
// The overlap of neighbouring doors the control keeps (no member sets it) and how far it sets
// the back wall in.
constexpr double ControlOverlap = 50.0;
constexpr double ControlInset = 200.0;
// Pictures are composed at twice their size and scaled down, which smooths the tiled textures.
constexpr int Oversample = 2;

// The unzoomed layout of the control's picture, in pixels, as the control computes it.
struct Layout
{
    // Millimetres of the door set per pixel, the same on both axes.
    double mmPerPixel = 1;
    double originX = 0;  // left edge of the first door
    double setRight = 0; // right edge of the last door
    // Pixel y of the door tops: half the spare height lies above them.
    double doorTop = 0;
    double floorLine = 0; // door bottoms
    // The back wall lies ControlInset in from the door tops and the floor line.
    double wallTop = 0;
    double wallBottom = 0; // where the floor begins
};

// Recomputes the control's layout: the view is one door width wider than the set, and at least 500
// mm taller than the doors. For 3 doors of 1000 by 2400 mm in 800 by 600 px: set 2900 mm, s = 3900
// / 800 = 4.875 mm/px, view height 2925 mm (enough), margin 262.5 mm; originX ≈ 205.1, setRight ≈
// 789.7, doorTop ≈ 53.8, floorLine ≈ 546.2, wallTop ≈ 94.9, wallBottom ≈ 505.1.
Layout layoutOf(int doors, double width, double height, const QSize &size)
{
    Layout l;
    const double setWidth = doors * width - (doors - 1) * ControlOverlap;
    double s = (setWidth + width) / size.width();
    double viewHeight = s * size.height();
    // When the width-driven scale leaves too little height, the height decides the scale instead
    // and the set ends up narrower than the picture allows.
    if (viewHeight < height + 500) {
        viewHeight = height + 500;
        s = viewHeight / size.height();
    }
    const double margin = (viewHeight - height) * 0.5;
    l.mmPerPixel = s;
    l.originX = width / s;
    l.setRight = l.originX + (setWidth - ControlOverlap) / s;
    l.doorTop = margin / s;
    l.floorLine = (height + margin) / s;
    l.wallTop = ControlInset / s + l.doorTop;
    l.wallBottom = l.floorLine - ControlInset / s;
    return l;
}

// Needs at least one door, since the style, profile and filling count all come from the first
// door; feed keeps out empty sets.
CDoorContainer containerOf(const DoorSet &set, int32_t selectedDoor, bool withArticles)
{
    CDoorContainer container;
    const Door &first = set.doors.front();
    container.LetStyle(first.style);
    container.gProfile = first.profile;
    container.gWall = set.wall;
    container.gFloor = set.floor;
    container.gPanel = set.panel;
    container.LetNumDoors(int32_t(set.doors.size()));
    container.LetNumFillings(int32_t(first.fillings.size()));
    for (qsizetype i = 0; i < set.doors.size(); ++i) {
        auto door = std::make_shared<CDoor>();
        door->gArtId = withArticles ? set.doors[i].article : 0;
        for (qsizetype j = 0; j < first.fillings.size(); ++j) {
            auto filling = std::make_shared<CFilling>();
            const QList<int32_t> &fillings = set.doors[i].fillings;
            // A door with fewer fillings than the first repeats its last one, and a door with none
            // gets 0: with three fillings on the first door, a door holding {7, 9} gets 7, 9, 9.
            filling->gId = fillings.value(j, fillings.isEmpty() ? 0 : fillings.back());
            door->gFillings.setItems(int32_t(j), filling);
        }
        container.gDoors.setItems(int32_t(i), door);
    }
    // -1 selects no door; gSelFilling is always -1, so no filling is selected.
    container.gSelDoor = selectedDoor;
    container.gSelFilling = -1;
    return container;
}

void feed(DoorControl &control, const DoorSet &set, int32_t selectedDoor, bool withArticles)
{
    // Width and height go to the control before the doors, even for an empty set.
    control.call(SetDoorWidth, {QVariant::fromValue(set.doorWidth)});
    control.call(SetDoorHeight, {QVariant::fromValue(set.doorHeight)});
    // An empty set only sets the door count to zero, which keeps the empty set away from
    // containerOf.
    if (set.doors.isEmpty()) {
        control.call(VantorDispId::SetNumDoors, {QVariant::fromValue(int32_t(0))});
        return;
    }
    containerOf(set, selectedDoor, withArticles).PopulateVantor(control);
}

QImage downsample(const QImage &image, const QSize &size)
{
    // Ignores the aspect ratio, so the image is stretched to exactly `size`; smooth scaling
    // averages the oversampled pixels.
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}

// A soft shadow on the floor under a shape standing on it.
void floorShadow(QPainter &p, const QRectF &base)
{
    // A circle whose gradient fades from a dark centre to clear at its rim, squashed vertically
    // about the base's centre by height / width so it fills `base` as an ellipse; save and restore
    // keep that squash from reaching later shapes.
    QRadialGradient shadow(base.center(), base.width() / 2);
    shadow.setColorAt(0, QColor(0, 0, 0, 70));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.save();
    p.translate(base.center());
    p.scale(1.0, base.height() / base.width());
    p.translate(-base.center());
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(base.center(), base.width() / 2, base.width() / 2);
    p.restore();
}

// A top `height` above the floor, `thickness` thick, on two dark legs near its ends, with its
// shadow; leaves the pen off.
void tableOnLegs(QPainter &p, double left, double right, double floor, double height, double thickness,
                 const QColor &top)
{
    // The shadow reaches 4 px past both ends of the top.
    floorShadow(p, QRectF(left - 4, floor - 6, right - left + 8, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(top);
    p.drawRect(QRectF(left, floor - height, right - left, thickness));
    p.setBrush(QColor(74, 75, 78));
    const double legHeight = height - thickness;
    // Legs are 3 px wide, 3.5 px in from each end, and run from under the top down to the floor.
    p.drawRect(QRectF(left + 3.5, floor - legHeight, 3, legHeight));
    p.drawRect(QRectF(right - 6.5, floor - legHeight, 3, legHeight));
}

QLinearGradient vertical(const QRectF &r, const QColor &top, const QColor &bottom)
{
    // The gradient runs from top-left to bottom-left, so only the rectangle's y and height matter;
    // callers pass a width or x of 0.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

void bed(QPainter &p, const Layout &l, double w, const QColor &accent)
{
    // Sits 6 px below the floor line and reaches from 52% of the width to 4 px past the picture's
    // right edge.
    const double floor = l.floorLine + 6;
    const double left = w * 0.52;
    const double right = w + 4;
    floorShadow(p, QRectF(left - 6, floor - 8, right - left + 12, 16));
    // Headboard against the side, then the frame, mattress, duvet and pillows.
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(QRectF(right - 22, floor - 86, 22, 86), QColor(120, 86, 60), QColor(86, 60, 42)));
    p.drawRoundedRect(QRectF(right - 22, floor - 86, 26, 86), 4, 4);
    p.setBrush(QColor(98, 70, 50));
    p.drawRect(QRectF(left, floor - 24, right - left - 18, 20));
    p.setBrush(vertical(QRectF(left, floor - 40, 0, 18), QColor(250, 250, 248), QColor(222, 222, 218)));
    p.drawRoundedRect(QRectF(left - 2, floor - 40, right - left - 16, 18), 5, 5);
    p.setBrush(vertical(QRectF(left, floor - 44, 0, 30), accent.lighter(130), accent));
    QPainterPath duvet;
    duvet.moveTo(left - 4, floor - 16);
    duvet.cubicTo(left - 6, floor - 36, left + 6, floor - 44, left + 20, floor - 44);
    duvet.lineTo(right - 56, floor - 46);
    duvet.cubicTo(right - 48, floor - 34, right - 48, floor - 22, right - 50, floor - 14);
    duvet.closeSubpath();
    p.drawPath(duvet);
    p.setBrush(QColor(246, 246, 242));
    p.drawRoundedRect(QRectF(right - 52, floor - 56, 30, 16), 7, 7);
    p.setBrush(QColor(0, 0, 0, 25));
    p.drawRect(QRectF(left, floor - 6, right - left - 18, 3));
}

void lamp(QPainter &p, double x, double floor, const QColor &shade)
{
    p.setPen(QPen(QColor(70, 70, 72), 1.5));
    // A 46 px stem standing on a 12 px foot; the glow is centred 50 px up, behind the shade, which
    // spans 58 to 44 px above the floor.
    p.drawLine(QPointF(x, floor), QPointF(x, floor - 46));
    p.drawLine(QPointF(x - 6, floor), QPointF(x + 6, floor));
    p.setPen(Qt::NoPen);
    QRadialGradient glow(QPointF(x, floor - 50), 22);
    glow.setColorAt(0, QColor(255, 240, 200, 120));
    glow.setColorAt(1, QColor(255, 240, 200, 0));
    p.setBrush(glow);
    p.drawEllipse(QPointF(x, floor - 50), 22, 22);
    const QPainterPath hood = Artwork::polygon({QPointF(x - 6, floor - 58), QPointF(x + 6, floor - 58),
                                                QPointF(x + 10, floor - 44), QPointF(x - 10, floor - 44)});
    p.setBrush(shade);
    p.drawPath(hood);
}

void plant(QPainter &p, double x, double floor, double scale)
{
    floorShadow(p, QRectF(x - 14 * scale, floor - 4 * scale, 28 * scale, 8 * scale));
    p.setPen(Qt::NoPen);
    // Every size is multiplied by `scale`; the pot's gradient needs only its y range, hence x 0.
    p.setBrush(vertical(QRectF(0, floor - 18 * scale, 0, 18 * scale), QColor(206, 110, 70), QColor(150, 74, 48)));
    const QPainterPath pot =
        Artwork::polygon({QPointF(x - 9 * scale, floor - 18 * scale), QPointF(x + 9 * scale, floor - 18 * scale),
                          QPointF(x + 7 * scale, floor), QPointF(x - 7 * scale, floor)});
    p.drawPath(pot);
    const double angles[] = {-60, -35, -12, 8, 30, 55, -80, 78};
    // Eight leaves turned about the pot's rim by the angles above, alternating two greens; each
    // leaf is an ellipse 20 × scale above its pivot.
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(x, floor - 18 * scale);
        p.rotate(angles[i]);
        p.setBrush(i % 2 ? QColor(62, 122, 70) : QColor(84, 150, 84));
        p.drawEllipse(QPointF(0, -20 * scale), 4.5 * scale, 16 * scale);
        p.restore();
    }
}

void hall(QPainter &p, const Layout &l, double w, const QColor &accent)
{
    // Uses the space between 12 px right of the door set and 8 px short of the picture's edge.
    const double floor = l.floorLine + 2;
    const double left = l.setRight + 12;
    const double right = w - 8;
    // A coat rail with two coats and a hat, a bench below.
    p.setPen(QPen(QColor(90, 90, 92), 2));
    p.drawLine(QPointF(left, l.wallTop + 24), QPointF(right, l.wallTop + 24));
    const QColor coats[] = {accent, QColor(150, 120, 80)};
    for (int i = 0; i < 2; ++i) {
        // Two coats at 30% and 70% along the rail.
        const double cx = left + (right - left) * (0.3 + 0.4 * i);
        const QPainterPath coat =
            Artwork::polygon({QPointF(cx - 7, l.wallTop + 28), QPointF(cx + 7, l.wallTop + 28),
                              QPointF(cx + 13, l.wallTop + 82), QPointF(cx - 13, l.wallTop + 82)});
        p.setPen(Qt::NoPen);
        p.setBrush(vertical(QRectF(0, l.wallTop + 28, 0, 54), coats[i].lighter(120), coats[i].darker(120)));
        p.drawPath(coat);
        p.setPen(QPen(coats[i].darker(160), 1));
        p.drawLine(QPointF(cx, l.wallTop + 30), QPointF(cx, l.wallTop + 80));
    }
    // tableOnLegs leaves the pen off, so the shoes below are drawn without an outline.
    tableOnLegs(p, left, right, floor, 30, 6, QColor(120, 84, 56));
    // Shoes under the bench.
    p.setBrush(QColor(40, 36, 34));
    p.drawRoundedRect(QRectF(left + 16, floor - 7, 16, 7), 3, 3);
    p.drawRoundedRect(QRectF(left + 34, floor - 7, 16, 7), 3, 3);
}

void attic(QPainter &p, const Layout &l, double w, double h)
{
    // The roof slope comes down over the right of the room, with a roof window in it.
    const QPainterPath slope = Artwork::polygon({QPointF(w * 0.62, 0), QPointF(w, 0), QPointF(w, h * 0.62)});
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(QRectF(0, 0, 0, h * 0.6), QColor(236, 232, 224), QColor(206, 200, 190)));
    p.drawPath(slope);
    p.setPen(QPen(QColor(160, 150, 136), 1.5));
    p.drawLine(QPointF(w * 0.62, 0), QPointF(w, h * 0.62));
    p.save();
    // The window is drawn in a frame moved to (86%, 14%) of the picture and turned by -31 degrees;
    // save and restore undo both.
    p.translate(w * 0.86, h * 0.14);
    p.rotate(-31);
    p.setPen(QPen(QColor(250, 250, 250), 3));
    p.setBrush(vertical(QRectF(-16, -10, 32, 20), QColor(150, 196, 232), QColor(210, 232, 246)));
    p.drawRect(QRectF(-16, -10, 32, 20));
    p.setPen(QPen(QColor(250, 250, 250), 1.5));
    p.drawLine(QPointF(0, -10), QPointF(0, 10));
    p.restore();
    // A low chest under the slope.
    const double floor = l.floorLine + 2;
    // A chest 58 px wide against the right edge, with a lid line and two knobs.
    floorShadow(p, QRectF(w - 70, floor - 5, 64, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(QRectF(0, floor - 34, 0, 34), QColor(190, 150, 104), QColor(150, 112, 76)));
    p.drawRect(QRectF(w - 66, floor - 34, 58, 32));
    p.setPen(QPen(QColor(110, 80, 54), 1));
    p.drawLine(QPointF(w - 66, floor - 18), QPointF(w - 8, floor - 18));
    p.setBrush(QColor(220, 200, 160));
    p.drawEllipse(QPointF(w - 37, floor - 26), 2, 2);
    p.drawEllipse(QPointF(w - 37, floor - 10), 2, 2);
}

void office(QPainter &p, const Layout &l, double w, const QColor &accent)
{
    const double floor = l.floorLine + 4;
    // The desk starts 10 px inside the door set's right edge and ends 6 px short of the picture's
    // edge; the screen is centred on it.
    const double left = l.setRight - 10;
    const double right = w - 6;
    // Desk; a screen on it; a chair in front.
    tableOnLegs(p, left, right, floor, 52, 5, QColor(210, 190, 160));
    const double sx = (left + right) / 2;
    p.setBrush(QColor(40, 42, 46));
    p.drawRoundedRect(QRectF(sx - 22, floor - 86, 44, 28), 2, 2);
    p.setBrush(vertical(QRectF(0, floor - 84, 0, 24), accent.lighter(160), accent));
    p.drawRect(QRectF(sx - 20, floor - 84, 40, 24));
    p.setBrush(QColor(60, 62, 66));
    p.drawRect(QRectF(sx - 2, floor - 58, 4, 6));
    p.drawRect(QRectF(sx - 9, floor - 53, 18, 2));
    // Chair.
    p.setBrush(QColor(50, 50, 54));
    p.drawRoundedRect(QRectF(sx - 14, floor - 58, 28, 26), 5, 5);
    p.drawRect(QRectF(sx - 13, floor - 32, 26, 5));
    p.drawRect(QRectF(sx - 1.5, floor - 27, 3, 20));
    p.drawRect(QRectF(sx - 14, floor - 7, 28, 3));
}

void kidsroom(QPainter &p, const Layout &l, double w)
{
    const double floor = l.floorLine + 4;
    // A ball, building blocks and a kite on the wall.
    const double bx = w - 30;
    floorShadow(p, QRectF(bx - 16, floor - 4, 32, 8));
    QRadialGradient ball(QPointF(bx - 5, floor - 20), 18);
    ball.setColorAt(0, QColor(255, 120, 110));
    ball.setColorAt(1, QColor(200, 40, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(ball);
    p.drawEllipse(QPointF(bx, floor - 14), 14, 14);
    p.setPen(QPen(QColor(255, 255, 255), 3));
    p.drawArc(QRectF(bx - 14, floor - 28, 28, 28), 30 * 16, 120 * 16);
    const QColor blocks[] = {QColor(250, 200, 60), QColor(70, 140, 220), QColor(90, 180, 100)};
    p.setPen(Qt::NoPen);
    // Three 12 px blocks 13 px apart, right of the door set, with a fourth on top across the first
    // two.
    const double kx = l.setRight + 10;
    for (int i = 0; i < 3; ++i) {
        p.setBrush(blocks[i]);
        p.drawRect(QRectF(kx + i * 13, floor - 12, 12, 12));
    }
    p.setBrush(blocks[0].darker(110));
    p.drawRect(QRectF(kx + 6, floor - 24, 12, 12));
    // Kite.
    QPainterPath kite;
    // The kite hangs halfway between the door set's right edge and the picture's edge.
    const double cx = (l.setRight + w) / 2, cy = l.wallTop + 30;
    kite.moveTo(cx, cy - 18);
    kite.lineTo(cx + 12, cy);
    kite.lineTo(cx, cy + 22);
    kite.lineTo(cx - 12, cy);
    kite.closeSubpath();
    p.setBrush(QColor(240, 90, 60));
    p.drawPath(kite);
    p.setPen(QPen(QColor(250, 220, 70), 1.5));
    p.drawLine(QPointF(cx, cy - 18), QPointF(cx, cy + 22));
    p.drawLine(QPointF(cx - 12, cy), QPointF(cx + 12, cy));
    QPainterPath tail;
    tail.moveTo(cx, cy + 22);
    tail.cubicTo(cx - 8, cy + 32, cx + 8, cy + 38, cx - 2, cy + 48);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.drawPath(tail);
}

void walkin(QPainter &p, const Layout &l, double w, const QColor &accent)
{
    // An open rail with clothes at the right and an ottoman in front.
    const double left = l.setRight + 8;
    const double right = w - 4;
    const double railY = l.wallTop + 16;
    p.setPen(QPen(QColor(170, 172, 176), 2));
    p.drawLine(QPointF(left, railY), QPointF(right, railY));
    const QColor clothes[] = {QColor(236, 236, 230), accent, QColor(70, 70, 76), QColor(196, 160, 120),
                              QColor(140, 40, 50)};
    // About one piece per 11 px of rail and never fewer than 3, spread evenly from 6 px in at each
    // end: a 100 px rail gives 9 pieces 11 px apart.
    const int count = std::max(3, int((right - left) / 11));
    for (int i = 0; i < count; ++i) {
        const double cx = left + 6 + i * (right - left - 12) / std::max(1, count - 1);
        const QColor c = clothes[i % 5];
        // Lengths cycle through 40, 54 and 68 px as (i × 7) mod 3 runs 0, 1, 2; colours cycle
        // through the five above.
        const double length = 40 + 14 * ((i * 7) % 3);
        p.setPen(Qt::NoPen);
        p.setBrush(vertical(QRectF(0, railY + 4, 0, length), c.lighter(115), c.darker(115)));
        const QPainterPath piece =
            Artwork::polygon({QPointF(cx - 4, railY + 4), QPointF(cx + 4, railY + 4),
                              QPointF(cx + 6, railY + 4 + length), QPointF(cx - 6, railY + 4 + length)});
        p.drawPath(piece);
    }
    const double floor = l.floorLine + 8;
    // The ottoman is centred under the door set.
    const double ox = (l.originX + l.setRight) / 2;
    floorShadow(p, QRectF(ox - 30, floor - 5, 60, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(QRectF(0, floor - 24, 0, 24), QColor(196, 184, 168), QColor(150, 138, 122)));
    p.drawRoundedRect(QRectF(ox - 26, floor - 24, 52, 22), 6, 6);
}

} // namespace

// Each failure stores a message in error_ and leaves control_ null, which every later Invoke
// raises; window_ is only set once the control and its window both exist.
DoorControl::DoorControl(const QString &libraryPath)
{
    // A library loaded through QLibrary stays loaded when the object goes (no unload): the
    // control's code outlives it.
    QLibrary library(libraryPath);
    if (!library.load()) {
        error_ = library.errorString();
        return;
    }
    const auto getClassObject = reinterpret_cast<Com::DllGetClassObjectFn>(library.resolve("DllGetClassObject"));
    Com::IClassFactory *factory = nullptr;
    if (!getClassObject || Com::failed(getClassObject(ControlClassId, &factory)) || !factory) {
        error_ = QStringLiteral("%1 has no door preview control").arg(libraryPath);
        return;
    }
    if (Com::failed(factory->CreateInstance(nullptr, &control_)) || !control_ || !control_->Window()) {
        error_ = QStringLiteral("the door preview control of %1 cannot be made").arg(libraryPath);
        // A control that came back without a window is dropped, so a half-made control is never
        // called.
        control_ = nullptr;
        return;
    }
    window_ = control_->Window();
}

DoorControl::~DoorControl()
{
    // window_ is null after a failed construction, and deleting a null pointer does nothing.
    delete window_;
}

QVariant DoorControl::Invoke(int32_t dispId, CallKind kind, const QVariantList &arguments)
{
    // Raises the message stored at construction when there is no control, so a missing library
    // shows up on the first call.
    if (!control_)
        throw SornError(Com::OLE_E_BLANK, error_, QStringLiteral("mkpictures"));
    const Com::InvokeKind how = kind == CallKind::PropertyGet   ? Com::InvokeKind::PropertyGet
                                : kind == CallKind::PropertyPut ? Com::InvokeKind::PropertyPut
                                                                : Com::InvokeKind::Method;
    QVariant result;
    Com::ExcepInfo info;
    const Com::HRESULT called = control_->Invoke(dispId, how, arguments, &result, &info);
    // The error names the member number and carries the description the control put into the
    // exception info.
    if (Com::failed(called))
        throw SornError(called, QStringLiteral("door preview member %1: %2").arg(dispId).arg(info.description),
                        QStringLiteral("mkpictures"));
    return result;
}

QVariant DoorControl::call(int32_t dispId, const QVariantList &arguments)
{
    // Always calls the member as a method, never as a property.
    return Invoke(dispId, CallKind::Method, arguments);
}

QImage DoorControl::render(const QSize &size)
{
    if (!window_)
        return {};
    // The window is resized before every grab, so the control lays itself out for that size, as
    // layoutOf assumes.
    window_->resize(size);
    return window_->grab(QRect(QPoint(0, 0), size)).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage door(DoorControl &control, const Door &door, const QSize &size)
{
    // A door with no fillings gives a null image.
    if (door.fillings.isEmpty())
        return {};
    // The door fills the picture: as wide as its two profiles and what lies between.
    const QSize big = size * Oversample;
    DoorSet set;
    set.doors = {door};
    set.doorHeight = 2400.0f;
    const double profileWidth = door.profile > 0 ? 35.0 : 0.0;
    // The height is fixed at 2400 mm and the width follows the picture's aspect: 100 by 300 px
    // gives 800 mm visible, and a door with a profile is fed 800 + 50 - 35 = 815 mm wide.
    const double visible = set.doorHeight * size.width() / size.height();
    set.doorWidth = float(visible + ControlOverlap - profileWidth);
    feed(control, set, 0, false);
    // Rendered 1.5 times as wide as the result; the crop starts at the x the control reports for
    // door 0, asked after render so it refers to the layout just drawn.
    const QSize canvas(big.width() * 3 / 2, big.height());
    const QImage scene = control.render(canvas);
    const int x = control.call(GetDoorXPoint, {QVariant::fromValue(int32_t(0))}).toInt();
    return downsample(scene.copy(QRect(x, 0, big.width(), big.height())), size);
}

QImage style(DoorControl &control, const DoorSet &set, const QSize &size)
{
    // Door 0 is selected and the articles are sent.
    feed(control, set, 0, true);
    return downsample(control.render(size * Oversample), size);
}

QImage foldingStyle(DoorControl &control, const DoorSet &roomSet, const QImage &leaf, const QSize &size)
{
    DoorSet empty = roomSet;
    empty.doors.clear();
    const QSize big = size * Oversample;
    // With no doors the control draws only the room; the leaves are painted into the opening
    // afterwards.
    feed(control, empty, -1, false);
    QImage image = control.render(big);
    // The layout is taken at the oversampled size and the painter is not scaled, so pen widths
    // below are multiplied by Oversample.
    const Layout l = layoutOf(0, empty.doorWidth, empty.doorHeight, big);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Four leaves folded in pairs across the opening, each pair turned from the light.
    const double left = l.originX - ControlInset / l.mmPerPixel * 0.5;
    const double right = big.width() - 6.0 * Oversample;
    const double top = l.doorTop;
    const double bottom = l.floorLine;
    const int leaves = 4;
    const double leafWidth = (right - left) / leaves;
    for (int i = 0; i < leaves; ++i) {
        const QRectF r(left + i * leafWidth, top, leafWidth, bottom - top);
        p.drawImage(r, leaf);
        QLinearGradient light(r.topLeft(), r.topRight());
        // Even leaves lighten towards their left and odd leaves darken towards their right, which
        // reads as pairs folded towards and away from the light.
        light.setColorAt(0, QColor(255, 255, 255, i % 2 ? 0 : 40));
        light.setColorAt(1, QColor(0, 0, 0, i % 2 ? 60 : 0));
        p.fillRect(r, light);
        p.setPen(QPen(QColor(90, 90, 90), 1.0 * Oversample));
        p.drawLine(r.topLeft(), r.bottomLeft());
    }
    p.setPen(QPen(QColor(150, 152, 156), 3.0 * Oversample));
    p.drawLine(QPointF(left, top), QPointF(right, top));
    p.end();
    return downsample(image, size);
}

QImage room(DoorControl &control, const DoorSet &set, const QSize &size)
{
    // No oversampling or scaling down; callers ask for the size they need, often already
    // oversampled.
    feed(control, set, -1, true);
    return control.render(size);
}

QImage environment(DoorControl &control, const DoorSet &set, const QString &kind, const QColor &accent,
                   const QSize &size)
{
    const QSize big = size * Oversample;
    QImage image = room(control, set, big);
    // The layout is computed at the final size while the painter is scaled by Oversample, so the
    // scene helpers work in final picture pixels.
    const Layout l = layoutOf(int(set.doors.size()), set.doorWidth, set.doorHeight, size);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(Oversample, Oversample);
        const double w = size.width();
        const double h = size.height();
        // A kind not listed here adds nothing to the room.
        if (kind == QLatin1String("bedroom")) {
            bed(p, l, w, accent);
            lamp(p, l.setRight + 10, l.floorLine - 2, accent.lighter(150));
        } else if (kind == QLatin1String("hall")) {
            hall(p, l, w, accent);
        } else if (kind == QLatin1String("attic")) {
            attic(p, l, w, h);
        } else if (kind == QLatin1String("office")) {
            office(p, l, w, accent);
            plant(p, l.originX * 0.5, l.floorLine + 10, 1.0);
        } else if (kind == QLatin1String("kidsroom")) {
            kidsroom(p, l, w);
        } else if (kind == QLatin1String("walkin")) {
            walkin(p, l, w, accent);
        }
    }
    // The painter's block has closed, ending the painting before the image is read.
    return downsample(image, size);
}

QImage start(DoorControl &control, const DoorSet &set, const QString &title, const QColor &accent, const QSize &size)
{
    const QSize big = size * Oversample;
    QImage image = room(control, set, big);
    const Layout l = layoutOf(int(set.doors.size()), set.doorWidth, set.doorHeight, size);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(Oversample, Oversample);
        const double w = size.width();
        const double h = size.height();
        // Daylight from the right, a plant and a lamp beside the doors.
        QLinearGradient daylight(QPointF(w, 0), QPointF(w * 0.55, 0));
        daylight.setColorAt(0, QColor(255, 250, 235, 70));
        daylight.setColorAt(1, QColor(255, 250, 235, 0));
        p.fillRect(QRectF(w * 0.55, 0, w * 0.45, h), daylight);
        plant(p, w - 70, l.floorLine + 14, 2.4);
        lamp(p, l.setRight + 40, l.floorLine, accent.lighter(160));
        // The title on the ceiling band, with a rule in the concept's colour.
        QFont font(QStringLiteral("DejaVu Sans"));
        // Above the doors, whose tops rise into the ceiling band.
        font.setPixelSize(int(l.doorTop * 0.5));
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(40, 46, 56));
        p.drawText(QRectF(28, 0, w - 56, l.doorTop * 0.86), Qt::AlignLeft | Qt::AlignVCenter, title);
        // The rule runs under the title from 28 px in to 28 px short of where the doors begin.
        p.fillRect(QRectF(28, l.doorTop * 0.86, l.originX - 56, 3), accent);
        // A darker ground towards the bottom, where the window sets its white labels.
        QLinearGradient ground(QPointF(0, h * 0.56), QPointF(0, h));
        ground.setColorAt(0, QColor(12, 18, 28, 0));
        ground.setColorAt(0.35, QColor(12, 18, 28, 150));
        ground.setColorAt(1, QColor(12, 18, 28, 215));
        p.fillRect(QRectF(0, h * 0.56, w, h * 0.44), ground);
    }
    return downsample(image, size);
}

QImage ownDrawing(const QSize &size)
{
    const QSize big = size * Oversample;
    QImage image(big, QImage::Format_RGB32);
    image.fill(QColor(252, 252, 248));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(Oversample, Oversample);
    const double w = size.width();
    const double h = size.height();
    // Squared paper.
    for (double x = 8; x < w; x += 12) {
        p.setPen(QPen(QColor(200, 220, 236), int(x) % 60 == 8 ? 1.0 : 0.5));
        p.drawLine(QPointF(x, 0), QPointF(x, h));
    }
    for (double y = 8; y < h; y += 12) {
        p.setPen(QPen(QColor(200, 220, 236), int(y) % 60 == 8 ? 1.0 : 0.5));
        p.drawLine(QPointF(0, y), QPointF(w, y));
    }
    // A closet sketched in pencil: outline, shelves, a rail with hangers, dimension lines.
    const QRectF closet(w * 0.16, h * 0.16, w * 0.5, h * 0.68);
    p.setPen(QPen(QColor(70, 72, 78), 1.6));
    p.drawRect(closet);
    p.setPen(QPen(QColor(70, 72, 78), 1.1));
    const double mid = closet.left() + closet.width() * 0.45;
    p.drawLine(QPointF(mid, closet.top()), QPointF(mid, closet.bottom()));
    for (int i = 1; i < 5; ++i) {
        const double y = closet.top() + closet.height() * i / 5;
        p.drawLine(QPointF(closet.left(), y), QPointF(mid, y));
    }
    const double railY = closet.top() + closet.height() * 0.14;
    p.drawLine(QPointF(mid + 4, railY), QPointF(closet.right() - 4, railY));
    for (int i = 0; i < 4; ++i) {
        // Four hangers spread evenly from 14 px right of the divider to 14 px short of the
        // closet's right side.
        const double x = mid + 14 + i * (closet.right() - mid - 28) / 3;
        QPainterPath hanger;
        hanger.moveTo(x, railY);
        hanger.lineTo(x, railY + 5);
        hanger.lineTo(x - 10, railY + 12);
        hanger.lineTo(x + 10, railY + 12);
        hanger.lineTo(x, railY + 5);
        p.drawPath(hanger);
    }
    p.setPen(QPen(QColor(196, 70, 60), 1.0));
    const double dimY = closet.bottom() + 10;
    p.drawLine(QPointF(closet.left(), dimY), QPointF(closet.right(), dimY));
    p.drawLine(QPointF(closet.left(), dimY - 4), QPointF(closet.left(), dimY + 4));
    p.drawLine(QPointF(closet.right(), dimY - 4), QPointF(closet.right(), dimY + 4));
    const double dimX = closet.right() + 10;
    p.drawLine(QPointF(dimX, closet.top()), QPointF(dimX, closet.bottom()));
    p.drawLine(QPointF(dimX - 4, closet.top()), QPointF(dimX + 4, closet.top()));
    p.drawLine(QPointF(dimX - 4, closet.bottom()), QPointF(dimX + 4, closet.bottom()));
    // The pencil.
    p.save();
    // The pencil is drawn in a frame moved to (82%, 52%) of the picture and turned by 35 degrees;
    // save and restore undo both.
    p.translate(w * 0.82, h * 0.52);
    p.rotate(35);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(244, 190, 60));
    p.drawRect(QRectF(-5, -44, 10, 64));
    p.setBrush(QColor(236, 150, 150));
    p.drawRect(QRectF(-5, -54, 10, 10));
    p.setBrush(QColor(234, 206, 160));
    const QPainterPath tip = Artwork::polygon({QPointF(-5, 20), QPointF(5, 20), QPointF(0, 34)});
    p.drawPath(tip);
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(QPointF(0, 32), 1.6, 1.6);
    p.restore();
    p.end();
    return downsample(image, size);
}

} // namespace Scenes
