#pragma once

// The main window's design canvas as the program last painted it, read for the warning colour.

#include "DrawSurface.h"
#include "PictureBox.h"
#include "cItem.h"
#include "frmMain.h"

#include <QImage>

namespace WarningCanvas {

// How many pixels of the design canvas are in the warning colour.
inline int warningPixels(frmMain &w)
{
    const QImage &canvas = w.picScreen->surface().image();
    const QRgb warning = toQColor(cItem::WarningColor).rgb();
    int count = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            count += canvas.pixel(x, y) == warning ? 1 : 0;
    return count;
}

} // namespace WarningCanvas
