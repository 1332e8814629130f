#pragma once

// What a project holds that the loaded catalogue no longer has: an accessory article, the
// folding doors' material, the side panels' material, the door set's lighting or light colour,
// an item's material, module, drawing or mesh. A catalogue update leaves such lines in older
// project files and archived orders.

#include <QStringList>

#include <cstdint>

class CArticle;
class SornProject;

namespace CatalogueGaps {

// One line for the user for each such thing, translated, in this order: accessories, folding
// doors, side panels, lighting or its colour (or light bars whose lengths do not span the wall),
// then per wall view each material the catalogue does not sell its items in, once with the number
// of those items, followed per item tree (in document order) by the item's module, drawing and
// mesh. With `unpricedOnly` only the lines the catalogue cannot price (accessory, folding doors,
// side panels, lighting, light colour, light bars, material): those are missing from the total.
QStringList lines(SornProject &project, bool unpricedOnly = false);

// The article number of an accessory the catalogue no longer has, as the file or order keeps it:
// the number saved with it, or its id where none was saved.
QString keptArticleNumber(const CArticle &accessory);

// The line that names sliding doors the catalogue gave no door article (they are not priced), at
// the door width given; empty when every door has one.
QString unpricedDoors(SornProject &project, int32_t doorWidth);

// The text of the box that refuses to print, preview or send a project holding lines the
// catalogue cannot price (`refusalKey` names the command's words), or an empty text when the
// catalogue prices every line.
QString refusal(SornProject &project, const char *refusalKey);

} // namespace CatalogueGaps
