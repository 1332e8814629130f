#include "CatalogueGaps.h"

#include "CArticle.h"
#include "CDBMesh.h"
#include "CDoorContainer.h"
#include "CView.h"
#include "CDBItem.h"
#include "CDBMaterial.h"
#include "CatalogueFacts.h"
#include "CatalogueLists.h"
#include "DoorChoices.h"
#include "SornProject.h"
#include "TextTranslator.h"
#include "cItem.h"
#include "modLanguage.h"
#include "modMain.h"

#include <algorithm>
#include <set>

namespace {

QString gapText(const char *key, std::initializer_list<std::pair<const char *, QString>> values)
{
    return modLanguage::FillPlaceholders(translated(key), values);
}


// The door style by the name the right panel shows for it; its id where the catalogue has none.
QString styleName(const CDoorContainer &doors)
{
    return modMain::NameOrId(SornProject::DoorStyleName(doors), doors.Style());
}

// Folding doors the catalogue has no article for in their material and size: none when it has
// one (or the set is no folding door), else the line that names them.
QString foldingDoorGap(SornProject &project)
{
    const CDoorContainer &doors = *project.gDoors();
    if (doors.gType != CatalogueFacts::FoldingDoorType || doors.NumDoors() <= 0 || !project.FoldingDoorArticles().atEnd())
        return {};
    return gapText("OPEN_FOLDING_DOORS_NOT_PRICED",
                   {{"%M%", modMain::MaterialName(doors.gFoldingDoorMaterial)}, {"%S%", styleName(doors)},
                    {"%COUNT%", QString::number(doors.NumDoors())}, {"%W%", QString::number(project.DoorWidth())},
                    {"%H%", QString::number(project.Height())}});
}

// Side panels the catalogue has no article for in their material at the project's height.
QString sidePanelGap(SornProject &project)
{
    if (project.Sidebars == 0 || !project.SidePanelArticles().atEnd())
        return {};
    return gapText("OPEN_SIDE_PANELS_NOT_PRICED",
                   {{"%M%", modMain::MaterialName(project.SidebarColor)}, {"%H%", QString::number(project.Height())}});
}

// The lighting of the door set: none when the catalogue prices it (or there is none), else the
// line that names what it lacks.
QString lightingGap(SornProject &project)
{
    const CDoorContainer &doors = *project.gDoors();
    if (doors.gLighting == 0)
        return {};
    const std::vector<modMain::LightingChoice> offered = modMain::LightingChoices(doors);
    const QString lighting = modMain::LightingName(offered, doors.gLighting);
    if (std::none_of(offered.cbegin(), offered.cend(),
                     [&](const modMain::LightingChoice &choice) { return choice.itemId == doors.gLighting; }))
        return gapText("OPEN_LIGHTING_NOT_PRICED", {{"%L%", lighting}, {"%S%", styleName(doors)}});
    if (project.LightArticles().atEnd())
        return gapText("OPEN_LIGHT_COLOR_NOT_PRICED",
                       {{"%L%", lighting}, {"%C%", modMain::MaterialName(doors.gLightColor)}, {"%S%", styleName(doors)}});
    // Light bars of the colour whose lengths no number of bars brings to the wall's width.
    if (project.IsLightBarLighting() && project.LightBars().bars == 0)
        return gapText("OPEN_LIGHT_BARS_NOT_PRICED", {{"%L%", lighting}, {"%W%", QString::number(project.Width())}});
    return {};
}

// The drawings the catalogue's items carry, with the clothes drawings a picked one becomes.
std::set<int32_t> catalogueDrawings()
{
    std::set<int32_t> drawings;
    const CDSList<CDBItem> &items = gDBItems();
    for (int32_t id = 0; id <= items.GetLastIndex(); ++id)
        if (const auto item = items.items(id))
            drawings.insert(item->gDrawingId);
    if (drawings.count(CatalogueFacts::PickedClothesDrawing))
        drawings.insert({CatalogueFacts::TallClothesDrawing, CatalogueFacts::ShortClothesDrawing,
                         CatalogueFacts::ChildClothesDrawing});
    return drawings;
}

// Whether the item's catalogue definition sells it in some material, but in none of the item's
// own: the bill of materials then finds no article for it.
bool materialUnsold(const cItem &item)
{
    const auto definition = item.GetDefinition();
    if (!definition)
        return false;
    bool anyMaterial = false;
    for (const auto &article : definition->gArticles) {
        if (!article)
            continue;
        for (const auto &material : article->gMaterials) {
            if (!material)
                continue;
            if (material->gId == item.gMatId)
                return false;
            anyMaterial = true;
        }
    }
    return anyMaterial;
}

// The materials a wall's items are in that the catalogue does not sell them in: each material
// once, in the order first met, with the number of its items.
using UnsoldMaterials = std::vector<std::pair<int32_t, int32_t>>;

void itemGaps(const cItem &item, int32_t wall, bool unpricedOnly, const std::set<int32_t> &drawings,
              UnsoldMaterials &unsold, QStringList &lines)
{
    const auto definition = item.GetDefinition();
    const QString name = modMain::NameOrId(item.gName.trimmed().isEmpty() && definition ? definition->gName : item.gName, item.gId);
    const QString wallNo = QString::number(wall);
    if (!item.gDisabledByModSideOpt && materialUnsold(item)) {
        const auto counted = std::find_if(unsold.begin(), unsold.end(),
                                          [&](const auto &material) { return material.first == item.gMatId; });
        if (counted == unsold.end())
            unsold.emplace_back(item.gMatId, 1);
        else
            ++counted->second;
    }
    if (!unpricedOnly) {
        if (item.gModuleId != 0 && !gDBModules().items(item.gModuleId))
            lines << gapText("OPEN_MODULE_MISSING", {{"%V%", wallNo}, {"%I%", name}, {"%M%", QString::number(item.gModuleId)}});
        if (!drawings.count(item.gDrawingId))
            lines << gapText("OPEN_DRAWING_MISSING", {{"%V%", wallNo}, {"%I%", name}, {"%D%", QString::number(item.gDrawingId)}});
        // A mesh id above 0 names a catalogue mesh (-1 and 0 name none); without it the item is
        // drawn by its built-in drawing.
        if (item.gMeshId > 0 && !gDBMeshes().items(item.gMeshId))
            lines << gapText("OPEN_MESH_MISSING", {{"%V%", wallNo}, {"%I%", name}, {"%D%", QString::number(item.gMeshId)}});
    }
    for (const auto &child : item.gChilds)
        itemGaps(*child, wall, unpricedOnly, drawings, unsold, lines);
}

} // namespace

namespace CatalogueGaps {

QStringList lines(SornProject &project, bool unpricedOnly)
{
    QStringList found;
    for (const auto &accessory : project.gAccessories) {
        if (gDBArticles().items(accessory->gId))
            continue;
        found << gapText("OPEN_ACCESSORY_NOT_PRICED", {{"%A%", keptArticleNumber(*accessory)},
                                                       {"%AMOUNT%", QString::number(accessory->gAmount)}});
    }
    // The door set in the order of its lines in the bill of materials.
    for (const QString &line : {foldingDoorGap(project), sidePanelGap(project), lightingGap(project)})
        if (!line.isEmpty())
            found << line;
    const std::set<int32_t> drawings = catalogueDrawings();
    int32_t wall = 0;
    for (const auto &view : project.gViews) {
        ++wall;
        UnsoldMaterials unsold;
        QStringList itemLines;
        for (const auto &root : view->gItems)
            itemGaps(*root, wall, unpricedOnly, drawings, unsold, itemLines);
        for (const auto &[material, items] : unsold)
            found << gapText("OPEN_MATERIAL_NOT_PRICED", {{"%V%", QString::number(wall)},
                                                          {"%M%", modMain::MaterialName(material)},
                                                          {"%COUNT%", QString::number(items)}});
        found << itemLines;
    }
    return found;
}

QString keptArticleNumber(const CArticle &accessory)
{
    const QString saved = accessory.gArticleId.trimmed();
    return saved.isEmpty() ? QString::number(accessory.gId) : saved;
}

QString unpricedDoors(SornProject &project, int32_t doorWidth)
{
    const CDoorContainer &doors = *project.gDoors();
    if (doors.gType == CatalogueFacts::FoldingDoorType)
        return {};
    for (int32_t i = 0; i < doors.NumDoors(); ++i) {
        const auto door = doors.gDoors.items(i);
        if (door && gDBArticles().items(door->gArtId))
            continue;
        return gapText("OPEN_DOORS_NOT_PRICED", {{"%S%", styleName(doors)},
                                                 {"%COUNT%", QString::number(doors.NumDoors())},
                                                 {"%W%", QString::number(doorWidth)},
                                                 {"%H%", QString::number(project.Height())}});
    }
    return {};
}

QString refusal(SornProject &project, const char *refusalKey)
{
    QStringList unpriced = lines(project, true);
    if (const QString doors = unpricedDoors(project, project.DoorWidth()); !doors.isEmpty())
        unpriced.prepend(doors);
    if (unpriced.isEmpty())
        return {};
    return translated(refusalKey) + QStringLiteral("\r\n") + unpriced.join(QStringLiteral("\r\n"));
}

} // namespace CatalogueGaps
