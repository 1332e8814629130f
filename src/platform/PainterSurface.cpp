/*
 * Draws on a QPainter over a paint device: a widget, or a device that a subclass sets. The painter
 * is begun lazily by painter() and stays open until endPainting, setDevice or setDeviceOffset ends
 * it. Pen, brush and painter font are cached with flags and colours, and are reset whenever a
 * fresh painter begins. Each draw call first selects its pen and brush, then maps user coordinates
 * to device pixels with deviceX and deviceY. Text is measured with font metrics built for the
 * device, and these are rebuilt only after a font change.
 */
#include "PainterSurface.h"

#include "SornError.h"
#include "Twips.h"

#include <QImage>
#include <QPaintDevice>
#include <QWidget>

#include <cmath>

namespace {

// Any style other than Dash or Dot draws solid.
Qt::PenStyle penStyle(DrawSurface::LineStyle style)
{
    switch (style) {
    case DrawSurface::LineStyle::Dash: return Qt::DashLine;
    case DrawSurface::LineStyle::Dot: return Qt::DotLine;
    case DrawSurface::LineStyle::Solid: break;
    }
    return Qt::SolidLine;
}

} // namespace

PainterSurface::PainterSurface(QWidget &widget) : kind_(Kind::Window), widget_(&widget)
{
    setDevice(&widget);
}

PainterSurface::PainterSurface(Kind kind) : kind_(kind) {}

PainterSurface::~PainterSurface()
{
    // The painter is ended here so that it never outlives the surface while still bound to the
    // device.
    if (painter_.isActive())
        painter_.end();
}

void PainterSurface::setDevice(QPaintDevice *device)
{
    // A QPainter is bound to one device, so the old painting ends before the switch; the next
    // drawing begins on the new device.
    endPainting();
    device_ = device;
    deviceChanged();
}

QPalette PainterSurface::palette() const
{
    // A widget surface takes the widget's palette; the others keep the base surface's palette.
    return widget_ ? widget_->palette() : DrawSurface::palette();
}

QPainter &PainterSurface::painter()
{
    if (!painter_.isActive()) {
        // A missing device or a failed begin raises error 482, whatever the kind of surface.
        if (!device_ || !painter_.begin(device_))
            raiseError(482, QStringLiteral("Printer error"));
        painter_.setRenderHint(QPainter::Antialiasing, false);
        // Transparent background mode keeps dashed pens and hatched brushes from filling the gaps
        // between their strokes.
        painter_.setBackgroundMode(Qt::TransparentMode);
        if (!deviceOffset_.isNull())
            painter_.translate(deviceOffset_);
        // A fresh painter holds none of the state: set it again on first use.
        penChanged_ = true;
        brushChanged_ = true;
        // Setting the colours to -1 and the change flags to true makes the next usePen and
        // useFillBrush set the pen and brush on the new painter instead of skipping them.
        penColor_ = -1;
        brushColor_ = -1;
        brushIsFill_ = false;
        painterFontStale_ = true;
    }
    return painter_;
}

void PainterSurface::endPainting()
{
    if (painter_.isActive())
        painter_.end();
}

void PainterSurface::setDeviceOffset(const QPointF &pixels)
{
    // The offset is applied only when a painter begins, so the current painter is ended to make
    // the next one take the new offset.
    endPainting();
    deviceOffset_ = pixels;
}

// --- Device -----------------------------------------------------------------------------------

QSizeF PainterSurface::deviceSizePixels() const
{
    // A surface without a device reports 1 by 1 pixel; negative device sizes are clamped to 0.
    if (!device_)
        return QSizeF(1.0, 1.0);
    return QSizeF(std::max(device_->width(), 0), std::max(device_->height(), 0));
}

double PainterSurface::twipsPerPixelX() const
{
    // A picture keeps a fixed scale whatever the device reports, and so does a device with no
    // usable DPI. Other devices use 1440 twips an inch: at 96 dpi that is 15 twips a pixel.
    if (kind_ == Kind::Picture || !device_ || device_->logicalDpiX() <= 0)
        return Twips::PerPixel;
    return 1440.0 / device_->logicalDpiX();
}

double PainterSurface::twipsPerPixelY() const
{
    if (kind_ == Kind::Picture || !device_ || device_->logicalDpiY() <= 0)
        return Twips::PerPixel;
    return 1440.0 / device_->logicalDpiY();
}

QSizeF PainterSurface::outerSizeTwips() const
{
    const QSizeF size = deviceSizePixels();
    return QSizeF(size.width() * twipsPerPixelX(), size.height() * twipsPerPixelY());
}

const QFontMetricsF &PainterSurface::metrics() const
{
    // The metrics are built on the device when there is one, so sizes follow its resolution.
    // Rebuilding them marks the painter's font as stale, and drawText then sets the new font.
    if (fontChanged_ || !metrics_) {
        font_ = QFont(state().fontName);
        // A font size of 0 or less becomes 1 point.
        font_.setPointSizeF(state().fontSize > 0.0 ? state().fontSize : 1.0);
        font_.setBold(state().fontBold);
        font_.setItalic(state().fontItalic);
        font_.setUnderline(state().fontUnderline);
        if (device_)
            metrics_.emplace(font_, device_);
        else
            metrics_.emplace(font_);
        fontChanged_ = false;
        painterFontStale_ = true;
    }
    return *metrics_;
}

QSizeF PainterSurface::textSizePixels(const QString &text) const
{
    const QFontMetricsF &m = metrics();
    const QStringList lines = textLines(text);
    double width = 0.0;
    for (const QString &line : lines)
        width = std::max(width, m.horizontalAdvance(line));
    // The width is the widest line and the height is one line height for each line: "ab\ncdef" is
    // as wide as "cdef" and two lines high.
    return QSizeF(width, m.height() * lines.size());
}

// --- Painter state ----------------------------------------------------------------------------

void PainterSurface::usePen(int32_t color)
{
    // painter() comes first because beginning a fresh painter resets the cached pen state, and the
    // check below must see that reset.
    QPainter &p = painter();
    if (!penChanged_ && color == penColor_)
        return;
    pen_ = QPen(toQColor(color), state().drawWidth, penStyle(state().drawStyle));
    // A cosmetic pen keeps its width in device pixels under any transform.
    pen_.setCosmetic(true);
    p.setPen(pen_);
    penColor_ = color;
    penChanged_ = false;
}

void PainterSurface::useFillBrush()
{
    QPainter &p = painter();
    // The fill brush is kept until the fill state changes or a solid brush replaces it.
    if (!brushChanged_ && brushIsFill_)
        return;
    switch (state().fillStyle) {
    case FillStyle::Transparent: p.setBrush(Qt::NoBrush); break;
    case FillStyle::Solid: p.setBrush(QBrush(toQColor(state().fillColor))); break;
    case FillStyle::DownwardDiagonal: p.setBrush(QBrush(toQColor(state().fillColor), Qt::FDiagPattern)); break;
    }
    brushIsFill_ = true;
    brushChanged_ = false;
}

void PainterSurface::useSolidBrush(int32_t color)
{
    QPainter &p = painter();
    if (!brushIsFill_ && color == brushColor_)
        return;
    // Clearing brushIsFill_ makes the next useFillBrush restore the fill style's brush.
    p.setBrush(QBrush(toQColor(color)));
    brushIsFill_ = false;
    brushColor_ = color;
}

QRectF PainterSurface::deviceRect(double x1, double y1, double x2, double y2) const
{
    // normalized() accepts the two corners in any order, including corners flipped by a negative
    // scale.
    return QRectF(QPointF(deviceX(x1), deviceY(y1)), QPointF(deviceX(x2), deviceY(y2))).normalized();
}

// --- Drawing ----------------------------------------------------------------------------------

void PainterSurface::drawLine(double x1, double y1, double x2, double y2, int32_t color)
{
    usePen(color);
    const QPointF from(deviceX(x1), deviceY(y1));
    const QPointF to(deviceX(x2), deviceY(y2));
    // When both ends round to the same pixel, a single point is drawn on that pixel, so a line
    // whose ends meet still marks it.
    if (std::lround(from.x()) == std::lround(to.x()) && std::lround(from.y()) == std::lround(to.y()))
        painter_.drawPoint(QPointF(std::round(from.x()), std::round(from.y())));
    else
        painter_.drawLine(from, to);
}

void PainterSurface::drawBox(double x1, double y1, double x2, double y2, int32_t color)
{
    usePen(color);
    useFillBrush();
    painter_.drawRect(deviceRect(x1, y1, x2, y2));
}

void PainterSurface::drawFilledBox(double x1, double y1, double x2, double y2, int32_t color)
{
    usePen(color);
    useSolidBrush(color);
    painter_.drawRect(deviceRect(x1, y1, x2, y2));
}

void PainterSurface::drawCircle(double x, double y, double radius, int32_t color)
{
    usePen(color);
    useFillBrush();
    // The radius is scaled along x only and used for both axes, so the circle stays round in
    // pixels when the scales differ. abs() keeps a negative scale from giving a negative radius.
    const double r = std::abs(deviceLengthX(radius));
    painter_.drawEllipse(QPointF(deviceX(x), deviceY(y)), r, r);
}

void PainterSurface::drawText(const QString &text)
{
    // The metrics are read first so that font_ is current before it is handed to the painter.
    // usePen then begins the painter if needed, which can mark the font stale again.
    const QFontMetricsF &m = metrics();
    usePen(state().foreColor);
    if (painterFontStale_) {
        painter_.setFont(font_);
        painterFontStale_ = false;
    }
    const double x = deviceX(state().currentX);
    // CurrentY is the top of the text; the first baseline lies one ascent below it.
    double baseline = deviceY(state().currentY) + m.ascent();
    for (const QString &line : textLines(text)) {
        // An empty line draws nothing but still takes up its line height.
        if (!line.isEmpty())
            painter_.drawText(QPointF(x, baseline), line);
        baseline += m.height();
    }
}

void PainterSurface::drawPicture(const QImage &picture, double x, double y, double w, double h, bool smooth)
{
    if (picture.isNull())
        return;
    QPainter &p = painter();
    const QPointF a(deviceX(x), deviceY(y));
    const QPointF b(deviceX(x + w), deviceY(y + h));
    // A target that runs leftwards or upwards on the device shows the picture mirrored.
    const bool mirrorX = b.x() < a.x();
    const bool mirrorY = b.y() < a.y();
    const QRectF target = QRectF(a, b).normalized();
    p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    if (mirrorX || mirrorY)
        p.drawImage(target, picture.mirrored(mirrorX, mirrorY));
    else
        p.drawImage(target, picture);
}

void PainterSurface::clear()
{
    // A printer surface ignores clear.
    if (kind_ == Kind::Printer)
        return;
    QPainter &p = painter();
    const QSizeF size = deviceSizePixels();
    // The painter is translated by the device offset, so the fill starts at the drawable area's
    // corner.
    p.fillRect(QRectF(QPointF(0.0, 0.0), size), toQColor(state().backColor));
}
