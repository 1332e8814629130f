/*
 * Answers the item's rule queries from its loaded catalogue data. Marker movement sums the move
 * actions of every insert-action group into the caller's vectors. The size and material checks
 * scan the item's articles, and null entries are skipped everywhere.
 */
#include "CDBItem.h"

#include "CDBArticle.h"
#include "CDBIIAG.h"
#include "CDBMaterial.h"

namespace {

constexpr int32_t MoveBeforePlacing = 1;
constexpr int32_t MoveAfterPlacing = 5;

// True when any non-null material in the article's list carries the id.
bool offersMaterial(const CDBArticle &article, int32_t matId)
{
    for (const auto &material : article.gMaterials)
        if (material && material->gId == matId)
            return true;
    return false;
}

} // namespace

void CDBItem::GetMarkerMovement(const AxisVector &pSX, AxisVector &pMPre, AxisVector &pMPost) const
{
    for (const auto &group : gIIAGroups) {
        if (!group)
            continue;
        for (const auto &action : group->gIIA) {
            if (!action)
                continue;
            AxisVector *target = nullptr;
            // Only the move-before and move-after actions change a vector; every other action
            // number is ignored.
            if (action->gIAId == MoveBeforePlacing)
                target = &pMPre;
            else if (action->gIAId == MoveAfterPlacing)
                target = &pMPost;
            else
                continue;
            for (int axis = 1; axis <= 3; ++axis) {
                // With flag 1 the value is a fraction of the size: 0.5 on a 600 size adds 300.
                if (action->gFlag == 1)
                    (*target)[axis] += action->gV[axis] * pSX[axis];
                else
                    (*target)[axis] += action->gV[axis];
            }
        }
    }
}

bool CDBItem::IsValidDim(int32_t pAxis, float pDim) const
{
    // An item without articles accepts every size.
    if (gArticles.empty())
        return true;
    for (const auto &article : gArticles) {
        if (article && article->gCVMin[pAxis] <= pDim && article->gCVMax[pAxis] >= pDim)
            return true;
    }
    return false;
}

float CDBItem::GetDefaultDim(int32_t pMatId, int32_t pAxis) const
{
    // The first article in list order that offers the material decides the result.
    for (const auto &article : gArticles) {
        if (article && offersMaterial(*article, pMatId))
            return article->gCVMax[pAxis];
    }
    return 0.0f;
}

bool CDBItem::IsValidMaterial(int32_t pMatId) const
{
    for (const auto &article : gArticles) {
        if (article && offersMaterial(*article, pMatId))
            return true;
    }
    return false;
}
