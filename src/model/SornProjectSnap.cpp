// Snapping moving items to the snap points of resting ones.

#include "SornProject.h"

#include "CSnapPoint.h"
#include "CatalogueLists.h"
#include "SornError.h"

#include <cmath>

namespace {

// Largest distance per axis over which a moving point or span is pulled onto a resting one; spans
// may lie exactly this far apart, while points must be closer.
constexpr float SnapReach = 40.0f;

// One moving point or span and where the walk keeps its results. Built once per test, so each
// visited node costs no look-up, copy or reference count.
struct SnapWalk
{
    // Index 0 stays zero and unused, so the axis numbers 1 and 2 index these arrays directly.
    float low[3];  // pT1 by axis 1 and 2
    float high[3]; // pT2 by axis 1 and 2
    // The axis along which the moving piece is a span rather than a point.
    int32_t ignoreAxis;
    bool ignoreSelection;
    bool anyCategory;                     // pCat is -1
    const CDBSPCRChild *relation;         // the parent categories of pCat, or none
    // These refer to the caller's pST[1], pST[2] and output flags, so results land there directly
    // and carry over from one visited node, and one call, to the next.
    float &correctionX;
    float &correctionY;
    bool &found;
    bool &categoryMatch;

    bool isParentCategory(int32_t category) const
    {
        if (!relation)
            return false;
        for (const auto &parent : relation->gParents)
            if (parent && parent->gCatId == category)
                return true;
        return false;
    }

    void visit(const cItem &resting)
    {
        // Points of selected items are skipped unless ignoreSelection is set, but their children
        // are still walked.
        if (ignoreSelection || !resting.gSelected) {
            const float corner[3] = {0.0f, resting.gV.x(), resting.gV.y()};
            const float size[3] = {0.0f, resting.gCV.x(), resting.gCV.y()};
            for (const auto &point : resting.gSnapPoints) {
                if (!point)
                    raiseError(ErrNo::ObjectNotSet);
                // Only front points of resting items are targets; back points belong to the moving
                // side (see SnapNode).
                if (!point->gIsBack)
                    test(*point, corner, size);
            }
        }
        for (const auto &child : resting.gChilds) {
            if (!child)
                raiseError(ErrNo::ObjectNotSet);
            visit(*child);
        }
    }

    void test(const CSnapPoint &point, const float corner[3], const float size[3])
    {
        const float offset[3] = {0.0f, point.gV.x(), point.gV.y()};
        float correction[3] = {0.0f, 0.0f, 0.0f};
        for (int axis = 1; axis <= 2; ++axis) {
            float lo, hi;
            bool span;
            // A resting point that ignores this axis stands for its item's whole extent along it.
            if (point.gIgnoreAxis == axis) {
                lo = corner[axis];
                hi = corner[axis] + size[axis];
                span = true;
            } else {
                lo = hi = corner[axis] + offset[axis];
                // Otherwise the pair is span against point when the moving piece ignores this
                // axis, and point against point when it does not.
                span = ignoreAxis == axis;
            }
            if (span) {
                // A gap wider than SnapReach on either axis drops this point entirely. Example:
                // moving span 100..200 against resting 220..300 gives a correction of 20, against
                // 40..90 gives -10, and overlapping spans need none.
                if (lo > high[axis] + SnapReach || low[axis] - SnapReach > hi)
                    return;
                if (lo - high[axis] > 0.0f)
                    correction[axis] = lo - high[axis];
                else if (low[axis] - hi > 0.0f)
                    correction[axis] = hi - low[axis];
                else
                    correction[axis] = 0.0f;
            } else {
                // Only low is compared here; the correction moves it onto the resting point, so
                // 630 against 650 gives 20.
                if (std::fabs(low[axis] - lo) >= SnapReach)
                    return;
                correction[axis] = lo - low[axis];
            }
        }

        // The candidate replaces the current result on a tie because the test is >=; both lengths
        // are taken in double.
        bool closer = true;
        if (found) {
            const double current = std::sqrt(double(correctionX) * correctionX + double(correctionY) * correctionY);
            const double candidate = std::sqrt(double(correction[1]) * correction[1] + double(correction[2]) * correction[2]);
            closer = current >= candidate;
        }
        // The match flag is set before the distance check and is not cleared during the walk.
        if (isParentCategory(point.gCategory))
            categoryMatch = true;
        if (closer && (categoryMatch || anyCategory)) {
            correctionX = correction[1];
            correctionY = correction[2];
            found = true;
        }
    }
};

// The walk holds only references and a raw pointer, so the caller's pST, flags and relation must
// outlive it; both callers keep them alive for the whole visit.
SnapWalk makeWalk(const AxisVector &pT1, const AxisVector &pT2, int32_t pCat, int32_t pIgnoreAxis, bool pIgnoreSelection,
                  AxisVector &pST, bool &poSnapFound, bool &poCatMatch, const std::shared_ptr<CDBSPCRChild> &relation)
{
    return SnapWalk{{0.0f, pT1.x(), pT1.y()},
                    {0.0f, pT2.x(), pT2.y()},
                    pIgnoreAxis,
                    pIgnoreSelection,
                    pCat == -1,
                    relation.get(),
                    pST[1],
                    pST[2],
                    poSnapFound,
                    poCatMatch};
}

} // namespace

void SornProject::SnapToTestNode(const cItem &pItemST, const AxisVector &pT1, const AxisVector &pT2, int32_t pCat,
                                 int32_t pIgnoreAxis, bool pIgnoreSelection, AxisVector &pST, bool &poSnapFound,
                                 bool &poCatMatch) const
{
    // Without a relation for pCat, no point counts as a category match, so results come only from
    // pCat -1 or a match flag already set by the caller.
    const auto relation = gDBSPCRChilds().items(pCat);
    SnapWalk walk = makeWalk(pT1, pT2, pCat, pIgnoreAxis, pIgnoreSelection, pST, poSnapFound, poCatMatch, relation);
    walk.visit(pItemST);
}

void SornProject::SnapToTest(const AxisVector &pT1, const AxisVector &pT2, int32_t pCat, int32_t pIgnoreAxis,
                             bool pIgnoreSelection, AxisVector &pST, bool &poSnapFound, bool &poCatMatch) const
{
    const CView &view = currentView();
    const auto relation = gDBSPCRChilds().items(pCat);
    SnapWalk walk = makeWalk(pT1, pT2, pCat, pIgnoreAxis, pIgnoreSelection, pST, poSnapFound, poCatMatch, relation);
    // One walk serves every root, so the nearest accepted correction over the whole view is kept.
    for (const auto &root : view.gItems) {
        if (!root)
            raiseError(ErrNo::ObjectNotSet);
        walk.visit(*root);
    }
}

void SornProject::SnapNode(const cItem &pItem, AxisVector &pST, bool pIgnoreSelection, bool &pSnapFound) const
{
    // Unless ignoreSelection is set, an unselected item ends the walk here, children included.
    if (!pIgnoreSelection && !pItem.gSelected)
        return;
    for (const auto &point : pItem.gSnapPoints) {
        if (!point)
            raiseError(ErrNo::ObjectNotSet);
        if (!point->gIsBack)
            continue;
        // Each back point becomes a moving piece at the item's position plus gMoveOffset plus the
        // point's offset; for example, item x 500, offset 30 and point 100 give 630 at both ends.
        AxisVector low, high;
        for (int axis = 1; axis <= 2; ++axis) {
            low[axis] = pItem.gV[axis] + gMoveOffset[axis];
            high[axis] = low[axis];
            // On an ignored axis the piece spans the item's full size from its moved corner.
            if (point->gIgnoreAxis == axis) {
                high[axis] += pItem.gCV[axis];
            } else {
                low[axis] += point->gV[axis];
                high[axis] += point->gV[axis];
            }
        }
        // The match flag is reset for each back point, while pST and pSnapFound carry over, so the
        // nearest accepted snap over all back points and children wins.
        bool categoryMatch = false;
        SnapToTest(low, high, point->gCategory, point->gIgnoreAxis, pIgnoreSelection, pST, pSnapFound, categoryMatch);
    }
    for (const auto &child : pItem.gChilds) {
        if (!child)
            raiseError(ErrNo::ObjectNotSet);
        SnapNode(*child, pST, pIgnoreSelection, pSnapFound);
    }
}
