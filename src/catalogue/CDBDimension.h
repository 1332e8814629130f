#pragma once

#include "Conversions.h"

#include <cstdint>

// A dimension rule: the smallest and largest width, height and depth of the articles that name
// it. Articles copy the limits when they load; snap-point groups and the size checks read the
// rule by id.
struct CDBDimension
{
    int32_t gId = 0;
    AxisVector gCVMin; // smallest size per axis (index 1 x, 2 y, 3 z)
    AxisVector gCVMax; // largest size per axis
};

// The price of an article in the region. Every price row of the region is kept, zero and
// negative prices included; `IsPricedViaParent` relies on that.
struct CdbPrice
{
    int32_t gArticleId = 0;
    float gPrice = 0.0f;
};
