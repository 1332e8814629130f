/*
 * Reads the catalogue for the item browser: item groups by parent and product concept, the items
 * of a group tree, the materials of an item, and the widths and sizes its priced articles offer.
 * Queries go through gCon with bound values. Article, dimension, material and price lookups use
 * the loaded gDB tables. Listing a group walks its subgroups depth first, stops at loops and lists
 * each item once.
 */
#include "CatalogueBrowser.h"

#include "CDBCon.h"
#include "CLanguage.h"
#include "CatalogueLists.h"
#include "CatalogueLoader.h"
#include "CatalogueLookups.h"
#include "ErrorFrame.h"
#include "ProjectLookups.h"
#include "SornError.h"
#include "modError.h"
#include "modMain.h"

#include <QSet>

#include <algorithm>
#include <functional>

namespace CatalogueBrowser {

namespace {

// Collects the id column of every row, in the order the query returns them.
std::vector<int32_t> ids(ResultSet rows)
{
    std::vector<int32_t> result;
    for (; !rows.atEnd(); rows.next())
        result.push_back(Conv::toLong(rows.value(QStringLiteral("id"))));
    return result;
}

// A value into an ascending list of distinct values.
void addSorted(QList<double> &list, double value)
{
    // lower_bound finds the first value not below the new one; an equal value is skipped. Example:
    // [600, 800] plus 700 gives [600, 700, 800], while plus 800 changes nothing.
    const auto at = std::lower_bound(list.begin(), list.end(), value);
    if (at == list.end() || *at != value)
        list.insert(at, value);
}

bool isPriced(const CDBArticle &article)
{
    // An article is priced when it has its own price entry or is priced through its parent.
    return gDBPrices().items(article.gId) != nullptr || modMain::IsPricedViaParent(article.gId);
}

// Every loaded article of the item with its dimension rule.
void forEachArticle(int32_t itemId, const std::function<void(const CDBArticle &, const CDBDimension &)> &visit)
{
    auto &articles = gDBArticles();
    // Scans every index up to the last, skipping empty slots, articles of other items and articles
    // whose dimension rule is not loaded.
    const int32_t last = articles.GetLastIndex();
    for (int32_t id = 0; id <= last; ++id) {
        const auto article = articles.items(id);
        if (!article || article->gItemId != itemId)
            continue;
        if (const auto rule = gDBDimensions().items(article->gDimID))
            visit(*article, *rule);
    }
}

// The walk down the group tree: the groups on the current path, and whether a loop was reported.
struct GroupWalk
{
    // The groups on the current recursion path, used to detect a group that is its own ancestor.
    QSet<int32_t> path;
    std::vector<ListedItem> listed;
    // Item ids already listed, so an item found under several groups appears once.
    QSet<int32_t> seen;
    // Ensures that only the first loop in a walk is logged.
    bool loopLogged = false;
};

void logGroupLoop(GroupWalk &walk, int32_t groupId)
{
    if (walk.loopLogged)
        return;
    walk.loopLogged = true;
    modError::LogError(SornError::OwnError,
                       QStringLiteral("Item group %1 is its own ancestor; it is listed once").arg(groupId),
                       QStringLiteral("sorn"), 0, QStringLiteral("frmMain"), QStringLiteral("ListItemsGroup"));
}

void listInto(GroupWalk &walk, int32_t groupId)
{
    // Returning here stops endless recursion on a cycle. A group reached again through another
    // branch is not on the path, so it is walked again; its items are kept out by seen.
    if (walk.path.contains(groupId)) {
        logGroupLoop(walk, groupId);
        return;
    }
    walk.path.insert(groupId);
    std::vector<int32_t> children;
    ErrorFrame frame("frmMain", "ListItemsGroup");
    frame.run([&] {
        frame.step(100);
        // Only items marked insert in this group are read. Each row carries its description in the
        // current language, or "[missing] " plus the name, and rows are sorted by that text.
        ResultSet rows = gCon().GetRecordset(
            QStringLiteral("select i.name, i.id, isnull((select max(d.description) from item_desc d where d.item_id = i.id "
                           "and d.lang_id = ?), '[missing] ' + i.name) description from items i, ig_items g "
                           "where g.item_id = i.id and g.ig_id = ? and i.[insert] = 1 order by description"),
            {gLanguage().LangId(), groupId});
        frame.step(200);
        for (; !rows.atEnd(); rows.next()) {
            const int32_t id = Conv::toLong(rows.value(QStringLiteral("id")));
            // Duplicates and unavailable items are skipped, so they never reach the result.
            if (walk.seen.contains(id) || !isItemAvailable(id))
                continue;
            walk.seen.insert(id);
            walk.listed.push_back({id, rows.value(QStringLiteral("description")).toString()});
        }
        frame.step(300);
        children = childGroups(groupId);
    });
    // Subgroups are walked after this group's own items, so those items come first in the list.
    for (const int32_t child : children)
        listInto(walk, child);
    // Leaving the path after the children lets the same group appear under another branch without
    // counting as a loop.
    walk.path.remove(groupId);
}

} // namespace

std::vector<int32_t> itemGroups(const QVariant &parentId)
{
    // A null parent gives the top-level groups of type 1 regardless of product concept. Otherwise
    // only children present in the product concept's pc_rows are returned.
    if (parentId.isNull())
        return ids(gCon().GetRecordset(
            QStringLiteral("select id from item_groups where type_id = 1 and parent_id is null order by sort_order")));
    return ids(gCon().GetRecordset(QStringLiteral("select id from item_groups g where type_id = 1 and parent_id = ? and "
                                                  "exists (select 1 from pc_rows where guid = g.guid and pc_id = ?) "
                                                  "order by sort_order"),
                                   {Conv::toLong(parentId), int32_t(gProductConcept())}));
}

std::vector<int32_t> childGroups(int32_t parentId)
{
    // Unlike itemGroups, this applies no type or product concept condition.
    return ids(gCon().GetRecordset(QStringLiteral("select id from item_groups where parent_id = ?"), {parentId}));
}

bool isItemAvailable(int32_t itemId)
{
    // Every check must pass; the material checks are called with -1.
    return modMain::IsItemPriced(itemId) && modMain::IsItemInCatalogue(itemId, -1)
           && modMain::IsItemInDoorTypeChoice(itemId, -1) && modMain::IsItemInInteriorModel(itemId, -1)
           && modMain::IsItemAllowedForSelection(itemId);
}

std::vector<ListedItem> listGroup(int32_t groupId)
{
    GroupWalk walk;
    listInto(walk, groupId);
    return std::move(walk.listed);
}

int32_t materialSourceItem(int32_t itemId)
{
    ResultSet rows = gCon().GetRecordset(QStringLiteral("select il.item_id from il_groups ilg, item_links il where "
                                                        "il.ilg_id = ilg.id and ilg.item_id = ? and ilg.prop_from = 1"),
                                         {itemId});
    // With no link group whose prop_from is 1, the item is its own source. Otherwise the first
    // row's item_id is used, and the query sets no order.
    return rows.atEnd() ? itemId : Conv::toLong(rows.value(QStringLiteral("item_id")));
}

std::vector<int32_t> materialsOf(int32_t itemId)
{
    ResultSet rows = gCon().GetRecordset(
        QStringLiteral("select distinct am.material_id from articles a, art_mat am, materials m, colors c, mat_types mt "
                       "where am.article_id = a.id and m.id = am.material_id and c.id = m.color_id and "
                       "mt.id = m.mat_type_id and a.item_id = ?"),
        {itemId});
    std::vector<int32_t> result;
    for (; !rows.atEnd(); rows.next()) {
        const int32_t matId = Conv::toLong(rows.value(QStringLiteral("material_id")));
        // Materials missing from the loaded gDBMaterials table are skipped.
        if (!gDBMaterials().items(matId))
            continue;
        // The interior model, door type and catalogue checks are made per material; the price
        // check is about the item alone.
        if (modMain::IsItemInInteriorModel(itemId, matId) && modMain::IsItemInDoorTypeChoice(itemId, matId)
            && modMain::IsItemInCatalogue(itemId, matId) && modMain::IsItemPriced(itemId))
            result.push_back(matId);
    }
    return result;
}

int32_t sizeSourceItem(int32_t itemId)
{
    const auto item = gDBItems().items(itemId);
    // An item that is not loaded is its own size source.
    if (!item)
        return itemId;
    for (const auto &group : item->gILGroups)
        if (group && group->gPropFrom != 0)
            return group->gItemLinks.empty() || !group->gItemLinks.front() ? itemId : group->gItemLinks.front()->gItemId;
    return itemId;
}

QList<double> widths(int32_t itemId, int32_t matId)
{
    QList<double> list;
    forEachArticle(itemId, [&](const CDBArticle &article, const CDBDimension &rule) {
        if (!isPriced(article))
            return;
        for (const auto &material : article.gMaterials)
            if (material && material->gId == matId)
                addSorted(list, rule.gCVMax[1]);
    });
    return list;
}

QList<double> sizes(int32_t itemId, int axis, const QString &widthText, const QString &heightText)
{
    QList<double> list;
    const bool anyWidth = widthText == QLatin1String("auto");
    // An empty width gives an empty list, while "auto" accepts every width (and then every
    // height).
    if (!anyWidth && widthText.isEmpty())
        return list;
    const double width = anyWidth ? 0 : Conv::strictNumber(widthText);
    const bool anyHeight = heightText.isEmpty();
    const double height = anyHeight ? 0 : Conv::strictNumber(heightText);
    forEachArticle(itemId, [&](const CDBArticle &article, const CDBDimension &rule) {
        // The numbers are narrowed to float and compared exactly, so width text "600" matches only
        // rules whose gCVMax[1] is 600; an empty height accepts any height.
        const bool fits = anyWidth || (rule.gCVMax[1] == float(width) && (anyHeight || rule.gCVMax[2] == float(height)));
        if (fits && isPriced(article))
            addSorted(list, rule.gCVMax[axis]);
    });
    return list;
}

} // namespace CatalogueBrowser
