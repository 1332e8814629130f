/*
 * Records drawing instead of painting it: each drawing or document operation appends one Call to
 * calls_ through record(), which stamps it with the base class's State at that moment. Device
 * measures come only from the stored pixel size and dpi. Twips per pixel is 1440 divided by dpi on
 * both axes, so the base class's scale conversions see a plain square-pixel device. The
 * constructor and resizePixels both call deviceChanged after setting the size, so the base class
 * learns of every size change.
 */
#include "RecordingSurface.h"

#include <QImage>

// Negative sizes clamp to 0, and a dpi of 0 or less falls back to 96, so twipsPerPixel never
// divides by zero.
RecordingSurface::RecordingSurface(int widthPixels, int heightPixels, bool printer, double dpi)
    : size_(std::max(widthPixels, 0), std::max(heightPixels, 0)), printer_(printer), dpi_(dpi > 0.0 ? dpi : 96.0)
{
    deviceChanged();
}

// Copies the matching calls in recording order; the vector is empty when none match.
std::vector<RecordingSurface::Call> RecordingSurface::callsOf(Kind kind) const
{
    std::vector<Call> found;
    for (const Call &call : calls_)
        if (call.kind == kind)
            found.push_back(call);
    return found;
}

void RecordingSurface::resizePixels(int widthPixels, int heightPixels)
{
    size_ = QSizeF(std::max(widthPixels, 0), std::max(heightPixels, 0));
    deviceChanged();
}

RecordingSurface::Call &RecordingSurface::record(Kind kind)
{
    // The returned reference points into calls_, so it stays valid only until the next record()
    // grows the vector; callers fill it at once.
    Call &call = calls_.emplace_back();
    call.kind = kind;
    // Snapshots the state now, so later changes to the surface do not alter a call already
    // recorded.
    call.state = state();
    return call;
}

QSizeF RecordingSurface::deviceSizePixels() const { return size_; }
// 1440 twips to the inch: at 96 dpi a pixel is 15 twips.
double RecordingSurface::twipsPerPixelX() const { return 1440.0 / dpi_; }
double RecordingSurface::twipsPerPixelY() const { return 1440.0 / dpi_; }

QSizeF RecordingSurface::outerSizeTwips() const
{
    return QSizeF(size_.width() * twipsPerPixelX(), size_.height() * twipsPerPixelY());
}

// Width follows the longest line and height the line count. Example at 96 dpi and font size 10:
// "ab\r\ncde" is 2 lines, at most 3 characters, so width is 0.6×10×1.333×3 = 24 pixels and height
// is 1.2×10×1.333×2 = 32 pixels.
QSizeF RecordingSurface::textSizePixels(const QString &text) const
{
    QString joined = text;
    // CRLF is replaced first; replacing a lone CR first would turn each CRLF into two breaks and
    // an extra empty line.
    joined.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    joined.replace(u'\r', u'\n');
    // An empty text splits into one empty line, so it measures 0 wide and one line high.
    const QStringList lines = joined.split(u'\n');
    qsizetype widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, line.size());
    const double pointPixels = dpi_ / 72.0;
    return QSizeF(0.6 * FontSize() * pointPixels * double(widest), 1.2 * FontSize() * pointPixels * double(lines.size()));
}

void RecordingSurface::drawLine(double x1, double y1, double x2, double y2, int32_t color)
{
    Call &call = record(Kind::Line);
    call.x1 = x1, call.y1 = y1, call.x2 = x2, call.y2 = y2, call.color = color;
}

void RecordingSurface::drawBox(double x1, double y1, double x2, double y2, int32_t color)
{
    Call &call = record(Kind::Box);
    call.x1 = x1, call.y1 = y1, call.x2 = x2, call.y2 = y2, call.color = color;
}

void RecordingSurface::drawFilledBox(double x1, double y1, double x2, double y2, int32_t color)
{
    Call &call = record(Kind::FilledBox);
    call.x1 = x1, call.y1 = y1, call.x2 = x2, call.y2 = y2, call.color = color;
}

void RecordingSurface::drawCircle(double x, double y, double radius, int32_t color)
{
    Call &call = record(Kind::Circle);
    call.x1 = x, call.y1 = y, call.radius = radius, call.color = color;
}

void RecordingSurface::drawText(const QString &text)
{
    Call &call = record(Kind::Print);
    call.text = text;
    // Colour and position come from the base class at the moment of the call, not from arguments.
    call.color = ForeColor();
    call.x1 = CurrentX(), call.y1 = CurrentY();
}

void RecordingSurface::drawPicture(const QImage &picture, double x, double y, double w, double h, bool smooth)
{
    Call &call = record(Kind::Picture);
    // The destination is stored as corners, so x2 - x1 and y2 - y1 give back the size asked for;
    // only the picture's pixel size is kept, not the image.
    call.x1 = x, call.y1 = y, call.x2 = x + w, call.y2 = y + h;
    call.pictureSize = picture.size();
    call.smooth = smooth;
}

void RecordingSurface::clear()
{
    // A Cls keeps the back colour it would clear to.
    record(Kind::Cls).color = BackColor();
}

// These document calls record only their kind and the state in force.
void RecordingSurface::Refresh() { record(Kind::Refresh); }
void RecordingSurface::NewPage() { record(Kind::NewPage); }
void RecordingSurface::EndDoc() { record(Kind::EndDoc); }
void RecordingSurface::KillDoc() { record(Kind::KillDoc); }
