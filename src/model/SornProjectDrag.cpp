// The allowed vector of a drag: snapped, held inside the usable wall, out of the door joints.

#include "SornProject.h"

#include "ModelHost.h"
#include "SornError.h"

#include <algorithm>
#include <cmath>

namespace {

// How far the selected visible nodes of the tree reach past the setback lines `left` and
// `right` when moved by `dx`: the largest overshoot on each side.
void overshoot(const cItem &node, float dx, float left, float right, float &pastLeft, float &pastRight)
{
    if (node.gSelected && node.IsVisible()) {
        const float x = node.gV[1] + dx;
        pastLeft = std::max(pastLeft, left - x);
        pastRight = std::max(pastRight, x + node.gCV[1] - right);
    }
    for (const auto &child : node.gChilds) {
        if (!child)
            raiseError(ErrNo::ObjectNotSet);
        overshoot(*child, dx, left, right, pastLeft, pastRight);
    }
}

} // namespace

void SornProject::HandleItemMovements(AxisVector &v) const
{
    const CView &view = currentView();

    AxisVector st;
    bool snapFound = false;
    const ModelHost *host = ModelHost::installed();
    if (host && host->Opt_SnapArt()) {
        for (const auto &root : view.gItems) {
            if (!root)
                raiseError(ErrNo::ObjectNotSet);
            SnapNode(*root, st, false, snapFound);
        }
    }
    v[1] = gMoveOffset[1] + st[1];
    v[2] = gMoveOffset[2] + st[2];

    for (const auto &root : view.gItems) {
        if (!root)
            raiseError(ErrNo::ObjectNotSet);
        LimitMovementNode(*root, v, view);
    }

    const int32_t doors = doors_ ? doors_->NumDoors() : 0;
    if (doors <= 3) {
        float shift = 0.0f;
        for (const auto &root : view.gItems)
            DoorOverlapCollisionNode(*root, v[1], shift);
        if (shift != 0.0f) {
            // The setback lines win over the door joints: a shift that would take a selected
            // item across a line, or further past it, is left out.
            const float left = float(view.gSetbackLeft);
            const float right = float(Width()) - float(view.gSetbackRight);
            float beforeLeft = 0.0f, beforeRight = 0.0f, afterLeft = 0.0f, afterRight = 0.0f;
            for (const auto &root : view.gItems) {
                overshoot(*root, v[1], left, right, beforeLeft, beforeRight);
                overshoot(*root, v[1] + shift, left, right, afterLeft, afterRight);
            }
            if (afterLeft <= beforeLeft && afterRight <= beforeRight)
                v[1] = v[1] + shift;
        }
    }
}

void SornProject::LimitMovementNode(const cItem &node, AxisVector &v, const CView &view) const
{
    if (node.IsVisible() && node.gSelected) {
        const float a = node.gV[1] + v[1];
        const float b = node.gV[2] + v[2];
        const float width = float(Width());
        const float height = float(Height());
        if (float(view.gSetbackLeft) > a)
            v[1] = float(view.gSetbackLeft) - node.gV[1];
        if (width - float(view.gSetbackRight) < a + node.gCV[1])
            v[1] = width - node.gCV[1] - node.gV[1] - float(view.gSetbackRight);
        if (b < 0.0f)
            v[2] = -node.gV[2];
        if (height <= b + node.gCV[2])
            v[2] = height - node.gCV[2] - node.gV[2];
    }
    for (const auto &child : node.gChilds) {
        if (!child)
            raiseError(ErrNo::ObjectNotSet);
        LimitMovementNode(*child, v, view);
    }
}

void SornProject::DoorOverlapCollisionNode(const cItem &node, float dx, float &shift) const
{
    if (node.gDrawingId >= 0 && node.gSelected && node.gVariableZDepth != 0) {
        float s = 0.0f;
        DoorOverlapCollision(node.gV[1] + dx, node.gCV[1], s);
        if (std::fabs(shift) < std::fabs(s))
            shift = s;
    }
    for (const auto &child : node.gChilds) {
        if (!child)
            raiseError(ErrNo::ObjectNotSet);
        DoorOverlapCollisionNode(*child, dx, shift);
    }
}
