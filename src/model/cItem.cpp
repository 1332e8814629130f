/*
 * Implements the queries and edits of a placed item's tree. Each recursive method handles a node,
 * then its children in order. Nodes that are collected are handed out through shared_from_this, so
 * every node must already be owned by a shared pointer. Catalogue facts come from GetDefinition,
 * which looks them up again on every call. The bounding box takes two walks: the first finds the
 * lower-left corner, and the second measures the extent from that finished corner. GetArticleId
 * matches size and material to an article and records items without one on the open project.
 */
#include "cItem.h"

#include "CArticle.h"
#include "COptIntersect.h"
#include "CSnapPoint.h"
#include "CatalogueLists.h"
#include "ModelHost.h"
#include "SornError.h"
#include "SornProject.h"

bool cItem::fitsRange(float size, float lower, float upper)
{
    // The equal-ends case lets a one-size range match. With lower = upper = 600, a size of 600
    // would fail the half-open test below because 600 > 600 is false. With the range 400 to 600, a
    // size of 600 fits and a size of 400 does not.
    if (lower == size && upper == size)
        return true;
    return size > lower && size <= upper;
}

std::shared_ptr<CDBItem> cItem::GetDefinition() const
{
    return gDBItems().items(gId);
}

bool cItem::IsVisible() const
{
    if (gDrawingId == -1 && gMeshId == -1)
        return false;
    // The check is exact: any nonzero width, even a negative one, counts as visible.
    return gCV[1] != 0.0f;
}

bool cItem::IsTreeVisible() const
{
    if (IsVisible())
        return true;
    for (const auto &child : gChilds)
        if (child->IsTreeVisible())
            return true;
    return false;
}

int32_t cItem::IsWallNeeded() const
{
    const auto definition = GetDefinition();
    return definition ? definition->gNeedWall : 0;
}

bool cItem::IsTreeAffectedByGravity() const
{
    const auto definition = GetDefinition();
    if (definition && definition->gGravity == 1)
        return true;
    for (const auto &child : gChilds)
        if (child->IsTreeAffectedByGravity())
            return true;
    return false;
}

bool cItem::HasWarningColor() const
{
    if (gColor == WarningColor)
        return true;
    for (const auto &child : gChilds)
        if (child->HasWarningColor())
            return true;
    return false;
}

bool cItem::IsValidDim(int32_t axis, float size) const
{
    const auto definition = GetDefinition();
    return definition ? definition->IsValidDim(axis, size) : true;
}

std::optional<float> cItem::GetDefaultDim(int32_t axis) const
{
    const auto definition = GetDefinition();
    if (!definition)
        return std::nullopt;
    return definition->GetDefaultDim(gMatId, axis);
}

bool cItem::ShouldSaveWithModule() const
{
    const auto definition = GetDefinition();
    return definition ? definition->gSaveWithModule > 0 : true;
}

void cItem::DeselectItems()
{
    gSelected = false;
    for (const auto &child : gChilds)
        child->DeselectItems();
}

void cItem::SelectItemTree()
{
    gSelected = true;
    for (const auto &child : gChilds)
        child->SelectItemTree();
}

void cItem::GetSelectedItems(ItemList &items)
{
    // shared_from_this requires this node to be owned by a shared pointer; otherwise the call
    // throws.
    if (gSelected)
        items.push_back(shared_from_this());
    for (const auto &child : gChilds)
        child->GetSelectedItems(items);
}

int32_t cItem::GetSelCount() const
{
    int32_t count = gSelected ? 1 : 0;
    for (const auto &child : gChilds)
        count += child->GetSelCount();
    return count;
}

bool cItem::IsSideOptItem() const
{
    const auto definition = GetDefinition();
    return definition && definition->gModOptSide > 0;
}

bool cItem::ContainsSideOptItem() const
{
    bool contains = false;
    // The walk visits the whole tree even after a match, because the node method has no early
    // exit.
    ContainsSideOptItemNode(contains);
    return contains;
}

void cItem::ContainsSideOptItemNode(bool &contains) const
{
    if (IsSideOptItem())
        contains = true;
    for (const auto &child : gChilds)
        child->ContainsSideOptItemNode(contains);
}

ItemList cItem::GetSideOptItemList(bool sideOpt)
{
    ItemList items;
    GetSideOptItemListNode(items, sideOpt);
    return items;
}

void cItem::GetSideOptItemListNode(ItemList &items, bool sideOpt)
{
    // With the flag, visibility plays no part, so invisible side-option nodes are collected too.
    if (sideOpt) {
        if (IsSideOptItem())
            items.push_back(shared_from_this());
    } else if (IsVisible() && !IsSideOptItem()) {
        items.push_back(shared_from_this());
    }
    for (const auto &child : gChilds)
        child->GetSideOptItemListNode(items, sideOpt);
}

ItemList cItem::GetVisibleItemsList()
{
    ItemList items;
    GetVisibleItemsListNode(items);
    return items;
}

void cItem::GetVisibleItemsListNode(ItemList &items)
{
    if (IsVisible())
        items.push_back(shared_from_this());
    for (const auto &child : gChilds)
        child->GetVisibleItemsListNode(items);
}

void cItem::GetMaxDim(AxisVector &corner, AxisVector &extent) const
{
    // The corner starts high so that the minimum taken over visible nodes can only lower it. When
    // no node is visible, the corner stays at 100000 and the project height, and the extent stays
    // at 0.
    corner[1] = 100000.0f;
    corner[2] = openProject().Height();
    extent[1] = 0.0f;
    extent[2] = 0.0f;
    // This walk must finish before the second one, because every extent is measured from the final
    // corner.
    GetMaxDimNode1(corner);
    GetMaxDimNode2(corner, extent);
}

void cItem::GetMaxDimNode1(AxisVector &corner) const
{
    if (IsVisible()) {
        for (int axis = 1; axis <= 2; ++axis)
            if (gV[axis] < corner[axis])
                corner[axis] = gV[axis];
    }
    for (const auto &child : gChilds)
        child->GetMaxDimNode1(corner);
}

void cItem::GetMaxDimNode2(const AxisVector &corner, AxisVector &extent) const
{
    if (IsVisible()) {
        for (int axis = 1; axis <= 2; ++axis) {
            // Example: the corner x is 50. A node at x 50 with width 600 reaches 600, and a node
            // at x 200 with width 800 reaches 950. The extent x is therefore 950 and GetRight
            // returns 1000.
            const float reach = gV[axis] + gCV[axis] - corner[axis];
            if (reach > extent[axis])
                extent[axis] = reach;
        }
    }
    for (const auto &child : gChilds)
        child->GetMaxDimNode2(corner, extent);
}

void cItem::GetMaxSize(AxisVector &extent) const
{
    AxisVector corner;
    GetMaxDim(corner, extent);
}

float cItem::GetLeft() const
{
    AxisVector corner, extent;
    GetMaxDim(corner, extent);
    return corner[1];
}

float cItem::GetRight() const
{
    AxisVector corner, extent;
    GetMaxDim(corner, extent);
    return corner[1] + extent[1];
}

float cItem::GetTop() const
{
    AxisVector corner, extent;
    GetMaxDim(corner, extent);
    return corner[2] + extent[2];
}

float cItem::GetWidth() const
{
    AxisVector corner, extent;
    GetMaxDim(corner, extent);
    return extent[1];
}

std::shared_ptr<cItem> cItem::Copy() const
{
    // The children, selection, colour, snap points and unique id are not copied; the copy starts
    // as a single node.
    auto copy = std::make_shared<cItem>();
    copy->gId = gId;
    copy->gMatId = gMatId;
    copy->gLinked = gLinked;
    copy->gDrawingId = gDrawingId;
    copy->gIsVariableQuantity = gIsVariableQuantity;
    copy->gTrueObjectId = gTrueObjectId;
    copy->gVariableZDepth = gVariableZDepth;
    for (int axis = 1; axis <= 3; ++axis) {
        copy->gV[axis] = gV[axis];
        copy->gCV[axis] = gCV[axis];
    }
    return copy;
}

namespace {
// Every node moves, visible or not. Sizes are not changed.
void moveTree(cItem &item, const AxisVector &by)
{
    for (int axis = 1; axis <= 3; ++axis)
        item.gV[axis] += by[axis];
    for (const auto &child : item.gChilds)
        moveTree(*child, by);
}
} // namespace

void cItem::Move(const AxisVector &by)
{
    moveTree(*this, by);
    // The host is told only once, after the whole tree has moved. Nothing is refreshed when no
    // host is installed.
    if (ModelHost *host = ModelHost::installed())
        host->refreshFloorWidthLabel();
}

int32_t cItem::GetArticleId() const
{
    const auto definition = GetDefinition();
    std::shared_ptr<CDBArticle> best;
    float bestMaxHeight = 0.0f;
    float bestMaxWidth = 0.0f;
    if (definition) {
        for (const auto &article : definition->gArticles) {
            if (!article)
                continue;
            bool fits = true;
            // The loop stops at the first axis whose size falls outside the article's range.
            for (int axis = 1; axis <= 3 && fits; ++axis)
                fits = fitsRange(gCV[axis], article->gCVMin[axis], article->gCVMax[axis]);
            if (!fits)
                continue;
            for (const auto &material : article->gMaterials) {
                if (!material || material->gId != gMatId)
                    continue;
                // A fitting candidate is skipped when the current best is smaller in maximum
                // height or width. With a best of height 2000 and width 600, a candidate of 1800
                // by 600 replaces it, but one of 2200 by 600 is skipped.
                if (best && (bestMaxHeight < article->gCVMax[2] || bestMaxWidth < article->gCVMax[1]))
                    continue;
                best = article;
                bestMaxHeight = article->gCVMax[2];
                bestMaxWidth = article->gCVMax[1];
            }
        }
    }
    if (best)
        return best->gId;

    // Module roots never count as missing. Other items add "name(id)" entries to the list,
    // separated by ", ", and clear the all-found flag.
    if (gId != ModuleRootItemId) {
        if (const auto &project = gProject()) {
            project->FoundArticlesForAllItems = false;
            const QString entry = (definition ? definition->gName : QString()) + QStringLiteral("(")
                + QString::number(gId) + QStringLiteral(")");
            if (!project->MissingArticles.isEmpty())
                project->MissingArticles += QStringLiteral(", ");
            project->MissingArticles += entry;
        }
    }
    return -1;
}

bool cItem::GetCutoffLength(float &length) const
{
    const auto definition = GetDefinition();
    if (!definition) {
        // Without a definition, the result is the height and the call reports true.
        length = gCV[2];
        return true;
    }
    bool widthMatches = false;
    bool heightMatches = false;
    for (const auto &article : definition->gArticles) {
        if (!article)
            continue;
        // Widths and heights are compared exactly with each article's maximum.
        if (article->gCVMax[1] == gCV[1])
            widthMatches = true;
        if (article->gCVMax[2] == gCV[2])
            heightMatches = true;
    }
    bool reported = false;
    if (!widthMatches) {
        length = gCV[1];
        reported = true;
    }
    // The height check comes second, so when both checks fail the height overwrites the width. For
    // example, a width of 450 and a height of 1200 that both match no maximum give 1200.
    if (!heightMatches) {
        length = gCV[2];
        reported = true;
    }
    return reported;
}
