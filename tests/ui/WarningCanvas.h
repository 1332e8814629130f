#pragma once

// The open project's units and the main window's design canvas as the program last painted it,
// read for the warning colour.

#include "DrawSurface.h"
#include "PictureBox.h"
#include "SornProject.h"
#include "cItem.h"
#include "frmMain.h"

#include <QImage>
#include <QList>
#include <QStringList>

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

// The places in the current view of the open project's root units that carry the warning colour.
inline QList<int> warnedRoots()
{
    QList<int> warned;
    const ItemList &roots = gProject()->currentView().gItems;
    for (size_t i = 0; i < roots.size(); ++i)
        if (roots[i]->HasWarningColor())
            warned << int(i);
    return warned;
}

// What differs, in the open project as just opened, from `inside` units that break no rule
// followed by one unit in the warning colour, shown so on the canvas as painted by the opening
// (more than 20 pixels); empty when nothing does.
inline QString lastUnitNotShownInWarningColour(frmMain &w, size_t inside)
{
    const ItemList &roots = gProject()->currentView().gItems;
    if (roots.size() != inside + 1)
        return QStringLiteral("%1 units, not %2").arg(roots.size()).arg(inside + 1);
    const QList<int> warned = warnedRoots();
    if (warned != QList<int>{int(inside)} || roots.back()->gColor != cItem::WarningColor) {
        QStringList places;
        for (int i : warned)
            places << QString::number(i);
        return QStringLiteral("units in the warning colour: [%1], the last one's colour %2")
            .arg(places.join(QStringLiteral(", ")))
            .arg(roots.back()->gColor);
    }
    const int pixels = warningPixels(w);
    if (pixels <= 20)
        return QStringLiteral("%1 pixels in the warning colour").arg(pixels);
    return QString();
}

} // namespace WarningCanvas
