/*
 * Finds where a tree or a module placed from the left or the right wall end goes on the open
 * project's current view. The insert points sort the floor-standing trees by one edge and walk
 * inwards from the setback line, passing trees while the gap stays within BridgedGap. PlaceModule
 * starts at that insert point and uses BesideStanding to step past every visible unit box it would
 * overlap. A module whose width can change is narrowed to the first room where it fits at its
 * least width. Only ChangeWidth alters anything; no item is added or moved.
 */
#include "CPlaceLeftRight.h"

#include "CView.h"
#include "SornError.h"
#include "SornProject.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// For example, with a setback of 0, a tree spanning 0 to 600 and the next at 650 to 1250, the 50
// mm gap is passed and the point becomes 1250. A tree starting at 1400 then leaves a 150 mm gap,
// which ends the walk.
constexpr float BridgedGap = 100.0f;
bool overlaps(const WallBox &a, const WallBox &b)
{
    // Boxes must overlap by more than SameLength on both axes; an overlap of 0.3 mm only touches.
    return a.left < b.right - SameLength && b.left < a.right - SameLength && a.bottom < b.top - SameLength
           && b.bottom < a.top - SameLength;
}

// Only the vertical spans are compared, so boxes anywhere along the wall at the same height count.
bool sharesHeight(const WallBox &a, const WallBox &b) { return a.bottom < b.top - SameLength && b.bottom < a.top - SameLength; }

// The boxes of the visible units of the current view: items and modules alike.
std::vector<WallBox> standingBoxes(const SornProject &project)
{
    std::vector<WallBox> boxes;
    // Every visible root counts here, with or without gravity, unlike in sortedTrees.
    for (const auto &unit : project.GetRootItemsListCurView()) {
        if (!unit)
            raiseError(ErrNo::ObjectNotSet);
        if (!unit->IsTreeVisible())
            continue;
        AxisVector corner, extent;
        unit->GetMaxDim(corner, extent);
        // Index 1 of the vectors is x along the wall and index 2 is the height.
        boxes.push_back({corner[1], corner[1] + extent[1], corner[2], corner[2] + extent[2]});
    }
    return boxes;
}

float treeWidth(const cItem &tree)
{
    AxisVector extent;
    tree.GetMaxSize(extent);
    return extent[1];
}

float leftEdge(const cItem &tree)
{
    return tree.gV[1];
}

float rightEdge(const cItem &tree)
{
    return tree.gV[1] + treeWidth(tree);
}

// The floor-standing trees of the current view, in view order, sorted stably by the key.
CDSList<cItem> sortedTrees(float (*key)(const cItem &))
{
    const SornProject &project = openProject();
    std::vector<std::pair<float, std::shared_ptr<cItem>>> trees;
    for (const auto &root : project.GetRootItemsListCurView()) {
        if (!root)
            raiseError(ErrNo::ObjectNotSet);
        if (root->IsTreeVisible() && root->IsTreeAffectedByGravity())
            trees.emplace_back(key(*root), root);
    }
    // The stable sort keeps view order for trees with equal keys.
    std::stable_sort(trees.begin(), trees.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    CDSList<cItem> list;
    for (size_t i = 0; i < trees.size(); ++i)
        list.setItems(int32_t(i), trees[i].second);
    return list;
}

} // namespace

CDSList<cItem> CPlaceLeftRight::GetSortedItemsList() const
{
    return sortedTrees(&leftEdge);
}

CDSList<cItem> CPlaceLeftRight::GetSortedItemsListRight() const
{
    return sortedTrees(&rightEdge);
}

float CPlaceLeftRight::GetLeftInsertPoint() const
{
    const auto &project = gProject();
    if (!project)
        return 0.0f;
    float point = float(project->currentView().gSetbackLeft);
    const CDSList<cItem> trees = GetSortedItemsList();
    for (int32_t i = 0; i <= trees.GetLastIndex(); ++i) {
        const cItem &tree = *trees.items(i);
        // The walk ends at the first tree starting more than BridgedGap past the point. Trees
        // starting before the point never end it.
        if (leftEdge(tree) - point > BridgedGap)
            break;
        const float right = rightEdge(tree);
        // The point only moves right, so a tree lying inside one already passed leaves it
        // unchanged.
        if (right > point)
            point = right;
    }
    return point;
}

float CPlaceLeftRight::GetRightInsertPoint() const
{
    const auto &project = gProject();
    if (!project)
        return 0.0f;
    // The walk runs from the last index down, mirroring the left walk.
    float point = float(project->Width() - project->currentView().gSetbackRight);
    const CDSList<cItem> trees = GetSortedItemsListRight();
    for (int32_t i = trees.GetLastIndex(); i >= 0; --i) {
        const cItem &tree = *trees.items(i);
        if (point - rightEdge(tree) > BridgedGap)
            break;
        const float left = leftEdge(tree);
        if (left < point)
            point = left;
    }
    return point;
}

std::optional<float> CPlaceLeftRight::BesideStanding(bool fromLeft, float insert, const WallBox &module,
                                                    const std::vector<WallBox> &standing, float wallLeft, float wallRight)
{
    const float width = module.right - module.left;
    float edge = insert;
    // Every move goes one way only and ends on a unit's edge, so the walk ends after at most one
    // move per unit.
    for (size_t moves = 0; moves <= standing.size(); ++moves) {
        WallBox at = module;
        at.left = fromLeft ? edge : edge - width;
        at.right = at.left + width;
        const WallBox *blocking = nullptr;
        for (const WallBox &unit : standing)
            if (overlaps(at, unit) && (!blocking || (fromLeft ? unit.right > blocking->right : unit.left < blocking->left)))
                blocking = &unit;
        if (!blocking)
            break;
        edge = fromLeft ? blocking->right : blocking->left;
    }
    // For example, from the left with edge 2000, width 600 and wallRight 2550, the module reaches
    // 2600, which is more than 2550.5, so nothing is returned.
    if (fromLeft ? edge + width > wallRight + SameLength : edge - width < wallLeft - SameLength)
        return std::nullopt;
    return edge;
}

EndPlacing CPlaceLeftRight::PlaceModule(cItem &module, bool fromLeft) const
{
    const SornProject &project = openProject();
    const CView &view = project.currentView();
    const float wallLeft = float(view.gSetbackLeft);
    const float wallRight = float(project.Width()) - float(view.gSetbackRight);
    EndPlacing result;
    result.wall = wallRight - wallLeft;

    AxisVector corner, extent;
    module.GetMaxDim(corner, extent);
    const float own = extent[1];
    result.least = module.LeastWidth();
    // Only a least width beyond the wall by more than SameLength counts as wider.
    if (result.least > result.wall + SameLength) {
        result.outcome = EndPlacing::Outcome::WiderThanWall;
        return result;
    }

    const float insert = fromLeft ? GetLeftInsertPoint() : GetRightInsertPoint();
    const std::vector<WallBox> standing = standingBoxes(project);
    // Each trial box keeps the module's height span and starts at x 0.
    const auto boxOf = [&](float width) { return WallBox{0.0f, width, corner[2], corner[2] + extent[2]}; };
    const auto placed = [&](float edge, float width) {
        result.outcome = EndPlacing::Outcome::Placed;
        result.left = fromLeft ? edge : edge - width;
        result.width = width;
        return result;
    };

    if (const auto edge = BesideStanding(fromLeft, insert, boxOf(own), standing, wallLeft, wallRight))
        return placed(*edge, own);

    // Narrowing is tried only when the module can become narrower than its own width.
    if (result.least < own) {
        if (const auto edge = BesideStanding(fromLeft, insert, boxOf(result.least), standing, wallLeft, wallRight)) {
            // The room runs from there to the nearest unit at the module's height, or to the far limit.
            const WallBox height = boxOf(result.least);
            // The room ends at the nearest unit at the module's height beyond the edge, or at the
            // far setback line.
            float end = fromLeft ? wallRight : wallLeft;
            for (const WallBox &unit : standing) {
                if (!sharesHeight(unit, height))
                    continue;
                if (fromLeft && unit.right > *edge + SameLength)
                    end = std::min(end, unit.left);
                else if (!fromLeft && unit.left < *edge - SameLength)
                    end = std::max(end, unit.right);
            }
            // For example, from the left with edge 1000 and the nearest unit at 1450, the room is
            // 450; with a least width of 400 and an own width of 600 the width becomes 450. A room
            // of 300 would still give 400.
            const float width = std::clamp(fromLeft ? end - *edge : *edge - end, result.least, own);
            // When ChangeWidth fails the result is NoRoom. After a success the extent is read
            // again so the result reports the module's actual width.
            if (module.ChangeWidth(width)) {
                module.GetMaxDim(corner, extent);
                return placed(*edge, extent[1]);
            }
        }
    }
    result.outcome = EndPlacing::Outcome::NoRoom;
    return result;
}
