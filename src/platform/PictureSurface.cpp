/*
 * Owns the picture's pixels in an image and points the painter surface at it. Each resize or
 * direct edit first ends painting, so no painter is left on an image that is being replaced or
 * changed.
 */
#include "PictureSurface.h"

#include "Twips.h"

#include <cmath>

namespace {

QImage blankImage(int width, int height, int32_t color)
{
    // A zero or negative size becomes one pixel, so the image is never null.
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    image.fill(toQColor(color));
    return image;
}

} // namespace

PictureSurface::PictureSurface(int widthPixels, int heightPixels) : PainterSurface(Kind::Picture)
{
    image_ = blankImage(widthPixels, heightPixels, BackColor());
    setDevice(&image_);
}

PictureSurface::~PictureSurface()
{
    endPainting(); // before the image goes
}

void PictureSurface::resizePixels(int widthPixels, int heightPixels)
{
    endPainting();
    image_ = blankImage(widthPixels, heightPixels, BackColor());
    setDevice(&image_);
}

void PictureSurface::resizeTwips(double widthTwips, double heightTwips)
{
    resizePixels(int(std::lround(widthTwips / Twips::PerPixel)), int(std::lround(heightTwips / Twips::PerPixel)));
}

QImage &PictureSurface::editImage()
{
    endPainting();
    return image_;
}

void PictureSurface::Refresh()
{
    if (onRefresh)
        onRefresh();
}
