#pragma once

#include "SornArticle.h"

// The drawings of the older article model, one class per kind of article. Each draws its box
// (`Width` × `Height` mm, lower-left corner at X, Y, y up) in blue, or in a colour that tells its
// width, when Style is 0; red with a frame two pixels out when Style is 1 (one pixel out at the
// bottom for the kinds that stand on something); black without a frame otherwise.

#define SORN_ARTICLE_MODEL(Name)                                                                                       \
    class Name : public ArticleModel                                                                                   \
    {                                                                                                                  \
    public:                                                                                                            \
        void Draw(DrawSurface &pic, int16_t X, int16_t Y, int16_t Style) const override;                               \
    }

SORN_ARTICLE_MODEL(SornModel);             // a plain box
SORN_ARTICLE_MODEL(SornModelSparring);     // drawn as the hang standard
SORN_ARTICLE_MODEL(SornModelTopTrack);     // wall track with screw holes every 300 mm
SORN_ARTICLE_MODEL(SornModelShelf);        // shelf with a chain of rings
SORN_ARTICLE_MODEL(SornModelFrame);        // drawer frame: uprights, rails, runner marks by `Extra`
SORN_ARTICLE_MODEL(SornModelDrawer);       // wire drawer front
SORN_ARTICLE_MODEL(SornModelLattice);      // a filled box
SORN_ARTICLE_MODEL(SornModelShoeStand);    // shoe stand with upright wires
SORN_ARTICLE_MODEL(SornModelClothes);      // clothes rail with hanging garments
SORN_ARTICLE_MODEL(SornModelBasket);       // side basket
SORN_ARTICLE_MODEL(SornModelMagazineRack); // magazine rack, its lip turned by the sign of the width
SORN_ARTICLE_MODEL(SornModelTopshelf);     // a filled box
SORN_ARTICLE_MODEL(SornModelTieRack);      // tie rack open on the right
SORN_ARTICLE_MODEL(SornModelHooks);        // hooks, the tip turned by the sign of the width
SORN_ARTICLE_MODEL(SornModelShoeRack);     // shoe rack, the stop turned by the sign of the width
SORN_ARTICLE_MODEL(SornModelShoeStandS);   // a frame of 6 mm members
SORN_ARTICLE_MODEL(SornModelBasket2);      // wire basket with rings under a rim
SORN_ARTICLE_MODEL(SornModelHangStandard); // hang standard with pairs of slots every 32 mm

#undef SORN_ARTICLE_MODEL
