#pragma once

// Small catalogues built record by record in the program-wide lists, for tests that need a few
// items, articles, materials, packages, themes, user choices and snap categories. Reset the
// lists with CatalogueLists::reset() between tests.

#include "CatalogueLists.h"
#include "TextTranslator.h"

#include <QHash>
#include <QString>

#include <initializer_list>
#include <memory>
#include <utility>

namespace Fixture {

inline std::shared_ptr<CDBMaterial> material(int32_t id)
{
    if (auto existing = gDBMaterials().items(id))
        return existing;
    auto record = std::make_shared<CDBMaterial>();
    record->gId = id;
    gDBMaterials().setItems(id, record);
    return record;
}

inline std::shared_ptr<CDBItem> item(int32_t id, const QString &name = QString())
{
    auto record = std::make_shared<CDBItem>();
    record->gId = id;
    record->gName = name.isEmpty() ? QStringLiteral("item%1").arg(id) : name;
    gDBItems().setItems(id, record);
    return record;
}

// Limits of an article: width, height and depth ranges.
struct Range
{
    float min = 0.0f;
    float max = 0.0f;
};

struct ArticleData
{
    Range x, y, z;
    std::initializer_list<int32_t> materials = {};
    float price = 10.0f;
    int32_t priceType = 0;
};

// An article of the item (appended to its gArticles when the item is in the catalogue).
inline std::shared_ptr<CDBArticle> article(int32_t id, int32_t itemId, const ArticleData &data)
{
    auto record = std::make_shared<CDBArticle>();
    record->gId = id;
    record->gItemId = itemId;
    record->gArticleId = QStringLiteral("A-%1").arg(id);
    record->gDesc = QStringLiteral("Article %1").arg(id);
    record->gPrice = data.price;
    record->gPriceType = data.priceType;
    record->gCVMin = AxisVector(data.x.min, data.y.min, data.z.min);
    record->gCVMax = AxisVector(data.x.max, data.y.max, data.z.max);
    for (const int32_t mat : data.materials)
        record->gMaterials.push_back(material(mat));
    gDBArticles().setItems(id, record);
    if (const auto owner = gDBItems().items(itemId))
        owner->gArticles.push_back(record);
    return record;
}

// Package `packageId` of the parent article, holding the children (article id, quantity).
inline void package(int32_t parentId, int32_t packageId, std::initializer_list<std::pair<int32_t, int32_t>> children)
{
    auto parent = gDBAHParents().items(parentId);
    if (!parent) {
        parent = std::make_shared<CDBAHParent>();
        gDBAHParents().setItems(parentId, parent);
    }
    auto pack = std::make_shared<CDBAHPackage>();
    for (const auto &[childId, quantity] : children) {
        auto member = std::make_shared<CDBAHChild>();
        member->gId = childId;
        member->gQuantity = quantity;
        pack->gChilds.push_back(member);

        auto entry = gDBAHChilds().items(childId);
        if (!entry) {
            entry = std::make_shared<CDBAHChild>();
            gDBAHChilds().setItems(childId, entry);
        }
        auto membership = std::make_shared<CDBAHPP>();
        membership->gParentId = parentId;
        membership->gPackageId = packageId;
        entry->gPackages.push_back(membership);
    }
    parent->gPackages.setItems(packageId, pack);
}

inline std::shared_ptr<CDBUC> userChoice(int32_t id, std::initializer_list<int32_t> articleIds)
{
    auto choice = std::make_shared<CDBUC>();
    choice->gId = id;
    for (const int32_t articleId : articleIds) {
        auto row = std::make_shared<CDBUCRows>();
        row->gUCId = id;
        choice->gArticles.setItems(articleId, row);
    }
    gDBUserChoices().setItems(id, choice);
    return choice;
}

inline std::shared_ptr<CDBCT> colorTheme(int32_t id, std::initializer_list<int32_t> materials)
{
    auto theme = std::make_shared<CDBCT>();
    theme->gId = id;
    for (const int32_t mat : materials) {
        auto colour = std::make_shared<CDBCTColor>();
        colour->gMatId = mat;
        colour->gCTId = id;
        theme->gColors.push_back(colour);
    }
    gDBColorThemes().setItems(id, theme);
    return theme;
}

// The parent categories of a snap category.
inline void snapCategory(int32_t childCategory, std::initializer_list<int32_t> parents)
{
    auto relation = std::make_shared<CDBSPCRChild>();
    relation->gCatId = childCategory;
    for (const int32_t parentCategory : parents) {
        auto parent = std::make_shared<CDBSPCRParent>();
        parent->gCatId = parentCategory;
        relation->gParents.push_back(parent);
    }
    gDBSPCRChilds().setItems(childCategory, relation);
}

inline void snapGroup(const std::shared_ptr<CDBItem> &owner, int32_t category)
{
    auto group = std::make_shared<CDBSPGroups>();
    group->gCatId = category;
    owner->gSPGroups.push_back(group);
}

// A link group of the item with links to the given items.
inline void linkGroup(const std::shared_ptr<CDBItem> &owner, int32_t propFrom, std::initializer_list<int32_t> linkedItemIds)
{
    auto group = std::make_shared<CDBILG>();
    group->gItemId = owner->gId;
    group->gPropFrom = propFrom;
    for (const int32_t linked : linkedItemIds) {
        auto link = std::make_shared<CDBIL>();
        link->gItemId = linked;
        group->gItemLinks.push_back(link);
    }
    owner->gILGroups.push_back(group);
}

// Translations from a table; a key without one comes back in brackets.
class Translator : public TextTranslator
{
public:
    QHash<QString, QString> texts;

    QString TranslateControl(const QString &key) override
    {
        return texts.value(key, QStringLiteral("[") + key + QStringLiteral("]"));
    }
};

} // namespace Fixture
