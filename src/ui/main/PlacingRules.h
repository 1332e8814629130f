#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct CDBItem;
class SornProject;
class cItem;

// The rules of placing a catalogue item, without widgets: the size check against the item's
// articles, the width "auto" stands for, and the loops of the fill and repeat runs with their end.
namespace PlacingRules {

// True when the item has no articles, or one article takes the size on all three axes: on an axis
// with bounds min < max a value v with min < v <= max, on one with min = max only that value (so a
// size of 0, not chosen, fits only an axis whose bounds are both 0).
bool sizeAccepted(const CDBItem &item, float width, float height, float depth);

// The width "auto" gives for the spacing: of the listed widths (ascending), the smallest not
// below the spacing, or the largest when all are below it; 0 for an empty list.
float autoWidth(const QList<float> &listed, float spacing);

// Items laid out over the whole spacing when their width is "auto".
bool isWholeLength(int32_t itemId);

// Where a right-aligned piece of the given width, place count and marker would start: the width
// of a throw-away tree loaded at the marker.
using Measure = std::function<float(float markerX, float width, int32_t placeCount)>;

// The fill run: pieces from the marker until they fill `spacing` (the last one cut to the rest,
// none below 10 mm), or the marker passes the wall's end. `load` loads one piece at the marker
// with its width and place count and gives the width its tree takes; a non-joinable item gets
// one piece. With `alignRight` each piece first moves left by its measured width. A pass that
// leaves the marker less than 1 mm right of where it began ends the run (its piece stays).
// `width` 0 or a whole-length item take the whole spacing.
void fillRun(float &markerX, float wallWidth, float spacing, float width, bool wholeLength, bool joinable,
             bool alignRight, const Measure &measure, const Measure &load);

// One pass of a repeat run: the width the loaded tree takes and whether it snapped.
struct RepeatPass
{
    float extent = 0;
    bool snapped = false;
};

// The repeat run: an item every `spacing` mm (its own width when that is larger) while the
// previous item ends before the wall's end. `load` loads and snaps one item at the marker;
// `add` adds the item of that pass. With `alignRight` each item first moves left by the width
// measured for the chosen `width`. When the first item snapped, the first later one that did
// not ends the run without being added. A pass that leaves the marker less than 1 mm right of
// where it began ends the run after adding its item.
void repeatRun(float &markerX, float wallWidth, float spacing, float width, bool alignRight, const Measure &measure,
               const std::function<RepeatPass(float markerX)> &load, const std::function<void()> &add);

// The placing commands' warning for the trees the warning-colour pass has just judged: a heading
// and one line per rule their items break (outside the wall, deeper than the room, each door joint with
// its doors and where it lies, the wall it needs, a loose back), in that order, each line once.
// The words come from the language table, lengths in whole millimetres. Empty when no item of the
// trees has the warning colour.
QString warningText(const std::vector<std::shared_ptr<cItem>> &trees, const SornProject &project);

} // namespace PlacingRules
