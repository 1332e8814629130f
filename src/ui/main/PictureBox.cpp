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
    painter.drawImage(QPoint(0, 0), surface_.image());
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize size = event->size();
    if (size == surface_.image().size())
        return;
    // The scale in force stays; the device behind it changes.
    const DrawSurface::ScaleState scale = surface_.scale();
    surface_.resizePixels(std::max(1, size.width()), std::max(1, size.height()));
    surface_.setScale(scale);
}
