/*
 * Keeps the scale, drawing state and text position of a surface, leaving device measures and real
 * drawing to subclasses through the pure virtual hooks. Every scale change ends in updateMapping,
 * which turns the scale into an origin and signed pixels-per-unit factors. deviceX/deviceY apply
 * that map and toUser inverts it. The pen, brush and font setters raise their changed flag only
 * when the value really differs, so an implementation can rebuild its painter objects when it next
 * looks.
 */
#include "DrawSurface.h"

#include "SornError.h"

#include <QApplication>
#include <QImage>

#include <cmath>

// Unpacks the rgbColor layout and ignores the top byte: 0x00FF8000 gives red 0, green 128, blue
// 255.
QColor toQColor(int32_t color)
{
    const auto value = uint32_t(color);
    return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}

int32_t fromQColor(const QColor &color)
{
    return rgbColor(color.red(), color.green(), color.blue());
}

DrawSurface::~DrawSurface() = default;

QStringList DrawSurface::textLines(const QString &text)
{
    // Text without any line break, even empty text, is a single line.
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return {text};
    QString joined = text;
    // CR LF becomes LF first so it does not split into two lines with an empty one between;
    // "a\r\nb\rc" gives a, b, c.
    joined.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    joined.replace(u'\r', u'\n');
    return joined.split(u'\n');
}

// --- Scale ------------------------------------------------------------------------------------

void DrawSurface::Scale(double left, double top, double right, double bottom)
{
    // A zero extent would make a factor infinite; the isfinite checks also refuse infinite or NaN
    // edges and differences that overflow.
    if (right == left || bottom == top || !std::isfinite(right - left) || !std::isfinite(bottom - top))
        raiseError(ErrNo::InvalidCall);
    scale_.mode = ScaleMode::User;
    scale_.left = left;
    scale_.top = top;
    scale_.width = right - left;
    scale_.height = bottom - top;
    updateMapping();
}

void DrawSurface::setScaleMode(ScaleMode mode)
{
    scale_.mode = mode;
    updateMapping();
}

DrawSurface::ScaleState DrawSurface::scale() const
{
    ScaleState state = scale_;
    if (state.mode == ScaleMode::User)
        return state;
    // The stored width and height are the last user scale's, so twip and pixel extents come from
    // the device: a 300×200 picture at 15 twips per pixel reads 4500 by 3000 twips.
    const QSizeF size = deviceSizePixels();
    state.left = 0.0;
    state.top = 0.0;
    if (state.mode == ScaleMode::Twip) {
        state.width = size.width() * twipsPerPixelX();
        state.height = size.height() * twipsPerPixelY();
    } else {
        state.width = size.width();
        state.height = size.height();
    }
    return state;
}

void DrawSurface::setScale(const ScaleState &state)
{
    if (state.mode == ScaleMode::User)
        Scale(state.left, state.top, state.left + state.width, state.top + state.height);
    else
        setScaleMode(state.mode);
}

// Must run after any scale or device size change, since the factors of user and twip scales depend
// on them.
void DrawSurface::updateMapping()
{
    const QSizeF size = deviceSizePixels();
    switch (scale_.mode) {
    case ScaleMode::User:
        originX_ = scale_.left;
        originY_ = scale_.top;
        // A device 400 pixels wide with Scale(0, 0, 100, ...) gives factorX 4, so x 25 maps to
        // pixel 100. A top of 100 over a bottom of 0 gives a negative height and factorY, which
        // flips y.
        factorX_ = size.width() / scale_.width;
        factorY_ = size.height() / scale_.height;
        break;
    case ScaleMode::Twip:
        originX_ = 0.0;
        originY_ = 0.0;
        factorX_ = 1.0 / twipsPerPixelX();
        factorY_ = 1.0 / twipsPerPixelY();
        break;
    case ScaleMode::Pixel:
        originX_ = 0.0;
        originY_ = 0.0;
        factorX_ = 1.0;
        factorY_ = 1.0;
        break;
    }
}

double DrawSurface::pixelWidth() const
{
    // Factors are signed, so the absolute value keeps the measure positive; a zero factor gives 0
    // rather than dividing by it.
    return factorX_ == 0.0 ? 0.0 : std::abs(1.0 / factorX_);
}

double DrawSurface::pixelHeight() const
{
    return factorY_ == 0.0 ? 0.0 : std::abs(1.0 / factorY_);
}

QPointF DrawSurface::toUser(const QPointF &device) const
{
    // A zero factor (a zero-sized device under a user scale) maps every device point to the
    // origin.
    if (factorX_ == 0.0 || factorY_ == 0.0)
        return QPointF(originX_, originY_);
    return QPointF(originX_ + device.x() / factorX_, originY_ + device.y() / factorY_);
}

QPointF DrawSurface::toDevice(const QPointF &user) const
{
    return QPointF(deviceX(user.x()), deviceY(user.y()));
}

// --- State ------------------------------------------------------------------------------------

void DrawSurface::setDrawWidth(int pixels)
{
    // Widths of 0 or below are stored as 1.
    pixels = std::max(pixels, 1);
    if (pixels != state_.drawWidth) {
        state_.drawWidth = pixels;
        penChanged_ = true;
    }
}

void DrawSurface::setDrawStyle(LineStyle style)
{
    if (style != state_.drawStyle) {
        state_.drawStyle = style;
        penChanged_ = true;
    }
}

void DrawSurface::setFillStyle(FillStyle style)
{
    if (style != state_.fillStyle) {
        state_.fillStyle = style;
        brushChanged_ = true;
    }
}

void DrawSurface::setFillColor(int32_t color)
{
    if (color != state_.fillColor) {
        state_.fillColor = color;
        brushChanged_ = true;
    }
}

void DrawSurface::setForeColor(int32_t color)
{
    // Unlike the pen, brush and font setters, this raises no changed flag and stores the value
    // even when it is equal.
    state_.foreColor = color;
}

void DrawSurface::setBackColor(int32_t color)
{
    state_.backColor = color;
}

void DrawSurface::setFontName(const QString &name)
{
    if (name != state_.fontName) {
        state_.fontName = name;
        fontChanged_ = true;
    }
}

void DrawSurface::setFontSize(double points)
{
    if (points != state_.fontSize) {
        state_.fontSize = points;
        fontChanged_ = true;
    }
}

void DrawSurface::setFontBold(bool bold)
{
    if (bold != state_.fontBold) {
        state_.fontBold = bold;
        fontChanged_ = true;
    }
}

void DrawSurface::setFontItalic(bool italic)
{
    if (italic != state_.fontItalic) {
        state_.fontItalic = italic;
        fontChanged_ = true;
    }
}

void DrawSurface::setFontUnderline(bool underline)
{
    if (underline != state_.fontUnderline) {
        state_.fontUnderline = underline;
        fontChanged_ = true;
    }
}

// --- Drawing ----------------------------------------------------------------------------------

void DrawSurface::Print(const QString &text)
{
    drawText(text);
    // The step is taken in device pixels because texts hang down on the device. In twips at 15 per
    // pixel, CurrentY 300 (pixel 20) and a 13-pixel text give pixel 33, which is CurrentY 495.
    // With a zero factor, CurrentY stays put.
    if (factorY_ != 0.0) {
        const double below = deviceY(state_.currentY) + textSizePixels(text).height();
        state_.currentY = originY_ + below / factorY_;
    }
    // ScaleLeft is worked out anew, so in twip and pixel modes it is 0.
    state_.currentX = ScaleLeft();
}

double DrawSurface::TextWidth(const QString &text) const
{
    if (factorX_ == 0.0)
        return 0.0;
    // The device width is divided by the signed factor, and the absolute value keeps the measure
    // positive when x runs leftwards.
    return std::abs(textSizePixels(text).width() / factorX_);
}

double DrawSurface::TextHeight(const QString &text) const
{
    if (factorY_ == 0.0)
        return 0.0;
    return std::abs(textSizePixels(text).height() / factorY_);
}

void DrawSurface::PaintPicture(const QImage &picture, double x, double y, double w, double h, bool smooth)
{
    drawPicture(picture, x, y, w, h, smooth);
}

void DrawSurface::Cls()
{
    clear();
    state_.currentX = 0.0;
    state_.currentY = 0.0;
}

QPalette DrawSurface::palette() const
{
    // The base surface knows no window, so it answers with the application-wide palette.
    return QApplication::palette();
}
