/*
 * Builds the in-memory catalogue for one product concept, region and language by running a fixed
 * sequence of queries and turning each row into a shared record. Each loader reads rows with
 * CatalogueRows, where the enum before the loop names the columns in query order, and either files
 * the record in its program-wide list by key or appends it to an owner that an earlier step
 * loaded, so the call order in loadAll is what lets later rows find their owners. Rows whose owner
 * is missing are dropped. Progress goes to the start-up screen between steps, and a failure
 * anywhere resets every list and rethrows.
 */
#include "CatalogueLoader.h"

#include "CDBCon.h"
#include "CLanguage.h"
#include "CatalogueLists.h"
#include "CatalogueRows.h"
#include "MeshCatalogue.h"
#include "ModuleCatalogue.h"
#include "modMain.h"

namespace {

using namespace CatalogueQueries;

// The name under which rejected row keys are reported to CatalogueLog.
constexpr const char *LoaderProcedure = "LoadCatalogue";

void progress(double percent)
{
    modMain::SetStartupProgress(percent);
}

bool rowKeyUsable(int32_t key, const char *what, int32_t step)
{
    // Passes the key, the table name, the loader's name and the step number times 100 (step 3
    // gives 300); each caller files or attaches a row only when this returns true.
    return CatalogueLog::keyUsable(key, what, LoaderProcedure, step * 100);
}

void loadDimensions(const CatalogueSelection &selection)
{
    // Column positions of the Dimensions query, in its order; the enum in every other loader
    // serves the same purpose for its query.
    enum { Id, XMin, YMin, ZMin, XMax, YMax, ZMax };
    auto &list = gDBDimensions();
    for (CatalogueRows rows(Dimensions, selection); !rows.atEnd(); rows.next()) {
        auto rule = std::make_shared<CDBDimension>();
        rule->gId = rows.toLong(Id);
        // Axes are indexed 1 to 3 for x, y and z; index 0 is not written.
        rule->gCVMin[1] = rows.toSingle(XMin);
        rule->gCVMin[2] = rows.toSingle(YMin);
        rule->gCVMin[3] = rows.toSingle(ZMin);
        rule->gCVMax[1] = rows.toSingle(XMax);
        rule->gCVMax[2] = rows.toSingle(YMax);
        rule->gCVMax[3] = rows.toSingle(ZMax);
        if (rowKeyUsable(rule->gId, "dimensions", 1))
            list.setItems(rule->gId, rule);
    }
}

void loadRegionPrices(const CatalogueSelection &selection)
{
    enum { Price, ArticleId };
    auto &list = gDBPrices();
    for (CatalogueRows rows(RegionPrices, selection); !rows.atEnd(); rows.next()) {
        // A row with a NULL price or article id is skipped before any record is made; prices are
        // keyed by article id, not by a price id.
        if (rows.isNull(Price) || rows.isNull(ArticleId))
            continue;
        auto price = std::make_shared<CdbPrice>();
        price->gPrice = rows.toSingle(Price);
        price->gArticleId = rows.toLong(ArticleId);
        if (rowKeyUsable(price->gArticleId, "prices", 2))
            list.setItems(price->gArticleId, price);
    }
}

void loadArticles(const CatalogueSelection &selection)
{
    enum { Id, ArticleNo, ItemId, DimId, Image, ImagePreview, ImageHoriz, Divider, Top, Bottom, Roof };
    auto &list = gDBArticles();
    // Dimensions must be loaded already, because each article copies the ranges of its rule.
    const auto &rules = gDBDimensions();
    for (CatalogueRows rows(Articles, selection); !rows.atEnd(); rows.next()) {
        auto article = std::make_shared<CDBArticle>();
        article->gId = rows.toLong(Id);
        article->gArticleId = rows.toText(ArticleNo);
        article->gItemId = rows.toLong(ItemId);
        article->gImage = rows.toText(Image);
        article->gImagePreview = rows.toText(ImagePreview);
        article->gImageHoriz = rows.toText(ImageHoriz);
        article->gDividerProfileHeight = rows.toSingle(Divider);
        article->gTopProfileHeight = rows.toSingle(Top);
        article->gBottomProfileHeight = rows.toSingle(Bottom);
        article->gRoofProfileHeight = rows.toSingle(Roof);
        const int32_t dimId = rows.toLong(DimId);
        // When no rule has this id, gDimID and the ranges are left as constructed, so an unknown
        // dimension id never reaches the article.
        if (const auto rule = rules[dimId]) {
            article->gDimID = dimId;
            for (int axis = 1; axis <= 3; ++axis) {
                article->gCVMin[axis] = rule->gCVMin[axis];
                article->gCVMax[axis] = rule->gCVMax[axis];
            }
        }
        if (rowKeyUsable(article->gId, "articles", 3))
            list.setItems(article->gId, article);
    }
}

void loadArticlePrices(const CatalogueSelection &selection)
{
    enum { Price, ArticleId, TypeId };
    const auto &articles = gDBArticles();
    for (CatalogueRows rows(ArticlePrices, selection); !rows.atEnd(); rows.next()) {
        // Runs after loadArticles; a price row for an article that is not loaded is dropped.
        // Example: a row for article 12 sets gPrice and gPriceType of article 12 and nothing else.
        if (const auto article = articles[rows.toLong(ArticleId)]) {
            article->gPrice = rows.toSingle(Price);
            article->gPriceType = rows.toLong(TypeId);
        }
    }
}

void loadArticleTexts(const CatalogueSelection &selection)
{
    enum { ArticleId, Description };
    const auto &articles = gDBArticles();
    for (CatalogueRows rows(ArticleTexts, selection); !rows.atEnd(); rows.next()) {
        // Texts of articles that are not loaded are dropped.
        if (const auto article = articles[rows.toLong(ArticleId)])
            article->gDesc = rows.toText(Description);
    }
}

void loadSnapCategories(const CatalogueSelection &selection)
{
    enum { ParentId, ChildId };
    auto &list = gDBSPCRChilds();
    for (CatalogueRows rows(SnapCategories, selection); !rows.atEnd(); rows.next()) {
        const int32_t childId = rows.toLong(ChildId);
        // The parent record is built before the child key is checked and is simply discarded when
        // the check fails.
        auto parent = std::make_shared<CDBSPCRParent>();
        parent->gCatId = rows.toLong(ParentId);
        if (!rowKeyUsable(childId, "spc_relations", 6))
            continue;
        // The first row of a child category creates and files its record; each later row only
        // appends one more parent, in row order. Rows (3, 10) and (4, 10) give category 10 the
        // parents 3 then 4.
        auto child = list[childId];
        if (!child) {
            child = std::make_shared<CDBSPCRChild>();
            child->gCatId = childId;
            list.setItems(childId, child);
        }
        child->gParents.push_back(std::move(parent));
    }
}

void loadColorThemes(const CatalogueSelection &selection)
{
    enum { Id, Name, Guid };
    auto &list = gDBColorThemes();
    for (CatalogueRows rows(ColorThemes, selection); !rows.atEnd(); rows.next()) {
        auto theme = std::make_shared<CDBCT>();
        theme->gId = rows.toLong(Id);
        theme->gName = rows.toText(Name);
        theme->gGUID = rows.toText(Guid);
        if (rowKeyUsable(theme->gId, "color_themes", 7))
            list.setItems(theme->gId, theme);
    }
}

void loadThemeColors(const CatalogueSelection &selection)
{
    enum { Id, ThemeId, MaterialId };
    const auto &themes = gDBColorThemes();
    for (CatalogueRows rows(ThemeColors, selection); !rows.atEnd(); rows.next()) {
        auto color = std::make_shared<CDBCTColor>();
        color->gId = rows.toLong(Id);
        color->gMatId = rows.toLong(MaterialId);
        color->gCTId = rows.toLong(ThemeId);
        // Needs loadColorThemes first; colours of unknown themes are dropped, and the rest keep
        // row order within their theme.
        if (const auto theme = themes[color->gCTId])
            theme->gColors.push_back(std::move(color));
    }
}

void loadItems(const CatalogueSelection &selection)
{
    enum { Name, Id, DrawingId, Insert, PreviewId, PreviewImage, CursorAddAxis, VariableZDepth, Gravity,
           AllowFill, LockMaterials, AllowAutoSpace, AllowFreeLength, IgnoreFilter, SaveWithModule,
           ModOptSide, NeedWall, AllowJoin, SelectOnInsert };
    auto &list = gDBItems();
    for (CatalogueRows rows(Items, selection); !rows.atEnd(); rows.next()) {
        auto item = std::make_shared<CDBItem>();
        item->gName = rows.toText(Name);
        item->gId = rows.toLong(Id);
        item->gDrawingId = rows.toLong(DrawingId);
        item->gInsert = rows.toLong(Insert);
        item->gPreviewId = rows.toLong(PreviewId);
        item->gPreviewImage = rows.toText(PreviewImage);
        item->gCursorAddAxis = rows.toLong(CursorAddAxis);
        item->gVariableZDepth = rows.toLong(VariableZDepth);
        item->gGravity = rows.toLong(Gravity);
        item->gAllowFill = rows.toLong(AllowFill);
        item->gLockMaterials = rows.toLong(LockMaterials);
        item->gAllowAutoSpace = rows.toLong(AllowAutoSpace);
        item->gAllowFreeLength = rows.toLong(AllowFreeLength);
        item->gIgnoreFilter = rows.toLong(IgnoreFilter);
        item->gSaveWithModule = rows.toLong(SaveWithModule);
        item->gModOptSide = rows.toLong(ModOptSide);
        item->gNeedWall = rows.toLong(NeedWall);
        item->gAllowJoin = rows.toLong(AllowJoin);
        item->gSelectOnInsert = rows.toLong(SelectOnInsert);
        if (rowKeyUsable(item->gId, "items", 9))
            list.setItems(item->gId, item);
    }
}

void loadLinkedItems(const CatalogueSelection &selection)
{
    enum { ItemId, LinkedItemId, ItemLinkId, DrawingId, BindContextId, BindId, SaveWithModule, XOffset,
           YOffset, StartOffset, XStep, YStep, XRScale, YRScale, XAScaleAdd, YAScaleAdd, XRMove, YRMove,
           XAMove, YAMove, Quantity, OptIntersect, OptIntersectType, OptIntersectYOffset, OnceForMerged };
    const auto &items = gDBItems();
    for (CatalogueRows rows(LinkedItems, selection); !rows.atEnd(); rows.next()) {
        // Rows of items not loaded are skipped; linked items are filed in no list, only appended
        // to their item in row order.
        const auto item = items[rows.toLong(ItemId)];
        if (!item)
            continue;
        auto linked = std::make_shared<CDBLinkedItem>();
        linked->gItemId = rows.toLong(LinkedItemId);
        linked->gILId = rows.toLong(ItemLinkId);
        linked->gDrawingId = rows.toLong(DrawingId);
        linked->gBindContextId = rows.toLong(BindContextId);
        linked->gBindId = rows.toLong(BindId);
        linked->gSaveWithModule = rows.toLong(SaveWithModule);
        linked->gXOffset = rows.toDouble(XOffset);
        linked->gYOffset = rows.toDouble(YOffset);
        linked->gStartOffset = rows.toDouble(StartOffset);
        linked->gXStep = rows.toDouble(XStep);
        linked->gYStep = rows.toDouble(YStep);
        linked->gXRScale = rows.toDouble(XRScale);
        linked->gYRScale = rows.toDouble(YRScale);
        linked->gXAScaleAdd = rows.toDouble(XAScaleAdd);
        linked->gYAScaleAdd = rows.toDouble(YAScaleAdd);
        linked->gXRMove = rows.toDouble(XRMove);
        linked->gYRMove = rows.toDouble(YRMove);
        linked->gXAMove = rows.toDouble(XAMove);
        linked->gYAMove = rows.toDouble(YAMove);
        linked->gQuantity = rows.toLong(Quantity);
        linked->gOptIntersect = rows.toLong(OptIntersect);
        linked->gOptIntersect_Type = rows.toLong(OptIntersectType);
        linked->gOptIntersect_YOffset = rows.toSingle(OptIntersectYOffset);
        linked->gOnceForMerged = rows.toLong(OnceForMerged);
        item->gLinkedItems.push_back(std::move(linked));
    }
}

void loadSnapGroups(const CatalogueSelection &selection)
{
    enum { Id, ItemId, Type, DimId, IsBack, CatId };
    auto &list = gDBSPGroups();
    const auto &items = gDBItems();
    for (CatalogueRows rows(SnapGroups, selection); !rows.atEnd(); rows.next()) {
        const int32_t catId = rows.toLong(CatId);
        // A group with a category of 0 or less is loaded neither into gDBSPGroups nor onto its
        // item.
        if (catId <= 0)
            continue;
        const auto item = items[rows.toLong(ItemId)];
        // A group whose item is missing is left out of gDBSPGroups as well, so its snap points
        // find no group later.
        if (!item)
            continue;
        auto group = std::make_shared<CDBSPGroups>();
        group->gId = rows.toLong(Id);
        group->gCatId = catId;
        group->gDimID = rows.toLong(DimId);
        group->gIsBack = rows.toLong(IsBack);
        group->gType = rows.toLong(Type);
        // Filed by group id without a rowKeyUsable check; the same record is shared by the list
        // and the item's gSPGroups.
        list.setItems(group->gId, group);
        item->gSPGroups.push_back(std::move(group));
    }
}

void loadSnapPoints(const CatalogueSelection &selection)
{
    enum { Id, X, Y, Z, Type, GroupId, IgnoreAxis, YOrigin };
    const auto &groups = gDBSPGroups();
    for (CatalogueRows rows(SnapPoints, selection); !rows.atEnd(); rows.next()) {
        // Must run after loadSnapGroups, whose list is the only way a point finds its group;
        // points of unknown groups are dropped.
        const auto group = groups[rows.toLong(GroupId)];
        if (!group)
            continue;
        auto point = std::make_shared<CDBSnapPoint>();
        point->gId = rows.toLong(Id);
        point->gIgnoreAxis = rows.toLong(IgnoreAxis);
        point->gType = rows.toLong(Type);
        point->gX = rows.toSingle(X);
        point->gY = rows.toSingle(Y);
        point->gZ = rows.toSingle(Z);
        point->gYOrigin = rows.toLong(YOrigin);
        group->gSnapPoints.push_back(std::move(point));
    }
}

void loadInsertGroups(const CatalogueSelection &selection)
{
    enum { Id, ItemId };
    auto &list = gDBIIAGroups();
    const auto &items = gDBItems();
    for (CatalogueRows rows(InsertGroups, selection); !rows.atEnd(); rows.next()) {
        auto group = std::make_shared<CDBIIAG>();
        group->gId = rows.toLong(Id);
        group->gItemId = rows.toLong(ItemId);
        if (!rowKeyUsable(group->gId, "item_ia_groups", 13))
            continue;
        // The group is filed before its item is sought, so it stays in gDBIIAGroups even when its
        // item is not loaded, and loadInsertActions can still attach actions to it.
        list.setItems(group->gId, group);
        if (const auto item = items[group->gItemId])
            item->gIIAGroups.push_back(std::move(group));
    }
}

void loadInsertActions(const CatalogueSelection &selection)
{
    enum { Id, GroupId, ActionId, Fval1, Fval2, Fval3, Flag };
    const auto &groups = gDBIIAGroups();
    for (CatalogueRows rows(InsertActions, selection); !rows.atEnd(); rows.next()) {
        auto action = std::make_shared<CDBIIA>();
        action->gId = rows.toLong(Id);
        action->gIAId = rows.toLong(ActionId);
        action->gV[1] = rows.toSingle(Fval1);
        action->gV[2] = rows.toSingle(Fval2);
        action->gV[3] = rows.toSingle(Fval3);
        action->gFlag = rows.toLong(Flag);
        // Actions of unknown groups are dropped; fval1 to fval3 went to axes 1 to 3 of gV above.
        if (const auto group = groups[rows.toLong(GroupId)])
            group->gIIA.push_back(std::move(action));
    }
}

void loadLinkGroups(const CatalogueSelection &selection)
{
    enum { Id, ItemId, PropFrom };
    auto &list = gDBILGroups();
    const auto &items = gDBItems();
    for (CatalogueRows rows(LinkGroups, selection); !rows.atEnd(); rows.next()) {
        auto group = std::make_shared<CDBILG>();
        group->gId = rows.toLong(Id);
        group->gItemId = rows.toLong(ItemId);
        group->gPropFrom = rows.toLong(PropFrom);
        if (!rowKeyUsable(group->gId, "il_groups", 15))
            continue;
        // As with insert groups, the group is filed whether or not its item exists, so
        // loadItemLinks can attach links to it either way.
        list.setItems(group->gId, group);
        if (const auto item = items[group->gItemId])
            item->gILGroups.push_back(std::move(group));
    }
}

void loadItemLinks(const CatalogueSelection &selection)
{
    enum { Id, GroupId, ItemId };
    auto &list = gDBItemLinks();
    const auto &groups = gDBILGroups();
    for (CatalogueRows rows(ItemLinks, selection); !rows.atEnd(); rows.next()) {
        auto link = std::make_shared<CDBIL>();
        link->gId = rows.toLong(Id);
        link->gILGId = rows.toLong(GroupId);
        link->gItemId = rows.toLong(ItemId);
        if (!rowKeyUsable(link->gId, "item_links", 16))
            continue;
        // A link is filed by its own id and, when its group is known, also appended to that group.
        list.setItems(link->gId, link);
        if (const auto group = groups[link->gILGId])
            group->gItemLinks.push_back(std::move(link));
    }
}

// Every loaded article joins its item, in ascending article id.
void attachArticlesToItems()
{
    // Runs after both articles and items are loaded; the item holds the same article record as
    // gDBArticles, not a copy.
    const auto &articles = gDBArticles();
    const auto &items = gDBItems();
    const int32_t count = articles.Count();
    for (int32_t id = 0; id < count; ++id) {
        // Ids with no article give null and are passed over; an article whose item is not loaded
        // joins no item.
        if (const auto article = articles[id]) {
            if (const auto item = items[article->gItemId])
                item->gArticles.push_back(article);
        }
    }
}

void loadMaterials(const CatalogueSelection &selection)
{
    enum { Id, GroupId, ColorDesc, MatDesc };
    auto &list = gDBMaterials();
    for (CatalogueRows rows(Materials, selection); !rows.atEnd(); rows.next()) {
        auto material = std::make_shared<CDBMaterial>();
        material->gId = rows.toLong(Id);
        material->gGroupId = rows.toText(GroupId);
        material->gColorDesc = rows.toText(ColorDesc);
        material->gMatDesc = rows.toText(MatDesc);
        if (rowKeyUsable(material->gId, "materials", 18))
            list.setItems(material->gId, material);
    }
}

void loadMaterialGroups(const CatalogueSelection &selection)
{
    enum { Id, Guid };
    auto &list = gDBMatGroups();
    for (CatalogueRows rows(MaterialGroups, selection); !rows.atEnd(); rows.next()) {
        auto group = std::make_shared<CDBMatGroup>();
        group->gId = rows.toLong(Id);
        group->gGUID = rows.toText(Guid);
        // Material groups are filed by id without a rowKeyUsable check.
        list.setItems(group->gId, group);
    }
}

void loadArticleMaterials(const CatalogueSelection &selection)
{
    enum { ArticleId, MaterialId };
    const auto &articles = gDBArticles();
    const auto &materials = gDBMaterials();
    for (CatalogueRows rows(ArticleMaterials, selection); !rows.atEnd(); rows.next()) {
        // Needs articles and materials loaded; the article gets the same material record as
        // gDBMaterials, and a row naming an unknown article or material adds nothing.
        const auto article = articles[rows.toLong(ArticleId)];
        if (!article)
            continue;
        if (auto material = materials[rows.toLong(MaterialId)])
            article->gMaterials.push_back(std::move(material));
    }
}

void loadPackages(const CatalogueSelection &selection)
{
    enum { ArticleId, ParentId, PackageId, Quantity };
    auto &childs = gDBAHChilds();
    auto &parents = gDBAHParents();
    for (CatalogueRows rows(Packages, selection); !rows.atEnd(); rows.next()) {
        const int32_t articleId = rows.toLong(ArticleId);
        const int32_t parentId = rows.toLong(ParentId);
        const int32_t packageId = rows.toLong(PackageId);
        const int32_t quantity = rows.toLong(Quantity);
        // All three ids must pass; one rejected id drops the whole row, so neither side of the
        // package relation is written for it.
        if (!rowKeyUsable(articleId, "art_hier (child)", 21) || !rowKeyUsable(parentId, "art_hier (parent)", 21)
            || !rowKeyUsable(packageId, "art_hier (package)", 21))
            continue;

        // Each row is recorded from both ends. Example: article 10 in package 2 of parent 5 with
        // quantity 3 adds the membership (package 2, parent 5) to child 10 and the entry (id 10,
        // quantity 3) to package 2 of parent 5; child, parent and package records are made on
        // first use.
        auto child = childs[articleId];
        if (!child) {
            child = std::make_shared<CDBAHChild>();
            childs.setItems(articleId, child);
        }
        auto membership = std::make_shared<CDBAHPP>();
        membership->gPackageId = packageId;
        membership->gParentId = parentId;
        child->gPackages.push_back(std::move(membership));

        auto parent = parents[parentId];
        if (!parent) {
            parent = std::make_shared<CDBAHParent>();
            parents.setItems(parentId, parent);
        }
        // Packages are keyed by package id within their parent, so one package id under two
        // parents gives two separate packages.
        auto package = parent->gPackages[packageId];
        if (!package) {
            package = std::make_shared<CDBAHPackage>();
            parent->gPackages.setItems(packageId, package);
        }
        auto entry = std::make_shared<CDBAHChild>();
        entry->gId = articleId;
        entry->gQuantity = quantity;
        package->gChilds.push_back(std::move(entry));
    }
}

void loadRegionSettings(const CatalogueSelection &selection)
{
    enum { Setting, IValue, SValue };
    auto &list = gDBRegionSettings();
    for (CatalogueRows rows(RegionSettings, selection); !rows.atEnd(); rows.next()) {
        auto setting = std::make_shared<CDBRS>();
        setting->gId = rows.toLong(Setting);
        setting->gIValue = rows.toInteger(IValue);
        setting->gSValue = rows.toText(SValue);
        if (rowKeyUsable(setting->gId, "rs_values", 22))
            list.setItems(setting->gId, setting);
    }
}

void loadChoiceGroups(const CatalogueSelection &selection)
{
    enum { Id, Name };
    auto &list = gDBUCGroups();
    for (CatalogueRows rows(ChoiceGroups, selection); !rows.atEnd(); rows.next()) {
        auto group = std::make_shared<CDBUCG>();
        group->gName = rows.toText(Name);
        group->gId = rows.toLong(Id);
        if (rowKeyUsable(group->gId, "uc_groups", 23))
            list.setItems(group->gId, group);
    }
}

void loadUserChoices(const CatalogueSelection &selection)
{
    enum { Id, Name, GroupId, Depth, Translation };
    auto &list = gDBUserChoices();
    const auto &groups = gDBUCGroups();
    for (CatalogueRows rows(UserChoices, selection); !rows.atEnd(); rows.next()) {
        auto choice = std::make_shared<CDBUC>();
        const QString translation = rows.toText(Translation);
        // The translation wins when it is not empty; an empty translation falls back to the stored
        // name.
        choice->gName = translation.isEmpty() ? rows.toText(Name) : translation;
        choice->gId = rows.toLong(Id);
        choice->gUCGId = rows.toLong(GroupId);
        choice->gDepth = rows.toDouble(Depth);
        // A rejected choice is neither filed nor added to a group; an accepted one is filed even
        // when its group is unknown.
        if (!rowKeyUsable(choice->gId, "user_choices", 24))
            continue;
        list.setItems(choice->gId, choice);
        if (const auto group = groups[choice->gUCGId])
            group->gUCItems.push_back(std::move(choice));
    }
}

void loadChoiceArticles(const CatalogueSelection &selection)
{
    enum { Id, ChoiceId, ArticleId };
    const auto &choices = gDBUserChoices();
    for (CatalogueRows rows(ChoiceArticles, selection); !rows.atEnd(); rows.next()) {
        // Needs loadUserChoices first; rows of unknown choices are dropped.
        const auto choice = choices[rows.toLong(ChoiceId)];
        if (!choice)
            continue;
        auto row = std::make_shared<CDBUCRows>();
        row->gId = rows.toLong(Id);
        row->gUCId = rows.toLong(ChoiceId);
        const int32_t articleId = rows.toLong(ArticleId);
        // Rows are keyed by article id within the choice, and gUCId names the choice again.
        if (rowKeyUsable(articleId, "uc_rows", 25))
            choice->gArticles.setItems(articleId, std::move(row));
    }
}

void loadWalls(const CatalogueSelection &selection)
{
    enum { Id, Image };
    auto &list = gDBWalls();
    for (CatalogueRows rows(Walls, selection); !rows.atEnd(); rows.next()) {
        auto wall = std::make_shared<CDBWall>();
        wall->gId = rows.toLong(Id);
        wall->gImage = rows.toText(Image);
        if (rowKeyUsable(wall->gId, "walls", 26))
            list.setItems(wall->gId, wall);
    }
}

void loadFloors(const CatalogueSelection &selection)
{
    enum { Id, Image, ImagePreview };
    auto &list = gDBFloors();
    for (CatalogueRows rows(Floors, selection); !rows.atEnd(); rows.next()) {
        auto floor = std::make_shared<CDBFloor>();
        floor->gId = rows.toLong(Id);
        floor->gImage = rows.toText(Image);
        floor->gImagePreview = rows.toText(ImagePreview);
        if (rowKeyUsable(floor->gId, "floors", 27))
            list.setItems(floor->gId, floor);
    }
}

void loadSidePanels(const CatalogueSelection &selection)
{
    enum { MaterialId, Image, Description };
    auto &list = gDBSidePanels();
    for (CatalogueRows rows(SidePanels, selection); !rows.atEnd(); rows.next()) {
        auto panel = std::make_shared<CDBSidePanel>();
        panel->gMatId = rows.toLong(MaterialId);
        panel->gImage = rows.toText(Image);
        panel->gDescription = rows.toText(Description);
        // Side panels are keyed by material id, not by a panel id.
        if (rowKeyUsable(panel->gMatId, "side panels", 28))
            list.setItems(panel->gMatId, panel);
    }
}

void loadAll(const CatalogueSelection &selection)
{
    // The order matters: dimensions before articles, articles before their prices, texts and
    // materials, items before links and snap groups, groups before their points, actions and
    // links, and choice groups before choices.
    loadDimensions(selection);
    // Progress climbs from 11 to 27 through the lists, then reaches 50 before the modules load and
    // 60 before the meshes.
    progress(11);
    loadRegionPrices(selection);
    loadArticles(selection);
    progress(12);
    loadArticlePrices(selection);
    loadArticleTexts(selection);
    progress(13);
    loadSnapCategories(selection);
    progress(14);
    loadColorThemes(selection);
    progress(15);
    loadThemeColors(selection);
    progress(16);
    loadItems(selection);
    progress(17);
    loadLinkedItems(selection);
    loadSnapGroups(selection);
    loadSnapPoints(selection);
    progress(18);
    loadInsertGroups(selection);
    progress(19);
    loadInsertActions(selection);
    progress(20);
    loadLinkGroups(selection);
    progress(21);
    loadItemLinks(selection);
    progress(22);
    attachArticlesToItems();
    progress(23);
    loadMaterials(selection);
    loadMaterialGroups(selection);
    loadArticleMaterials(selection);
    progress(24);
    loadPackages(selection);
    progress(25);
    loadRegionSettings(selection);
    loadChoiceGroups(selection);
    progress(26);
    loadUserChoices(selection);
    progress(27);
    loadChoiceArticles(selection);
    loadWalls(selection);
    loadFloors(selection);
    loadSidePanels(selection);
    progress(50);
    // Modules and meshes load last, through modMain; only the modules are given the language id.
    modMain::LoadModules(selection.languageId);
    progress(60);
    modMain::LoadMeshes();
}

} // namespace

namespace modMain {

void LoadCatalogue(const CatalogueSelection &selection)
{
    // A load that fails leaves no partial catalogue behind for anyone to use.
    try {
        loadAll(selection);
    } catch (...) {
        // reset also frees gDBPrices and gDBSPGroups, which ReleaseGlobals would leave, and the
        // same exception then goes on to the caller.
        CatalogueLists::reset();
        throw;
    }
}

void LoadCatalogue()
{
    // The language id is whatever the last Create of gLanguage set, 0 when Create has not run.
    LoadCatalogue(CatalogueSelection{gProductConcept(), gRegionId(), gLanguage().LangId()});
}

bool IsPricedViaParent(int32_t articleId)
{
    const auto child = gDBAHChilds()[articleId];
    // An unknown article, or one in no package, is not priced via a parent.
    if (!child)
        return false;
    const auto &prices = gDBPrices();
    // The first membership whose parent has a region price decides: above 0 gives true, 0 or less
    // gives false without looking at later parents. With parents 5 (no price) and then 7 (price 0)
    // the answer is false.
    for (const auto &membership : child->gPackages) {
        if (const auto price = prices[membership->gParentId])
            return price->gPrice > 0.0f;
    }
    return false;
}

void ReleaseCatalogue()
{
    // Frees every catalogue list, the price and snap-group lists included, before resetGCon runs.
    CatalogueLists::reset();
    resetGCon();
}

} // namespace modMain
