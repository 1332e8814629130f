// The order archive in the catalogue database: a document written as a new order into the six
// archive tables, and an archived order read back into a document.

#include "CSornDocument.h"

#include "ArchiveIds.h"
#include "CDBCon.h"
#include "Conversions.h"
#include "DocumentNumbers.h"
#include "ErrorFrame.h"
#include "ItemTreeLimits.h"
#include "MessageService.h"
#include "OrderGuid.h"
#include "SornError.h"
#include "TextTranslator.h"
#include "modLanguage.h"
#include "modMain.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const QString SavedTwice = QStringLiteral("Can't save order twice!");
const QString NotFound = QStringLiteral("Project Id not found!");

// The order properties (`pp_values.pp_id`) in the order they are written; 18 and 28 are the
// whole numbers (`ival`), every other one a text of the document (`sval`). 28 holds what of the
// order rows 1 to 27 keep nothing of (CSornDocument::NotArchived); readers that do not know it
// pass it over.
//
// The rows after 28 keep that, so that the order reopens as it was sent. Only this program reads
// them; readers that do not know them pass them over, as they pass over 28:
//   29 to 36   texts (`sval`): the reseller's address, zip code and city, the offer's validity,
//              the project's date text, the delivery zip code, city and additional line
//   37 to 45   whole numbers (`ival`, NumberProperties): the door overlap, fixed-width doors (1)
//              or not (0), the side panels and their material, the lighting, its colour and
//              number of lights, the number of position stops, the folding-door material
//   46         the number of accessories (`ival`)
//   47         the number of the order's `project_items` rows (`ival`), so that a reader can tell
//              an order whose item trees no longer reach every row; orders archived before it
//              was written lack it
//   100 + 4k   accessory k, counted from 0: its article id (`ival`), then at 101 + 4k its amount
//              (`ival`), at 102 + 4k its cut length (`sval`, a document number) and at 103 + 4k
//              its article number (`sval`)
// An order archived without them (before they were written) reopens as rows 1 to 28 have it, and
// row 28 names what it comes back without. An order with any of them has every one (47 apart).
constexpr int16_t DeliveryToCustomer = 18;
constexpr int16_t NotArchivedBits = 28;
constexpr int16_t OverlapRow = 37;
constexpr int16_t AccessoryCount = 46;
constexpr int16_t ItemRowCount = 47;
constexpr int32_t FirstAccessoryRow = 100;
constexpr int32_t RowsPerAccessory = 4;
static_assert(FirstAccessoryRow + RowsPerAccessory * CSornDocument::MostArchivedAccessories - 1 == INT16_MAX);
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
    {29, &CSornDocument::gResAdress},    {30, &CSornDocument::gResZip},        {31, &CSornDocument::gResCity},
    {32, &CSornDocument::gDtValidity},   {33, &CSornDocument::gDtDate},        {34, &CSornDocument::gGoodsAddressZip},
    {35, &CSornDocument::gGoodsAddressCity}, {36, &CSornDocument::gGoodsAddressAdditional},
};

// The whole numbers after 28 and the fields they keep.
struct NumberProperty
{
    int16_t id;
    int32_t &(*field)(CSornDocument &);
};
const NumberProperty NumberProperties[] = {
    {OverlapRow, [](CSornDocument &d) -> int32_t & { return d.gOverlap; }},
    {38, [](CSornDocument &d) -> int32_t & { return d.gDoors.gIsFixed; }},
    {39, [](CSornDocument &d) -> int32_t & { return d.gSideBars; }},
    {40, [](CSornDocument &d) -> int32_t & { return d.gSideBarColor; }},
    {41, [](CSornDocument &d) -> int32_t & { return d.gDoors.gLighting; }},
    {42, [](CSornDocument &d) -> int32_t & { return d.gDoors.gLightColor; }},
    {43, [](CSornDocument &d) -> int32_t & { return d.gDoors.gLightQty; }},
    {44, [](CSornDocument &d) -> int32_t & { return d.gDoors.gPositionStopQty; }},
    {45, [](CSornDocument &d) -> int32_t & { return d.gDoors.gFoldingDoorMaterial; }},
};

// The rows of accessory k: article id and amount are whole numbers, cut length and article
// number texts.
enum AccessoryRow { AccessoryId, AccessoryAmount, AccessoryCut, AccessoryNumber };
int32_t accessoryRow(int32_t accessory, AccessoryRow row) { return FirstAccessoryRow + RowsPerAccessory * accessory + row; }
bool isAccessoryRow(int32_t id) { return id >= FirstAccessoryRow && id <= INT16_MAX; }
bool isAccessoryText(int32_t id)
{
    return isAccessoryRow(id) && (id - FirstAccessoryRow) % RowsPerAccessory >= AccessoryCut;
}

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

using modLanguage::FillPlaceholders;
using modLanguage::Placeholders;

// The row ids the archive keeps: a Long above 0 (-1 and 0 stand for no row).
constexpr qint64 LargestId = ArchiveIds::Largest;

// The ids of the send under way, per table: how many rows it writes there, whether they take
// the lowest free ids (there is no room for them above the largest id taken) and which those are,
// and the id of its last row there. Set by SaveDocument for its length.
struct SendTable
{
    qint64 rows = 0;
    bool decided = false;
    bool lowestFree = false;
    std::vector<qint64> freeIds; // the lowest free ids, for its rows in turn
    size_t taken = 0;            // of freeIds, those its rows took
    qint64 last = 0;
};
struct SendIds
{
    std::map<QString, SendTable> tables;
    int32_t itemRows = 0; // the project_items rows the send stored
};
SendIds *sendUnderWay = nullptr;

class SendIdsInUse
{
public:
    explicit SendIdsInUse(SendIds &ids) { sendUnderWay = &ids; }
    ~SendIdsInUse() { sendUnderWay = nullptr; }
    SendIdsInUse(const SendIdsInUse &) = delete;
    SendIdsInUse &operator=(const SendIdsInUse &) = delete;
};

// The rows an item writes: itself and the children archived with it, with theirs.
qint64 archivedRows(const CEDItem &item)
{
    qint64 rows = 1;
    for (const CEDItem &child : item.gChilds)
        if (child.ShouldSaveWithModule())
            rows += archivedRows(child);
    return rows;
}

[[noreturn]] void noIdLeft(const QString &table, qlonglong given)
{
    raiseError(SornError::OwnError, FillPlaceholders(translated("ORDER_ID_TOO_LARGE"), {{"%T%", table},
                                                                                       {"%ID%", QString::number(given)},
                                                                                       {"%MAX%", QString::number(LargestId)}}));
}

// The id the row of `table` just stored under `given` keeps: `given` when it fits, no row names
// it (it would take over the rows of a removed row whose id the database gives again) and it
// follows the send's earlier rows of the table (rows are read back in the order of their ids).
// Else the row moves: to the id after the largest one taken, when the send's rows all have room
// above it, else to the lowest free id, each row of the send in turn, so that they still rise.
// Only when no id from 1 to the largest Long is free is the order refused, naming the table. A
// server numbers its rows itself: a row it gives an id that does not fit or is named refuses the
// order.
int32_t keptId(const char *table, qlonglong given)
{
    const QString name = QLatin1String(table);
    SendTable lone;
    lone.rows = 1;
    SendTable &ids = sendUnderWay ? sendUnderWay->tables[name] : lone;
    const bool fits = given >= 1 && given <= LargestId;
    if (!gCon().isSqlite()) {
        if (!fits)
            noIdLeft(name, given);
        if (ArchiveIds::isNamed(name, given))
            raiseError(SornError::OwnError,
                       FillPlaceholders(translated("ORDER_ID_NAMED"), {{"%T%", name}, {"%ID%", QString::number(given)}}));
        return int32_t(given);
    }
    if (!ids.decided) {
        ids.lowestFree = ArchiveIds::largestTaken(name, given) + std::max<qint64>(ids.rows, 1) > LargestId;
        // The lowest free ids are read once for all rows of the send: each row takes the lowest
        // id that neither the archive nor the send's earlier rows took, and the send names only
        // its own rows.
        if (ids.lowestFree)
            ids.freeIds = ArchiveIds::lowestFree(name, given, std::max<qint64>(ids.rows, 1));
        ids.decided = true;
    }
    qint64 id = given;
    if (ids.lowestFree) {
        if (ids.taken >= ids.freeIds.size())
            noIdLeft(name, given);
        id = ids.freeIds[ids.taken++];
    } else if (!fits || given <= ids.last || ArchiveIds::isNamed(name, given)) {
        id = ArchiveIds::largestTaken(name, given) + 1;
        if (id > LargestId)
            noIdLeft(name, given);
    }
    if (id != given && gCon().Update(name, {{QStringLiteral("id"), id}}, {{QStringLiteral("id"), given}}) != 1)
        refused(QStringLiteral("The new row of %1 could not be given the id %2.").arg(name).arg(id));
    ids.last = id;
    return int32_t(id);
}

// The id the database gave a row just stored; a NULL names table and column, and an id the
// archive cannot keep moves (keptId).
int32_t storedId(const ResultSet &row, const char *table)
{
    const QVariant value = row.value(QStringLiteral("id"));
    if (value.isNull())
        raiseError(ErrNo::InvalidNull, QStringLiteral("%1.id holds no value").arg(QLatin1String(table)));
    bool whole = false;
    const qlonglong given = value.toLongLong(&whole);
    if (!whole)
        return Conv::toLong(value);
    return keptId(table, given);
}

// --- Reading: a value that does not fit refuses the order by name ---------------------------------

// The order as a refusal names it: its order number and name as the list of archived orders
// shows them, and its archive id; the id alone when the archive says no more. The look-up shows
// no box of its own: the refusal is the one box.
QString orderNamed(int32_t orderId)
{
    QString number;
    QString name;
    {
        CDBCon::ErrorBoxHold hold;
        ResultSet row = gCon().GetRecordset(
            QStringLiteral("select p.Name, (select max(sval) from pp_values where project_id = p.id and pp_id = 16) "
                           "from projects p where p.id = ?"),
            {orderId});
        // Texts only: binary data would show as bytes.
        const auto textAt = [&row](int column) {
            const QVariant value = row.value(column);
            return value.typeId() == QMetaType::QByteArray ? QString() : value.toString();
        };
        if (row.isValid() && !row.atEnd()) {
            name = textAt(0);
            number = textAt(1);
        }
        hold.discard();
    }
    const QString id = QString::number(orderId);
    if (!number.isEmpty())
        return FillPlaceholders(translated("ORDER_NAMED"), {{"%ORDERNO%", DocumentNumber::quoted(number)},
                                                            {"%S%", DocumentNumber::quoted(name)},
                                                            {"%ID%", id}});
    if (!name.isEmpty())
        return FillPlaceholders(translated("ORDER_NAMED_UNNUMBERED"), {{"%S%", DocumentNumber::quoted(name)}, {"%ID%", id}});
    return FillPlaceholders(translated("ORDER_NAMED_ID"), {{"%ID%", id}});
}

// A value as the archive holds it: a number as the database gives it, a text in quotes and cut
// short, binary data by its size.
QString storedValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString: return DocumentNumber::quoted(value.toString());
    case QMetaType::QByteArray:
        return FillPlaceholders(translated("ORDER_VALUE_BINARY"),
                                {{"%COUNT%", QString::number(value.toByteArray().size())}});
    case QMetaType::Double:
    case QMetaType::Float: return Conv::number(value.toDouble());
    default: return value.toString();
    }
}

// Where a value of the order lies: a column of one of its tables, or one of its properties.
QString columnOf(const char *table, const char *column)
{
    return QLatin1String(table) + u'.' + QLatin1String(column);
}

QString propertyOf(int32_t ppId)
{
    return FillPlaceholders(translated("ORDER_VALUE_PROPERTY"), {{"%P%", QString::number(ppId)}});
}

// Refuses the order `orderId` with the text `key`: the order named, the placeholders filled in.
[[noreturn]] void refuseOrder(int32_t number, const char *key, int32_t orderId, Placeholders values)
{
    values.emplace_back("%ORDER%", orderNamed(orderId));
    raiseError(number, FillPlaceholders(translated(key), values));
}

// Refuses the order `orderId` for the value at `where`: the error number of the conversion that
// failed, and a text that names the order, the place, the value as stored and what would fit.
[[noreturn]] void refuseValue(int32_t number, const char *key, int32_t orderId, const QString &where,
                              const QVariant &value, const QString &least = {}, const QString &greatest = {})
{
    refuseOrder(number, key, orderId,
                {{"%WHERE%", where}, {"%VALUE%", storedValue(value)}, {"%MIN%", least}, {"%MAX%", greatest}});
}

// Refuses the order for a row it lacks.
[[noreturn]] void refuseMissingRow(int32_t orderId, const QString &where)
{
    refuseOrder(ErrNo::InvalidNull, "ORDER_ROW_MISSING", orderId, {{"%WHERE%", where}});
}

// The conversions of the reader: a NULL, binary data, a text that is no number and a number
// outside the field's range are refused by name.
enum class NumberField { Long, Single };

double numberIn(const QVariant &value, NumberField field, int32_t orderId, const QString &where)
{
    if (value.isNull())
        refuseValue(ErrNo::InvalidNull, "ORDER_VALUE_MISSING", orderId, where, value);
    const bool whole = field == NumberField::Long;
    const char *key = whole ? "ORDER_VALUE_NOT_WHOLE" : "ORDER_VALUE_NOT_NUMBER";
    const QString least = whole ? QString::number(std::numeric_limits<int32_t>::min())
                                : QString::number(-double(std::numeric_limits<float>::max()), 'g', 9);
    const QString greatest = whole ? QString::number(std::numeric_limits<int32_t>::max())
                                   : QString::number(double(std::numeric_limits<float>::max()), 'g', 9);
    // Binary data is no number, whatever its bytes spell.
    if (value.typeId() == QMetaType::QByteArray)
        refuseValue(ErrNo::TypeMismatch, key, orderId, where, value, least, greatest);
    try {
        if (whole)
            return Conv::toLong(value);
        const float single = Conv::toSingle(value);
        if (!std::isfinite(single))
            raiseError(std::isnan(single) ? ErrNo::TypeMismatch : ErrNo::Overflow);
        return single;
    } catch (const SornError &failure) {
        refuseValue(failure.number(), key, orderId, where, value, least, greatest);
    }
}

int32_t longOf(const ResultSet &row, int32_t orderId, const char *table, const char *column)
{
    return int32_t(numberIn(row.value(QLatin1String(column)), NumberField::Long, orderId, columnOf(table, column)));
}

float singleOf(const ResultSet &row, int32_t orderId, const char *table, const char *column)
{
    return float(numberIn(row.value(QLatin1String(column)), NumberField::Single, orderId, columnOf(table, column)));
}

QString textOf(const ResultSet &row, int32_t orderId, const char *table, const char *column)
{
    const QVariant value = row.value(QLatin1String(column));
    if (value.isNull())
        refuseValue(ErrNo::InvalidNull, "ORDER_VALUE_MISSING", orderId, columnOf(table, column), value);
    return value.toString();
}

// The number a property row holds (`ival`): the send writes one into every number row.
int32_t propertyNumber(const ResultSet &row, int32_t orderId, int32_t ppId)
{
    return int32_t(numberIn(row.value(QStringLiteral("ival")), NumberField::Long, orderId, propertyOf(ppId)));
}

// The text a property row holds (`sval`). Rows 1 to 27 holding none read as the empty text, as
// the first programs' databases may keep an empty text; the rows after 28 hold one always.
QString propertyText(const ResultSet &row, int32_t orderId, int32_t ppId)
{
    const QVariant value = row.value(QStringLiteral("sval"));
    if (value.isNull() && ppId > NotArchivedBits)
        refuseValue(ErrNo::InvalidNull, "ORDER_VALUE_MISSING", orderId, propertyOf(ppId), value);
    return value.toString();
}

QString idText(int32_t id) { return QString::number(id); }

// A decimal that a property row after 28 keeps as text (`sval`, a document number); an empty text
// reads 0.
float propertyDecimal(const QString &text, int32_t orderId, int32_t property)
{
    if (text.isEmpty())
        return 0.0f;
    const QByteArray bytes = text.toUtf8();
    try {
        return DocumentNumber::toSingle(std::string_view(bytes.constData(), size_t(bytes.size())),
                                        "pp_values " + std::to_string(property));
    } catch (const SornError &failure) {
        refuseValue(failure.number(), "ORDER_VALUE_NOT_NUMBER", orderId, propertyOf(property), text,
                    QString::number(-double(std::numeric_limits<float>::max()), 'g', 9),
                    QString::number(double(std::numeric_limits<float>::max()), 'g', 9));
    }
}

bool isFurtherNumber(int32_t id)
{
    if (id == AccessoryCount || id == ItemRowCount || (isAccessoryRow(id) && !isAccessoryText(id)))
        return true;
    return std::any_of(std::begin(NumberProperties), std::end(NumberProperties),
                       [id](const NumberProperty &property) { return property.id == id; });
}

// The property rows of an order as read: every number read, the rows after 28 by number.
struct FurtherRows
{
    std::set<int32_t> present;
    std::map<int32_t, int32_t> numbers;
    std::map<int32_t, QString> texts;
};

// Refuses an order without one of the rows that the send has always written: 1 to 27, and, when
// any row after 28 is there, 28 and every one of them (47 apart, which came later; the accessories'
// are read with their count). Whether the order has the rows after 28.
bool checkRowsPresent(const FurtherRows &rows, int32_t orderId)
{
    const auto need = [&](int32_t property) {
        if (!rows.present.count(property))
            refuseMissingRow(orderId, propertyOf(property));
    };
    for (const Property &property : Properties)
        if (property.id < NotArchivedBits)
            need(property.id);
    const bool further = std::any_of(rows.present.begin(), rows.present.end(), [](int32_t id) {
        return (id > NotArchivedBits && id <= ItemRowCount) || isAccessoryRow(id);
    });
    if (!further)
        return false;
    for (const Property &property : Properties)
        if (property.id >= NotArchivedBits)
            need(property.id);
    for (const NumberProperty &property : NumberProperties)
        need(property.id);
    need(AccessoryCount);
    return true;
}

// Sets the document's fields from the rows after 28 (its accessories included) and returns the
// kinds of CSornDocument::NotArchived they keep: all of them, or none for an order archived
// before they were written.
int32_t readFurtherRows(CSornDocument &document, const FurtherRows &rows, int32_t orderId)
{
    if (!checkRowsPresent(rows, orderId))
        return 0;
    for (const NumberProperty &property : NumberProperties)
        property.field(document) = rows.numbers.at(property.id);
    const int32_t count = rows.numbers.at(AccessoryCount);
    if (count < 0 || count > CSornDocument::MostArchivedAccessories)
        refuseValue(ErrNo::Overflow, "ORDER_VALUE_NOT_WHOLE", orderId, propertyOf(AccessoryCount), count,
                    QStringLiteral("0"), QString::number(CSornDocument::MostArchivedAccessories));
    // A row of an accessory past the count would be dropped.
    for (const int32_t id : rows.present)
        if (isAccessoryRow(id) && id >= accessoryRow(count, AccessoryId))
            refuseOrder(ErrNo::Subscript, "ORDER_ACCESSORY_PAST_COUNT", orderId,
                        {{"%WHERE%", propertyOf(id)},
                         {"%VALUE%", QString::number((id - FirstAccessoryRow) / RowsPerAccessory + 1)},
                         {"%MAX%", QString::number(count)}});
    for (int32_t k = 0; k < count; ++k) {
        const auto lacking = [orderId](int32_t property) { refuseMissingRow(orderId, propertyOf(property)); };
        const auto number = [&](AccessoryRow row) {
            const auto found = rows.numbers.find(accessoryRow(k, row));
            if (found == rows.numbers.end())
                lacking(accessoryRow(k, row));
            return found->second;
        };
        const auto text = [&](AccessoryRow row) {
            const auto found = rows.texts.find(accessoryRow(k, row));
            if (found == rows.texts.end())
                lacking(accessoryRow(k, row));
            return found->second;
        };
        CEDArticle accessory;
        accessory.gId = number(AccessoryId);
        accessory.gAmount = number(AccessoryAmount);
        accessory.gCutoffLength = propertyDecimal(text(AccessoryCut), orderId, accessoryRow(k, AccessoryCut));
        accessory.gArticleId = text(AccessoryNumber);
        document.gAccessories.push_back(accessory);
    }
    return CSornDocument::SidePanels | CSornDocument::Lighting | CSornDocument::PositionStops | CSornDocument::Accessories
           | CSornDocument::FixedDoorWidths;
}

} // namespace

QString CSornDocument::KeptIdCondition(const QString &column)
{
    return column + QStringLiteral(" between 1 and ") + QString::number(LargestId);
}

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
        if (gAccessories.size() > size_t(MostArchivedAccessories))
            raiseError(SornError::OwnError, FillPlaceholders(translated("ORDER_TOO_MANY_ACCESSORIES"),
                                                             {{"%COUNT%", QString::number(gAccessories.size())},
                                                              {"%MAX%", QString::number(MostArchivedAccessories)}}));
        // The rows the send writes into each table that numbers its rows.
        SendIds ids;
        ids.tables[QStringLiteral("projects")].rows = 1;
        ids.tables[QStringLiteral("project_views")].rows = qint64(mViews.size());
        for (const CEDView &view : mViews)
            for (const CEDItem &item : view.gItems)
                ids.tables[QStringLiteral("project_items")].rows += archivedRows(item);
        ids.tables[QStringLiteral("project_doors")].rows = qint64(gDoors.gDoors.size());
        for (const CEDDoor &door : gDoors.gDoors)
            ids.tables[QStringLiteral("project_fillings")].rows += qint64(door.gFillings.size());
        const SendIdsInUse idsInUse(ids);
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
        gProjectId = storedId(project, "projects");
        gGUID = project.value(QStringLiteral("guid")).toString();
        // The guid names the order's message and answer files.
        if (!OrderGuid::isValid(gGUID))
            raiseError(SornError::OwnError, QStringLiteral("The database gave the order no GUID but \"%1\".").arg(gGUID));

        const auto store = [this](int32_t id, const char *column, const QVariant &value) {
            insert("pp_values", {{QStringLiteral("pp_id"), id},
                                 {QStringLiteral("project_id"), gProjectId},
                                 {QLatin1String(column), value}});
        };
        for (const Property &property : Properties) {
            if (property.field)
                store(property.id, "sval", text(this->*property.field));
            else
                store(property.id, "ival", property.id == DeliveryToCustomer ? gDeliveryAddrIsCustomer : gNotArchived);
        }
        for (const NumberProperty &property : NumberProperties)
            store(property.id, "ival", property.field(*this));
        store(AccessoryCount, "ival", int32_t(gAccessories.size()));
        for (int32_t k = 0; k < int32_t(gAccessories.size()); ++k) {
            const CEDArticle &accessory = gAccessories[size_t(k)];
            store(accessoryRow(k, AccessoryId), "ival", accessory.gId);
            store(accessoryRow(k, AccessoryAmount), "ival", accessory.gAmount);
            store(accessoryRow(k, AccessoryCut), "sval", DocumentNumber::fromSingle(accessory.gCutoffLength));
            store(accessoryRow(k, AccessoryNumber), "sval", text(accessory.gArticleId));
        }

        int32_t position = 0;
        for (const CEDView &view : mViews)
            SaveView(view, ++position);
        // The number of item rows this send stored, so that a reader can tell an order whose trees
        // lost some or took over rows of another.
        store(ItemRowCount, "ival", ids.itemRows);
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

bool CSornDocument::RemoveDocument(bool showBox, QString *logNote)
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
        else if (logNote)
            *logNote = ErrorFrame("CSornDocument", "RemoveDocument").logBeforeBox(failure);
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
    const int32_t viewRowId = storedId(row, "project_views");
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
    const int32_t rowId = storedId(row, "project_items");
    if (sendUnderWay)
        ++sendUnderWay->itemRows;
    // The children the catalogue makes again by itself stay out, with everything below them.
    for (const CEDItem &child : item.gChilds)
        if (child.ShouldSaveWithModule())
            SaveItem(child, rowId, viewRowId);
}

void CSornDocument::SaveDoor(const CEDDoor &door)
{
    const ResultSet row = insert("project_doors", {{QStringLiteral("door_index"), door.gIndex},
                                                   {QStringLiteral("project_id"), gProjectId}});
    const int32_t doorRowId = storedId(row, "project_doors");
    for (const CEDFilling &filling : door.gFillings)
        SaveFilling(filling, doorRowId);
}

void CSornDocument::SaveFilling(const CEDFilling &filling, int32_t doorRowId)
{
    const ResultSet row = insert("project_fillings", {{QStringLiteral("door_id"), doorRowId},
                                                      {QStringLiteral("filling_index"), filling.gIndex},
                                                      {QStringLiteral("filling_id"), filling.gId}});
    // Nothing refers to a filling's row, but the reader reads its id as the others'.
    storedId(row, "project_fillings");
}

// --- Loading an order -----------------------------------------------------------------------------

bool CSornDocument::LoadDocument(int32_t orderId)
{
    try {
        const QString order = idText(orderId);
        ResultSet project = query(QStringLiteral("select * from projects where id = ") + order);
        if (project.atEnd())
            raiseError(SornError::OwnError, NotFound);
        gProjectId = longOf(project, orderId, "projects", "id");
        gName = textOf(project, orderId, "projects", "Name");
        gInteriorModel = longOf(project, orderId, "projects", "interior_model");
        gWallType = longOf(project, orderId, "projects", "wall_type");
        gColorTheme = longOf(project, orderId, "projects", "color_theme");
        gHeight = longOf(project, orderId, "projects", "Height");
        gCeilingHeight = longOf(project, orderId, "projects", "ceiling_height");
        gTotalWidth = longOf(project, orderId, "projects", "total_width");
        gDoors.gProfile = longOf(project, orderId, "projects", "door_profile");
        gDoors.gWall = longOf(project, orderId, "projects", "door_wall");
        gDoors.gFloor = longOf(project, orderId, "projects", "door_floor");
        gDoors.gNumDoors = longOf(project, orderId, "projects", "num_doors");
        gDoors.gNumFillings = longOf(project, orderId, "projects", "num_fillings");
        gDoors.gStyle = longOf(project, orderId, "projects", "door_style");
        gDoors.gType = longOf(project, orderId, "projects", "door_type");
        gNumViews = longOf(project, orderId, "projects", "num_views");
        mArchivedOrder = true;
        // An order archived without a record of what the archive does not keep.
        gNotArchived = NotArchivedUnknown;

        FurtherRows further;
        for (ResultSet values = query(QStringLiteral("select * from pp_values where project_id = ") + order);
             !values.atEnd(); values.next()) {
            const int32_t id = longOf(values, orderId, "pp_values", "pp_id");
            further.present.insert(id);
            if (id == DeliveryToCustomer || id == NotArchivedBits) {
                (id == DeliveryToCustomer ? gDeliveryAddrIsCustomer : gNotArchived) = propertyNumber(values, orderId, id);
                continue;
            }
            if (isFurtherNumber(id)) {
                further.numbers[id] = propertyNumber(values, orderId, id);
                continue;
            }
            if (isAccessoryText(id)) {
                further.texts[id] = propertyText(values, orderId, id);
                continue;
            }
            for (const Property &property : Properties)
                if (property.field && property.id == id)
                    this->*property.field = propertyText(values, orderId, id);
        }
        mKeptKinds = readFurtherRows(*this, further, orderId);
        mOverlapKept = mKeptKinds != 0;

        appendRows(QStringLiteral("select * from project_views where project_id = ") + order
                       + QStringLiteral(" order by view_index"),
                   mViews, [orderId](const ResultSet &views) {
                       CEDView view;
                       view.gDepth = longOf(views, orderId, "project_views", "Depth");
                       view.gWidth = longOf(views, orderId, "project_views", "Width");
                       view.gRowId = longOf(views, orderId, "project_views", "id");
                       view.gSpacingLeft = singleOf(views, orderId, "project_views", "spacing_left");
                       view.gSpacingRight = singleOf(views, orderId, "project_views", "spacing_right");
                       return view;
                   });
        std::unordered_set<int32_t> seenRows;
        for (CEDView &view : mViews)
            LoadItems(view.gRowId, view, -1, nullptr, 1, seenRows);
        // Every item row of the order hangs in the item tree of its view: one the trees do not
        // reach (its parent_id names no row of them, or itself) would be dropped.
        for (ResultSet items = query(QStringLiteral("select id, parent_id from project_items where view_id in (select id "
                                                    "from project_views where project_id = ")
                                     + order + QStringLiteral(") order by id"));
             !items.atEnd(); items.next()) {
            const int32_t row = longOf(items, orderId, "project_items", "id");
            if (!seenRows.count(row))
                refuseOrder(SornError::OwnError, "ORDER_ITEM_UNREACHED", orderId,
                            {{"%VALUE%", QString::number(row)},
                             {"%P%", storedValue(items.value(QStringLiteral("parent_id")))}});
        }
        // Rows whose view the order no longer names (an order without views is refused as such
        // when it is opened).
        const auto archived = further.numbers.find(ItemRowCount);
        if (archived != further.numbers.end() && archived->second != int32_t(seenRows.size()) && !mViews.empty())
            refuseOrder(SornError::OwnError, "ORDER_ITEMS_LOST", orderId,
                        {{"%MAX%", QString::number(archived->second)}, {"%COUNT%", QString::number(seenRows.size())}});

        appendRows(QStringLiteral("select * from project_doors where project_id = ") + order
                       + QStringLiteral(" order by door_index"),
                   gDoors.gDoors, [orderId](const ResultSet &doors) {
                       CEDDoor door;
                       door.gIndex = longOf(doors, orderId, "project_doors", "door_index");
                       door.gRowId = longOf(doors, orderId, "project_doors", "id");
                       return door;
                   });
        for (CEDDoor &door : gDoors.gDoors)
            LoadFillings(door.gRowId, door);
        return true;
    } catch (...) {
        // One report, as File › Open gives for a file it refuses: logged, then shown.
        reportFailure("LoadDocument", std::current_exception());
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
            refuseOrder(SornError::OwnError, "ORDER_ITEMS_TOO_DEEP", gProjectId,
                        {{"%MAX%", QString::number(MaxItemTreeDepth)}, {"%VALUE%", storedValue(rows.value(QStringLiteral("id")))}});
        CEDItem item;
        item.gCV[1] = singleOf(rows, gProjectId, "project_items", "sx");
        item.gCV[2] = singleOf(rows, gProjectId, "project_items", "sy");
        item.gCV[3] = singleOf(rows, gProjectId, "project_items", "sz");
        item.gDescription = textOf(rows, gProjectId, "project_items", "Description");
        item.gDrawingId = longOf(rows, gProjectId, "project_items", "drawing_id");
        item.gId = longOf(rows, gProjectId, "project_items", "item_id");
        item.gLinked = longOf(rows, gProjectId, "project_items", "linked");
        item.gMatId = longOf(rows, gProjectId, "project_items", "mat_id");
        item.gMeshId = longOf(rows, gProjectId, "project_items", "mesh_id");
        item.gModuleId = longOf(rows, gProjectId, "project_items", "mod_id");
        item.gModuleType = longOf(rows, gProjectId, "project_items", "mod_type");
        item.gName = textOf(rows, gProjectId, "project_items", "Name");
        item.gRowId = longOf(rows, gProjectId, "project_items", "id");
        // A row of another view (another order's) under an item of this one: the order would
        // open with it.
        if (parentRowId > -1) {
            const int32_t rowView = longOf(rows, gProjectId, "project_items", "view_id");
            if (rowView != viewRowId)
                refuseOrder(SornError::OwnError, "ORDER_ITEM_OTHER_VIEW", gProjectId,
                            {{"%VALUE%", QString::number(item.gRowId)},
                             {"%P%", QString::number(parentRowId)},
                             {"%V%", QString::number(rowView)}});
        }
        item.gShowObjectId = longOf(rows, gProjectId, "project_items", "show_object_id");
        item.gTrueObjectId = longOf(rows, gProjectId, "project_items", "true_object_id");
        item.gUniqueId = longOf(rows, gProjectId, "project_items", "unique_id");
        item.gV[1] = singleOf(rows, gProjectId, "project_items", "X");
        item.gV[2] = singleOf(rows, gProjectId, "project_items", "Y");
        item.gV[3] = singleOf(rows, gProjectId, "project_items", "z");
        // A row that is its own ancestor would be read again and again.
        if (!seenRows.insert(item.gRowId).second)
            refuseOrder(SornError::OwnError, "ORDER_ITEM_TWICE", gProjectId, {{"%VALUE%", QString::number(item.gRowId)}});
        items.push_back(std::move(item));
    }
    for (size_t i = first; i < items.size(); ++i)
        LoadItems(viewRowId, view, items[i].gRowId, &items[i], level + 1, seenRows);
}

void CSornDocument::LoadFillings(int32_t doorRowId, CEDDoor &door)
{
    appendRows(QStringLiteral("select * from project_fillings where door_id = ") + idText(doorRowId)
                   + QStringLiteral(" order by id"),
               door.gFillings, [orderId = gProjectId](const ResultSet &rows) {
                   CEDFilling filling;
                   filling.gId = longOf(rows, orderId, "project_fillings", "filling_id");
                   filling.gIndex = longOf(rows, orderId, "project_fillings", "filling_index");
                   filling.gRowId = longOf(rows, orderId, "project_fillings", "id");
                   return filling;
               });
}

// --- An archived order its project cannot take ------------------------------------------------------

namespace {

using Refused = CSornDocument::RefusedValue;
using Record = Refused::Record;

// Where the archive keeps a value that the project file names by `element`: a column of the
// record's row, or a property of the order (`property` above 0).
struct StoredPlace
{
    Record record;
    const char *element;
    const char *table;
    const char *column;
    int16_t property;
};
const StoredPlace StoredPlaces[] = {
    {Record::Project, "Height", "projects", "Height", 0},
    {Record::Project, "CeilingHeight", "projects", "ceiling_height", 0},
    {Record::Project, "TotalWidth", "projects", "total_width", 0},
    {Record::Project, "NumViews", "projects", "num_views", 0},
    {Record::Project, "NumDoors", "projects", "num_doors", 0},
    {Record::Project, "NumFillings", "projects", "num_fillings", 0},
    {Record::Project, "ExtraCost", nullptr, nullptr, 21},
    {Record::Project, "ShowTax", nullptr, nullptr, 22},
    {Record::Project, "VisaRabatt", nullptr, nullptr, 23},
    {Record::Project, "Rabatt1", nullptr, nullptr, 24},
    {Record::Project, "Rabatt2", nullptr, nullptr, 25},
    {Record::Project, "Rabatt3", nullptr, nullptr, 26},
    {Record::Project, "Rabatt4", nullptr, nullptr, 27},
    {Record::Project, "Overlap", nullptr, nullptr, OverlapRow},
    {Record::Project, "SideBars", nullptr, nullptr, 39},
    {Record::Project, "SideBarColor", nullptr, nullptr, 40},
    {Record::Project, "LightQty", nullptr, nullptr, 43},
    {Record::Project, "PositionStopQty", nullptr, nullptr, 44},
    {Record::View, "Width", "project_views", "Width", 0},
    {Record::View, "Depth", "project_views", "Depth", 0},
    {Record::View, "SpacingLeft", "project_views", "spacing_left", 0},
    {Record::View, "SpacingRight", "project_views", "spacing_right", 0},
    {Record::Item, "Id", "project_items", "item_id", 0},
    {Record::Item, "Pos-X", "project_items", "X", 0},
    {Record::Item, "Pos-Y", "project_items", "Y", 0},
    {Record::Item, "Pos-Z", "project_items", "z", 0},
    {Record::Item, "Size-X", "project_items", "sx", 0},
    {Record::Item, "Size-Y", "project_items", "sy", 0},
    {Record::Item, "Size-Z", "project_items", "sz", 0},
    {Record::Door, "Door Index", "project_doors", "door_index", 0},
    {Record::Filling, "Filling Index", "project_fillings", "filling_index", 0},
};

} // namespace

void CSornDocument::refuseArchived(const RefusedValue &value) const
{
    const int32_t orderId = gProjectId;
    const QString views = QString::number(mViews.size());
    switch (value.rule) {
    case RefusedValue::Rule::NoView: refuseOrder(value.number(), "ORDER_NO_VIEW", orderId, {});
    case RefusedValue::Rule::TooManyViews:
        refuseOrder(value.number(), "ORDER_TOO_MANY_VIEWS", orderId, {{"%COUNT%", views}, {"%MAX%", value.highest}});
    default: break;
    }
    const auto place = std::find_if(std::begin(StoredPlaces), std::end(StoredPlaces), [&](const StoredPlace &stored) {
        return stored.record == value.where.record && qstrcmp(stored.element, value.where.element) == 0;
    });
    // A value no row keeps: refused in the words it was refused with.
    if (place == std::end(StoredPlaces))
        refuseOrder(value.number(), "ORDER_REFUSED", orderId, {{"%S%", value.description()}});
    QString where;
    QVariant stored;
    if (place->property > 0) {
        where = propertyOf(place->property);
        ResultSet row = query(QStringLiteral("select sval, ival from pp_values where project_id = ? and pp_id = ?"),
                              {orderId, place->property});
        if (!row.atEnd())
            stored = row.value(place->property < NotArchivedBits ? 0 : 1);
    } else {
        where = columnOf(place->table, place->column);
        ResultSet row = query(QStringLiteral("select %1 from %2 where id = ?").arg(QLatin1String(place->column), QLatin1String(place->table)),
                              {value.where.record == Record::Project ? orderId : value.where.rowId});
        if (!row.atEnd())
            stored = row.value(0);
    }
    const Placeholders values{{"%WHERE%", where},
                              {"%VALUE%", storedValue(stored)},
                              {"%MIN%", value.lowest},
                              {"%MAX%", value.highest},
                              {"%COUNT%", views}};
    switch (value.rule) {
    case RefusedValue::Rule::Range:
        refuseOrder(value.number(), value.where.millimetres ? "ORDER_VALUE_OUTSIDE_MM" : "ORDER_VALUE_OUTSIDE", orderId, values);
    case RefusedValue::Rule::Number:
        refuseOrder(value.number(), "ORDER_VALUE_NO_NUMBER", orderId, values);
    case RefusedValue::Rule::CatalogueItem: refuseOrder(value.number(), "ORDER_ITEM_NOT_IN_CATALOGUE", orderId, values);
    default: refuseOrder(value.number(), "ORDER_VIEW_COUNT", orderId, values);
    }
}

void CSornDocument::ReportOrderFailure(const char *procedure, std::exception_ptr failure)
{
    reportFailure(procedure, failure);
}
