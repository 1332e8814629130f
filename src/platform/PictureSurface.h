#pragma once

#include "PainterSurface.h"

#include <QImage>

#include <functional>

// A picture: a surface that owns its image, so the canvas can copy it to the screen in one piece
// and pictures can be turned or saved. The picture keeps what is drawn on it (it is never drawn
// again by itself); a new or resized picture is cleared to the back colour. 15 twips per pixel.
class PictureSurface : public PainterSurface
{
public:
    // A picture of at least one pixel each way.
    explicit PictureSurface(int widthPixels = 1, int heightPixels = 1);
    ~PictureSurface() override;

    void resizePixels(int widthPixels, int heightPixels);
    void resizeTwips(double widthTwips, double heightTwips); // to the nearest whole pixel

    // What has been drawn so far.
    const QImage &image() const { return image_; }
    // The image for direct pixel work; drawing through the surface resumes afterwards.
    QImage &editImage();

    // Tells the widget that shows the picture to repaint (installed by that widget).
    std::function<void()> onRefresh;
    void Refresh() override;

private:
    QImage image_;
};
