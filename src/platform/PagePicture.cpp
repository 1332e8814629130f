/*
 * Draws a printer page into a picture image for the preview while measuring text against a
 * separate device at the printer's resolution. The constructor sizes the image to the whole page
 * and moves the drawing origin to the printable area's corner. textSizePixels builds a font and
 * metrics for that device only when the drawing state's font differs from the one last measured.
 * It then converts the printer-pixel sizes into picture pixels. clear paints the whole image,
 * margins included.
 */
#include "PagePicture.h"

#include "Twips.h"

#include <QBuffer>
#include <QPdfWriter>

#include <cmath>

namespace {

bool sameFont(const DrawSurface::State &a, const DrawSurface::State &b)
{
    return a.fontName == b.fontName && a.fontSize == b.fontSize && a.fontBold == b.fontBold
           && a.fontItalic == b.fontItalic && a.fontUnderline == b.fontUnderline;
}

} // namespace

PagePicture::PagePicture(const PrinterSurface::PageGeometry &geometry)
    : PictureSurface(int(std::lround(geometry.pageTwips.width() / Twips::PerPixel)),
                     int(std::lround(geometry.pageTwips.height() / Twips::PerPixel))),
      geometry_(geometry)
{
    // QPdfWriter wants a device to write to even though nothing is written.
    auto *sink = new QBuffer;
    // The buffer is parented to the writer, so it is deleted along with it.
    measure_ = std::make_unique<QPdfWriter>(sink);
    sink->setParent(measure_.get());
    // A geometry without a resolution is measured at 600 pixels an inch.
    measure_->setResolution(geometry_.resolution > 0 ? geometry_.resolution : 600);
    setDeviceOffset(QPointF(geometry_.printableTwips.x() / Twips::PerPixel, geometry_.printableTwips.y() / Twips::PerPixel));
    deviceChanged();
}

PagePicture::~PagePicture() = default;

QSizeF PagePicture::deviceSizePixels() const
{
    return QSizeF(geometry_.printableTwips.width() / Twips::PerPixel, geometry_.printableTwips.height() / Twips::PerPixel);
}

QSizeF PagePicture::outerSizeTwips() const { return geometry_.pageTwips; }

QSizeF PagePicture::textSizePixels(const QString &text) const
{
    // The metrics are cached against a copy of the state, so they are rebuilt only when one of the
    // five font fields differs from the last measurement.
    if (!measureMetrics_ || !sameFont(measuredState_, state())) {
        measureFont_ = QFont(state().fontName);
        // A font size of 0 or less is measured as 1 point.
        measureFont_.setPointSizeF(state().fontSize > 0.0 ? state().fontSize : 1.0);
        measureFont_.setBold(state().fontBold);
        measureFont_.setItalic(state().fontItalic);
        measureFont_.setUnderline(state().fontUnderline);
        measureMetrics_.emplace(measureFont_, measure_.get());
        measuredState_ = state();
    }
    double width = 0.0;
    const QStringList lines = textLines(text);
    for (const QString &line : lines)
        width = std::max(width, measureMetrics_->horizontalAdvance(line));
    // Printer pixels to twips to picture pixels.
    const double toPicture = 1440.0 / measure_->resolution() / Twips::PerPixel;
    return QSizeF(width * toPicture, measureMetrics_->height() * double(lines.size()) * toPicture);
}

void PagePicture::clear()
{
    QPainter &p = painter();
    p.save();
    // Without the transform the device offset no longer applies, so the fill covers the margins
    // around the printable area too.
    p.resetTransform();
    p.fillRect(QRectF(QPointF(0.0, 0.0), QSizeF(image().size())), toQColor(BackColor()));
    p.restore();
}
