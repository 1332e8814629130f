#include "CPlaceLeftRight.h"

#include "CView.h"
#include "SornError.h"
#include "SornProject.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr float BridgedGap = 100.0f;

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
        if (leftEdge(tree) - point > BridgedGap)
            break;
        const float right = rightEdge(tree);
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
