/*
 * Maps an article's TypeID to a factory for its drawing class, then draws each article through the
 * model chosen that way. AutoModel must run before Draw can show anything, because Draw skips an
 * article that has no model.
 */
#include "SornArticleDraw.h"

#include "SornArticle.h"
#include "SornModels.h"

#include <memory>
#include <utility>

namespace {

// Each call makes a new, default-built model, so AutoModel never hands two articles the same
// drawing object.
template <typename Model>
std::shared_ptr<ArticleModel> make()
{
    return std::make_shared<Model>();
}

// The drawing of each article type; the first listed type that matches counts.
const std::pair<const char *, std::shared_ptr<ArticleModel> (*)()> ModelOfType[] = {
    {"TopTrack", make<SornModelTopTrack>},
    {"Shelf", make<SornModelShelf>},
    {"Shelf_F", make<SornModelShelf>},
    {"TopShelf", make<SornModelTopshelf>},
    {"TopBoard", make<SornModelTopshelf>},
    {"ShelfMel", make<SornModelTopshelf>},
    {"DrawerFrame", make<SornModelFrame>},
    {"HangStandard", make<SornModelHangStandard>},
    {"Drawer", make<SornModelDrawer>},
    {"Lattice", make<SornModelLattice>},
    {"ShoeStand", make<SornModelShoeStand>},
    {"ShoeStandS", make<SornModelShoeStandS>},
    {"ClothesR", make<SornModelClothes>},
    {"ClothesR_F", make<SornModelClothes>},
    {"TieRack", make<SornModelTieRack>},
    {"SideBasket", make<SornModelBasket>},
    {"Basket", make<SornModelBasket2>},
    {"Basket2", make<SornModelBasket2>},
    {"MagazineRack", make<SornModelMagazineRack>},
    {"ShoeRack", make<SornModelShoeRack>},
    {"Hooks", make<SornModelHooks>},
};

} // namespace

namespace ArticleDrawing {

void AutoModel(SornArticle &article)
{
    for (const auto &[type, create] : ModelOfType) {
        // The match is exact and case-sensitive, so a type missing from the table leaves the
        // article's model unchanged.
        if (article.TypeID == QLatin1String(type)) {
            article.Model = create();
            return;
        }
    }
}

void Draw(const SornArticle &article, DrawSurface &pic, bool hideSelection)
{
    // Style 1 draws the selection in red with a frame around it, and Style 0 uses the article's
    // normal colour.
    if (article.Model)
        article.Model->Draw(pic, article.X, article.Y, article.Selected && !hideSelection ? 1 : 0);
}

} // namespace ArticleDrawing
