#include "SornProject.h"

void SornProject::HandleItemMovements(AxisVector &v) const
{
    v[1] = gMoveOffset[1];
    v[2] = gMoveOffset[2];
}
