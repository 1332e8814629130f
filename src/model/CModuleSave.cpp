// Modules and favourites in the catalogue database: saving the current wall view into the module
// tables, and building an item tree from a stored module of the module catalogue.
#include "CModule.h"

#include "CDBCon.h"
#include "CDBItem.h"
#include "CDBModule.h"
#include "CatalogueLists.h"
#include "CatalogueLookups.h"
#include "MessageService.h"
#include "ModuleSaveQuestions.h"
#include "OpenProject.h"
#include "SornError.h"
#include "SornProject.h"
#include "TextTranslator.h"
#include "modMain.h"

namespace {

const QString OverwriteQuestion = QStringLiteral("En modul med det angivna namnet finns redan! Vill du skriva över?");

// A text as the database stores it: an empty text stays empty, never NULL.
QVariant text(const QString &value) { return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value); }

// The result of a command; the connection has already reported a failure in its box.
ResultSet checked(ResultSet rows, const QString &command)
{
    if (!rows.isValid())
        rows.raiseNone(QStringLiteral("The catalogue database refused: ") + command);
    return rows;
}

ResultSet query(const QString &command, const QVariantList &values = {})
{
    return checked(gCon().GetRecordset(command, values), command);
}

// Adds a row through an updatable result and returns it as stored, with the id (and a GUID
// default) the database gave it.
ResultSet addRow(const QString &table, const FieldValues &values)
{
    const QString command = QStringLiteral("select * from %1 where 1 = 0").arg(table);
    ResultSet rows = checked(gCon().GetRecordsetForUpdate(command), command);
    rows.addNew();
    for (const auto &[column, value] : values)
        rows.setValue(column, value);
    rows.update();
    return rows;
}

int32_t idOf(const ResultSet &row)
{
    const QVariant id = row.value(QStringLiteral("id"));
    if (id.isNull())
        raiseError(ErrNo::InvalidNull, QStringLiteral("The database gave the new row no id."));
    return Conv::toLong(id.toDouble());
}

} // namespace

// --- Saving -------------------------------------------------------------------------------------

void CModule::Save(const std::shared_ptr<SornProject> &pProject, int32_t pType)
{
    // A null project or a type that CanSaveAsType rejects ends the save before any question is
    // asked or anything is written.
    if (!pProject)
        return;
    if (!CanSaveAsType(pType))
        return;
    SornProject &project = *pProject;
    AxisVector minPos;
    // The least position is read before the dialog; SaveNode subtracts it from the positions of a
    // ModuleType save. For example, an item at x 1200 with a least x of 800 is stored at 400.
    project.GetMinPos(minPos);

    // An empty answer ends the save with nothing written. A name that NameRefusal refuses is shown
    // in a box and also ends it.
    const std::optional<ModuleSaveValues> answer = ModuleSaveQuestions::installed().AskDatabaseSave(pType);
    if (!answer)
        return;
    const ModuleSaveValues &input = *answer;
    if (const QString refusal = NameRefusal(input.name); !refusal.isEmpty()) {
        Msg::box(refusal, Msg::OkOnly);
        return;
    }

    // Read-only look-ups, so that the question is asked before anything is written. The group is
    // the one of the save type: a module typed into the name of a favourite group (or the other
    // way round) gets a group of its own rather than turning into the other kind on loading.
    ResultSet group = query(QStringLiteral("select id, guid from module_groups where name = ? and type_id = ? order by id"),
                            {text(input.group), pType});
    // With no matching group, groupId stays -1 and groupGuid stays empty until the group is added
    // inside the transaction. Where several groups match, the order by id picks the lowest id.
    const bool groupFound = !group.atEnd();
    int32_t groupId = groupFound ? idOf(group) : -1;
    QVariant groupGuid = groupFound ? group.value(QStringLiteral("guid")) : QVariant();
    int32_t moduleId = -1;
    if (groupFound) {
        // A module matches only on name, description and group together. The same name with
        // another description is saved as a new module.
        ResultSet module = query(QStringLiteral("select id from modules where name = ? and description = ? and mg_id = ? order by id"),
                                 {text(input.name), text(input.description), groupId});
        if (!module.atEnd())
            moduleId = idOf(module);
    }
    const bool overwrite = moduleId >= 0;
    // When the user answers anything other than Yes, the transaction still adds the group and its
    // product-concept row if they are needed, but the module and its items stay untouched.
    const bool declined = overwrite && Msg::box(translated(OverwriteQuestion), Msg::YesNo) != Msg::Yes;

    // One transaction from the group to the last item. The connection's boxes wait until it ended.
    CDBCon &con = gCon();
    // The hold is released on every way out: before the no-transaction error, in the catch before
    // rethrowing, and after a successful commit. This lets the held boxes show once the
    // transaction has ended.
    CDBCon::ErrorBoxHold hold;
    if (!con.BeginTransaction()) {
        hold.release();
        raiseError(SornError::OwnError, QStringLiteral("The module could not be saved: no transaction."));
    }
    try {
        // The group is added inside the transaction, so a later failure rolls it back with
        // everything else.
        if (!groupFound) {
            const ResultSet added = addRow(QStringLiteral("module_groups"), {{QStringLiteral("name"), text(input.group)},
                                                                              {QStringLiteral("type_id"), pType}});
            groupId = idOf(added);
            groupGuid = added.value(QStringLiteral("guid"));
        }
        const QString productConcept = QString::number(gProductConcept());
        // The product concept and group id are put into the command text with arg, not passed as
        // values. When pcvalid returns no row or 0, a pc_rows row ties the group's guid to the
        // current product concept.
        ResultSet valid = query(QStringLiteral("select dbo.pcvalid(guid, %1) valid from module_groups where id = %2")
                                    .arg(productConcept, QString::number(groupId)));
        if (valid.atEnd() || valid.value(0).toDouble() == 0.0)
            addRow(QStringLiteral("pc_rows"), {{QStringLiteral("pc_id"), int(gProductConcept())}, {QStringLiteral("guid"), groupGuid}});

        if (!declined) {
            const FieldValues fields{{QStringLiteral("name"), text(input.name)},
                                     {QStringLiteral("description"), text(input.description)},
                                     {QStringLiteral("article_id"), text(input.article)},
                                     {QStringLiteral("mg_id"), groupId},
                                     {QStringLiteral("type_id"), pType},
                                     {QStringLiteral("image_preview"), text(input.picture)}};
            // Overwriting keeps the module's id and requires exactly one updated row. Its old
            // items and mp values are then deleted so that the rows written below replace them
            // rather than add to them.
            if (overwrite) {
                if (con.Update(QStringLiteral("modules"), fields, {{QStringLiteral("id"), moduleId}}) != 1)
                    raiseError(SornError::OwnError, QStringLiteral("The module %1 could not be overwritten.").arg(moduleId));
                const QString id = QString::number(moduleId);
                query(QStringLiteral("delete from module_items where module_id = ") + id);
                query(QStringLiteral("delete from mp_values where module_id = ") + id);
            } else {
                moduleId = idOf(addRow(QStringLiteral("modules"), fields));
            }

            // The seven values go out in mp_id order, with mp_id n taking values[n - 1]. The
            // shrink value is stored as 0 for a ModuleType save.
            const QVariantList values{int(project.DoorWidth()), int(project.Overlap), int(project.gDoors()->NumDoors()),
                                      int(project.Width()),     int(gProductConcept()), project.gInteriorModel,
                                      double(pType == ModuleType ? 0.0f : input.shrink)};
            for (int mp = 1; mp <= 7; ++mp)
                addRow(QStringLiteral("mp_values"), {{QStringLiteral("mp_id"), mp},
                                                     {QStringLiteral("module_id"), moduleId},
                                                     {QStringLiteral("fval"), values[mp - 1]}});

            // Only the current view's roots that ShouldSaveWithModule are written, each with a
            // null parent. SaveNode checks their children in the same way.
            for (const auto &item : project.currentView().gItems)
                if (item->ShouldSaveWithModule())
                    SaveNode(pType, moduleId, QVariant(), *item, minPos);
        }
        // A failed commit raises inside the try, so it reaches the rollback like any other
        // failure.
        if (!con.CommitTransaction())
            raiseError(SornError::OwnError, QStringLiteral("The module could not be saved: the commit failed."));
    } catch (...) {
        // Any exception rolls back everything written so far, releases the boxes, and rethrows
        // unchanged.
        con.RollbackTransaction();
        hold.release();
        throw;
    }
    hold.release();
}

void CModule::SaveNode(int32_t pType, int32_t pModuleId, const QVariant &pParentId, const cItem &pItem,
                       const AxisVector &pMinPos)
{
    // parent_id is null for a root and otherwise the stored id of the parent row. This is what
    // lets LoadModuleNode rebuild the same tree.
    FieldValues values{{QStringLiteral("module_id"), pModuleId},
                       {QStringLiteral("parent_id"), pParentId},
                       {QStringLiteral("item_id"), pItem.gId},
                       {QStringLiteral("mat_id"), pItem.gMatId},
                       {QStringLiteral("drawing_id"), pItem.gDrawingId},
                       {QStringLiteral("mesh_id"), pItem.gMeshId},
                       {QStringLiteral("mod_type"), pItem.gModuleType},
                       {QStringLiteral("name"), text(pItem.gName)},
                       {QStringLiteral("description"), text(pItem.gDescription)}};
    // gV and gCV are indexed from 1 to 3, hence the axis - 1 into these column names.
    const char *positions[] = {"x", "y", "z"};
    const char *sizes[] = {"sx", "sy", "sz"};
    for (int axis = 1; axis <= 3; ++axis) {
        // Only a ModuleType save stores positions relative to the view's least position; other
        // types keep their wall positions. Sizes are never shifted.
        const float position = pType == ModuleType ? pItem.gV[axis] - pMinPos[axis] : pItem.gV[axis];
        values.emplace_back(QString::fromLatin1(positions[axis - 1]), double(position));
    }
    for (int axis = 1; axis <= 3; ++axis)
        values.emplace_back(QString::fromLatin1(sizes[axis - 1]), double(pItem.gCV[axis]));
    // The row is added before its children so that its id exists as their parent_id.
    const QVariant id = idOf(addRow(QStringLiteral("module_items"), values));

    // A child that is not saved is skipped together with its whole subtree.
    for (const auto &child : pItem.gChilds)
        if (child->ShouldSaveWithModule())
            SaveNode(pType, pModuleId, id, *child, pMinPos);
}

// --- Loading ------------------------------------------------------------------------------------

std::shared_ptr<cItem> CModule::loadModule(int32_t pModuleId, bool pInfoOnly)
{
    // An unknown module clears gpItem and returns null without touching the stored door and width
    // values.
    const auto module = gDBModules().items(pModuleId);
    if (!module) {
        gpItem.reset();
        return nullptr;
    }
    // The stored values are copied into the members before the group is checked, so a missing
    // group raises with them already changed.
    gDoorOverlap = module->gDoorOverlap;
    gDoorWidth = module->gDoorWidth;
    gNumDoors = module->gNumDoors;
    gProjectWidth = module->gProjectWidth;
    gMProductConcept = module->gMProductConcept;
    gInteriorModel = module->gInteriorModel;
    gShrinkMax = Conv::toLong(double(module->gShrinkMax));

    const auto group = gDBModuleGroups().items(module->gMGId);
    if (!group)
        raiseError(ErrNo::ObjectNotSet,
                   QStringLiteral("The group %1 of module %2 is not in the catalogue.").arg(module->gMGId).arg(module->gId));

    // The root is a made-up item with ModuleRootItemId. It takes its module type from the group,
    // and it becomes gpItem before any child is loaded.
    auto root = std::make_shared<cItem>();
    root->gName = module->gName;
    root->gDescription = module->gDescription;
    root->gModuleType = group->gTypeId;
    root->gModuleId = module->gId;
    root->gId = cItem::ModuleRootItemId;
    gpItem = root;

    // With pInfoOnly the root has no children, so the width fallback below measures an empty root.
    if (!pInfoOnly)
        for (const auto &stored : module->gMItems)
            LoadModuleNode(*stored, *root);

    // A stored project width of 0 or less is replaced by the right edge of the loaded tree.
    if (gProjectWidth <= 0.0)
        gProjectWidth = root->GetRight();
    return root;
}

void CModule::LoadModuleNode(const CDBMItem &pItem, cItem &pParent)
{
    // The open project's colour theme and wall type, not stored values, decide the material and
    // the linked children.
    SornProject &project = openProject();
    auto item = std::make_shared<cItem>();
    item->gId = pItem.gItemId;
    item->gDrawingId = pItem.gDrawingId;
    // The colour theme of the open project decides the material, not the stored one.
    bool found = false;
    // found is filled by the call but not read afterwards.
    item->gMatId = modMain::GetColorThemeMaterial(item->gId, project.gColorTheme, -1, found);
    item->gMeshId = pItem.gMeshId;
    item->gName = pItem.gName;
    item->gDescription = pItem.gDescription;
    item->gModuleType = pItem.gModType;
    for (int axis = 1; axis <= 3; ++axis) {
        item->gV[axis] = pItem.gV[axis];
        item->gCV[axis] = pItem.gCV[axis];
    }
    item->LoadSnapPoints();
    if (const auto definition = item->GetDefinition())
        item->gVariableZDepth = definition->gVariableZDepth;
    // The item is attached before its linked catalogue children are loaded. The stored children
    // are then appended after them, recursively.
    pParent.gChilds.push_back(item);
    // The linked children the catalogue gives the item, except those saved with modules.
    AxisVector extent(item->gCV[1], item->gCV[2], 0.0f);
    item->LoadChilds(extent, project.gColorTheme, project.gWallType, 0, true);

    for (const auto &child : pItem.gChilds)
        LoadModuleNode(*child, *item);
}
