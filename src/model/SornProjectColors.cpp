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

void SornProject::UpdateItemColorsAllViews()
{
    const int16_t current = CurrentView;
    for (size_t view = 0; view < gViews.size() && view < 3; ++view) {
        CurrentView = int16_t(view);
        UpdateItemColors();
    }
    CurrentView = current;
}

void SornProject::UpdateItemColorsNode(cItem &pItem)
{
    pItem.gColor = pItem.gSelected ? cItem::SelectedColor : cItem::NormalColor;
    ItemWarning warning;

    if (pItem.IsVisible()) {
        // Where the item is judged: dragged items where the drag has them.
        float at[3] = {0.0f, pItem.gV[1], pItem.gV[2]};
        if (pItem.gSelected) {
            at[1] += gMoveOffset[1];
            at[2] += gMoveOffset[2];
        }

        // Outside the wall.
        if (at[1] < 0.0f || at[2] < 0.0f || at[1] + pItem.gCV[1] > float(Width()) || at[2] + pItem.gCV[2] > float(Height()))
            warning.rules |= ItemWarning::OutsideWall;
        // Deeper than the room.
        if (pItem.gCV[3] > float(Depth()))
            warning.rules |= ItemWarning::TooDeep;
        // In a door joint: the first one from the left that it reaches into.
        if (pItem.gVariableZDepth != 0) {
            const std::optional<DoorJoint> joint = DoorJointAt(at[1], pItem.gCV[1]);
            if (joint && joint->shift != 0.0f) {
                warning.rules |= ItemWarning::DoorJoint;
                warning.jointDoor = joint->door;
                warning.jointFrom = joint->from;
                warning.jointTo = joint->to;
            }
        }
        // Away from the wall it needs, judged where it stands.
        const int32_t wall = pItem.IsWallNeeded();
        const CView &view = currentView();
        if (wall == 1 && pItem.gV[1] > float(view.gSetbackLeft))
            warning.rules |= ItemWarning::LeftWallNeeded;
        if (wall == 2 && pItem.gV[1] + pItem.gCV[1] < float(Width() - view.gSetbackRight))
            warning.rules |= ItemWarning::RightWallNeeded;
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
                warning.rules |= ItemWarning::BackLoose;
        }
        if (warning.any())
            pItem.gColor = cItem::WarningColor;
    }
    pItem.gWarning = warning;

    for (const auto &child : pItem.gChilds) {
        if (!child)
            raiseError(ErrNo::ObjectNotSet);
        UpdateItemColorsNode(*child);
    }
}
