#pragma once

#include "Conversions.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// The module catalogue: module and favourite groups, the stored modules with the door layout
// they were designed for, and each module's tree of stored items.

struct CDBMItem;

// A stored item of a module; its children follow it.
struct CDBMItem
{
    std::vector<std::shared_ptr<CDBMItem>> gChilds; // in read order
    int32_t gId = 0;
    int32_t gParentId = 0;  // -1 for a top-level item
    int32_t gModuleId = 0;
    int32_t gItemId = 0;    // catalogue item
    int32_t gMatId = 0;     // material as stored
    int32_t gDrawingId = 0;
    int32_t gMeshId = 0;
    int32_t gModType = 0;   // 0 an ordinary item, 1 a module root inside a favourite
    QString gName;
    QString gDescription;
    AxisVector gV;          // position
    AxisVector gCV;         // size
};

// A stored module or favourite.
struct CDBModule
{
    int32_t gId = 0;
    QString gName;          // translated
    QString gDescription;   // translated
    int32_t gMGId = 0;      // its group
    QString gArticleId;
    QString gImagePreview;  // "-1" when none is stored
    double gDoorOverlap = 0.0;  // value 2
    double gDoorWidth = 0.0;    // value 1
    double gNumDoors = 0.0;     // value 3
    double gProjectWidth = 0.0; // value 4
    int32_t gMProductConcept = 0; // value 5
    int32_t gInteriorModel = 0;   // value 6
    float gShrinkMax = 0.0f;      // value 7
    std::vector<std::shared_ptr<CDBMItem>> gMItems; // top-level stored items, in read order
};

// A module or favourite group.
struct CDBMG
{
    int32_t gId = 0;
    int32_t gParentId = 0;  // -1 at the top of the group tree
    QString gName;
    QString gDescription;   // in the language; the name when there is none
    int32_t gTypeId = 0;    // 1 module group, 2 favourite group
    QString gImagePreview;
    std::vector<std::shared_ptr<CDBModule>> gModules; // in read order
};
