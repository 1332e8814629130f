#pragma once

#include <cstdint>
#include <memory>

class cItem;

// A post-generation rule of an item: copies of the template item are added where the rule's
// condition meets items of `gIntersectItemId`.
class COptIntersect
{
public:
    int32_t gItemId = 0;          // catalogue item to generate
    int32_t gIntersectItemId = 0; // catalogue item the generated item is tied to
    int32_t gType = 0;            // kind of rule
    float gYOffset = 0.0f;        // vertical offset of the generated item
    std::shared_ptr<cItem> gItemDef; // the template item, built but not part of any tree
};
