#pragma once

#include <cstdint>
#include <vector>

// Questions the pickers and filters ask of the in-memory catalogue: is an item priced, in the
// catalogue, in a door-type or interior-model choice, allowed beside the selected items, and
// which material a colour theme gives it. They read the catalogue lists only; none queries the
// database. Ids are catalogue ids; a material of -1 matches any article.
//
// Three of them depend on the open project (its door type, interior model and selection); the
// forms here take those facts as arguments, and the model layer offers the forms that read the
// open project.
namespace modMain {

// True when one of the item's own articles, or a package parent of one, is priced above 0.
bool ItemHasPricedArticle(int32_t itemId);

// True when the item counts as priced: its own articles, or, when it takes its properties from
// a linked item, every item of every one of its links.
bool IsItemPriced(int32_t itemId);

// True when a matching article of the item, or a package parent of it, is loaded. A failure
// is logged and answers False.
bool IsItemInCatalogue(int32_t itemId, int32_t matId);

// True when the article is loaded.
bool IsArticleLoaded(int32_t articleId);

// True when a matching article, or a package parent of it, belongs to the user choice `doorType`;
// False when there is no such choice. A failure is logged and answers False.
bool IsItemInDoorTypeChoice(int32_t itemId, int32_t matId, int32_t doorType);

// True when the item has a matching article that belongs to the user choice `interiorModel`
// (directly or through a package parent), or any matching article when the model is -1. An
// interior model without a user choice shows the "ERROR_LOAD" message for that item and answers
// False. A failure is logged and answers False.
bool IsItemInInteriorModel(int32_t itemId, int32_t matId, int32_t interiorModel);

// True when the item may join the selection whose catalogue item ids are given: an item that
// ignores the filter, an empty selection, or a selected item with a snap category that is a
// parent category of one of the item's. A failure is logged and answers False.
bool IsItemAllowedForSelection(int32_t itemId, const std::vector<int32_t> &selectedItemIds);

// The material the colour theme gives the item, setting `found` when a theme colour fits; else
// the default when it is 1 or more; else the first material of the item's articles; else -1.
int32_t GetColorThemeMaterial(int32_t itemId, int32_t themeId, int32_t defaultMatId, bool &found);

// The lowest theme id holding the material, or -1.
int32_t GetColorThemeOfMaterial(int32_t matId);

} // namespace modMain
