#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

// What the catalogue browser and the item panel offer, without widgets: the item groups, the items
// a group lists for the open project, an item's materials and its sizes. Group and material lists
// come from the catalogue database (bound values only); the checks and the sizes from the catalogue
// held in memory.
namespace CatalogueBrowser {

// The ids of the browser's item groups: the top groups (a null parent id) in their sort order, not
// filtered by product concept; else the subgroups of the parent that belong to the product
// concept, in their sort order.
std::vector<int32_t> itemGroups(const QVariant &parentId);

// The ids of every group whose parent is the given one, of any type and concept, in the
// database's order.
std::vector<int32_t> childGroups(int32_t parentId);

struct ListedItem
{
    int32_t id = 0;
    QString text;
};

// True when the item may go into the open project now: priced, in the catalogue, allowed by the
// project's door type and interior model, and able to join the canvas selection.
bool isItemAvailable(int32_t itemId);

// The available items of the group (insert 1, by their text, "[missing] " and the name for an item
// without a text in the language), then those of each group below it in turn, depth first. An
// item met again later is left out. A group that is its own ancestor is not entered again; a
// failure ends the listing of that group and keeps what was listed before it. Failures are logged
// under "ListItemsGroup".
std::vector<ListedItem> listGroup(int32_t groupId);

// The item whose materials the item panel lists: the first link of the item's link group with
// prop_from 1 in the database, else the item itself.
int32_t materialSourceItem(int32_t itemId);

// The materials the panel offers for the item (after materialSourceItem): loaded materials of its
// articles that pass the interior-model, door-type, catalogue and price checks of the open project.
std::vector<int32_t> materialsOf(int32_t itemId);

// The item whose articles give the sizes: the first link of the item's first link group with a
// property link (in memory), else the item itself.
int32_t sizeSourceItem(int32_t itemId);

// The widths of the item's priced articles in the material, ascending, each once.
QList<double> widths(int32_t itemId, int32_t matId);

// The heights (axis 2) or depths (axis 3) of the item's priced articles that have the width ("auto":
// any width; empty: none) and, when given, the height; ascending, each once. A width or height
// text that is not a number raises error 13.
QList<double> sizes(int32_t itemId, int axis, const QString &widthText, const QString &heightText);

} // namespace CatalogueBrowser
