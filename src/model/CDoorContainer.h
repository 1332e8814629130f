#pragma once

#include "CDSList.h"
#include "CDoor.h"

#include <cstdint>

// The sliding-door set of a project: its doors from the left, the profile and the side data
// that the door settings edit with it.
class CDoorContainer
{
public:
    CDSList<CDoor> gDoors;         // doors by index 0, 1, ... from the left
    int32_t gProfile = 0;          // profile article id
    int32_t gWall = 0;             // wall picture behind the doors in the preview
    int32_t gFloor = 0;            // floor picture of the preview
    int32_t gType = 0;             // door kind (a user choice; 14 folding doors or dividers, 15 none)
    int32_t gPanel = 0;            // side-panel material
    int32_t gFoldingDoorMaterial = 0;
    int32_t gLighting = 0;         // lighting item, 0 for none
    int32_t gLightColor = 0;
    int32_t gLightQty = 0;
    int32_t gPositionStopQty = 0;
    int32_t gSelDoor = 0;          // selected door, -1 for none
    int32_t gSelFilling = 0;       // selected filling position, -1 for none

    int32_t NumDoors() const { return numDoors_; }
    void LetNumDoors(int32_t value) { numDoors_ = value; }

private:
    int32_t numDoors_ = 0;
};
