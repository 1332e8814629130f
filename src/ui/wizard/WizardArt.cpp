/*
 * Paints the wizard's pictures into new white RGB32 images with QPainter. buttonPicture draws a
 * shaded, rounded red face and, for Back or Forward, a white triangle near the matching end.
 * layoutSketch draws a plan of the walls, interior, side panels and two sliding doors. Every part
 * is scaled from the image's width and height, so any size works.
 */
#include "WizardArt.h"

#include <QPainter>
#include <QPainterPath>

namespace WizardArt {

QImage buttonPicture(QSize size, Button kind)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moving the edges in by half a pixel puts the one-pixel outline on pixel centres, so the
    // antialiased stroke stays inside the image.
    const QRectF face = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient shade(face.topLeft(), face.bottomLeft());
    shade.setColorAt(0.0, red().lighter(125));
    shade.setColorAt(1.0, red().darker(115));
    painter.setPen(red().darker(140));
    painter.setBrush(shade);
    painter.drawRoundedRect(face, 5, 5);
    if (kind != Button::Plain) {
        const double h = face.height();
        // The tip lies 0.35 of the face height in from the outer end, and the base lies 0.45
        // further in; for a face 29 high, a Back arrow's tip is 10.15 right of the left edge and
        // its base is 13.05 right of the tip.
        const double tip = kind == Button::Back ? face.left() + h * 0.35 : face.right() - h * 0.35;
        const double base = kind == Button::Back ? tip + h * 0.45 : tip - h * 0.45;
        QPainterPath arrow;
        arrow.moveTo(tip, face.center().y());
        arrow.lineTo(base, face.top() + h * 0.25);
        arrow.lineTo(base, face.bottom() - h * 0.25);
        arrow.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawPath(arrow);
    }
    return image;
}

QImage layoutSketch(int layout, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const double w = size.width();
    const double h = size.height();
    const double m = w * 0.1;       // margin
    const double wall = w * 0.08;   // wall thickness
    const QColor wallColour(120, 120, 120);
    const QColor interior(235, 225, 205);
    const QColor panel(160, 120, 80);
    const QColor door = red();

    // Layout 5 fills the back and both sides with interior and returns before any panels or doors
    // are drawn.
    const bool threeWalls = layout == 5;
    const QRectF backWall(m, m, w - 2 * m, wall);
    const double innerLeft = m + wall;
    const double innerRight = w - m - wall;
    const double depthBottom = h * 0.62;
    painter.fillRect(backWall, wallColour);
    painter.fillRect(QRectF(m, m, wall, h - 2 * m), wallColour);
    painter.fillRect(QRectF(w - m - wall, m, wall, h - 2 * m), wallColour);

    QRectF closet(innerLeft, m + wall, innerRight - innerLeft, depthBottom - m - wall);
    if (threeWalls) {
        // Interiors along the back wall and both side walls.
        const double d = closet.height() * 0.6;
        painter.fillRect(QRectF(innerLeft, m + wall, innerRight - innerLeft, d), interior);
        painter.fillRect(QRectF(innerLeft, m + wall, d, h - 2 * m - wall), interior);
        painter.fillRect(QRectF(innerRight - d, m + wall, d, h - 2 * m - wall), interior);
        return image;
    }
    const double panelWidth = w * 0.07;
    // Layouts 1 and 2 get a left panel and layouts 1 and 3 a right one, each reaching 0.06 of the
    // height past the interior's front.
    const bool leftPanel = layout == 1 || layout == 2;
    const bool rightPanel = layout == 1 || layout == 3;
    painter.fillRect(closet, interior);
    if (leftPanel)
        painter.fillRect(QRectF(innerLeft, closet.top(), panelWidth, closet.height() + h * 0.06), panel);
    if (rightPanel)
        painter.fillRect(QRectF(innerRight - panelWidth, closet.top(), panelWidth, closet.height() + h * 0.06), panel);
    // Each door is half the opening plus 0.03 of the width, the rear one flush left and the front
    // one flush right, so they overlap by 0.06 of the width: at width 200 with no panels, the
    // opening runs from 36 to 164 and the doors cover 36–106 and 94–164.
    if (layout >= 1 && layout <= 4) {
        // Two sliding doors on their two tracks in front of the interior.
        const double left = innerLeft + (leftPanel ? panelWidth : 0.0);
        const double right = innerRight - (rightPanel ? panelWidth : 0.0);
        const double half = (right - left) / 2.0;
        const double thick = h * 0.05;
        painter.fillRect(QRectF(left, depthBottom, half + w * 0.03, thick), door);
        painter.fillRect(QRectF(left + half - w * 0.03, depthBottom + thick, right - left - half + w * 0.03, thick),
                         door.darker(130));
    }
    return image;
}

} // namespace WizardArt
