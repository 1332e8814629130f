/*
 * Loads the module catalogue into its program-wide lists: groups, their texts in one language,
 * modules, and the tree of module items. It then links modules to groups and items to parent items
 * or modules. LoadModules runs the four steps in this order because each later step looks up nodes
 * an earlier one stored; its selection sets only the language. The name lists read module_groups
 * directly, by type and, for type 1, by product concept.
 */
#include "ModuleCatalogue.h"

#include "CDBCon.h"
#include "CLanguage.h"
#include "CatalogueLists.h"
#include "CatalogueRows.h"

namespace {

using namespace CatalogueQueries;

constexpr const char *ModuleProcedure = "LoadModules";

void loadGroups(const CatalogueSelection &selection)
{
    enum { ParentId, Id, TypeId, Name, ImagePreview };
    auto &list = gDBModuleGroups();
    list.Clear();
    for (CatalogueRows rows(ModuleGroups, selection); !rows.atEnd(); rows.next()) {
        auto group = std::make_shared<CDBMG>();
        group->gParentId = rows.toLong(ParentId);
        group->gId = rows.toLong(Id);
        group->gTypeId = rows.toLong(TypeId);
        group->gName = rows.toText(Name);
        group->gImagePreview = rows.toText(ImagePreview);
        // The name stands in as the description until loadGroupTexts finds a text for the group.
        group->gDescription = group->gName;
        if (CatalogueLog::keyUsable(group->gId, "module_groups", ModuleProcedure, 200))
            list.setItems(group->gId, group);
    }
}

// The `name` of every row of a module_groups query.
QStringList groupNames(const QString &command)
{
    QStringList names;
    // Names come in the order the server returns the rows.
    for (ResultSet rows = gCon().GetRecordset(command); !rows.atEnd(); rows.next())
        names << rows.value(QStringLiteral("name")).toString();
    return names;
}

void loadGroupTexts(const CatalogueSelection &selection)
{
    enum { GroupId, Description };
    const auto &groups = gDBModuleGroups();
    // This step only updates groups already loaded and clears no list. Rows of unknown groups are
    // ignored, and a later row for the same group overwrites an earlier one.
    for (CatalogueRows rows(ModuleTexts, selection); !rows.atEnd(); rows.next()) {
        if (const auto group = groups[rows.toLong(GroupId)])
            group->gDescription = rows.toText(Description);
    }
}

void loadModules(const CatalogueSelection &selection)
{
    enum { Id, GroupId, ArticleId, ImagePreview, Name, Description, Mp1, Mp2, Mp3, Mp4, Mp5, Mp6, Mp7 };
    auto &list = gDBModules();
    list.Clear();
    const auto &groups = gDBModuleGroups();
    for (CatalogueRows rows(Modules, selection); !rows.atEnd(); rows.next()) {
        auto module = std::make_shared<CDBModule>();
        module->gId = rows.toLong(Id);
        module->gMGId = rows.toLong(GroupId);
        // Read as text, so a numeric article id gives its decimal text.
        module->gArticleId = rows.toText(ArticleId);
        module->gImagePreview = rows.toText(ImagePreview);
        module->gName = rows.toText(Name);
        module->gDescription = rows.toText(Description);
        // The seven module parameters map to fields by position. Mp1 to Mp4 are read as double,
        // Mp5 and Mp6 as whole numbers, and Mp7 as single.
        module->gDoorWidth = rows.toDouble(Mp1);
        module->gDoorOverlap = rows.toDouble(Mp2);
        module->gNumDoors = rows.toDouble(Mp3);
        module->gProjectWidth = rows.toDouble(Mp4);
        module->gMProductConcept = rows.toLong(Mp5);
        module->gInteriorModel = rows.toLong(Mp6);
        module->gShrinkMax = rows.toSingle(Mp7);
        if (!CatalogueLog::keyUsable(module->gId, "modules", ModuleProcedure, 400))
            continue;
        list.setItems(module->gId, module);
        if (const auto group = groups[module->gMGId])
            group->gModules.push_back(std::move(module));
    }
}

void loadModuleItems(const CatalogueSelection &selection)
{
    enum { Id, ParentId, ModuleId, ItemId, MatId, DrawingId, MeshId, ModType, Name, Description, X, Y, Z,
           SX, SY, SZ };
    auto &list = gDBModuleItems();
    list.Clear();
    const auto &modules = gDBModules();
    for (CatalogueRows rows(ModuleItems, selection); !rows.atEnd(); rows.next()) {
        auto item = std::make_shared<CDBMItem>();
        item->gId = rows.toLong(Id);
        item->gParentId = rows.toLong(ParentId);
        item->gModuleId = rows.toLong(ModuleId);
        item->gItemId = rows.toLong(ItemId);
        item->gMatId = rows.toLong(MatId);
        item->gDrawingId = rows.toLong(DrawingId);
        item->gMeshId = rows.toLong(MeshId);
        item->gModType = rows.toLong(ModType);
        item->gName = rows.toText(Name);
        item->gDescription = rows.toText(Description);
        item->gV[1] = rows.toSingle(X);
        item->gV[2] = rows.toSingle(Y);
        item->gV[3] = rows.toSingle(Z);
        item->gCV[1] = rows.toSingle(SX);
        item->gCV[2] = rows.toSingle(SY);
        item->gCV[3] = rows.toSingle(SZ);
        if (!CatalogueLog::keyUsable(item->gId, "module_items", ModuleProcedure, 500))
            continue;
        // The parent is looked up before the item is stored: a row naming itself as its parent
        // must not become its own child (a cycle every tree walk would follow for ever).
        const auto parent = list[item->gParentId];
        list.setItems(item->gId, item);
        // A parent is found only if its row came earlier: a row with parent 3 read before the row
        // with id 3 is listed but hangs nowhere. Without a parent, only ParentId -1 makes the item
        // a top-level item of its module.
        if (parent)
            parent->gChilds.push_back(std::move(item));
        else if (item->gParentId == -1) {
            // An item of a module not in gDBModules stays in gDBModuleItems only.
            if (const auto module = modules[item->gModuleId])
                module->gMItems.push_back(std::move(item));
        }
    }
}

} // namespace

namespace modMain {

void LoadModules(int32_t languageId)
{
    CatalogueSelection selection;
    selection.languageId = languageId;
    loadGroups(selection);
    loadGroupTexts(selection);
    loadModules(selection);
    loadModuleItems(selection);
}

void LoadModules()
{
    // Uses the language currently set in gLanguage.
    LoadModules(gLanguage().LangId());
}

QStringList ModuleGroupNames(int16_t productConcept)
{
    // The product concept is written into the text as a decimal. Only rows for which dbo.pcvalid
    // of the row's guid and that concept is above 0 are kept.
    return groupNames(QStringLiteral("select * from module_groups where type_id = 1 ") + QStringLiteral("and dbo.pcvalid(guid,")
                      + QString::number(productConcept) + QStringLiteral(") > 0"));
}

QStringList FavouriteGroupNames()
{
    // No product-concept filter applies to type 2.
    return groupNames(QStringLiteral("select * from module_groups where type_id = 2"));
}

} // namespace modMain
