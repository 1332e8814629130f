// The order archive in the catalogue database: a document written as a new order into the six
// archive tables, and an archived order read back into a document.

#include "CSornDocument.h"

#include "CDBCon.h"
#include "Conversions.h"
#include "ErrorFrame.h"
#include "ItemTreeLimits.h"
#include "MessageService.h"
#include "OrderGuid.h"
#include "SornError.h"
#include "TextTranslator.h"
#include "modMain.h"

#include <exception>

namespace {

const QString SavedTwice = QStringLiteral("Can't save order twice!");
const QString NotFound = QStringLiteral("Project Id not found!");

// The order properties (`pp_values.pp_id`) in the order they are written; 18 and 28 are the
// whole numbers (`ival`), every other one a text of the document (`sval`). 28 holds what the
// order had that the archive keeps nothing of (CSornDocument::NotArchived); readers that do not
// know it pass it over.
constexpr int16_t DeliveryToCustomer = 18;
constexpr int16_t NotArchivedBits = 28;
struct Property
{
    int16_t id;
    QString CSornDocument::*field;
};
const Property Properties[] = {
    {1, &CSornDocument::gCustNo},        {2, &CSornDocument::gCompany},        {3, &CSornDocument::gCompPhone},
    {4, &CSornDocument::gCompFax},       {5, &CSornDocument::gSalesman},       {6, &CSornDocument::gOrderDate},
    {7, &CSornDocument::gDeliveryDate},  {8, &CSornDocument::gCustName},       {9, &CSornDocument::gCustAddress},
    {10, &CSornDocument::gCustPhone},    {11, &CSornDocument::gCustPhoneDay},  {12, &CSornDocument::gGoodsAddress},
    {13, &CSornDocument::gGoodsMark},    {14, &CSornDocument::gOther},         {20, &CSornDocument::gExtraText},
    {21, &CSornDocument::gExtraCost},    {22, &CSornDocument::gShowTax},       {23, &CSornDocument::gShowRabatt},
    {24, &CSornDocument::gRebate1},      {25, &CSornDocument::gRebate2},       {26, &CSornDocument::gRebate3},
    {27, &CSornDocument::gRebate4},      {15, &CSornDocument::gConditions},    {16, &CSornDocument::gOrderNo},
    {17, &CSornDocument::gBatchOrderNo}, {DeliveryToCustomer, nullptr},         {19, &CSornDocument::gGoodsAddressLine2},
    {NotArchivedBits, nullptr},
};

QString boxTitle()
{
    return TextTranslator::installed().TranslateControl(QStringLiteral("TITLE") + QString::number(gProductConcept()));
}

// The failure's description in the program's box with an OK button; a `note` follows it after an
// empty line.
void showFailure(std::exception_ptr failure, const QString &note = QString())
{
    QString description = describeFailure(failure).description;
    if (!note.isEmpty())
        description += QStringLiteral("\r\n\r\n") + note;
    QString title;
    try {
        title = boxTitle();
    } catch (...) {
        // No translator: the box takes the program's default title.
    }
    Msg::box(description, Msg::OkOnly, title);
}

// A failed write of the archive: logged once, shown once.
void reportFailure(const char *procedure, std::exception_ptr failure)
{
    // A log that cannot be written is told in the same box.
    showFailure(failure, ErrorFrame("CSornDocument", procedure).logBeforeBox(failure));
}

// A text as the archive stores it: an empty text is '', never NULL, and a surrogate code unit
// without its partner is U+FFFD (the database's conversion would join it with the next character).
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(Conv::withoutLoneSurrogates(value));
}

// The database's own words for the failure it has just reported in its (held) box.
[[noreturn]] void refused(const QString &what)
{
    const QString reason = CDBCon::LastError();
    raiseError(SornError::OwnError, reason.isEmpty() ? what : reason);
}

// Stores one row and returns it as the database stored it (the `id`, and for `projects` the
// `guid`, of this very row).
ResultSet insert(const char *table, const FieldValues &values)
{
    const QString name = QLatin1String(table);
    ResultSet row = gCon().Insert(name, values);
    if (!row.isValid())
        refused(QStringLiteral("The row of %1 could not be stored.").arg(name));
    return row;
}

ResultSet query(const QString &command, const QVariantList &values = {})
{
    ResultSet rows = gCon().GetRecordset(command, values);
    if (!rows.isValid())
        refused(QStringLiteral("The archive could not be read: ") + command);
    return rows;
}

// Appends one record per row of the query, made by `read` from the row, in the rows' order.
template <typename Record, typename Read>
void appendRows(const QString &command, std::vector<Record> &records, Read read)
{
    for (ResultSet rows = query(command); !rows.atEnd(); rows.next())
        records.push_back(read(rows));
}

// A column that must hold a value; a NULL names table and column.
QVariant required(const ResultSet &row, const char *table, const char *column)
{
    const QVariant value = row.value(QLatin1String(column));
    if (value.isNull())
        raiseError(ErrNo::InvalidNull,
                   QStringLiteral("%1.%2 holds no value").arg(QLatin1String(table), QLatin1String(column)));
    return value;
}

int32_t longOf(const ResultSet &row, const char *table, const char *column)
{
    return Conv::toLong(required(row, table, column));
}

float singleOf(const ResultSet &row, const char *table, const char *column)
{
    return Conv::toSingle(required(row, table, column));
}

QString textOf(const ResultSet &row, const char *table, const char *column)
{
    return required(row, table, column).toString();
}

QString idText(int32_t id) { return QString::number(id); }

} // namespace

// --- Saving an order ------------------------------------------------------------------------------

bool CSornDocument::SaveDocument(const std::function<void()> &beforeCommit)
{
    const int32_t projectIdBefore = gProjectId;
    CDBCon &con = gCon();
    // No box while the transaction is open: the connection's boxes wait for its end.
    CDBCon::ErrorBoxHold hold;
    bool inTransaction = false;
    std::exception_ptr callerFailure;
    try {
        if (gProjectId > 0)
            raiseError(SornError::OwnError, SavedTwice);
        if (!con.BeginTransaction())
            refused(QStringLiteral("The order could not be archived: no transaction."));
        inTransaction = true;

        const ResultSet project =
            insert("projects", {{QStringLiteral("Name"), text(gName)},
                                {QStringLiteral("interior_model"), gInteriorModel},
                                {QStringLiteral("wall_type"), gWallType},
                                {QStringLiteral("color_theme"), gColorTheme},
                                {QStringLiteral("Height"), gHeight},
                                {QStringLiteral("ceiling_height"), gCeilingHeight},
                                {QStringLiteral("total_width"), gTotalWidth},
                                {QStringLiteral("door_profile"), gDoors.gProfile},
                                {QStringLiteral("door_wall"), gDoors.gWall},
                                {QStringLiteral("door_floor"), gDoors.gFloor},
                                {QStringLiteral("num_doors"), gDoors.gNumDoors},
                                {QStringLiteral("num_fillings"), gDoors.gNumFillings},
                                {QStringLiteral("door_style"), gDoors.gStyle},
                                {QStringLiteral("door_type"), gDoors.gType},
                                {QStringLiteral("num_views"), gNumViews}});
        gProjectId = longOf(project, "projects", "id");
        gGUID = project.value(QStringLiteral("guid")).toString();
        // The guid names the order's message and answer files.
        if (!OrderGuid::isValid(gGUID))
            raiseError(SornError::OwnError, QStringLiteral("The database gave the order no GUID but \"%1\".").arg(gGUID));

        for (const Property &property : Properties) {
            FieldValues values{{QStringLiteral("pp_id"), property.id}, {QStringLiteral("project_id"), gProjectId}};
            if (property.field)
                values.emplace_back(QStringLiteral("sval"), text(this->*property.field));
            else
                values.emplace_back(QStringLiteral("ival"),
                                    property.id == DeliveryToCustomer ? gDeliveryAddrIsCustomer : gNotArchived);
            insert("pp_values", values);
        }

        int32_t position = 0;
        for (const CEDView &view : mViews)
            SaveView(view, ++position);
        for (const CEDDoor &door : gDoors.gDoors)
            SaveDoor(door);

        if (beforeCommit) {
            try {
                beforeCommit();
            } catch (...) {
                callerFailure = std::current_exception();
                throw;
            }
        }
        if (!con.CommitTransaction())
            refused(QStringLiteral("The order could not be archived: the commit failed."));
        inTransaction = false;
        hold.release();
        return true;
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (inTransaction) {
            con.RollbackTransaction();
            // The rows read back are gone again: the document names no order.
            gProjectId = projectIdBefore;
            gGUID.clear();
        }
        // One failure, one report: the connection's box of the failed statement says what the
        // failure says.
        hold.discard();
        // The caller's own failure is the caller's to report, once nothing is archived.
        if (failure == callerFailure)
            std::rethrow_exception(failure);
        reportFailure("SaveDocument", failure);
        return false;
    }
}

bool CSornDocument::RemoveDocument(bool showBox)
{
    CDBCon &con = gCon();
    CDBCon::ErrorBoxHold hold;
    bool inTransaction = false;
    try {
        if (gProjectId <= 0)
            raiseError(SornError::OwnError, QStringLiteral("The document names no archived order to remove."));
        if (!con.BeginTransaction())
            refused(QStringLiteral("The order could not be removed: no transaction."));
        inTransaction = true;
        const QVariantList order{gProjectId};
        query(QStringLiteral("delete from project_fillings where door_id in (select id from project_doors where project_id = ?)"),
              order);
        query(QStringLiteral("delete from project_doors where project_id = ?"), order);
        query(QStringLiteral("delete from project_items where view_id in (select id from project_views where project_id = ?)"),
              order);
        query(QStringLiteral("delete from project_views where project_id = ?"), order);
        query(QStringLiteral("delete from pp_values where project_id = ?"), order);
        query(QStringLiteral("delete from projects where id = ?"), order);
        if (!con.CommitTransaction())
            refused(QStringLiteral("The order could not be removed: the commit failed."));
        inTransaction = false;
        gProjectId = 0;
        gGUID.clear();
        hold.release();
        return true;
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (inTransaction)
            con.RollbackTransaction();
        hold.discard();
        if (showBox)
            reportFailure("RemoveDocument", failure);
        else
            ErrorFrame("CSornDocument", "RemoveDocument").logCurrent(failure);
        return false;
    }
}

void CSornDocument::SaveView(const CEDView &view, int32_t position)
{
    const ResultSet row = insert("project_views", {{QStringLiteral("project_id"), gProjectId},
                                                   {QStringLiteral("Width"), view.gWidth},
                                                   {QStringLiteral("Depth"), view.gDepth},
                                                   {QStringLiteral("view_index"), position},
                                                   {QStringLiteral("spacing_left"), double(view.gSpacingLeft)},
                                                   {QStringLiteral("spacing_right"), double(view.gSpacingRight)}});
    const int32_t viewRowId = longOf(row, "project_views", "id");
    for (const CEDItem &item : view.gItems)
        SaveItem(item, -1, viewRowId);
}

void CSornDocument::SaveItem(const CEDItem &item, int32_t parentRowId, int32_t viewRowId)
{
    const ResultSet row = insert("project_items", {{QStringLiteral("view_id"), viewRowId},
                                                   {QStringLiteral("parent_id"), parentRowId},
                                                   {QStringLiteral("item_id"), item.gId},
                                                   {QStringLiteral("mat_id"), item.gMatId},
                                                   {QStringLiteral("X"), double(item.gV[1])},
                                                   {QStringLiteral("Y"), double(item.gV[2])},
                                                   {QStringLiteral("z"), double(item.gV[3])},
                                                   {QStringLiteral("sx"), double(item.gCV[1])},
                                                   {QStringLiteral("sy"), double(item.gCV[2])},
                                                   {QStringLiteral("sz"), double(item.gCV[3])},
                                                   {QStringLiteral("linked"), item.gLinked},
                                                   {QStringLiteral("drawing_id"), item.gDrawingId},
                                                   {QStringLiteral("mesh_id"), item.gMeshId},
                                                   {QStringLiteral("mod_type"), item.gModuleType},
                                                   {QStringLiteral("mod_id"), item.gModuleId},
                                                   {QStringLiteral("Name"), text(item.gName)},
                                                   {QStringLiteral("Description"), text(item.gDescription)},
                                                   {QStringLiteral("show_object_id"), item.gShowObjectId},
                                                   {QStringLiteral("true_object_id"), item.gTrueObjectId},
                                                   {QStringLiteral("unique_id"), item.gUniqueId}});
    const int32_t rowId = longOf(row, "project_items", "id");
    // The children the catalogue makes again by itself stay out, with everything below them.
    for (const CEDItem &child : item.gChilds)
        if (child.ShouldSaveWithModule())
            SaveItem(child, rowId, viewRowId);
}

void CSornDocument::SaveDoor(const CEDDoor &door)
{
    const ResultSet row = insert("project_doors", {{QStringLiteral("door_index"), door.gIndex},
                                                   {QStringLiteral("project_id"), gProjectId}});
    const int32_t doorRowId = longOf(row, "project_doors", "id");
    for (const CEDFilling &filling : door.gFillings)
        SaveFilling(filling, doorRowId);
}

void CSornDocument::SaveFilling(const CEDFilling &filling, int32_t doorRowId)
{
    insert("project_fillings", {{QStringLiteral("door_id"), doorRowId},
                                {QStringLiteral("filling_index"), filling.gIndex},
                                {QStringLiteral("filling_id"), filling.gId}});
}

// --- Loading an order -----------------------------------------------------------------------------

bool CSornDocument::LoadDocument(int32_t orderId)
{
    try {
        const QString order = idText(orderId);
        ResultSet project = query(QStringLiteral("select * from projects where id = ") + order);
        if (project.atEnd())
            raiseError(SornError::OwnError, NotFound);
        gProjectId = longOf(project, "projects", "id");
        gName = textOf(project, "projects", "Name");
        gInteriorModel = longOf(project, "projects", "interior_model");
        gWallType = longOf(project, "projects", "wall_type");
        gColorTheme = longOf(project, "projects", "color_theme");
        gHeight = longOf(project, "projects", "Height");
        gCeilingHeight = longOf(project, "projects", "ceiling_height");
        gTotalWidth = longOf(project, "projects", "total_width");
        gDoors.gProfile = longOf(project, "projects", "door_profile");
        gDoors.gWall = longOf(project, "projects", "door_wall");
        gDoors.gFloor = longOf(project, "projects", "door_floor");
        gDoors.gNumDoors = longOf(project, "projects", "num_doors");
        gDoors.gNumFillings = longOf(project, "projects", "num_fillings");
        gDoors.gStyle = longOf(project, "projects", "door_style");
        gDoors.gType = longOf(project, "projects", "door_type");
        gNumViews = longOf(project, "projects", "num_views");
        mArchivedOrder = true;
        // An order archived without a record of what the archive does not keep.
        gNotArchived = NotArchivedUnknown;

        for (ResultSet values = query(QStringLiteral("select * from pp_values where project_id = ") + order);
             !values.atEnd(); values.next()) {
            const int32_t id = longOf(values, "pp_values", "pp_id");
            if (id == DeliveryToCustomer || id == NotArchivedBits) {
                const QVariant number = values.value(QStringLiteral("ival"));
                (id == DeliveryToCustomer ? gDeliveryAddrIsCustomer : gNotArchived) =
                    number.isNull() ? 0 : Conv::toLong(number);
                continue;
            }
            for (const Property &property : Properties)
                if (property.field && property.id == id)
                    this->*property.field = values.value(QStringLiteral("sval")).toString();
        }

        appendRows(QStringLiteral("select * from project_views where project_id = ") + order
                       + QStringLiteral(" order by view_index"),
                   mViews, [](const ResultSet &views) {
                       CEDView view;
                       view.gDepth = longOf(views, "project_views", "Depth");
                       view.gWidth = longOf(views, "project_views", "Width");
                       view.gRowId = longOf(views, "project_views", "id");
                       view.gSpacingLeft = singleOf(views, "project_views", "spacing_left");
                       view.gSpacingRight = singleOf(views, "project_views", "spacing_right");
                       return view;
                   });
        std::unordered_set<int32_t> seenRows;
        for (CEDView &view : mViews)
            LoadItems(view.gRowId, view, -1, nullptr, 1, seenRows);

        appendRows(QStringLiteral("select * from project_doors where project_id = ") + order
                       + QStringLiteral(" order by door_index"),
                   gDoors.gDoors, [](const ResultSet &doors) {
                       CEDDoor door;
                       door.gIndex = longOf(doors, "project_doors", "door_index");
                       door.gRowId = longOf(doors, "project_doors", "id");
                       return door;
                   });
        for (CEDDoor &door : gDoors.gDoors)
            LoadFillings(door.gRowId, door);
        return true;
    } catch (...) {
        showFailure(std::current_exception());
        return false;
    }
}

void CSornDocument::LoadItems(int32_t viewRowId, CEDView &view, int32_t parentRowId, CEDItem *parent, int level,
                              std::unordered_set<int32_t> &seenRows)
{
    ResultSet rows = parentRowId <= -1
                         ? query(QStringLiteral("select * from project_items where parent_id = -1 and view_id = ")
                                 + idText(viewRowId) + QStringLiteral(" order by id"))
                         : query(QStringLiteral("select * from project_items where parent_id = ? order by id"), {parentRowId});
    // The level goes to the item it was read for, so that a damaged row can never append to a
    // collection that a caller is walking.
    std::vector<CEDItem> &items = parent ? parent->gChilds : view.gItems;
    const size_t first = items.size();
    for (; !rows.atEnd(); rows.next()) {
        if (level > MaxItemTreeDepth)
            raiseError(SornError::OwnError,
                       QStringLiteral("The archived items are nested deeper than %1 levels.").arg(MaxItemTreeDepth));
        CEDItem item;
        item.gCV[1] = singleOf(rows, "project_items", "sx");
        item.gCV[2] = singleOf(rows, "project_items", "sy");
        item.gCV[3] = singleOf(rows, "project_items", "sz");
        item.gDescription = textOf(rows, "project_items", "Description");
        item.gDrawingId = longOf(rows, "project_items", "drawing_id");
        item.gId = longOf(rows, "project_items", "item_id");
        item.gLinked = longOf(rows, "project_items", "linked");
        item.gMatId = longOf(rows, "project_items", "mat_id");
        item.gMeshId = longOf(rows, "project_items", "mesh_id");
        item.gModuleId = longOf(rows, "project_items", "mod_id");
        item.gModuleType = longOf(rows, "project_items", "mod_type");
        item.gName = textOf(rows, "project_items", "Name");
        item.gRowId = longOf(rows, "project_items", "id");
        item.gShowObjectId = longOf(rows, "project_items", "show_object_id");
        item.gTrueObjectId = longOf(rows, "project_items", "true_object_id");
        item.gUniqueId = longOf(rows, "project_items", "unique_id");
        item.gV[1] = singleOf(rows, "project_items", "X");
        item.gV[2] = singleOf(rows, "project_items", "Y");
        item.gV[3] = singleOf(rows, "project_items", "z");
        // A row that is its own ancestor would be read again and again.
        if (!seenRows.insert(item.gRowId).second)
            raiseError(SornError::OwnError,
                       QStringLiteral("The archived item row %1 is met twice in one order.").arg(item.gRowId));
        items.push_back(std::move(item));
    }
    for (size_t i = first; i < items.size(); ++i)
        LoadItems(viewRowId, view, items[i].gRowId, &items[i], level + 1, seenRows);
}

void CSornDocument::LoadFillings(int32_t doorRowId, CEDDoor &door)
{
    appendRows(QStringLiteral("select * from project_fillings where door_id = ") + idText(doorRowId)
                   + QStringLiteral(" order by id"),
               door.gFillings, [](const ResultSet &rows) {
                   CEDFilling filling;
                   filling.gId = longOf(rows, "project_fillings", "filling_id");
                   filling.gIndex = longOf(rows, "project_fillings", "filling_index");
                   filling.gRowId = longOf(rows, "project_fillings", "id");
                   return filling;
               });
}
