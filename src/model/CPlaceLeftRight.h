#pragma once

#include "CDSList.h"
#include "cItem.h"

#include <optional>
#include <vector>

// The box a unit takes on the wall, in millimetres: x from left to right, y from bottom to top.
struct WallBox
{
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
};

// Lengths on the wall closer than this are the same (a box that reaches less than this into
// another only touches it): sums of stored millimetres may differ in their last bits.
constexpr float SameLength = 0.5f;

// Where a module placed from a wall end goes, and at which width.
struct EndPlacing
{
    enum class Outcome { Placed, WiderThanWall, NoRoom };
    Outcome outcome = Outcome::Placed;
    float left = 0.0f;  // placed: the module's left edge
    float width = 0.0f; // placed: its width there; less than its own where it was narrowed to the room
    float least = 0.0f; // the least width the module takes (its own when its width cannot change)
    float wall = 0.0f;  // the wall's width between its setback lines
};

// Where a tree placed from the left or the right wall end goes: beside the row of floor-standing
// trees (visible and with gravity) of the current view that starts at that wall end. The walk
// goes inwards from the setback line and passes every tree within 100 mm of the row's end; a
// wider gap ends it. Without an open project both insert points are 0.
class CPlaceLeftRight
{
public:
    // The floor-standing trees of the current view at indices 0 up to GetLastIndex(), by their
    // root's x; equal ones keep their order in the view. No open project fails with error 91.
    CDSList<cItem> GetSortedItemsList() const;
    // The x where a tree placed from the left gets its left edge.
    float GetLeftInsertPoint() const;
    // The x where a tree placed from the right gets its right edge.
    float GetRightInsertPoint() const;

    // Where `module`, not yet in the view and kept with its left edge at 0, stands when placed
    // from the left (or the right) wall end: from the insert point it moves on past every visible
    // unit of the current view that it would overlap, towards the other end. A module that does
    // not find room at its own width anywhere on the way, but whose width can change, takes the
    // room where it first fits at its least width, narrowed to that room (`module` is narrowed
    // then). A module whose least width is more than the wall's width between its setback lines
    // is wider than the wall; one that finds no room is refused. Nothing is added or moved.
    EndPlacing PlaceModule(cItem &module, bool fromLeft) const;

    // The walk of PlaceModule for a box `module` (its left edge at 0, as it will stand in height)
    // from `insert` (for the left end the module's left edge, for the right its right edge) past
    // every box of `standing` that it overlaps (boxes that only touch do not). The result is the
    // module's left edge (from the left) or right edge (from the right); empty when the module
    // then reaches past the far limit (`wallRight` from the left, `wallLeft` from the right).
    static std::optional<float> BesideStanding(bool fromLeft, float insert, const WallBox &module,
                                               const std::vector<WallBox> &standing, float wallLeft, float wallRight);

private:
    // The same trees by their right edge (root x plus the tree's width).
    CDSList<cItem> GetSortedItemsListRight() const;
};
