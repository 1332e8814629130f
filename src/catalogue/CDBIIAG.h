#pragma once

#include "Conversions.h"

#include <cstdint>
#include <memory>
#include <vector>

// An insert action: a marker move before or after placing an item.
struct CDBIIA
{
    int32_t gId = 0;
    int32_t gIAId = 0; // action number
    int32_t gFlag = 0; // 1: the values are fractions of the size
    AxisVector gV;     // the action's three values (index 1 to 3)
};

// An insert-action group of an item.
struct CDBIIAG
{
    int32_t gId = 0;
    int32_t gItemId = 0;
    std::vector<std::shared_ptr<CDBIIA>> gIIA;
};
