#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// A snap point of an item, relative to the item.
struct CDBSnapPoint
{
    int32_t gId = 0;
    float gX = 0.0f;
    float gY = 0.0f;
    float gZ = 0.0f;
    int32_t gType = 0;       // in a row group: 1 start point, 2 step
    int32_t gIgnoreAxis = 0; // axis snapping treats specially, 0 for none
    int32_t gYOrigin = 0;    // 1: gY is measured from the item's top
};

// A snap-point group of an item (only groups with a category above 0 are loaded).
struct CDBSPGroups
{
    int32_t gId = 0;
    int32_t gCatId = 0;  // snap category
    int32_t gType = 0;   // 1: a row of points built from a start point and a step
    int32_t gDimID = 0;  // above 0: the rule whose width range the placed item must meet
    int32_t gIsBack = 0; // 1: a back group
    std::vector<std::shared_ptr<CDBSnapPoint>> gSnapPoints;
};

// A parent category of a snap category.
struct CDBSPCRParent
{
    int32_t gCatId = 0;
};

// The parent categories of one (child) snap category.
struct CDBSPCRChild
{
    int32_t gCatId = 0;
    std::vector<std::shared_ptr<CDBSPCRParent>> gParents;
};
