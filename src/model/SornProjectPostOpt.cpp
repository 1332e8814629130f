// Post-generation: extra items where a rule's owner meets items of the rule's kind.
//
// Generation appends to child lists while other walks may be going over them, and twin removal
// takes children out of lists being walked. Every walk therefore goes by position, never past the
// count its list had when the walk began nor past the list's current end, and holds the child it
// visits, so that no walk reads a moved or freed element and every run ends.

#include "SornProject.h"

#include "COptIntersect.h"
#include "CatalogueLookups.h"
#include "SornError.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace {

// Side of the corner squares of a type-1 rule.
constexpr float CornerSquare = 70.0f;
// Generated items of one kind nearer than this on both axes are twins.
constexpr float TwinDistance = 50.0f;

int32_t roundMm(float value)
{
    return Conv::toLong(double(value));
}

// Calls `visit` for each child of `item` by position, up to the count the list had at the start
// and never past its current end.
template <typename Visit>
void walkChildren(cItem &item, Visit visit)
{
    const size_t count = item.gChilds.size();
    for (size_t position = 0; position < count && position < item.gChilds.size(); ++position) {
        const std::shared_ptr<cItem> child = item.gChilds[position];
        visit(*child);
    }
}

// Removes the children that match, walking by position.
template <typename Match>
void removeChildren(cItem &item, Match match)
{
    auto &children = item.gChilds;
    size_t position = 0;
    while (position < children.size()) {
        if (match(*children[position]))
            children.erase(children.begin() + std::ptrdiff_t(position));
        else
            ++position;
    }
}

} // namespace

void SornProject::PostOpt()
{
    RemovePostGenItems();
    AddOptIntersectItems();
    OptOverlap();
    RebuildArticlesList();
}

// --- Removal ----------------------------------------------------------------------------------

void SornProject::RemovePostGenItems()
{
    for (const auto &view : gViews)
        for (const auto &root : view->gItems)
            RemovePostGenItemsNode(*root);
}

void SornProject::RemovePostGenItemsNode(cItem &item)
{
    removeChildren(item, [](const cItem &child) { return child.gPostGenerated; });
    walkChildren(item, [](cItem &child) {
        RemovePostGenItemsNode(child);
    });
}

// --- Generation -------------------------------------------------------------------------------

void SornProject::AddOptIntersectItems()
{
    // Every generated item joins a view at once, so counting on from here gives each the id
    // GetNextUniqueId would answer at that moment, up to the largest 32-bit number.
    const int64_t next = UniqueIdAfterLargest();
    nextGeneratedId_ = next <= std::numeric_limits<int32_t>::max() ? int32_t(next) : -1;
    struct Reset
    {
        int32_t &id;
        ~Reset() { id = -1; }
    } reset{nextGeneratedId_};

    for (const auto &view : gViews) {
        const ItemList roots = view->gItems;
        for (const auto &root : roots)
            AddOptIntersectItemsNode(*root, *view);
    }
}

void SornProject::AddOptIntersectItemsNode(cItem &item, const CView &view)
{
    const auto rules = item.gOptIntersect;
    for (const auto &rule : rules) {
        if (!rule)
            raiseError(ErrNo::ObjectNotSet);
        CountIntersections(view, item, *rule);
    }
    walkChildren(item, [&](cItem &child) {
        AddOptIntersectItemsNode(child, view);
    });
}

void SornProject::CountIntersections(const CView &view, cItem &owner, const COptIntersect &rule)
{
    const ItemList roots = view.gItems;
    for (const auto &root : roots)
        CountIntersectionsRecursive(*root, owner, rule);
}

void SornProject::CountIntersectionsRecursive(cItem &candidate, cItem &owner, const COptIntersect &rule)
{
    if (candidate.gId == rule.gIntersectItemId) {
        int32_t hit = 0;
        const int32_t bottom = roundMm(owner.gV[2]);
        if (rule.gType == 1) {
            const int32_t top = roundMm(owner.gV[2] + CornerSquare);
            hit = RectangleCheck(roundMm(owner.gV[1]), roundMm(owner.gV[1] + CornerSquare), top, bottom, candidate);
            if (hit == 0) {
                const float ownerRight = owner.gV[1] + owner.gCV[1];
                hit = RectangleCheck(roundMm(ownerRight - CornerSquare), roundMm(ownerRight), top, bottom, candidate);
            }
        } else {
            hit = RectangleCheck(roundMm(owner.gV[1]), roundMm(owner.gV[1] + owner.gCV[1]),
                                 roundMm(owner.gV[2] + owner.gCV[2]), bottom, candidate);
        }
        if (hit == 1) {
            if (!rule.gItemDef)
                raiseError(ErrNo::ObjectNotSet);
            auto generated = rule.gItemDef->Copy();
            generated->gPostGenerated = true;
            bool found = false;
            generated->gMatId = modMain::GetColorThemeMaterial(generated->gId, gColorTheme, 0, found);
            generated->gV[1] = candidate.gV[1] + candidate.gCV[1] / 2.0f;
            generated->gV[2] = owner.gV[2] + owner.gCV[2] + rule.gYOffset;
            if (nextGeneratedId_ >= 0) {
                generated->gUniqueId = nextGeneratedId_;
                nextGeneratedId_ = nextGeneratedId_ < std::numeric_limits<int32_t>::max() ? nextGeneratedId_ + 1 : -1;
            } else {
                generated->gUniqueId = GetNextUniqueId();
            }
            generated->gRecursivelyAdded = true;
            owner.gChilds.push_back(generated);
        }
    }
    walkChildren(candidate, [&](cItem &child) {
        CountIntersectionsRecursive(child, owner, rule);
    });
}

int32_t SornProject::RectangleCheck(int32_t left, int32_t right, int32_t top, int32_t bottom, const cItem &candidate)
{
    const int32_t candidateLeft = roundMm(candidate.gV[1]);
    const int32_t candidateRight = roundMm(candidate.gV[1] + candidate.gCV[1]);
    const int32_t candidateBottom = roundMm(candidate.gV[2]);
    const int32_t candidateTop = roundMm(candidate.gV[2] + candidate.gCV[2]);
    const bool overlaps =
        left < candidateRight && right > candidateLeft && bottom < candidateTop && top > candidateBottom;
    return overlaps ? 1 : 0;
}

// --- Twins ------------------------------------------------------------------------------------

void SornProject::OptOverlap()
{
    for (const auto &view : gViews) {
        const ItemList roots = view->gItems;
        for (const auto &root : roots)
            OptOverlapNode(*root, *view);
    }
}

void SornProject::OptOverlapNode(cItem &item, const CView &view)
{
    if (item.gPostGenerated)
        OptOverlapDelete(item, view);
    // Twins removed from this list lie after the child being visited: an earlier twin would have
    // removed this item when it was kept.
    walkChildren(item, [&](cItem &child) {
        OptOverlapNode(child, view);
    });
}

void SornProject::OptOverlapDelete(const cItem &kept, const CView &view)
{
    // Generated items of other walls are parts those walls need, however near their positions.
    const ItemList roots = view.gItems;
    for (const auto &root : roots)
        OptOverlapDeleteNode(*root, kept);
}

void SornProject::OptOverlapDeleteNode(cItem &item, const cItem &kept)
{
    removeChildren(item, [&](const cItem &child) {
        return child.gPostGenerated && child.gId == kept.gId && child.gUniqueId != kept.gUniqueId
            && std::fabs(child.gV[1] - kept.gV[1]) < TwinDistance && std::fabs(child.gV[2] - kept.gV[2]) < TwinDistance;
    });
    walkChildren(item, [&](cItem &child) {
        OptOverlapDeleteNode(child, kept);
    });
}

// --- Flattening ---------------------------------------------------------------------------------

int16_t SornProject::flattenItemTree(cItem &root, cItem &item)
{
    walkChildren(item, [&](cItem &child) {
        flattenItemTree(root, child);
    });
    root.gChilds.push_back(item.shared_from_this());
    return 0;
}
