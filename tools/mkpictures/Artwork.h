#pragma once

// The drawn pictures of the demo library: the product concepts' mark, logos and window icons,
// the reseller logo, the buttons and tabs of the windows, the measuring sketch and the help
// file. Vector shapes on QPainter only.

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <QPainterPath>
#include <QPointF>

#include <initializer_list>

namespace Artwork {

// A closed outline through the points.
QPainterPath polygon(std::initializer_list<QPointF> points);

// The colour of the mark of a product concept.
QColor accentOf(int productConcept);

// The mark: two sliding doors, one half in front of the other, in the concept's colour, on a
// transparent ground.
QImage mark(const QColor &accent, const QSize &size);

// A logo: the mark and the name, with a line under the name, on white.
QImage logo(const QString &name, const QString &line, const QColor &accent, const QSize &size);

// A picture-list tab: a rounded tab lit from the top.
QImage tab(const QColor &colour, const QSize &size);

// A wizard button of the second concept: a blue face with a white symbol at its left, the rest
// left free for the caption the wizard writes on it. `symbol`: "left", "right", "cancel", "help".
QImage button(const QString &symbol, const QSize &size);

// The start window's picture buttons: a symbol ("new", "open", "blank") on the mask colour
// RGB(0, 128, 128), which the window shows as transparent.
QImage startButton(const QString &symbol, const QSize &size);

// The mask colour of picture buttons.
constexpr QRgb MaskColour = 0xff008080;

// The main window's Print button: a printer with a sheet coming out at the front, on a
// transparent ground.
QImage printer(const QSize &size);

// The measuring sketch of the wizard: an opening with its width and height arrows.
QImage measure(const QSize &size);

// The help file: a few pages on what the program does, how to start it and where its files are.
// Its dates are fixed, so the file does not change from run to run. False when it cannot be
// written.
bool writeHelp(const QString &path, const QString &title, const QColor &accent);

} // namespace Artwork
