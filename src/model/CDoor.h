#pragma once

#include "CDSList.h"
#include "CFilling.h"

#include <cstdint>

// One sliding door: its fillings by position (0 is drawn at the top) and the door article they
// make up.
class CDoor
{
public:
    CDSList<CFilling> gFillings;
    int32_t gArtId = 0; // door article id
};
