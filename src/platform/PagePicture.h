#pragma once

#include "PictureSurface.h"
#include "PrinterSurface.h"

#include <memory>

class QPdfWriter;

// A picture of one printer page, for the print preview: the image is the whole page (15 twips a
// pixel, white around the printable area), and the twip scale starts at the printable area's
// top-left corner with the printer's ScaleWidth and ScaleHeight. Texts are measured with the
// printer's metrics, so whatever is laid out on the picture (line heights, centring, page breaks)
// comes out as on the printer; only the pixels differ. It is no printer: Cls clears the page.
class PagePicture : public PictureSurface
{
public:
    explicit PagePicture(const PrinterSurface::PageGeometry &geometry);
    ~PagePicture() override;

    const PrinterSurface::PageGeometry &geometry() const { return geometry_; }

protected:
    QSizeF deviceSizePixels() const override;
    QSizeF outerSizeTwips() const override;
    QSizeF textSizePixels(const QString &text) const override;
    void clear() override;

private:
    PrinterSurface::PageGeometry geometry_;
    std::unique_ptr<QPdfWriter> measure_; // a device of the printer's resolution, never painted on
    mutable QFont measureFont_;
    mutable std::optional<QFontMetricsF> measureMetrics_;
    mutable DrawSurface::State measuredState_;
};
