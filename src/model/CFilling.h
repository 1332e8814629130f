#pragma once

#include <cstdint>

// One filling of a door: the filling article at its position.
class CFilling
{
public:
    int32_t gId = 0; // filling article id
};
