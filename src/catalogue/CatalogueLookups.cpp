/*
 * Answers questions about the in-memory catalogue by walking its lists: from an item to its
 * articles, from an article to its package parents through the child list, and on to user choices,
 * snap categories and colour themes. The helpers form one shared path: the property source swaps
 * an item for the linked item whose articles stand for it, the matching articles are filtered by
 * material, and each article is tested first on its own and then through its package parents. The
 * membership checks run inside an ErrorFrame whose steps mark how far they got. Their result
 * starts False, so a run that stops part way answers False.
 */
#include "CatalogueLookups.h"

#include "CatalogueLists.h"
#include "ErrorFrame.h"
#include "MessageService.h"
#include "TextTranslator.h"

#include <functional>

namespace {

// The item whose articles and rules stand for the given one: the first link of its first link
// group that takes properties from elsewhere, or the item itself.
int32_t propertySource(int32_t itemId)
{
    // Only the first group with a nonzero gPropFrom counts; if its link list is empty or starts
    // with null, the loop stops and the item stands for itself. A missing item also returns its
    // own id.
    if (const auto item = gDBItems().items(itemId)) {
        for (const auto &group : item->gILGroups) {
            if (!group || group->gPropFrom == 0)
                continue;
            if (!group->gItemLinks.empty() && group->gItemLinks.front())
                return group->gItemLinks.front()->gItemId;
            break;
        }
    }
    return itemId;
}

std::vector<int32_t> packageParents(int32_t articleId)
{
    std::vector<int32_t> parents;
    // An article absent from the child list has no parents and gives an empty vector. Null
    // memberships are skipped and duplicates are kept.
    if (const auto child = gDBAHChilds().items(articleId)) {
        for (const auto &membership : child->gPackages)
            if (membership)
                parents.push_back(membership->gParentId);
    }
    return parents;
}

bool matchesMaterial(const CDBArticle &article, int32_t matId)
{
    if (matId == -1)
        return true;
    for (const auto &material : article.gMaterials)
        if (material && material->gId == matId)
            return true;
    return false;
}

// True when the article or one of its package parents passes the test.
bool articleOrParent(int32_t articleId, const std::function<bool(int32_t)> &test)
{
    // The article is tried before its parents and the search stops at the first pass, so the
    // cheaper direct test usually decides.
    if (test(articleId))
        return true;
    for (const int32_t parent : packageParents(articleId))
        if (test(parent))
            return true;
    return false;
}

// The articles of the item's property source that match the material, in order.
std::vector<std::shared_ptr<CDBArticle>> matchingArticles(int32_t itemId, int32_t matId)
{
    std::vector<std::shared_ptr<CDBArticle>> found;
    // The articles come from the property source, not from the item itself, so a linked item is
    // judged by the articles of the item it points to.
    if (const auto source = gDBItems().items(propertySource(itemId))) {
        for (const auto &article : source->gArticles)
            if (article && matchesMaterial(*article, matId))
                found.push_back(article);
    }
    return found;
}

bool inChoice(const CDBUC &choice, int32_t articleId)
{
    return choice.gArticles.items(articleId) != nullptr;
}

} // namespace

namespace modMain {

bool ItemHasPricedArticle(int32_t itemId)
{
    const auto item = gDBItems().items(itemId);
    if (!item)
        return false;
    for (const auto &article : item->gArticles) {
        if (!article)
            continue;
        if (article->gPrice > 0.0f)
            return true;
        // A parent id with no loaded article record is skipped rather than counted as unpriced.
        for (const int32_t parent : packageParents(article->gId)) {
            const auto record = gDBArticles().items(parent);
            if (record && record->gPrice > 0.0f)
                return true;
        }
    }
    return false;
}

bool IsItemPriced(int32_t itemId)
{
    if (propertySource(itemId) == itemId)
        return ItemHasPricedArticle(itemId);
    // Reaching here means propertySource found the item and redirected it, so the lookup cannot be
    // null. Every link of every group is checked, not just the redirecting group. For links to
    // items 7 and 9, both need a priced article, and groups without links leave the answer True.
    const auto item = gDBItems().items(itemId);
    for (const auto &group : item->gILGroups) {
        if (!group)
            continue;
        for (const auto &link : group->gItemLinks)
            if (link && !ItemHasPricedArticle(link->gItemId))
                return false;
    }
    return true;
}

bool IsItemInCatalogue(int32_t itemId, int32_t matId)
{
    bool result = false;
    ErrorFrame frame("modMain", "IsItemInCatalogue");
    frame.run([&] {
        frame.step(100);
        // Here being loaded, that is present in gDBArticles, is the membership test.
        const auto loaded = [](int32_t id) { return gDBArticles().items(id) != nullptr; };
        for (const auto &article : matchingArticles(itemId, matId)) {
            if (articleOrParent(article->gId, loaded)) {
                result = true;
                return;
            }
        }
    });
    return result;
}

bool IsArticleLoaded(int32_t articleId)
{
    return gDBArticles().items(articleId) != nullptr;
}

bool IsItemInDoorTypeChoice(int32_t itemId, int32_t matId, int32_t doorType)
{
    bool result = false;
    ErrorFrame frame("modMain", "IsItemInDoorTypeChoice");
    frame.run([&] {
        frame.step(100);
        const auto choice = gDBUserChoices().items(doorType);
        // With no such user choice the result stays False and no message is shown.
        if (!choice)
            return;
        frame.step(200);
        const auto member = [&](int32_t id) { return inChoice(*choice, id); };
        for (const auto &article : matchingArticles(itemId, matId)) {
            if (articleOrParent(article->gId, member)) {
                result = true;
                return;
            }
        }
    });
    return result;
}

bool IsItemInInteriorModel(int32_t itemId, int32_t matId, int32_t interiorModel)
{
    bool result = false;
    ErrorFrame frame("modMain", "IsItemInInteriorModel");
    frame.run([&] {
        frame.step(100);
        for (const auto &article : matchingArticles(itemId, matId)) {
            // The -1 check sits inside the loop, so an item with no article matching the material
            // answers False even for model -1.
            if (interiorModel == -1) {
                result = true;
                return;
            }
            const auto choice = gDBUserChoices().items(interiorModel);
            if (!choice) {
                frame.step(200);
                // This runs at most once per call because the return follows, and only when a
                // matching article exists.
                Msg::box(TextTranslator::installed().TranslateControl(QStringLiteral("ERROR_LOAD")), Msg::Exclamation);
                return;
            }
            const auto member = [&](int32_t id) { return inChoice(*choice, id); };
            if (articleOrParent(article->gId, member)) {
                result = true;
                return;
            }
        }
    });
    return result;
}

bool IsItemAllowedForSelection(int32_t itemId, const std::vector<int32_t> &selectedItemIds)
{
    bool result = false;
    ErrorFrame frame("modMain", "IsItemAllowedForSelection");
    frame.run([&] {
        frame.step(100);
        const auto definition = gDBItems().items(propertySource(itemId));
        if (!definition)
            return;
        // The ignore flag is read from the property source, not from the item itself.
        if (definition->gIgnoreFilter != 0 || selectedItemIds.empty()) {
            result = true;
            return;
        }
        frame.step(200);
        for (const auto &group : definition->gSPGroups) {
            if (!group)
                continue;
            // Example: the item's snap group has category 5 and the relations of 5 list parents 2
            // and 3. A selected item with a snap group of category 3 makes the result True. The
            // loops do not stop early, and nothing sets the result back to False.
            const auto relations = gDBSPCRChilds().items(group->gCatId);
            for (const int32_t selectedId : selectedItemIds) {
                const auto selected = gDBItems().items(selectedId);
                if (!selected || !relations)
                    continue;
                for (const auto &other : selected->gSPGroups) {
                    if (!other)
                        continue;
                    for (const auto &parent : relations->gParents)
                        if (parent && other->gCatId == parent->gCatId)
                            result = true;
                }
            }
        }
    });
    return result;
}

int32_t GetColorThemeMaterial(int32_t itemId, int32_t themeId, int32_t defaultMatId, bool &found)
{
    const auto item = gDBItems().items(itemId);
    // A missing item returns -1 and leaves `found` untouched. `found` is only ever set to True, so
    // the caller must start it False.
    if (!item)
        return -1;
    if (const auto theme = gDBColorThemes().items(themeId)) {
        for (const auto &colour : theme->gColors) {
            // Theme colours are tried in their stored order, and the first one the item accepts
            // wins.
            if (colour && item->IsValidMaterial(colour->gMatId)) {
                found = true;
                return colour->gMatId;
            }
        }
    }
    // A default of 0 or less falls through to the first material of the first article that has
    // one.
    if (defaultMatId >= 1)
        return defaultMatId;
    for (const auto &article : item->gArticles) {
        if (article && !article->gMaterials.empty() && article->gMaterials.front())
            return article->gMaterials.front()->gId;
    }
    return -1;
}

int32_t GetColorThemeOfMaterial(int32_t matId)
{
    auto &themes = gDBColorThemes();
    // Ids are scanned upward from 0 and missing ids are skipped, so the first theme found is the
    // lowest id holding the material.
    for (int32_t id = 0; id <= themes.Count(); ++id) {
        const auto theme = themes.items(id);
        if (!theme)
            continue;
        for (const auto &colour : theme->gColors)
            if (colour && colour->gMatId == matId)
                return theme->gId;
    }
    return -1;
}

} // namespace modMain
