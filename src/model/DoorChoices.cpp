/*
 * Builds the door pickers' entries from the catalogue database and the door catalogue tree. Combo
 * entries come back as vectors, and picture lists are written straight into a picViewer. Every
 * database read goes through query(), which raises when the connection gives no rowset. Tree
 * lookups walk from style to profile, then to the number-of-fillings node, then down the nested
 * filling nodes. Nothing keeps state between calls; each picture-list filler clears its viewer
 * first, so a raise partway leaves only the entries added before it.
 */
#include "DoorChoices.h"

#include "CDBCon.h"
#include "CDoorContainer.h"
#include "CLanguage.h"
#include "CatalogueFacts.h"
#include "CatalogueLists.h"
#include "Conversions.h"
#include "DoorCatalogue.h"
#include "MessageService.h"
#include "PicturePaths.h"
#include "SornError.h"
#include "modMain.h"
#include "picViewer.h"

#include <QSet>

#include <algorithm>

namespace modMain {

namespace {

// Picture file shown when a row or article names no preview, or its file is not found by
// PicturePaths::inFolder.
const QString Missing = QStringLiteral("missing.jpg");

// The rows of a command, or error 91 when the connection gave none (it has shown its error box).
ResultSet query(const QString &command, const QVariantList &values = {})
{
    // An empty value list selects the unbound overload, so commands with their numbers already
    // spliced into the text run as plain text.
    ResultSet rows = values.isEmpty() ? gCon().GetRecordset(command) : gCon().GetRecordset(command, values);
    if (!rows.isValid())
        rows.raiseNone(QStringLiteral("No result for ") + command.section(u' ', 0, 0));
    return rows;
}

// The group-tab picture of the product concept.
QString tabPicture()
{
    // Only the second product concept gets the blue tab; every other concept shares tab.jpg.
    return PicturePaths::folder(QStringLiteral("\\img\\GUI\\"))
           + (gProductConcept() == CatalogueFacts::SecondConcept ? QStringLiteral("tab_blue.jpg") : QStringLiteral("tab.jpg"));
}

// Colour, a space, then material type; with both empty the result is a single space, which is why
// NameOrId trims before testing for emptiness.
QString materialCaption(const CDBMaterial &material) { return material.gColorDesc + u' ' + material.gMatDesc; }

// The number-of-fillings nodes of the door set's profile, or none when the style or the profile
// is not in the tree.
std::shared_ptr<CDBDoorProfile> profileNode(const CDoorContainer &doors)
{
    // A style missing from the tree yields nullptr without looking up the profile.
    const auto type = gDoorTypes().items(doors.Style());
    return type ? type->gDoorProfiles.items(doors.gProfile) : nullptr;
}

// The fixed-bar test comes first, so a fixed bar never counts per door. Width 4480 gives 1 bar and
// 4481 gives 2. Any other non-zero lighting gives one per door and is editable; lighting 0 gives a
// disabled 0.
LightingQuantity lightingQuantity(bool fixedLightBar, int32_t lighting, int32_t width, int32_t numDoors)
{
    if (fixedLightBar)
        return LightingQuantity{false, width > 4480 ? 2 : 1};
    if (lighting != 0)
        return LightingQuantity{true, numDoors};
    return LightingQuantity{false, 0};
}

} // namespace

int16_t GetPositionStopCount(const CDoorContainer &doors, bool positionStopTicked)
{
    // Any one of the three conditions gives zero stops.
    if (doors.Style() == CatalogueFacts::SeriesLomira || gProductConcept() == CatalogueFacts::SecondConcept || !positionStopTicked)
        return 0;
    // The door count is capped at 6, so 8 doors give 6 stops.
    return Conv::toInteger(double(std::min(doors.NumDoors(), int32_t(6))));
}

std::vector<LightingChoice> LightingChoices(const CDoorContainer &doors)
{
    // Argument order is language, then style; rows keep the database's order.
    ResultSet rows = query(QStringLiteral("sp_get_lighting ") + QString::number(gLanguage().LangId()) + QStringLiteral(", ")
                           + QString::number(doors.Style()));
    std::vector<LightingChoice> choices;
    for (; !rows.atEnd(); rows.next())
        choices.push_back(LightingChoice{Conv::toLong(rows.value(QStringLiteral("item_id"))),
                                         rows.value(QStringLiteral("description")).toString()});
    return choices;
}

std::vector<LightColorChoice> LightColorChoices(const CDoorContainer &doors)
{
    // This procedure takes style, lighting, then language, an order that differs from
    // sp_get_lighting.
    ResultSet rows = query(QStringLiteral("sp_get_light_color ") + QString::number(doors.Style()) + QStringLiteral(", ")
                           + QString::number(doors.gLighting) + QStringLiteral(", ") + QString::number(gLanguage().LangId()));
    std::vector<LightColorChoice> choices;
    for (; !rows.atEnd(); rows.next())
        choices.push_back(LightColorChoice{Conv::toLong(rows.value(QStringLiteral("material_id"))),
                                           rows.value(QStringLiteral("color")).toString() + u' '
                                               + rows.value(QStringLiteral("material_type")).toString()});
    return choices;
}

QString LightingName(const std::vector<LightingChoice> &offered, int32_t itemId)
{
    // Takes the first entry with that item id.
    const auto listed = std::find_if(offered.cbegin(), offered.cend(),
                                     [itemId](const LightingChoice &choice) { return choice.itemId == itemId; });
    // An offered entry with a blank description still falls back to the id, not to the database
    // query.
    if (listed != offered.cend())
        return NameOrId(listed->description, itemId);
    // Worded as the style's list words its lighting.
    ResultSet rows = query(QStringLiteral("select isnull((select max(d.description) from item_desc d"
                                          " where d.item_id = i.id and d.lang_id = ?), i.name) description"
                                          " from items i where i.id = ?"),
                           {gLanguage().LangId(), itemId});
    // With no items row, the id in digits is returned. Otherwise the language's description is
    // used, falling back to items.name inside the SQL, and a blank result again becomes the id.
    return rows.atEnd() ? QString::number(itemId) : NameOrId(rows.value(QStringLiteral("description")).toString(), itemId);
}

QString NameOrId(const QString &words, int32_t id)
{
    const QString trimmed = words.trimmed();
    // A string of only spaces counts as no name, so "  " with id 12 gives "12".
    return trimmed.isEmpty() ? QString::number(id) : trimmed;
}

QString MaterialName(int32_t materialId)
{
    const auto material = gDBMaterials().items(materialId);
    // A material that is present but has blank colour and type also gives the id, since its
    // caption " " trims to empty.
    return material ? NameOrId(materialCaption(*material), materialId) : QString::number(materialId);
}

int32_t PreferredLightColor(const CDoorContainer &doors)
{
    ResultSet rows = query(QStringLiteral("sp_get_light_preferred_color ") + QString::number(doors.Style())
                           + QStringLiteral(", ") + QString::number(doors.gProfile));
    // Only the first row is read; an empty result gives 0.
    return rows.atEnd() ? 0 : Conv::toLong(rows.value(QStringLiteral("material_id")));
}

LightingQuantity GetLightingQuantity(int32_t lighting, int32_t width, int32_t numDoors)
{
    // This and GetChosenLightingQuantity differ only in which light-bar set counts as fixed.
    return lightingQuantity(CatalogueFacts::isOneOf(lighting, CatalogueFacts::DoorSettingsLightBars), lighting, width,
                            numDoors);
}

LightingQuantity GetChosenLightingQuantity(int32_t lighting, int32_t width, int32_t numDoors)
{
    return lightingQuantity(CatalogueFacts::isOneOf(lighting, CatalogueFacts::BilledLightBars), lighting, width, numDoors);
}

void PopulateProfilesViewer(picViewer &viewer, const CDoorContainer &doors)
{
    viewer.Clear();
    viewer.SetColumns(4);
    // All profiles share one untitled group 1 with no tab picture.
    viewer.AddGroup(1, QString(), QString());
    const auto type = gDoorTypes().items(doors.Style());
    // A style missing from the tree leaves the viewer with its empty group and no items.
    if (!type)
        return;
    for (const auto &profile : type->gDoorProfiles.gCollection()) {
        // Each profile id is looked up as an article; profiles without an article are skipped
        // silently.
        const auto article = gDBArticles().items(profile->gId);
        if (!article)
            continue;
        const auto material = article->GetFirstMaterial();
        viewer.AddItem(1, article->gId,
                       PicturePaths::inFolder(QStringLiteral("\\img\\Profiles\\Previews\\"), article->gImagePreview, Missing),
                       material ? materialCaption(*material) : QStringLiteral("[missing]"));
    }
}

void PopulateSidePanelsViewer(picViewer &viewer, int32_t height)
{
    viewer.Clear();
    viewer.SetShowGroups(true);
    viewer.SetColumns(4);
    // The tab picture is resolved once and reused for every group.
    const QString tab = tabPicture();

    ResultSet rows = query(QStringLiteral("sp_get_sidepanels ") + QString::number(gProductConcept()) + QStringLiteral(", ")
                           + QString::number(gLanguage().LangId()) + QStringLiteral(", ") + QString::number(height));
    // With no rows the viewer stays empty and nothing is selected.
    if (rows.atEnd())
        return;

    // The first row's material is kept so it can be selected after the loop has advanced the
    // rowset.
    const int32_t first = Conv::toLong(rows.value(QStringLiteral("material_id")));
    QSet<int32_t> groups;
    // Groups are added on the first material that belongs to them, so group order follows first
    // appearance in the rows. A missing material or group raises, leaving the items added so far.
    while (!rows.atEnd()) {
        const int32_t materialId = Conv::toLong(rows.value(QStringLiteral("material_id")));
        const auto material = gDBMaterials().items(materialId);
        if (!material)
            raiseError(ErrNo::ObjectNotSet, QStringLiteral("Missing material ") + QString::number(materialId));
        const int32_t group = Conv::toLong(QVariant(material->gGroupId));
        if (!groups.contains(group)) {
            const auto groupRecord = gDBMatGroups().items(group);
            if (!groupRecord)
                raiseError(ErrNo::ObjectNotSet, QStringLiteral("Missing material group ") + QString::number(group));
            viewer.AddGroup(group, gLanguage().Translate(groupRecord->gGUID), tab);
            groups.insert(group);
        }
        viewer.AddItem(group, materialId,
                       PicturePaths::inFolder(QStringLiteral("\\img\\Panels\\"), rows.value(QStringLiteral("image")).toString(), Missing),
                       rows.value(QStringLiteral("color")).toString() + u' ' + rows.value(QStringLiteral("material_type")).toString());
        rows.next();
    }
    viewer.SelectItem(first);
}

std::vector<NumFillingsChoice> NumFillingsChoices(const CDoorContainer &doors)
{
    std::vector<NumFillingsChoice> choices;
    if (const auto profile = profileNode(doors)) {
        for (const auto &count : profile->gDoorNumFillings.gCollection()) {
            // A count of 1 shows the translated "none"; otherwise the text is the number of
            // dividers, so 3 fillings show "2".
            const QString text = count->gNumFillings == 1 ? gLanguage().TranslateControl(QStringLiteral("HELP_NONE"))
                                                          : QString::number(count->gNumFillings - 1);
            choices.push_back(NumFillingsChoice{text, count->gNumFillings});
        }
    }
    return choices;
}

void PopulateFoldingMaterialsViewer(picViewer &viewer, const CDoorContainer &doors, float width, float height)
{
    viewer.Clear();
    viewer.SetColumns(6);
    viewer.AddGroup(1, QString(), QString());

    // Only the style id is spliced into the text; width and height are each bound twice, as
    // inclusive lower and upper bounds of the article's dimension range. Grouping by material
    // gives one entry per material, and max() picks a single image from the ap_id 1 values.
    ResultSet rows = query(QStringLiteral("select am.material_id material_id, max(v.sval) image_name"
                                          " from articles a, art_hier ah, dimensions d, art_mat am, ap_values v"
                                          " where ah.parent_art_id = a.id and ah.art_id = ")
                               + QString::number(doors.Style())
                               + QStringLiteral(" and a.dim_id = d.id and d.x_min <= ? and d.x_max >= ?"
                                                " and d.y_min <= ? and d.y_max >= ?"
                                                " and am.article_id = a.id and v.article_id = a.id and v.ap_id = 1"
                                                " group by am.material_id"),
                           {double(width), double(width), double(height), double(height)});
    while (!rows.atEnd()) {
        const int32_t materialId = Conv::toLong(rows.value(QStringLiteral("material_id")));
        const auto material = gDBMaterials().items(materialId);
        // A material the catalogue lacks gets an empty caption here, not its id as MaterialName
        // would give.
        viewer.AddItem(1, materialId,
                       PicturePaths::inFolder(QStringLiteral("\\img\\FoldingDoors\\"), rows.value(QStringLiteral("image_name")).toString(), Missing),
                       material ? materialCaption(*material).trimmed() : QString());
        rows.next();
    }
}

void PopulateFillingsViewer(picViewer &viewer, const CDoorContainer &doors, int32_t columns)
{
    viewer.Clear();
    const QString tab = tabPicture();

    const auto profile = profileNode(doors);
    const auto count = profile ? profile->gDoorNumFillings.items(doors.NumFillings()) : nullptr;
    // With no profile or no node for the chosen number of fillings, the viewer stays cleared with
    // no columns or groups set.
    if (!count)
        return;

    // Walk the fillings chosen above the selected position.
    const CDSCollection<CDBDoorFilling> *choices = &count->gDoorFillings;
    if (doors.gSelFilling > 0) {
        const auto door = doors.gDoors.items(doors.gSelDoor);
        if (!door)
            raiseError(ErrNo::ObjectNotSet, QStringLiteral("Missing door ") + QString::number(doors.gSelDoor));
        for (int32_t j = 0; j < doors.gSelFilling; ++j) {
            const auto filling = door->gFillings.items(j);
            if (!filling)
                raiseError(ErrNo::ObjectNotSet, QStringLiteral("Missing filling %1 of door %2").arg(j).arg(doors.gSelDoor));
            const auto node = choices->items(filling->gId);
            // A chosen filling that is absent at its level stops the walk and leaves the viewer
            // cleared and empty.
            if (!node)
                return;
            choices = &node->gDoorFillings;
        }
    }

    viewer.SetColumns(columns);
    viewer.SetShowGroups(true);
    QSet<int32_t> groups;
    for (const auto &node : choices->gCollection()) {
        const auto article = gDBArticles().items(node->gId);
        // Unlike the side-panel list, a gap here shows a message box and skips the entry instead
        // of raising.
        if (!article) {
            Msg::box(QStringLiteral("Error: Missing article for filling"));
            continue;
        }
        const auto material = article->GetFirstMaterial();
        if (!material) {
            Msg::box(QStringLiteral("Error: Missing material for article ") + QString::number(article->gId));
            continue;
        }
        const auto group = gDBMatGroups().items(Conv::toLong(QVariant(material->gGroupId)));
        if (!group) {
            Msg::box(QStringLiteral("Error: Missing material group for material ") + QString::number(material->gId));
            continue;
        }
        if (!groups.contains(group->gId)) {
            viewer.AddGroup(group->gId, gLanguage().Translate(group->gGUID), tab);
            groups.insert(group->gId);
        }
        // An empty preview name is replaced before the path is built.
        const QString preview = article->gImagePreview.isEmpty() ? Missing : article->gImagePreview;
        viewer.AddItem(group->gId, article->gId, PicturePaths::inFolder(QStringLiteral("\\img\\Fillings\\"), preview, Missing),
                       materialCaption(*material));
    }
    viewer.SelectItem(0);
    viewer.SelectItem(1);
    viewer.SelectItem(2);
}

} // namespace modMain
