#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class cItem;

// One wall view of a project: its root items in the order they were added and the setbacks of
// the usable span from the left and the right wall (mm).
class CView
{
public:
    std::vector<std::shared_ptr<cItem>> gItems;
    int32_t gSetbackLeft = 0;
    int32_t gSetbackRight = 0;
};
