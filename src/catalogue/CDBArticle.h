#pragma once

#include "Conversions.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct CDBMaterial;

// A sellable article: the variant of an item in a size range and a set of materials, priced in
// the region itself or through a package parent.
struct CDBArticle
{
    int32_t gId = 0;         // article id, the key everywhere
    QString gArticleId;      // article number as shown, printed and ordered
    QString gDesc;           // article text in the language
    int32_t gItemId = 0;     // the item of which this is an article
    float gPrice = 0.0f;     // price in the region; 0 when priced only through a parent
    int32_t gPriceType = 0;  // 0 per piece; 1, 2, 3 per metre of width, height, depth
    QString gImage;          // picture file name, "missing.jpg" when none
    QString gImagePreview;   // preview picture file name
    QString gImageHoriz;     // picture of the profile laid horizontally
    float gRoofProfileHeight = 0.0f;
    float gDividerProfileHeight = 0.0f;
    float gTopProfileHeight = 0.0f;
    float gBottomProfileHeight = 0.0f;
    int32_t gDimID = 0;      // the dimension rule, 0 when the rule is not loaded
    AxisVector gCVMin;       // limits copied from the rule, 0 without one
    AxisVector gCVMax;
    std::vector<std::shared_ptr<CDBMaterial>> gMaterials; // materials offered, in row order

    // The first material the article is offered in, or none.
    std::shared_ptr<CDBMaterial> GetFirstMaterial() const noexcept;
};
