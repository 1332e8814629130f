#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

// The wizard's own pictures, painted in code: the red navigation buttons and the sketches of the
// six layouts seen from above.
namespace WizardArt {

// The red of the wizard's buttons and title bars, and the blue of product concept 4.
inline QColor red() { return QColor(204, 22, 44); }
inline QColor blue() { return QColor(46, 74, 149); }

enum class Button { Plain, Back, Forward };

// A rounded button face of the size; Back and Forward carry an arrow at their outer end.
QImage buttonPicture(QSize size, Button kind);

// The layout (0..5) from above: back wall, side walls, the closet's interior, side panels and
// the sliding doors as the layout has them.
QImage layoutSketch(int layout, QSize size);

} // namespace WizardArt
