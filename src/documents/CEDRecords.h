#pragma once

#include "Conversions.h"

#include <QString>

#include <cstdint>
#include <vector>

// The plain records of a project document: a flat copy of one project's views, item trees,
// article lines and door set. They carry no behaviour beyond their indexed sizes; the document
// owns them by value, and every collection keeps the order its records were appended in.
// Lengths are millimetres.

// One placed item, a node of an item tree.
class CEDItem
{
public:
    int32_t gRowId = 0;          // row of the order archive, 0 otherwise
    std::vector<CEDItem> gChilds;
    int32_t gId = 0;             // catalogue item
    int32_t gMatId = 0;
    int32_t gDrawingId = 0;
    int32_t gLinked = 0;         // -1 for a linked child, 0 otherwise
    int32_t gUniqueId = 0;
    int32_t gTrueObjectId = 0;
    int32_t gShowObjectId = 0;
    AxisVector gV;               // lower-left corner; indices 1 to 3, another index is error 9
    AxisVector gCV;              // size
    int32_t gMeshId = 0;
    QString gName;
    QString gDescription;
    int32_t gModuleType = 0;
    int32_t gModuleId = 0;

    // True when the catalogue does not hold the item, otherwise when its catalogue item is
    // stored with its parent (save_with_module above 0). Reads the program-wide catalogue.
    bool ShouldSaveWithModule() const;
};

// One wall view.
class CEDView
{
public:
    std::vector<CEDItem> gItems; // root items in view order
    int32_t gRowId = 0;
    int32_t gWidth = 0;
    int32_t gDepth = 0;
    float gSpacingLeft = 0.0f;   // setbacks from the walls
    float gSpacingRight = 0.0f;
};

// One article line: a grouped furnishing line or a loose accessory.
class CEDArticle
{
public:
    int32_t gId = 0;             // catalogue article
    QString gArticleId;          // article number
    QString gName;               // grouped lines only
    int32_t gAmount = 0;
    bool gCounted = false;
    float gCutoffLength = 0.0f;
    float gCutoffHeight = 0.0f;  // grouped lines only
};

class CEDFilling
{
public:
    int32_t gRowId = 0;
    int32_t gIndex = 0;          // slot in its door, from 0
    int32_t gId = 0;             // filling article
};

class CEDDoor
{
public:
    int32_t gRowId = 0;
    int32_t gIndex = 0;          // slot in the door set, from 0
    std::vector<CEDFilling> gFillings;
};

// The sliding-door set.
class CEDDoorContainer
{
public:
    int32_t gProfile = 0;
    int32_t gWall = 0;
    int32_t gFloor = 0;
    int32_t gNumDoors = 0;
    int32_t gNumFillings = 0;
    int32_t gStyle = 0;
    int32_t gType = 0;
    int32_t gFoldingDoorMaterial = 0;
    int32_t gLighting = 0;
    int32_t gLightColor = 0;
    int32_t gLightQty = 0;
    int32_t gPositionStopQty = 0;
    int32_t gIsFixed = 0;        // 1: doors of the style's fixed widths, chosen so (the set's IsFixed)
    std::vector<CEDDoor> gDoors; // in slot order of the live set
};
