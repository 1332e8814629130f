#pragma once

// The material pictures of the demo library: wood, brick, tiles, wallpaper, carpet, plaster,
// lacquer, mirror, glass and metal, painted from seeded noise. A texture that the program tiles
// repeats without a seam; a swatch (a picture-list preview) shows the material lit from the top
// left with a bevelled edge.

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>

namespace Materials {

enum class Kind { Wood, Brick, Tiles, Stripes, Carpet, Plaster, Lacquer, Mirror, Frosted, Glass, Metal };

struct Look
{
    Kind kind = Kind::Lacquer;
    QColor base;
    uint32_t seed = 0;
};

// The material a picture name stands for ("floor_oak", "fill_grey_mirror", "profile_black"):
// the first known word decides; none for a name without one. `metal` reads colour words as
// metal finishes (profiles), `wall` reads white as painted plaster.
std::optional<Look> lookOf(const QString &name, bool metal = false, bool wall = false);

// A seamless texture: opposite edges continue each other. Wood grain runs from top to bottom;
// with `planks` wood is laid as boards with joints.
QImage texture(const Look &look, const QSize &size, bool planks = false);

// A swatch: the material lit from the top left, with a bevelled edge.
QImage swatch(const Look &look, const QSize &size);

// A profile bar running from top to bottom: the section's light falls on the left, the finish
// is brushed along the bar, and the bar repeats from bottom to top without a seam.
QImage profileBar(const Look &look, const QSize &size);

// The corner of a door frame in the profile's finish, as the profile pickers show it.
QImage profileCorner(const Look &look, const QSize &size);

// A folding door of two leaves in the material.
QImage foldingDoor(const Look &look, const QSize &size);

// The neutral picture for a name no rule knows (and "missing.jpg"): a pale frame with a cross.
QImage neutral(const QSize &size);

// A colour scaled in brightness by `factor`, clamped.
QColor shade(const QColor &colour, double factor);

// a + (b − a)·t per channel.
QColor mix(const QColor &a, const QColor &b, double t);

} // namespace Materials
