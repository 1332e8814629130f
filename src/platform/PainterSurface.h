#pragma once

#include "DrawSurface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <memory>
#include <optional>

class QPaintDevice;
class QWidget;

// A drawing surface painted with QPainter on a paint device. User coordinates are mapped to device
// pixels here and drawn without a world transform, so pens stay cosmetic, texts upright at their
// point size and hatches in their on-screen direction under any scale. One painter stays open
// while the surface draws; pen, brush, font and font metrics are kept and set again only when
// they change. Drawing is not antialiased, so lines and boxes land on whole pixels.
//
// On a widget the surface is made in the widget's paint event and lives no longer than it.
class PainterSurface : public DrawSurface
{
public:
    enum class Kind { Picture, Printer, Window };

    // A surface on a widget, inside its paint event (kind Window).
    explicit PainterSurface(QWidget &widget);
    ~PainterSurface() override;

    Kind kind() const { return kind_; }
    QPalette palette() const override;

protected:
    // The device is set by the subclass (pictures own theirs) before the first drawing.
    explicit PainterSurface(Kind kind);
    void setDevice(QPaintDevice *device);
    QPaintDevice *device() const { return device_; }

    // The painter, begun on the device when it is not active yet.
    QPainter &painter();
    bool isPainting() const { return painter_.isActive(); }
    // Ends the painter; the next drawing begins it again with the same state.
    void endPainting();
    // Where the drawable area's top-left corner lies on the device, in device pixels (0, 0 unless
    // a subclass draws on a larger device, such as a whole page around its printable area).
    void setDeviceOffset(const QPointF &pixels);

    QSizeF deviceSizePixels() const override;
    double twipsPerPixelX() const override;
    double twipsPerPixelY() const override;
    QSizeF outerSizeTwips() const override;
    QSizeF textSizePixels(const QString &text) const override;

    void drawLine(double x1, double y1, double x2, double y2, int32_t color) override;
    void drawBox(double x1, double y1, double x2, double y2, int32_t color) override;
    void drawFilledBox(double x1, double y1, double x2, double y2, int32_t color) override;
    void drawCircle(double x, double y, double radius, int32_t color) override;
    void drawText(const QString &text) override;
    void drawPicture(const QImage &picture, double x, double y, double w, double h, bool smooth) override;
    void clear() override;

private:
    void usePen(int32_t color);
    void useFillBrush();
    void useSolidBrush(int32_t color);
    const QFontMetricsF &metrics() const;
    QRectF deviceRect(double x1, double y1, double x2, double y2) const;

    Kind kind_;
    QPaintDevice *device_ = nullptr;
    QWidget *widget_ = nullptr;
    QPainter painter_;
    QPointF deviceOffset_;

    // What the painter holds.
    QPen pen_;
    int32_t penColor_ = -1;
    bool brushIsFill_ = false;   // the brush is the fill style's, not a solid one
    int32_t brushColor_ = -1;    // of a solid brush
    mutable QFont font_;
    mutable std::optional<QFontMetricsF> metrics_;
    mutable bool metricsStale_ = true;
    mutable bool painterFontStale_ = true;
};
