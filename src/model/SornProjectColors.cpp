// The warning-colour pass: every item of the current view gets its colour from scratch.

#include "SornProject.h"

#include "CSnapPoint.h"
#include "SornError.h"

void SornProject::UpdateItemColors()
{
    const CView &view = currentView();
    for (const auto &root : view.gItems) {
        if (!root)
            raiseError(ErrNo::ObjectNotSet);
        UpdateItemColorsNode(*root);
    }
}

void SornProject::UpdateItemColorsNode(cItem &pItem)
{
    pItem.gColor = pItem.gSelected ? cItem::SelectedColor : cItem::NormalColor;

    if (pItem.IsVisible()) {
        bool broken = false;
        // Where the item is judged: dragged items where the drag has them.
        float at[3] = {0.0f, pItem.gV[1], pItem.gV[2]};
        if (pItem.gSelected) {
            at[1] += gMoveOffset[1];
            at[2] += gMoveOffset[2];
        }

        // Outside the wall.
        if (at[1] < 0.0f || at[2] < 0.0f || at[1] + pItem.gCV[1] > float(Width()) || at[2] + pItem.gCV[2] > float(Height()))
            broken = true;
        // Deeper than the room.
        if (pItem.gCV[3] > float(Depth()))
            broken = true;
        // In a door joint.
        if (pItem.gVariableZDepth != 0) {
            float shift = 0.0f;
            DoorOverlapCollision(at[1], pItem.gCV[1], shift);
            if (shift != 0.0f)
                broken = true;
        }
        // Away from the wall it needs, judged where it stands.
        const int32_t wall = pItem.IsWallNeeded();
        const CView &view = currentView();
        if (wall == 1 && pItem.gV[1] > float(view.gSetbackLeft))
            broken = true;
        if (wall == 2 && pItem.gV[1] + pItem.gCV[1] < float(Width() - view.gSetbackRight))
            broken = true;
        // Back snap points, none of them attached to a point of a parent category.
        if (pItem.gDrawingId >= 0 || pItem.gMeshId != 0) {
            bool tested = false;
            bool attached = false;
            for (const auto &point : pItem.gSnapPoints) {
                if (!point)
                    raiseError(ErrNo::ObjectNotSet);
                if (!point->gIsBack || point->gCategory < 0)
                    continue;
                AxisVector low, high;
                for (int axis = 1; axis <= 2; ++axis) {
                    low[axis] = at[axis];
                    high[axis] = at[axis];
                    if (point->gIgnoreAxis == axis) {
                        high[axis] += pItem.gCV[axis];
                    } else {
                        low[axis] += point->gV[axis];
                        high[axis] += point->gV[axis];
                    }
                }
                AxisVector correction;
                bool found = false;
                bool categoryMatch = false;
                SnapToTest(low, high, point->gCategory, point->gIgnoreAxis, true, correction, found, categoryMatch);
                tested = true;
                if (categoryMatch)
                    attached = true;
            }
            if (tested && !attached)
                broken = true;
        }
        if (broken)
            pItem.gColor = cItem::WarningColor;
    }

    for (const auto &child : pItem.gChilds) {
        if (!child)
            raiseError(ErrNo::ObjectNotSet);
        UpdateItemColorsNode(*child);
    }
}
