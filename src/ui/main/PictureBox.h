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

    // The surface, of the widget's size also while the widget is hidden (a hidden widget hears
    // of no resize).
    PictureSurface &surface();
    const PictureSurface &surface() const { return const_cast<PictureBox *>(this)->surface(); }
    // A widget position in the surface's user units.
    QPointF toUser(const QPointF &widgetPixels) const { return surface().toUser(widgetPixels); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // A new image of the widget's size (cleared), the scale in force kept.
    void fitSurface();

    PictureSurface surface_;
};
