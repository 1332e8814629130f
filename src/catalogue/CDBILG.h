#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// An item link: the linked item of a link group.
struct CDBIL
{
    int32_t gId = 0;
    int32_t gItemId = 0; // the linked item
    int32_t gILGId = 0;  // the group
};

// An item link group of an owner item.
struct CDBILG
{
    int32_t gId = 0;
    int32_t gItemId = 0;   // the owner item
    int32_t gPropFrom = 0; // not 0: the owner takes its articles and rules from the first link's item
    std::vector<std::shared_ptr<CDBIL>> gItemLinks;
};
