#pragma once

#include "CDSList.h"
#include "cItem.h"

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

private:
    // The same trees by their right edge (root x plus the tree's width).
    CDSList<cItem> GetSortedItemsListRight() const;
};
