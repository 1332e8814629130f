/*
 * Paints the program's pictures with QPainter and returns them as QImages: the brand mark, a logo
 * with name and tag line, a tab shape, toolbar and start-window buttons, a printer icon and a
 * measuring diagram of a wall opening. writeHelp also writes a multi-page help PDF. Each image
 * function creates an image of the requested size, sizes all geometry as fractions of its width or
 * height so any size scales alike, ends the painter and returns the image. The helpers in the
 * anonymous namespace draw shared pieces such as the mark, button faces, symbols and text blocks,
 * and logo and writeHelp reuse the mark.
 */
#include "Artwork.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace Artwork {

namespace {

// Builds the one sans font used for all text, sized in pixels: the size is rounded and clamped to
// at least 1, so 0.4 gives 1 and 12.6 gives 13.
QFont sans(double pixels, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// The mark inside `r`: a back door and a front door overlapping it, each with its fillings
// divided by a bar.
void drawMark(QPainter &p, const QRectF &r, const QColor &accent)
{
    const double w = r.width();
    const double h = r.height();
    const double doorW = w * 0.56;
    const double radius = w * 0.06;
    const QRectF back(r.left(), r.top(), doorW, h);
    // Each door is 56% of the width, so the two overlap by 12% of it; for w = 100 the back spans
    // 0–56 and the front spans 44–100.
    const QRectF front(r.right() - doorW, r.top() + h * 0.0, doorW, h);
    // The back door is painted first so the front door covers the overlap.
    p.setPen(Qt::NoPen);
    p.setBrush(accent.lighter(145));
    p.drawRoundedRect(back, radius, radius);
    QLinearGradient face(front.topLeft(), front.bottomRight());
    face.setColorAt(0, accent.lighter(115));
    face.setColorAt(1, accent.darker(115));
    p.setBrush(face);
    p.drawRoundedRect(front, radius, radius);
    // Fillings: a light pane in each door, split by a divider.
    const double inset = w * 0.07;
    p.setBrush(QColor(255, 255, 255, 200));
    // The pane is the front door shrunk by 7% of the width on every side, and both fillings are
    // cut from it.
    const QRectF pane = front.adjusted(inset, inset, -inset, -inset);
    // The divider sits at 62% of the pane's height, and each filling stops 0.4 inset short of it,
    // leaving a gap of 0.8 inset. With inset 7 and the pane top at 7 with height 86, the split is
    // about 60.3, the upper filling ends near 57.5 and the lower one starts near 63.1.
    const double split = pane.top() + pane.height() * 0.62;
    p.drawRoundedRect(QRectF(pane.left(), pane.top(), pane.width(), split - pane.top() - inset * 0.4), radius * 0.5,
                      radius * 0.5);
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawRoundedRect(QRectF(pane.left(), split + inset * 0.4, pane.width(), pane.bottom() - split - inset * 0.4),
                      radius * 0.5, radius * 0.5);
    // A highlight across the front pane.
    p.setBrush(QColor(255, 255, 255, 90));
    // The highlight is a thin quadrilateral across the top-left corner of the pane, drawn in
    // translucent white over the upper filling.
    const QPainterPath glint = polygon({QPointF(pane.left() + pane.width() * 0.15, pane.top()),
                                        QPointF(pane.left() + pane.width() * 0.42, pane.top()),
                                        QPointF(pane.left(), pane.top() + pane.height() * 0.38),
                                        QPointF(pane.left(), pane.top() + pane.height() * 0.2)});
    p.drawPath(glint);
}

void buttonFace(QPainter &p, const QRectF &r, const QColor &colour)
{
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    face.setColorAt(0, colour.lighter(135));
    face.setColorAt(0.5, colour);
    face.setColorAt(1, colour.darker(125));
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(face);
    // The half-pixel inset keeps the 1-pixel rim inside the image instead of clipping half of it.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), r.height() * 0.22, r.height() * 0.22);
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    p.drawLine(QPointF(r.left() + r.height() * 0.25, r.top() + 1.5),
               QPointF(r.right() - r.height() * 0.25, r.top() + 1.5));
}

// Draws a block arrow as a seven-point outline: the tip lies half the size from the centre, and
// the shaft is 36% of the size tall. `d` mirrors every x offset, so the same points give a left or
// right arrow. It uses the current brush and pen.
void arrow(QPainter &p, const QPointF &centre, double size, bool right)
{
    const double d = right ? 1.0 : -1.0;
    const QPainterPath path = polygon({QPointF(centre.x() + d * size * 0.5, centre.y()),
                                       QPointF(centre.x() - d * size * 0.05, centre.y() - size * 0.45),
                                       QPointF(centre.x() - d * size * 0.05, centre.y() - size * 0.18),
                                       QPointF(centre.x() - d * size * 0.5, centre.y() - size * 0.18),
                                       QPointF(centre.x() - d * size * 0.5, centre.y() + size * 0.18),
                                       QPointF(centre.x() - d * size * 0.05, centre.y() + size * 0.18),
                                       QPointF(centre.x() - d * size * 0.05, centre.y() + size * 0.45)});
    p.drawPath(path);
}

void cross(QPainter &p, const QPointF &centre, double size, const QColor &colour)
{
    // The stroke width is 20% of the size and the arms run ±32% from the centre, so size 20 gives
    // a cross 12.8 wide drawn with a 4-pixel pen.
    p.setPen(QPen(colour, size * 0.2, Qt::SolidLine, Qt::RoundCap));
    const double h = size * 0.32;
    p.drawLine(centre + QPointF(-h, -h), centre + QPointF(h, h));
    p.drawLine(centre + QPointF(h, -h), centre + QPointF(-h, h));
}

void question(QPainter &p, const QPointF &centre, double size, const QColor &colour)
{
    p.setPen(QPen(colour, size * 0.16, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const double r = size * 0.22;
    QPainterPath hook;
    // The hook is an arc on a circle of radius 22% of the size in the upper part of the symbol. It
    // starts at 160° and sweeps −230°, which is clockwise in Qt's angles, then runs a straight
    // stem to just below the centre. The dot is a filled disc further down.
    hook.arcMoveTo(QRectF(centre.x() - r, centre.y() - size * 0.42, 2 * r, 2 * r), 160);
    hook.arcTo(QRectF(centre.x() - r, centre.y() - size * 0.42, 2 * r, 2 * r), 160, -230);
    hook.lineTo(centre.x(), centre.y() + size * 0.12);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QPointF(centre.x(), centre.y() + size * 0.34), size * 0.09, size * 0.09);
}

// A sheet of paper with a folded corner.
QPainterPath sheet(const QRectF &r)
{
    // The fold cuts a corner of 30% of the width off the top right. startButton draws its shaded
    // corner triangle with the same fraction so the two meet.
    const double fold = r.width() * 0.3;
    return polygon({r.topLeft(), QPointF(r.right() - fold, r.top()), QPointF(r.right(), r.top() + fold),
                    r.bottomRight(), r.bottomLeft()});
}

// Text is bottom-aligned in `r`. An accent bar 1.6 heights long and 8% of the height thick sits
// 12% of the height below it.
void heading(QPainter &p, const QRectF &r, const QString &text, const QColor &accent)
{
    p.setFont(sans(r.height() * 0.55, true));
    p.setPen(QColor(30, 34, 40));
    p.drawText(r, Qt::AlignLeft | Qt::AlignBottom, text);
    p.fillRect(QRectF(r.left(), r.bottom() + r.height() * 0.12, r.height() * 1.6, r.height() * 0.08), accent);
}

// Writes `paragraphs` from `top` down, each wrapped to the width; returns the y after them.
double paragraphs(QPainter &p, double left, double top, double width, double size, const QStringList &texts)
{
    p.setFont(sans(size));
    p.setPen(QColor(40, 44, 50));
    double y = top;
    for (const QString &text : texts) {
        // The area is made very tall so wrapping is only limited by the width and no paragraph is
        // clipped. boundingRect gives the height that was actually used.
        const QRectF area(left, y, width, 100000);
        const QRectF used = p.boundingRect(area, Qt::TextWordWrap, text);
        p.drawText(area, Qt::TextWordWrap, text);
        // Paragraphs are spaced by 0.7 of the font size. For size 14 and a paragraph three lines
        // tall, y moves down by those lines plus 9.8.
        y += used.height() + size * 0.7;
    }
    return y;
}

} // namespace

// Closes the outline so fills and strokes join the last point back to the first. Used by the
// helpers above as well as by callers.
QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QColor accentOf(int productConcept)
{
    // Only concept 4 gets the blue accent, and every other value gets the brown one.
    return productConcept == 4 ? QColor(46, 74, 149) : QColor(178, 112, 58);
}

QImage mark(const QColor &accent, const QSize &size)
{
    // The background stays transparent, so only the mark itself is opaque.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(size.width(), size.height());
    // The mark's box is 86% by 94% of the shorter side, centred. For a 64×64 image it is about
    // (4.48, 1.92) with size 55.04×60.16.
    const QRectF r((size.width() - side * 0.86) / 2, (size.height() - side * 0.94) / 2, side * 0.86, side * 0.94);
    drawMark(p, r, accent);
    p.end();
    return image;
}

QImage logo(const QString &name, const QString &line, const QColor &accent, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double h = size.height();
    const double markH = h * 0.7;
    // The mark fills 70% of the height, is 0.8 as wide as it is tall, and is centred vertically
    // with a left margin of 15% of the height.
    const QRectF markRect(h * 0.15, (h - markH) / 2, markH * 0.8, markH);
    drawMark(p, markRect, accent);
    const double textLeft = markRect.right() + h * 0.16;
    // The text column runs from just right of the mark to 10% of the height short of the right
    // edge, and both text lines are shrunk to fit it.
    const double textWidth = size.width() - textLeft - h * 0.1;
    // The name as large as fits, the line under it smaller, in the concept's colour.
    double namePixels = h * 0.42;
    QFont nameFont = sans(namePixels, true);
    // Shrinks the name one pixel at a time until it fits or reaches 6 pixels, so a long name can
    // still overflow at 6. For h = 100 it starts at 42 pixels.
    while (namePixels > 6 && QFontMetricsF(nameFont).horizontalAdvance(name) > textWidth) {
        namePixels -= 1;
        nameFont = sans(namePixels, true);
    }
    p.setFont(nameFont);
    p.setPen(QColor(34, 38, 46));
    p.drawText(QRectF(textLeft, 0, textWidth, h * 0.62), Qt::AlignLeft | Qt::AlignBottom, name);
    // An empty tag line draws nothing, and the name keeps its place in the upper 62% of the
    // height.
    if (!line.isEmpty()) {
        double linePixels = h * 0.17;
        QFont lineFont = sans(linePixels);
        // The tag line starts at 17% of the height and shrinks in half-pixel steps down to 5.
        // Because sans rounds the size, two steps can give the same font.
        while (linePixels > 5 && QFontMetricsF(lineFont).horizontalAdvance(line) > textWidth) {
            linePixels -= 0.5;
            lineFont = sans(linePixels);
        }
        p.setFont(lineFont);
        p.setPen(accent.darker(110));
        p.drawText(QRectF(textLeft, h * 0.64, textWidth, h * 0.3), Qt::AlignLeft | Qt::AlignTop, line);
    }
    p.end();
    return image;
}

QImage tab(const QColor &colour, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    QPainterPath shape;
    // The outline starts at the bottom-left corner, slopes in to 30% of the height, curves onto
    // the top edge at 8% of the height, runs across, and mirrors down to the bottom-right corner.
    shape.moveTo(0, h);
    shape.lineTo(h * 0.3, h * 0.25);
    shape.quadTo(h * 0.38, h * 0.08, h * 0.6, h * 0.08);
    shape.lineTo(w - h * 0.6, h * 0.08);
    shape.quadTo(w - h * 0.38, h * 0.08, w - h * 0.3, h * 0.25);
    shape.lineTo(w, h);
    shape.closeSubpath();
    QLinearGradient face(0, 0, 0, h);
    face.setColorAt(0, colour.lighter(125));
    face.setColorAt(1, colour);
    p.setPen(QPen(colour.darker(140), 1));
    p.setBrush(face);
    p.drawPath(shape);
    p.setPen(QPen(QColor(255, 255, 255, 110), 1));
    // The highlight runs only along the straight part of the top edge, between the two curves.
    p.drawLine(QPointF(h * 0.6, h * 0.08 + 1.5), QPointF(w - h * 0.6, h * 0.08 + 1.5));
    p.end();
    return image;
}

QImage button(const QString &symbol, const QSize &size)
{
    const QColor blue(46, 74, 149);
    QImage image(size, QImage::Format_RGB32);
    // The image is filled with the plain blue first, so the pixels outside the rounded corners of
    // the lighter face stay blue.
    image.fill(blue);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double h = size.height();
    buttonFace(p, QRectF(0, 0, size.width(), h), blue.lighter(115));
    // The disc for non-arrow symbols sits at the left, its centre 0.6 heights from the left edge,
    // with a diameter of 62% of the height.
    const QPointF centre(h * 0.6, h / 2);
    const double s = h * 0.62;
    // A white disc holds the symbol.
    p.setPen(Qt::NoPen);
    // The white brush set here also fills the arrow, because arrow draws with whatever brush is
    // current.
    p.setBrush(QColor(255, 255, 255));
    if (symbol == QLatin1String("left") || symbol == QLatin1String("right")) {
        // Arrows sit in the middle of their buttons: they carry no caption.
        const QPointF mid(size.width() / 2.0, h / 2);
        arrow(p, mid, h * 0.7, symbol == QLatin1String("right"));
    } else {
        p.drawEllipse(centre, s / 2, s / 2);
        // Any symbol other than the arrows and "cancel" gets the question mark.
        if (symbol == QLatin1String("cancel"))
            cross(p, centre, s, blue);
        else
            question(p, centre, s, blue);
    }
    p.end();
    return image;
}

QImage startButton(const QString &symbol, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    // The background is the mask colour, so whoever uses these images can treat those pixels as
    // see-through.
    image.fill(QColor::fromRgb(MaskColour));
    QPainter p(&image);
    // Hard edges: an anti-aliased edge would mix the mask colour into the symbol's rim.
    p.setRenderHint(QPainter::Antialiasing, false);
    const double w = size.width();
    const double h = size.height();
    const QRectF page(w * 0.2, h * 0.1, w * 0.56, h * 0.78);
    p.setPen(QPen(QColor(70, 76, 86), 1));
    // The folder is drawn back panel, then a white sheet, then a lighter front flap over both, and
    // the function returns early without the sheet shared by the other symbols.
    if (symbol == QLatin1String("open")) {
        // A folder with a sheet in it.
        p.setBrush(QColor(226, 178, 72));
        const QPainterPath back =
            polygon({QPointF(w * 0.1, h * 0.28), QPointF(w * 0.38, h * 0.28), QPointF(w * 0.44, h * 0.36),
                     QPointF(w * 0.9, h * 0.36), QPointF(w * 0.9, h * 0.84), QPointF(w * 0.1, h * 0.84)});
        p.drawPath(back);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(w * 0.24, h * 0.2, w * 0.5, h * 0.4));
        p.setBrush(QColor(246, 204, 100));
        const QPainterPath front = polygon({QPointF(w * 0.1, h * 0.84), QPointF(w * 0.2, h * 0.48),
                                            QPointF(w * 0.98, h * 0.48), QPointF(w * 0.9, h * 0.84)});
        p.drawPath(front);
        p.end();
        return image;
    }
    p.setBrush(Qt::white);
    // Every symbol except "open" shares this sheet and its shaded folded corner. "new" adds a
    // sketch and a plus sign; anything else gets faint blank lines.
    p.drawPath(sheet(page));
    p.setBrush(QColor(214, 220, 228));
    const QPainterPath corner = polygon({QPointF(page.right() - page.width() * 0.3, page.top()),
                                         QPointF(page.right() - page.width() * 0.3, page.top() + page.width() * 0.3),
                                         QPointF(page.right(), page.top() + page.width() * 0.3)});
    p.drawPath(corner);
    if (symbol == QLatin1String("new")) {
        // A closet sketched on the sheet and a plus sign.
        p.setPen(QPen(QColor(120, 128, 140), 1));
        p.drawRect(QRectF(page.left() + page.width() * 0.15, page.top() + page.height() * 0.35, page.width() * 0.5,
                          page.height() * 0.5));
        p.drawLine(QPointF(page.left() + page.width() * 0.4, page.top() + page.height() * 0.35),
                   QPointF(page.left() + page.width() * 0.4, page.top() + page.height() * 0.85));
        // The green disc sits at the lower right, overlapping the sheet's edge. Its plus is two
        // white bars 1.2 radii long and 0.32 radii thick.
        const QPointF c(w * 0.74, h * 0.72);
        const double r = w * 0.17;
        p.setPen(QPen(QColor(30, 110, 50), 1));
        p.setBrush(QColor(60, 170, 80));
        p.drawEllipse(c, r, r);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(c.x() - r * 0.6, c.y() - r * 0.16, r * 1.2, r * 0.32));
        p.drawRect(QRectF(c.x() - r * 0.16, c.y() - r * 0.6, r * 0.32, r * 1.2));
    } else {
        // Blank: lines of nothing yet, faint.
        p.setPen(QPen(QColor(200, 206, 214), 1));
        for (int i = 0; i < 4; ++i) {
            // Four faint lines start at 45% of the page height, 12% apart, so the last is at 81%.
            const double y = page.top() + page.height() * (0.45 + 0.12 * i);
            p.drawLine(QPointF(page.left() + page.width() * 0.15, y), QPointF(page.right() - page.width() * 0.15, y));
        }
    }
    p.end();
    return image;
}

QImage printer(const QSize &size)
{
    // A premultiplied transparent image, so the printer has no background.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    // The rim pen is a twenty-fourth of the width but never thinner than 1 pixel, so a 16-pixel
    // icon still gets a 1-pixel rim.
    const QPen rim(QColor(62, 68, 78), std::max(1.0, w / 24.0));
    p.setPen(rim);
    // The sheet waiting in the paper feed at the back, standing out above the body.
    p.setBrush(Qt::white);
    // The waiting sheet is drawn before the body so the body covers its lower part and only its
    // top shows.
    p.drawRect(QRectF(w * 0.25, h * 0.06, w * 0.5, h * 0.4));
    // The body, lit from the top, with its paper slot.
    QLinearGradient body(QPointF(0, h * 0.36), QPointF(0, h * 0.76));
    body.setColorAt(0, QColor(206, 212, 222));
    body.setColorAt(1, QColor(138, 146, 160));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(w * 0.06, h * 0.36, w * 0.88, h * 0.4), w * 0.08, h * 0.08);
    p.setBrush(QColor(44, 48, 56));
    p.drawRect(QRectF(w * 0.22, h * 0.62, w * 0.56, h * 0.05));
    // A green lamp at the right of the front.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 180, 80));
    p.drawEllipse(QPointF(w * 0.8, h * 0.47), w * 0.05, h * 0.05);
    // The printed sheet coming out at the front, with its lines.
    p.setPen(rim);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(w * 0.25, h * 0.66, w * 0.5, h * 0.28));
    p.setPen(QPen(QColor(120, 128, 140), std::max(1.0, w / 32.0)));
    for (int i = 0; i < 2; ++i) {
        const double y = h * (0.76 + 0.09 * i);
        p.drawLine(QPointF(w * 0.33, y), QPointF(w * 0.67, y));
    }
    p.end();
    return image;
}

QImage measure(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double w = size.width();
    const double h = size.height();
    // The opening in a wall, seen from the front: side walls, ceiling and floor.
    const QRectF opening(w * 0.2, h * 0.14, w * 0.62, h * 0.66);
    p.fillRect(QRectF(0, 0, w, h * 0.14), QColor(236, 236, 234));
    p.fillRect(QRectF(0, opening.bottom(), w, h - opening.bottom()), QColor(222, 206, 182));
    QLinearGradient back(opening.topLeft(), opening.bottomLeft());
    back.setColorAt(0, QColor(246, 244, 240));
    back.setColorAt(1, QColor(230, 228, 222));
    p.fillRect(opening, back);
    p.fillRect(QRectF(0, opening.top(), opening.left(), opening.height()), QColor(214, 212, 206));
    p.fillRect(QRectF(opening.right(), opening.top(), w - opening.right(), opening.height()), QColor(214, 212, 206));
    p.setPen(QPen(QColor(120, 120, 120), 1.5));
    p.drawRect(opening);
    // Dashed doors in the opening.
    p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
    // Two dashed lines split the opening into three equal door widths.
    for (int i = 1; i < 3; ++i)
        p.drawLine(QPointF(opening.left() + opening.width() * i / 3, opening.top()),
                   QPointF(opening.left() + opening.width() * i / 3, opening.bottom()));
    // Width and height with arrows and labels.
    const QColor red(200, 50, 40);
    // Draws a dimension line from a to b with arrowheads at both ends and a label beside its
    // middle. `d` is the unit direction and `n` its normal.
    const auto dimension = [&](const QPointF &a, const QPointF &b, const QString &label, bool horizontal) {
        p.setPen(QPen(red, 2));
        p.drawLine(a, b);
        const QPointF d = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
        const QPointF n(-d.y(), d.x());
        const double s = w * 0.03;
        p.setBrush(red);
        p.setPen(Qt::NoPen);
        // Each head is a triangle with its point on the line's end and its base 1.6 s further in,
        // so both heads point outwards. For a = (0,0), b = (100,0) and s = 6, the head at a is
        // (0,0), (9.6,3.6), (9.6,−3.6).
        for (const auto &[tip, dir] : {std::pair{a, d}, std::pair{b, -d}}) {
            const QPainterPath head =
                polygon({tip, tip + dir * s * 1.6 + n * s * 0.6, tip + dir * s * 1.6 - n * s * 0.6});
            p.drawPath(head);
        }
        p.setFont(sans(w * 0.05, true));
        p.setPen(red);
        const QPointF mid = (a + b) / 2;
        // A horizontal label is centred above the line's middle. A vertical label starts just
        // right of the line and is centred on its middle.
        const QRectF box = horizontal ? QRectF(mid.x() - w * 0.2, mid.y() - w * 0.08, w * 0.4, w * 0.07)
                                      : QRectF(mid.x() + w * 0.015, mid.y() - w * 0.04, w * 0.2, w * 0.08);
        p.drawText(box, (horizontal ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, label);
    };
    // The width line runs 9% of the height below the opening, and the height line runs 7% of the
    // width to its right. The dotted lines after them tie their ends back to the opening's
    // corners.
    dimension(QPointF(opening.left(), opening.bottom() + h * 0.09),
              QPointF(opening.right(), opening.bottom() + h * 0.09), QStringLiteral("A"), true);
    dimension(QPointF(opening.right() + w * 0.07, opening.top()), QPointF(opening.right() + w * 0.07, opening.bottom()),
              QStringLiteral("B"), false);
    p.setPen(QPen(red, 1, Qt::DotLine));
    p.drawLine(QPointF(opening.left(), opening.bottom()), QPointF(opening.left(), opening.bottom() + h * 0.11));
    p.drawLine(QPointF(opening.right(), opening.bottom()), QPointF(opening.right(), opening.bottom() + h * 0.11));
    p.drawLine(QPointF(opening.right(), opening.top()), QPointF(opening.right() + w * 0.09, opening.top()));
    p.end();
    return image;
}

bool writeHelp(const QString &path, const QString &title, const QColor &accent)
{
    {
        QPdfWriter pdf(path);
        pdf.setTitle(title + QStringLiteral(" - Help"));
        pdf.setCreator(QStringLiteral("sorn"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        // At 96 dots per inch, width and height are in those units, and every size below is a
        // fraction of the page width.
        pdf.setResolution(96);
        QPainter p(&pdf);
        if (!p.isActive())
            return false;
        p.setRenderHint(QPainter::Antialiasing);
        const double w = pdf.width();
        const double margin = w * 0.1;
        const double text = w - 2 * margin;
        // The body font is 1.8% of the page width. Header, heading and footer offsets are given in
        // multiples of it, and the margin is 10% of the width.
        const double size = w * 0.018;

        struct Page
        {
            QString heading;
            QStringList body;
        };
        const QList<Page> pages{
            {QStringLiteral("What the program does"),
             {title + QStringLiteral(" plans the inside of a closet behind sliding doors."),
              QStringLiteral(
                  "Start a new project with the wizard: choose the door kind and the layout, the door style, "
                  "measure the opening, pick fillings, profiles and side panels, then an environment and a "
                  "furnished solution. The main window shows up to three wall views of the closet."),
              QStringLiteral(
                  "Furnish the walls from the catalogue: shelves, drawers, baskets, rails and shoe stands snap "
                  "to the hang standards, and stored modules and favourites fill a wall at once. The door tab "
                  "shows the sliding doors as they will look, filling by filling."),
              QStringLiteral(
                  "Every change is priced at once. The offer prints with the furnishing lists, the door list "
                  "and the design sketches, and a finished project is sent as an order.")}},
            {QStringLiteral("The two commands"),
             {QStringLiteral("make run  -  installs what is missing, builds the program, lays out the program folder "
                             "and starts it."),
              QStringLiteral("make test  -  the same, then builds the tests and runs every one of them."),
              QStringLiteral("The start window offers a new project, an existing project or an empty one. Enter "
                             "chooses the empty project.")}},
            {QStringLiteral("Where things live"),
             {QStringLiteral("The program folder holds the program (sorn), the door preview (libvantor.so) with its "
                             "registry (controls.reg), the installation's settings (sorn.ini) and the catalogue "
                             "(catalogue.db)."),
              QStringLiteral("img/ holds the pictures: Textures (walls and floors), Fillings, Profiles, Panels and "
                             "FoldingDoors (the door materials), DoorTypes, Environments and Solutions (the wizard), "
                             "ItemPreviews (the catalogue), GUI and Icons (the windows)."),
              QStringLiteral("Projects/Modules and Projects/Favourites hold saved modules and favourites; Order/Out, "
                             "Order/In and Order/In/Error the order messages and their answers; error.xml records "
                             "every error the program caught."),
              QStringLiteral("Your own preferences are kept in ~/.config/sorn/sorn.ini.")}},
        };
        // The mark is rendered once as an image and drawn scaled on every page.
        const QImage markImage = mark(accent, QSize(int(size * 5), int(size * 5)));
        for (qsizetype i = 0; i < pages.size(); ++i) {
            // The writer starts on its first page, so a new page is only started before the second
            // and later ones.
            if (i > 0)
                pdf.newPage();
            p.drawImage(QRectF(margin, margin * 0.6, size * 3.2, size * 3.2), markImage);
            p.setFont(sans(size * 1.1, true));
            p.setPen(QColor(90, 96, 106));
            p.drawText(QRectF(margin + size * 4, margin * 0.6, text, size * 3.2), Qt::AlignLeft | Qt::AlignVCenter,
                       title + QStringLiteral(" - Help"));
            heading(p, QRectF(margin, margin * 0.6 + size * 5, text, size * 2.4), pages[i].heading, accent);
            paragraphs(p, margin, margin * 0.6 + size * 9, text, size, pages[i].body);
            p.setFont(sans(size * 0.8));
            p.setPen(QColor(140, 140, 140));
            // The footer shows the page number out of the total, right-aligned near the bottom
            // margin, for example "2 / 3".
            p.drawText(QRectF(margin, pdf.height() - margin * 0.8, text, size * 2), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(i + 1) + QStringLiteral(" / ") + QString::number(pages.size()));
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    file.close();
    // The dates have a fixed length, so replacing them keeps the file's byte offsets right.
    static const QRegularExpression date(QStringLiteral("D:[0-9]{14}"));
    // Reading the bytes as Latin-1 maps each byte to one character and back, so the regular
    // expression can run over the binary PDF without changing any other byte.
    QString latin = QString::fromLatin1(bytes);
    // Each PDF date stamp is replaced by the same fixed value, so the same content gives the same
    // bytes on every run.
    latin.replace(date, QStringLiteral("D:20240101000000"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Success means the rewritten file has exactly the original length, which holds because each
    // replacement keeps the stamp's length.
    return file.write(latin.toLatin1()) == bytes.size();
}

} // namespace Artwork
