/*
 * Builds a CSornDocument's flat records from a live SornProject, moves them to and from files, and
 * checks a loaded document before it is opened. CreateDocument copies the project's texts and
 * numbers, then walks the views, item trees, articles and doors through AddView, AddItem,
 * AddDoors, AddDoor and AddFilling. Each of these appends a record and then descends into its
 * children in place. ExportDocument and ImportDocument wrap writeXml and readXml with the file
 * handling and the error reporting. checkOpenable runs checkBounds and then its own checks; each
 * refusal is thrown as a RefusedValue naming the record, element, rule and allowed range, and the
 * first failing value ends the check.
 */
#include "CSornDocument.h"

#include "AtomicFile.h"
#include "CArticle.h"
#include "CDoor.h"
#include "CDoorContainer.h"
#include "CView.h"
#include "CatalogueLists.h"
#include "CatalogueFacts.h"
#include "Conversions.h"
#include "DocumentBounds.h"
#include "DocumentNumbers.h"
#include "ErrorFrame.h"
#include "SornError.h"
#include "SornProject.h"
#include "cItem.h"
#include "modError.h"
#include "modLanguage.h"

#include <QFile>

#include <cmath>
#include <unordered_map>

namespace {

using Refused = CSornDocument::RefusedValue;
using Record = Refused::Record;
using Rule = Refused::Rule;
using Where = Refused::Where;

// Runs the check of one value; a failure is refused as the value at `where` that breaks `rule`.
template <typename Check>
void checkAt(const Where &where, Rule rule, const QString &lowest, const QString &highest, const Check &check)
{
    // A RefusedValue passes through unchanged, since it already names its place. Any other
    // SornError the check raises is wrapped with this place, rule and range, and other exceptions
    // pass through as they are.
    try {
        check();
    } catch (const Refused &) {
        throw;
    } catch (const SornError &failure) {
        throw Refused(failure, where, rule, lowest, highest);
    }
}

[[noreturn]] void refused(const Where &where, Rule rule, const QString &description, const QString &lowest = {},
                          const QString &highest = {}, int32_t number = SornError::OwnError)
{
    // The error number is OwnError unless a caller gives another, as checkSetback does with
    // Overflow.
    throw Refused(SornError(number, description), where, rule, lowest, highest);
}

[[noreturn]] void outOfBounds(const Where &where, int64_t value, int32_t lowest, int32_t highest, Rule rule = Rule::Range)
{
    // For example, a value of -1 with a highest of 8 reads "NumDoors -1 is outside 0 to 8".
    refused(where, rule,
            QStringLiteral("%1 %2 is outside %3 to %4").arg(QLatin1String(where.element)).arg(value).arg(lowest).arg(highest),
            QString::number(lowest), QString::number(highest));
}

void checkRange(const Where &where, int32_t value, int32_t highest)
{
    // The lowest allowed value is always 0, so negative counts and indices are refused too.
    if (value < 0 || value > highest)
        outOfBounds(where, value, 0, highest);
}

// A length the model keeps as a size (0 to SizeLimits::MaxSize mm); `least` is the least one an
// opened project takes there.
void checkSize(double value, const Where &where, const QString &what, const char *least = "0")
{
    // least only sets the lowest value the refusal reports; nothing here compares the value with
    // it, and the test itself is SizeLimits::size.
    checkAt(where, Rule::Range, QLatin1String(least), QString::number(SizeLimits::MaxSize), [&] { SizeLimits::size(value, what); });
}

// A text of the live project as the archive and the files take it: a surrogate code unit without
// its partner (pasted into a box) becomes U+FFFD, and nothing else changes.
QString wellFormed(const QString &text) { return Conv::withoutLoneSurrogates(text); }

// "View 2 Width", "View 1 Item 3.1 Size-Y": where a refused value stands in the document.
QString placeOf(size_t view, const QString &item, const char *element)
{
    // Views are counted from 0 here but shown from 1: view 0, item "3.1" and "Size-Y" give "View 1
    // Item 3.1 Size-Y".
    QString place = QStringLiteral("View %1 ").arg(view + 1);
    if (!item.isEmpty())
        place += QStringLiteral("Item ") + item + u' ';
    return place + QLatin1String(element);
}

// Calls `visit(item, path)` for every item of a tree, parents before their children; `path()`
// numbers the item from its root ("3.1").
template <typename Visit>
void forEachItem(const std::vector<CEDItem> &items, const QString &parentPath, const Visit &visit)
{
    int number = 0;
    for (const CEDItem &item : items) {
        ++number;
        // path is a lambda, so the numbered string is built only when a visitor asks for it or
        // when children need it as their prefix.
        const auto path = [&] { return parentPath.isEmpty() ? QString::number(number) : parentPath + u'.' + QString::number(number); };
        visit(item, path);
        if (!item.gChilds.empty())
            forEachItem(item.gChilds, path(), visit);
    }
}

// Every size and position of an item tree.
const char *const PositionElements[] = {nullptr, "Pos-X", "Pos-Y", "Pos-Z"};
const char *const SizeElements[] = {nullptr, "Size-X", "Size-Y", "Size-Z"};

void checkItemSizes(const std::vector<CEDItem> &items, size_t view)
{
    forEachItem(items, QString(), [&](const CEDItem &item, const auto &path) {
        for (int axis = 1; axis <= 3; ++axis) {
            // The cheap fitsPosition test runs first, so the refusal and its place text are built
            // only for a value that fails.
            if (!SizeLimits::fitsPosition(item.gV[axis]))
                checkAt({Record::Item, item.gRowId, PositionElements[axis], true}, Rule::Range,
                        QString::number(-SizeLimits::MaxPosition), QString::number(SizeLimits::MaxPosition),
                        [&] { SizeLimits::refusePosition(item.gV[axis], placeOf(view, path(), PositionElements[axis])); });
            if (!SizeLimits::fitsSize(item.gCV[axis]))
                checkSize(item.gCV[axis], {Record::Item, item.gRowId, SizeElements[axis], true},
                          placeOf(view, path(), SizeElements[axis]));
        }
    });
}

// A setback is kept as a Long.
void checkSetback(float value, size_t view, const CEDView &record, const char *element)
{
    // Refuses NaN and infinity, and any value whose rounded magnitude exceeds INT32_MAX, such as
    // 3e9.
    if (!std::isfinite(value) || std::fabs(std::nearbyint(double(value))) > double(INT32_MAX))
        refused({Record::View, record.gRowId, element, true}, Rule::Range,
                QStringLiteral("%1: %2 does not fit").arg(placeOf(view, QString(), element)).arg(double(value)),
                QString::number(INT32_MIN), QString::number(INT32_MAX), ErrNo::Overflow);
}

// What of the project the order archive keeps nothing of (CSornDocument::NotArchived bits). The
// fixed-width choice counts only where the style also makes doors to measure: doors of a
// fixed-width-only style come back at their width from the archive.
int32_t notArchived(SornProject &project)
{
    const CDoorContainer &doors = *project.gDoors();
    int32_t bits = 0;
    if (project.Sidebars != 0)
        bits |= CSornDocument::SidePanels;
    if (doors.gLighting != 0)
        bits |= CSornDocument::Lighting;
    if (doors.gPositionStopQty > 0)
        bits |= CSornDocument::PositionStops;
    if (!project.gAccessories.empty())
        bits |= CSornDocument::Accessories;
    // The bit is set only when the set has doors and a style, is not a folding door, and the style
    // offers both fixed and free widths. The sizing chosen for the project's width and overlap
    // must also be the fixed one.
    if (doors.NumDoors() > 0 && doors.Style() != 0 && doors.gType != CatalogueFacts::FoldingDoorType
        && doors.OffersFixedAndFreeWidths() && doors.DoorTypesSizeFor(project.Width(), project.Overlap).fixedWidth)
        bits |= CSornDocument::FixedDoorWidths;
    return bits;
}

} // namespace

// --- From the live project -------------------------------------------------------------------

void CSornDocument::CreateDocument(SornProject &project)
{
    // PostOpt runs before any field is read, so the copy shows the project as PostOpt leaves it.
    project.PostOpt();

    gName = wellFormed(project.Name);
    gInteriorModel = project.gInteriorModel;
    gWallType = project.gWallType;
    gColorTheme = project.gColorTheme;
    gNumViews = project.TotalViews;
    gBatchOrderNo = wellFormed(project.c_BatchOrderNo);
    gCompany = wellFormed(project.c_Company);
    gResAdress = wellFormed(project.c_Res_Adress);
    gResCity = wellFormed(project.c_Res_City);
    gResZip = wellFormed(project.c_Res_zip);
    gCompFax = wellFormed(project.c_Comp_Fax);
    gCompPhone = wellFormed(project.c_Comp_Phone);
    gConditions = wellFormed(project.c_Conditions);
    gCustName = wellFormed(project.c_Cust_Name);
    gCustNo = wellFormed(project.c_Cust_No);
    gCustPhone = wellFormed(project.c_Cust_Phone);
    gDeliveryDate = wellFormed(project.c_Delivery_Date);
    gDtDate = wellFormed(project.c_Dt_Date);
    gDtValidity = wellFormed(project.c_Dt_Validity);
    gGoodsAddress = wellFormed(project.c_Goods_Address);
    gGoodsAddressLine2 = wellFormed(project.c_Goods_Address_Line2);
    gGoodsAddressCity = wellFormed(project.c_Goods_Address_City);
    gGoodsAddressZip = wellFormed(project.c_Goods_Address_Zip);
    gGoodsAddressAdditional = wellFormed(project.c_Goods_Address_Additional);
    gGoodsMark = wellFormed(project.c_Goods_Mark);
    gOrderDate = wellFormed(project.c_Order_Date);
    gOrderNo = wellFormed(project.c_OrderNo);
    gOther = wellFormed(project.c_Other);
    gExtraText = wellFormed(project.c_ExtraText);
    // Amounts are written with a point whatever the user's locale, so a file reads the same
    // everywhere.
    gExtraCost = DocumentNumber::fromCurrency(project.c_ExtraCost);
    gShowRabatt = DocumentNumber::fromLong(project.Showdiscount);
    gShowTax = DocumentNumber::fromLong(project.Showtax);
    gRebate1 = DocumentNumber::fromLong(project.Rebate(1));
    gRebate2 = DocumentNumber::fromLong(project.Rebate(2));
    gRebate3 = DocumentNumber::fromLong(project.Rebate(3));
    gRebate4 = DocumentNumber::fromLong(project.Rebate(4));
    gSalesman = wellFormed(project.c_Salesman);
    gDeliveryAddrIsCustomer = project.c_DeliveryAdrIsCustomer;
    gProjectId = project.gProjectId;
    gHeight = project.Height();
    gCeilingHeight = project.CeilingHeight();
    gTotalWidth = project.TotalWidth();
    gSideBars = project.Sidebars;
    gSideBarColor = project.SidebarColor;
    gOverlap = project.Overlap;
    gDateformat = gDateFormat();

    // Views are numbered from 1 here; AddView turns the number back into a 0-based index.
    for (int32_t n = 1; n <= int32_t(project.gViews.size()); ++n)
        AddView(project, n);

    // This also rewrites gCounted on the live project's articles.
    gArticles = groupedArticles(project.gArticles);

    // Each accessory becomes its own line with no grouping, and its name and cut height keep their
    // defaults.
    for (const auto &accessory : project.gAccessories) {
        CEDArticle line;
        line.gArticleId = accessory->gArticleId;
        line.gAmount = accessory->gAmount;
        line.gId = accessory->gId;
        line.gCutoffLength = accessory->gCutoffLength;
        gAccessories.push_back(line);
    }

    AddDoors(gDoors, *project.gDoors());
    // Computed last, from the live project rather than from the copied records.
    gNotArchived = notArchived(project);
}

std::vector<CEDArticle> CSornDocument::groupedArticles(const std::vector<std::shared_ptr<CArticle>> &lines)
{
    std::vector<CEDArticle> grouped;
    // Every article is reset first; afterwards only the ones that joined a group count.
    for (const auto &article : lines)
        article->gCounted = false;
    // The map keeps positions rather than pointers because push_back on grouped may move its
    // elements.
    std::unordered_map<int32_t, std::vector<size_t>> groupsById; // positions in `grouped`
    for (const auto &article : lines) {
        std::vector<size_t> &groups = groupsById[article->gId];
        CEDArticle *group = nullptr;
        for (const size_t position : groups) {
            // Lines group by catalogue id and exact equality of cut length, in order of first
            // appearance: id 7 with lengths 500, 500 and 300 gives two lines, with amounts 2 and
            // 1.
            if (grouped[position].gCutoffLength == article->gCutoffLength) {
                group = &grouped[position];
                break;
            }
        }
        // A NaN length never matches in the search, so each such article opens its own line. That
        // line keeps an amount of 0, and the article stays uncounted.
        if (!group) {
            CEDArticle line;
            line.gArticleId = article->gArticleId;
            line.gCutoffLength = article->gCutoffLength;
            // The name and the cut height come from the group's first article; later ones with
            // another height are merged into it.
            line.gCutoffHeight = article->gCutoffHeigth;
            line.gId = article->gId;
            line.gName = article->gName;
            groups.push_back(grouped.size());
            grouped.push_back(line);
            group = &grouped.back();
        }
        // A cut length that equals nothing, itself included (not a number), counts nowhere.
        if (group->gCutoffLength == article->gCutoffLength) {
            group->gAmount += 1;
            article->gCounted = true;
        }
    }
    return grouped;
}

void CSornDocument::AddView(SornProject &project, int32_t viewNumber)
{
    // at() throws std::out_of_range for a number outside 1 to the number of views.
    const CView &view = *project.gViews.at(size_t(viewNumber - 1));
    CEDView record;
    record.gSpacingLeft = float(view.gSetbackLeft);
    record.gSpacingRight = float(view.gSetbackRight);
    record.gWidth = Conv::toLong(double(project.GetWidth(viewNumber - 1)));
    record.gDepth = Conv::toLong(double(project.GetDepth(viewNumber - 1)));
    mViews.push_back(std::move(record));
    // The record is stored first and its items are built in place. The reference stays valid
    // because only added.gItems grows, never mViews.
    CEDView &added = mViews.back();
    for (const auto &item : view.gItems)
        AddItem(added, nullptr, *item);
}

void CSornDocument::AddItem(CEDView &view, CEDItem *parent, const cItem &item)
{
    CEDItem record;
    record.gDescription = wellFormed(item.gDescription);
    record.gDrawingId = item.gDrawingId;
    record.gId = item.gId;
    // The flag is stored as -1 for a linked item and 0 otherwise.
    record.gLinked = item.gLinked ? -1 : 0;
    record.gMatId = item.gMatId;
    record.gMeshId = item.gMeshId;
    record.gModuleId = item.gModuleId;
    record.gModuleType = item.gModuleType;
    record.gName = wellFormed(item.gName);
    record.gShowObjectId = item.gShowObjectId;
    record.gTrueObjectId = item.gTrueObjectId;
    record.gUniqueId = item.gUniqueId;
    for (int axis = 1; axis <= 3; ++axis) {
        record.gV[axis] = item.gV[axis];
        record.gCV[axis] = item.gCV[axis];
    }
    // Root items go into the view and children into their parent's gChilds.
    std::vector<CEDItem> &siblings = parent ? parent->gChilds : view.gItems;
    siblings.push_back(std::move(record));
    // The recursion appends only to added.gChilds, never to siblings, so this reference stays
    // valid.
    CEDItem &added = siblings.back();
    for (const auto &child : item.gChilds)
        AddItem(view, &added, *child);
}

void CSornDocument::AddDoors(CEDDoorContainer &target, const CDoorContainer &doors)
{
    target.gFloor = doors.gFloor;
    target.gNumDoors = doors.NumDoors();
    target.gNumFillings = doors.NumFillings();
    target.gProfile = doors.gProfile;
    target.gWall = doors.gWall;
    target.gStyle = doors.Style();
    target.gType = doors.gType;
    target.gLightColor = doors.gLightColor;
    target.gLighting = doors.gLighting;
    target.gLightQty = doors.gLightQty;
    target.gPositionStopQty = doors.gPositionStopQty;
    // Stored as 1 when the set's doors take the style's fixed widths, and 0 otherwise.
    target.gIsFixed = doors.IsFixed() ? 1 : 0;
    // Without it a reopened folding-door project would find no door article.
    target.gFoldingDoorMaterial = doors.gFoldingDoorMaterial;
    // Every occupied slot, also those at or above the number of doors; none lies past the last.
    for (int32_t slot = 0; slot <= doors.gDoors.GetLastIndex(); ++slot)
        if (const auto door = doors.gDoors.items(slot))
            AddDoor(target, *door, slot);
}

void CSornDocument::AddDoor(CEDDoorContainer &target, const CDoor &door, int32_t slot)
{
    CEDDoor record;
    // The live slot is kept as gIndex, so empty slots between doors survive in the record.
    record.gIndex = slot;
    target.gDoors.push_back(record);
    CEDDoor &added = target.gDoors.back();
    // Empty filling positions are skipped, and each stored filling keeps its position as gIndex.
    for (int32_t position = 0; position <= door.gFillings.GetLastIndex(); ++position)
        if (const auto filling = door.gFillings.items(position))
            AddFilling(added, filling->gId, position);
}

void CSornDocument::AddFilling(CEDDoor &target, int32_t fillingId, int32_t slot)
{
    CEDFilling record;
    record.gId = fillingId;
    record.gIndex = slot;
    target.gFillings.push_back(record);
}

// --- Files -----------------------------------------------------------------------------------

bool CSornDocument::ExportDocument(const QString &fileName, const ChildFilter &keepChild)
{
    // step is the value the error box reports as the line. It is 1 while the XML is built
    // (writeXml is given step and may change it) and 9 while the file is written.
    int32_t step = 1;
    try {
        const QByteArray bytes = writeXml(keepChild, step);
        step = 9;
        AtomicFile::write(fileName, bytes);
        return true;
    } catch (...) {
        // Every exception is caught and turned into text. The failure reaches the caller only as
        // false, after the box has been shown.
        const FailureInfo failure = describeFailure(std::current_exception());
        modError::ShowErrorBox(QStringLiteral("CSornDocument:ExportDocument at line ") + QString::number(step),
                               failure.description, QString());
        return false;
    }
}

void CSornDocument::ImportDocument(const QString &fileName)
{
    QFile file(fileName);
    // Testing for existence before opening lets a missing file report FileNotFound rather than an
    // access error.
    if (!file.exists())
        raiseError(ErrNo::FileNotFound, QStringLiteral("The project file %1 does not exist.").arg(fileName));
    if (!file.open(QIODevice::ReadOnly))
        raiseError(ErrNo::PathFileAccess, file.errorString());
    const auto tooLarge = [&] {
        raiseError(SornError::OwnError, QStringLiteral("The project file %1 is larger than %2 MiB.")
                                            .arg(fileName)
                                            .arg(DocumentBounds::MaxFileBytes >> 20));
    };
    // The size is checked before reading so that an oversized file is refused without being read.
    if (file.size() > DocumentBounds::MaxFileBytes)
        tooLarge();
    // The size may grow while the file is read; never read past the bound.
    const QByteArray bytes = file.read(DocumentBounds::MaxFileBytes + 1);
    if (bytes.size() > DocumentBounds::MaxFileBytes)
        tooLarge();
    // The error is checked after reading because read can stop early and return part of the file.
    if (file.error() != QFileDevice::NoError)
        raiseError(ErrNo::PathFileAccess, file.errorString());
    readXml(bytes);
}

// --- Bounds ----------------------------------------------------------------------------------

void CSornDocument::checkBounds() const
{
    using namespace DocumentBounds;
    // The real number of views is checked first, so too many views are reported under TooManyViews
    // rather than as a NumViews range.
    if (mViews.size() > size_t(MaxViews))
        outOfBounds({Record::Project, 0, "View count"}, int64_t(mViews.size()), 0, MaxViews, Rule::TooManyViews);
    checkRange({Record::Project, 0, "NumViews"}, gNumViews, MaxViews);
    checkRange({Record::Project, 0, "NumDoors"}, gDoors.gNumDoors, MaxDoorSlot);
    checkRange({Record::Project, 0, "NumFillings"}, gDoors.gNumFillings, MaxDoorSlot);
    checkRange({Record::Project, 0, "LightQty"}, gDoors.gLightQty, MaxQuantity);
    checkRange({Record::Project, 0, "PositionStopQty"}, gDoors.gPositionStopQty, MaxQuantity);
    // Door and filling slots share the bound MaxDoorSlot with the door and filling counts.
    for (const CEDDoor &door : gDoors.gDoors) {
        checkRange({Record::Door, door.gRowId, "Door Index"}, door.gIndex, MaxDoorSlot);
        for (const CEDFilling &filling : door.gFillings)
            checkRange({Record::Filling, filling.gRowId, "Filling Index"}, filling.gIndex, MaxDoorSlot);
    }
    // Height and view width report 1 as their lowest value; the size test itself is the same as
    // for the other lengths.
    checkSize(gHeight, {Record::Project, 0, "Height", true}, QStringLiteral("Height"), "1");
    checkSize(gCeilingHeight, {Record::Project, 0, "CeilingHeight", true}, QStringLiteral("CeilingHeight"));
    checkSize(gTotalWidth, {Record::Project, 0, "TotalWidth", true}, QStringLiteral("TotalWidth"));
    for (size_t view = 0; view < mViews.size(); ++view) {
        const CEDView &record = mViews[view];
        checkSize(record.gWidth, {Record::View, record.gRowId, "Width", true}, placeOf(view, QString(), "Width"), "1");
        checkSize(record.gDepth, {Record::View, record.gRowId, "Depth", true}, placeOf(view, QString(), "Depth"));
        checkSetback(record.gSpacingLeft, view, record, "SpacingLeft");
        checkSetback(record.gSpacingRight, view, record, "SpacingRight");
        checkItemSizes(record.gItems, view);
    }
}

void CSornDocument::checkCatalogueItems() const
{
    for (size_t view = 0; view < mViews.size(); ++view) {
        forEachItem(mViews[view].gItems, QString(), [&](const CEDItem &item, const auto &path) {
            // Every item id must be in gDBItems. The first missing one, in view order and then
            // tree order, is refused, and the throw ends the walk.
            if (gDBItems().items(item.gId))
                return;
            const QString name =
                item.gName.trimmed().isEmpty() ? QString() : QStringLiteral(" (named \"%1\" in the file)").arg(item.gName.trimmed());
            refused({Record::Item, item.gRowId, "Id"}, Rule::CatalogueItem,
                    QStringLiteral("%1: the catalogue has no item %2%3; the project opens with a catalogue that holds it.")
                        .arg(placeOf(view, path(), "Id"))
                        .arg(item.gId)
                        .arg(name));
        });
    }
}

void CSornDocument::checkOpenable() const
{
    // checkBounds runs first, so range refusals come before the refusals this check adds.
    checkBounds();
    const QString largest = QString::number(SizeLimits::MaxSize);
    if (mViews.empty())
        refused({Record::Project, 0, "NumViews"}, Rule::NoView, QStringLiteral("The project holds no wall view."));
    // checkBounds only checks the size limit, so a height of 0 or less is refused here.
    if (gHeight <= 0)
        refused({Record::Project, 0, "Height", true}, Rule::Range, QStringLiteral("Height: the walls are %1 mm high.").arg(gHeight),
                QStringLiteral("1"), largest);
    for (size_t view = 0; view < mViews.size(); ++view)
        if (mViews[view].gWidth <= 0)
            refused({Record::View, mViews[view].gRowId, "Width", true}, Rule::Range,
                    QStringLiteral("%1: the wall is %2 mm wide.").arg(placeOf(view, QString(), "Width")).arg(mViews[view].gWidth),
                    QStringLiteral("1"), largest);
    // The program writes the number of its views; the tabs show that many.
    if (!mNumViewsGiven)
        raiseError(SornError::OwnError, QStringLiteral("NumViews is missing: the project file does not say how many wall "
                                                       "views it holds. It holds %1; with NumViews %1 in its Project "
                                                       "element it opens.")
                                            .arg(mViews.size()));
    // A missing NumViews was raised above as a plain error with no place or rule. Here a NumViews
    // that was given must equal the number of views actually read.
    if (gNumViews != int32_t(mViews.size()))
        refused({Record::Project, 0, "NumViews"}, Rule::ViewCount,
                QStringLiteral("NumViews %1 differs from the number of wall views in the project, %2.")
                    .arg(gNumViews)
                    .arg(mViews.size()));
}
