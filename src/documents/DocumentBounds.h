#pragma once

#include "ItemTreeLimits.h"
#include "SizeLimits.h"

#include <cstdint>

// What a project document may hold, whatever its source: outside files and archived orders size
// lists, drive loops and nest trees with these values, so each is refused beyond its bound before
// anything is built from it. Sizes and positions are bounded by the fields the model keeps them
// in (SizeLimits), the same for module files.
namespace DocumentBounds {

constexpr int32_t MaxViews = 3;               // view records and NumViews
constexpr int32_t MaxDoorSlot = 99;           // door and filling indexes and counts
constexpr int32_t MaxQuantity = 999;          // lights and position stops
constexpr int MaxElementDepth = 64;           // XML element nesting, the root element at 1
constexpr int64_t MaxFileBytes = 32ll << 20;  // a project XML file

} // namespace DocumentBounds
