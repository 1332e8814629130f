/*
 * Gives an article's first offered material, or null when none.
 */
#include "CDBArticle.h"

#include "CDBMaterial.h"

std::shared_ptr<CDBMaterial> CDBArticle::GetFirstMaterial() const noexcept
{
    return gMaterials.empty() ? nullptr : gMaterials.front();
}
