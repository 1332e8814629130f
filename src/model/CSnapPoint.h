#pragma once

#include "Conversions.h"

#include <cstdint>

// A point of an item at which other items snap to it.
class CSnapPoint
{
public:
    int32_t gIgnoreAxis = 0; // axis that snapping treats specially for this point
    bool gIsBack = false;    // the point's group is a back group
    int32_t gCategory = 0;   // snap category of the point's group
    AxisVector gV;           // offset from the item's lower-left corner (index 1 to 3)
};
