#pragma once

#include "CFilling.h"
#include "CImageHolder.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// One door of the control (the control's own record). It owns its filling records; the list only
// grows, so a filling keeps its picture and height when the count goes down and up again.
class CDoor
{
public:
    // Grows Fillings to at least n records and remembers n as the count given to every door.
    void CreateFillings(int32_t n);
    // Grows Fillings to at least n records and makes n the door's own count (below 1: none).
    void CreateOwnFillings(int32_t n);

    // The filling record at index j, or nullptr when the door has none there.
    CFilling *fillingAt(int32_t j) const;

    int32_t CreatedFillingCount = 0;
    int32_t OwnFillingCount = 0;
    int32_t HandleX = 0;      // pixels from the door's left edge, zoomed layout
    int32_t HandleHeight = 0; // mm; 0 draws the handle over the whole door height
    int32_t HandleY = 0;      // pixels, zoomed layout
    uint8_t HandleFlag = 1;   // kept, never consulted
    QString HandleImageName;  // empty: the door has no handle
    std::vector<std::unique_ptr<CFilling>> Fillings; // top to bottom
    CImageHolder Image;       // the door's own picture, drawn instead of the fillings

private:
    void growFillings(int32_t n);
};
