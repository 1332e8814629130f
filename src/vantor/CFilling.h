#pragma once

#include "CImageHolder.h"

// One filling of a door of the control (the control's own record; the program's design model has
// a separate class of the same name).
class CFilling
{
public:
    CImageHolder Image;     // the filling's picture
    double RelHeight = 0.0; // share of the door height; the shares of a door add up to 1.0
};
