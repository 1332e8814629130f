#pragma once

#include "PictureSurface.h"

#include <QWidget>

// A picture box: a widget over a picture surface of its own size. What is drawn on the surface
// stays in its image (resizing clears it) and the widget shows the image; its paint event only
// shows it. The surface keeps the scale last set, so a mouse position maps to user units.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    PictureSurface &surface() { return surface_; }
    const PictureSurface &surface() const { return surface_; }
    // A widget position in the surface's user units.
    QPointF toUser(const QPointF &widgetPixels) const { return surface_.toUser(widgetPixels); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    PictureSurface surface_;
};
