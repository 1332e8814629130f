/*
 * A widget that shows its surface's image and keeps that surface the size of the widget, restoring
 * the scale after each resize.
 */
#include "PictureBox.h"

#include <QPainter>
#include <QResizeEvent>

PictureBox::PictureBox(QWidget *parent) : QWidget(parent), surface_(1, 1)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    surface_.onRefresh = [this] { update(); };
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), surface().image());
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitSurface();
}

PictureSurface &PictureBox::surface()
{
    fitSurface();
    return surface_;
}

void PictureBox::fitSurface()
{
    // Sizes below 1 become 1. An unchanged size keeps the image and its drawing.
    const QSize size(std::max(1, width()), std::max(1, height()));
    if (size == surface_.image().size())
        return;
    const DrawSurface::ScaleState scale = surface_.scale();
    surface_.resizePixels(size.width(), size.height());
    surface_.setScale(scale);
}
