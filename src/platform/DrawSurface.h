#pragma once

#include <QColor>
#include <QPalette>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cstdint>

class QImage;

// A colour as the model stores it: red in the low byte, then green, then blue.
constexpr int32_t rgbColor(int red, int green, int blue)
{
    return int32_t(uint32_t(red & 0xFF) | uint32_t(green & 0xFF) << 8 | uint32_t(blue & 0xFF) << 16);
}
QColor toQColor(int32_t color);
int32_t fromQColor(const QColor &color);

// What the design, the print-out and the windows draw on: a picture, a printer page or a window,
// in a coordinate system the caller chooses.
//
// Scale: a user scale by its left, top, right and bottom edges (y grows upwards when top is
// above bottom; the two axes are independent), a pixel scale, or a twip scale (1440 twips per
// inch of the device; 15 twips per pixel on a picture). The origin of the twip and pixel scales is
// the top-left corner of the drawable area. Every new surface starts in twips.
//
// State kept between calls: line width (pixels), line style, fill style and fill colour, fore
// colour (texts and lines without a colour of their own), back colour, font, and the text
// position CurrentX, CurrentY. Setting a property to the value it has changes nothing.
//
// Texts hang down from the text position: their top edge lies at CurrentY on the device,
// whichever way the scale's y runs. After Print, CurrentX is the scale's left edge and CurrentY
// lies one text (all its lines) further down. Text measures are positive user units.
class DrawSurface
{
public:
    enum class ScaleMode { User = 0, Twip = 1, Pixel = 3 };
    enum class LineStyle { Solid = 0, Dash = 1, Dot = 2 };
    enum class FillStyle { Solid = 0, Transparent = 1, DownwardDiagonal = 5 };

    // A scale as it can be read and restored. For the twip and pixel scales only the mode
    // counts: their extent follows the device.
    struct ScaleState
    {
        ScaleMode mode = ScaleMode::Twip;
        double left = 0.0;
        double top = 0.0;
        double width = 1.0;
        double height = 1.0;
    };

    // The drawing state in force.
    struct State
    {
        int drawWidth = 1;
        LineStyle drawStyle = LineStyle::Solid;
        FillStyle fillStyle = FillStyle::Transparent;
        int32_t fillColor = 0;
        int32_t foreColor = 0;
        int32_t backColor = rgbColor(255, 255, 255);
        QString fontName = QStringLiteral("Helvetica");
        double fontSize = 8.0;
        bool fontBold = false;
        bool fontItalic = false;
        bool fontUnderline = false;
        double currentX = 0.0;
        double currentY = 0.0;
    };

    DrawSurface() = default;
    DrawSurface(const DrawSurface &) = delete;
    DrawSurface &operator=(const DrawSurface &) = delete;
    virtual ~DrawSurface();

    // --- Scale ----------------------------------------------------------------------------------

    // A user scale with these edges; a zero extent on either axis is refused with error 5.
    void Scale(double left, double top, double right, double bottom);
    void setScaleMode(ScaleMode mode); // twip or pixel; User keeps the last user scale
    ScaleMode scaleMode() const { return scale_.mode; }
    ScaleState scale() const;
    void setScale(const ScaleState &state);

    double ScaleLeft() const { return scale().left; }
    double ScaleTop() const { return scale().top; }
    double ScaleWidth() const { return scale().width; }   // negative when x runs leftwards
    double ScaleHeight() const { return scale().height; } // negative when y runs upwards
    // Outer size in twips: the printer's page, the picture, the window.
    double Width() const { return outerSizeTwips().width(); }
    double Height() const { return outerSizeTwips().height(); }
    // One device pixel in user units (positive).
    double pixelWidth() const;
    double pixelHeight() const;
    // A device point (pixels from the drawable area's top-left corner) in user units, and back.
    QPointF toUser(const QPointF &device) const;
    QPointF toDevice(const QPointF &user) const;
    // The drawable area in device pixels.
    QSizeF deviceSize() const { return deviceSizePixels(); }

    // --- State ----------------------------------------------------------------------------------

    const State &state() const { return state_; }

    int DrawWidth() const { return state_.drawWidth; }
    void setDrawWidth(int pixels); // at least 1
    LineStyle DrawStyle() const { return state_.drawStyle; }
    void setDrawStyle(LineStyle style);
    FillStyle fillStyle() const { return state_.fillStyle; }
    void setFillStyle(FillStyle style);
    int32_t FillColor() const { return state_.fillColor; }
    void setFillColor(int32_t color);
    int32_t ForeColor() const { return state_.foreColor; }
    void setForeColor(int32_t color);
    int32_t BackColor() const { return state_.backColor; }
    void setBackColor(int32_t color);

    const QString &FontName() const { return state_.fontName; }
    void setFontName(const QString &name);
    double FontSize() const { return state_.fontSize; }
    void setFontSize(double points);
    bool FontBold() const { return state_.fontBold; }
    void setFontBold(bool bold);
    bool FontItalic() const { return state_.fontItalic; }
    void setFontItalic(bool italic);
    bool FontUnderline() const { return state_.fontUnderline; }
    void setFontUnderline(bool underline);

    double CurrentX() const { return state_.currentX; }
    void setCurrentX(double x) { state_.currentX = x; }
    double CurrentY() const { return state_.currentY; }
    void setCurrentY(double y) { state_.currentY = y; }

    // --- Drawing --------------------------------------------------------------------------------

    // A line; a line of zero length sets one point.
    void Line(double x1, double y1, double x2, double y2, int32_t color) { drawLine(x1, y1, x2, y2, color); }
    void Line(double x1, double y1, double x2, double y2) { drawLine(x1, y1, x2, y2, state_.foreColor); }
    // The outline of the rectangle in the colour, its inside painted by the fill style and colour.
    void Box(double x1, double y1, double x2, double y2, int32_t color) { drawBox(x1, y1, x2, y2, color); }
    // The rectangle filled with the colour, border included.
    void FilledBox(double x1, double y1, double x2, double y2, int32_t color) { drawFilledBox(x1, y1, x2, y2, color); }
    // A circle round on the device; the radius is measured along x. Filled by the fill style.
    void Circle(double x, double y, double radius, int32_t color) { drawCircle(x, y, radius, color); }
    // Prints the text at the text position in the fore colour, without background; lines
    // separated by line breaks start at the same x, one under the other.
    void Print(const QString &text);
    // The widest line and the height of all lines, in user units.
    double TextWidth(const QString &text) const;
    double TextHeight(const QString &text) const;
    // The picture stretched into the rectangle with corner (x, y) and the extent (w, h), in user
    // units; smoothing resamples, else the nearest pixel is taken.
    void PaintPicture(const QImage &picture, double x, double y, double w, double h, bool smooth = true);
    // Clears to the back colour (pictures and windows) and puts the text position at (0, 0).
    void Cls();
    // Shows what has been drawn where the surface is on screen (pictures shown by a widget).
    virtual void Refresh() {}

    // --- Printers -------------------------------------------------------------------------------

    virtual bool isPrinter() const { return false; }
    // Ends the page and starts the next one.
    virtual void NewPage() {}
    // Ends the document: it is printed or written.
    virtual void EndDoc() {}
    // Abandons the document: nothing is printed, no file is left.
    virtual void KillDoc() {}

    // Colours of the window the surface draws on (the application's palette elsewhere).
    virtual QPalette palette() const;

protected:
    // Device: the drawable area in pixels, pixels per inch, and the outer size in twips.
    virtual QSizeF deviceSizePixels() const = 0;
    virtual double twipsPerPixelX() const = 0;
    virtual double twipsPerPixelY() const = 0;
    virtual QSizeF outerSizeTwips() const = 0;
    // The text's widest line and all its lines, in device pixels.
    virtual QSizeF textSizePixels(const QString &text) const = 0;

    // Drawing in user units with the state in force.
    virtual void drawLine(double x1, double y1, double x2, double y2, int32_t color) = 0;
    virtual void drawBox(double x1, double y1, double x2, double y2, int32_t color) = 0;
    virtual void drawFilledBox(double x1, double y1, double x2, double y2, int32_t color) = 0;
    virtual void drawCircle(double x, double y, double radius, int32_t color) = 0;
    virtual void drawText(const QString &text) = 0; // at the text position
    virtual void drawPicture(const QImage &picture, double x, double y, double w, double h, bool smooth) = 0;
    virtual void clear() = 0;

    // Lines of a text: separated by CR LF, or by a lone CR or LF.
    static QStringList textLines(const QString &text);

    // Device coordinates of user values.
    double deviceX(double x) const { return (x - originX_) * factorX_; }
    double deviceY(double y) const { return (y - originY_) * factorY_; }
    double deviceLengthX(double length) const { return length * factorX_; }

    // The device's size changed: the twip and pixel scales follow it.
    void deviceChanged() { updateMapping(); }

    // What changed since the implementation last looked (cleared by it).
    mutable bool penChanged_ = true;
    mutable bool brushChanged_ = true;
    mutable bool fontChanged_ = true;

private:
    void updateMapping();

    State state_;
    ScaleState scale_;     // mode, and the user scale last set
    double originX_ = 0.0; // user value at the device's left edge
    double originY_ = 0.0;
    double factorX_ = 1.0; // device pixels per user unit (signed)
    double factorY_ = 1.0;
};
