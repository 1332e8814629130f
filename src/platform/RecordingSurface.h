#pragma once

#include "DrawSurface.h"

#include <QSize>

#include <vector>

// A drawing surface that records what is drawn on it, for tests: every drawing call with its
// coordinates in user units and the state in force. Scale and state behave as on any surface;
// the device is a picture (or a printer page) of the given size in pixels. Text measures are a
// fixed formula, so tests do not depend on installed fonts: each character is 0.6 × the font
// size in points wide, a line 1.2 × the font size high.
class RecordingSurface : public DrawSurface
{
public:
    enum class Kind { Line, Box, FilledBox, Circle, Print, Picture, Cls, Refresh, NewPage, EndDoc, KillDoc };

    struct Call
    {
        Kind kind = Kind::Line;
        double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0; // corners or ends; a circle's centre in x1, y1
        double radius = 0.0;
        int32_t color = 0;
        QString text;      // printed text
        QSize pictureSize; // pixels of a painted picture
        bool smooth = false;
        State state;       // in force when the call was made (a Print's position included)
    };

    explicit RecordingSurface(int widthPixels = 1000, int heightPixels = 1000, bool printer = false, double dpi = 96.0);

    const std::vector<Call> &calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // The calls of one kind, in order.
    std::vector<Call> callsOf(Kind kind) const;

    void resizePixels(int widthPixels, int heightPixels);

    void Refresh() override;
    bool isPrinter() const override { return printer_; }
    void NewPage() override;
    void EndDoc() override;
    void KillDoc() override;

protected:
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
    Call &record(Kind kind);

    std::vector<Call> calls_;
    QSizeF size_;
    bool printer_;
    double dpi_;
};
