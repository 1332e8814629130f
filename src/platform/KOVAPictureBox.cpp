/*
 * Implements the picture box. The setters store the picture, display setting or frame colour and
 * schedule a repaint, and Invoke maps dispatch ids onto the same setters after checking the
 * argument count. paintEvent draws the picture inside a one-pixel border, then the frame. A left
 * press and release are tracked together, so Click is emitted only when both happen inside the
 * box.
 */
#include "KOVAPictureBox.h"

#include "Conversions.h"
#include "SornError.h"

#include <QMouseEvent>
#include <QPainter>

KOVAPictureBox::KOVAPictureBox(QWidget *parent) : QWidget(parent) {}

void KOVAPictureBox::LoadPicture(const QString &path)
{
    QImage loaded;
    if (!path.isEmpty())
        loaded.load(path);
    // An empty path or a failed load leaves a null image, which replaces the previous picture and
    // empties the box.
    picture_ = loaded;
    update();
}

void KOVAPictureBox::SetDisplaySetting(int32_t setting)
{
    displaySetting_ = setting;
    update();
}

void KOVAPictureBox::SetFrameColor(int32_t red, int32_t green, int32_t blue)
{
    frameColor_ = QColor(qBound(0, red, 255), qBound(0, green, 255), qBound(0, blue, 255));
    update();
}

QVariant KOVAPictureBox::Invoke(int32_t dispId, const QVariantList &arguments)
{
    const auto need = [&](qsizetype count) {
        // Only too few arguments are refused; extra ones are ignored.
        if (arguments.size() < count)
            raiseError(ErrNo::InvalidCall, QStringLiteral("Argument not optional"));
    };
    switch (dispId) {
    case DispIdLoadPicture:
        need(1);
        LoadPicture(arguments.at(0).toString());
        return {};
    case DispIdDisplaySetting:
        need(1);
        SetDisplaySetting(Conv::toLong(arguments.at(0)));
        return {};
    case DispIdFrameColor:
        need(3);
        SetFrameColor(Conv::toLong(arguments.at(0)), Conv::toLong(arguments.at(1)), Conv::toLong(arguments.at(2)));
        return {};
    default:
        raiseError(ErrNo::InvalidCall, QStringLiteral("No member with dispatch id %1").arg(dispId));
    }
}

QString KOVAPictureBox::Tag() const { return property("Tag").toString(); }

void KOVAPictureBox::SetTag(const QString &tag) { setProperty("Tag", tag); }

void KOVAPictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The inner area leaves room for the frame: a 100×80 box gives 98×78 at (1, 1). A box too
    // small for any inner area shows no picture.
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    if (!picture_.isNull() && inner.isValid()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (displaySetting_ == DisplayStretch) {
            painter.drawImage(inner, picture_);
        } else if (displaySetting_ == DisplayFit) {
            // A 200×100 picture in a 98×78 area becomes 98×49, centred vertically.
            QSize fitted = picture_.size().scaled(inner.size(), Qt::KeepAspectRatio);
            QRect target(QPoint(0, 0), fitted);
            target.moveCenter(inner.center());
            painter.drawImage(target, picture_);
        } else {
            // Any other setting value, unknown ones included, draws at natural size clipped to the
            // inner area.
            painter.setClipRect(inner);
            painter.drawImage(inner.topLeft(), picture_);
        }
    }
    // Clipping is turned off so that the frame on the outer pixels is not cut away by the natural
    // mode's clip.
    painter.setClipping(false);
    painter.setPen(frameColor_);
    painter.setBrush(Qt::NoBrush);
    // Shrunk by one so the outline runs along the box's last row and column instead of just beyond
    // them.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void KOVAPictureBox::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void KOVAPictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    // A release counts only after a left press and only inside the box; pressed_ is reset either
    // way.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        emit Click();
}
