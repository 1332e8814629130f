// Side options of modules: fitting the selected module to its neighbours and hiding doubled side
// pieces.

#include "SornProject.h"

#include "CPlaceLeftRight.h"
#include "CatalogueLists.h"

#include <cmath>

namespace {

// A gap is closed only when it is narrower than this.
constexpr float CloseGap = 100.0f;
// Start value of both distances: no obstacle within reach.
constexpr float NoObstacle = 1000.0f;

// The module's main part can change its width: the article of its first main node has a width
// range.
bool isStretchable(const ItemList &mainNodes)
{
    if (mainNodes.empty())
        return false;
    const auto article = gDBArticles().items(mainNodes.front()->GetArticleId());
    return article && article->gCVMin[1] != article->gCVMax[1];
}

// Two side pieces at one x are one piece where the lower one stands within the height of the
// other: modules side by side, whether both stand on the floor or one hangs beside the other's
// side piece, share the taller piece. Pieces whose heights only partly overlap, or that stand one
// on the other (stacked units), each keep their own.
bool sidePiecesShareOnePiece(const cItem &a, const cItem &b)
{
    const auto within = [](const cItem &inner, const cItem &outer) {
        return inner.gV[2] > outer.gV[2] - SameLength
               && inner.gV[2] + inner.gCV[2] < outer.gV[2] + outer.gCV[2] + SameLength;
    };
    return within(a, b) || within(b, a);
}

} // namespace

ItemList SornProject::GetSideOptItemList(bool sideOpt) const
{
    ItemList items;
    for (const auto &root : currentView().gItems)
        root->GetSideOptItemListNode(items, sideOpt);
    return items;
}

void SornProject::SnapToSideOptItem(const cItem &side, float &moveLeft, float &moveRight) const
{
    const CView &view = currentView();
    const float toLeftLine = side.gV[1] - float(view.gSetbackLeft);
    if (toLeftLine < moveLeft)
        moveLeft = toLeftLine;
    const float rightLine = float(Width()) - float(view.gSetbackRight);
    const float toRightLine = rightLine - (side.gCV[1] + side.gV[1]);
    if (toRightLine < moveRight)
        moveRight = toRightLine;
    for (const auto &root : view.gItems)
        SnapToSideOptItemNode(side, *root, moveLeft, moveRight);
}

void SornProject::SnapToSideOptItemNode(const cItem &side, const cItem &node, float &moveLeft, float &moveRight) const
{
    if (!node.gSelected && node.IsSideOptItem()) {
        const float distance = std::fabs(node.gV[1] - side.gV[1]);
        if (side.gV[1] > node.gV[1]) {
            if (distance < moveLeft)
                moveLeft = distance;
        } else if (distance < moveRight) {
            moveRight = distance;
        }
    }
    for (const auto &child : node.gChilds)
        SnapToSideOptItemNode(side, *child, moveLeft, moveRight);
}

void SornProject::ModSideOpt(int32_t sideChoice)
{
    std::shared_ptr<cItem> module;
    for (const auto &root : currentView().gItems)
        if (root->gSelected && root->ContainsSideOptItem())
            module = root;

    if (module) {
        const ItemList sides = module->GetSideOptItemList(true);
        float left = NoObstacle;
        float right = NoObstacle;
        for (const auto &side : sides)
            SnapToSideOptItem(*side, left, right);

        const ItemList mainNodes = module->GetSideOptItemList(false);
        if (isStretchable(mainNodes) && left < CloseGap && right < CloseGap) {
            AxisVector before;
            module->GetMaxSize(before);
            // The side piece that closes the gap on the right, measured before the module moves.
            std::shared_ptr<cItem> rightSide;
            for (const auto &side : sides) {
                float sideLeft = NoObstacle;
                float sideRight = NoObstacle;
                SnapToSideOptItem(*side, sideLeft, sideRight);
                if (sideRight < CloseGap)
                    rightSide = side;
            }
            module->Move(AxisVector(-left, 0, 0));
            bool widthAllowed = true;
            for (const auto &node : mainNodes)
                if (!node->IsValidDim(1, node->gCV[1] + left + right))
                    widthAllowed = false;
            if (widthAllowed && rightSide) {
                rightSide->Move(AxisVector(left + right, 0, 0));
                AxisVector after;
                module->GetMaxSize(after);
                const float growth = after[1] - before[1];
                for (const auto &node : mainNodes)
                    if (node->IsValidDim(1, node->gCV[1] + growth))
                        node->gCV[1] = node->gCV[1] + growth;
            }
        } else if (left < CloseGap || right < CloseGap) {
            float dx = 0.0f;
            if (sideChoice == 1 && left < CloseGap)
                dx = -left;
            else if (sideChoice == 2 && right < CloseGap)
                dx = right;
            else if (left < right)
                dx = -left;
            else
                dx = right;
            module->Move(AxisVector(dx, 0, 0));
        }
    }

    // Of two side pieces at the same x, the lower within the height of the other, only the taller
    // stays, on equal heights the later one: neighbouring modules share one side piece, also where
    // both have the same catalogue item. Stacked modules keep all their side pieces.
    const ItemList all = GetSideOptItemList(true);
    for (const auto &side : all)
        side->gDisabledByModSideOpt = false;
    for (const auto &a : all) {
        for (const auto &b : all) {
            if (a == b || a->gV[1] != b->gV[1] || a->gDisabledByModSideOpt || b->gDisabledByModSideOpt
                || !sidePiecesShareOnePiece(*a, *b))
                continue;
            if (a->gCV[2] > b->gCV[2])
                b->gDisabledByModSideOpt = true;
            else
                a->gDisabledByModSideOpt = true;
        }
    }

    RebuildArticlesList();
}
