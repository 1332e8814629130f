/*
 * Fills a CArticle line from the catalogue lists. Load copies one article as a plain line.
 * LoadHier first looks the article up in the package hierarchy; when it belongs to a package, it
 * loads the package's parent as the line and the package members as child lines through
 * LoadPackageChilds.
 */
#include "CArticle.h"

#include "CatalogueLists.h"

void CArticle::Load(int32_t id)
{
    const auto record = gDBArticles().items(id);
    // An id the catalogue lacks returns before any field is written, so the line keeps what it
    // had; a fresh line keeps gId 0.
    if (!record)
        return;
    gId = id;
    gArticleId = record->gArticleId;
    gName = record->gDesc;
    gPrice = record->gPrice;
    gPriceFactor = 1.0;
    gAvailSlots = 1;
}

void CArticle::LoadPackageChilds(int32_t parentId, int32_t packageId)
{
    const auto parent = gDBAHParents().items(parentId);
    // A parent with no packages (last index below 0) adds no children.
    if (!parent || parent->gPackages.GetLastIndex() < 0)
        return;
    const auto package = parent->gPackages.items(packageId);
    if (!package)
        return;
    for (const auto &child : package->gChilds) {
        if (!child)
            continue;
        const auto record = gDBArticles().items(child->gId);
        if (!record)
            continue;
        auto line = std::make_shared<CArticle>();
        line->gId = record->gId;
        line->gArticleId = record->gArticleId;
        // Each child's places are its package quantity: a member held twice in the package accepts
        // two placed items.
        line->gAvailSlots = child->gQuantity;
        line->gName = record->gDesc;
        line->gPrice = record->gPrice;
        line->gPriceFactor = 1.0;
        // Children are appended, so any already in gChilds stay ahead of these.
        gChilds.push_back(std::move(line));
    }
}

void CArticle::LoadHier(int32_t id)
{
    const auto child = gDBAHChilds().items(id);
    // Only the first package membership is used. An empty list or a null first entry falls back to
    // the plain article.
    if (child && !child->gPackages.empty() && child->gPackages.front()) {
        const CDBAHPP membership = *child->gPackages.front();
        Load(membership.gParentId);
        // The parent line takes no placed items itself. This comes after Load, which sets 1; it
        // applies even when the parent is not in the catalogue and Load changed nothing.
        gAvailSlots = 0;
        LoadPackageChilds(membership.gParentId, membership.gPackageId);
        return;
    }
    Load(id);
}
