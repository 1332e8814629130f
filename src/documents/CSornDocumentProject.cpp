// A document into a live project: the project's fields, views and item trees (with the linked
// children the catalogue makes), accessories and door set.

#include "CSornDocument.h"

#include "CArticle.h"
#include "CDoor.h"
#include "CDoorContainer.h"
#include "CFilling.h"
#include "CView.h"
#include "CatalogueGaps.h"
#include "CatalogueFacts.h"
#include "CatalogueLists.h"
#include "Conversions.h"
#include "DocumentNumbers.h"
#include "DoorCatalogue.h"
#include "ResultSet.h"
#include "SornError.h"
#include "SornProject.h"
#include "TextTranslator.h"
#include "cItem.h"
#include "modLanguage.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace {

using Refused = CSornDocument::RefusedValue;

// A whole number of the document into a 16-bit field of the project.
int16_t integer(int32_t value, const char *element)
{
    if (value < INT16_MIN || value > INT16_MAX)
        throw Refused(SornError(ErrNo::Overflow, QStringLiteral("%1: %2 does not fit").arg(QLatin1String(element)).arg(value)),
                      {Refused::Record::Project, 0, element}, Refused::Rule::Range, QString::number(INT16_MIN),
                      QString::number(INT16_MAX));
    return int16_t(value);
}

// A number the document holds as text: one that is none, or does not fit, is refused as such.
template <typename Read>
auto numberIn(const char *element, const Read &read)
{
    try {
        return read();
    } catch (const Refused &) {
        throw;
    } catch (const SornError &failure) {
        throw Refused(failure, {Refused::Record::Project, 0, element}, Refused::Rule::Number);
    }
}

int16_t integer(const QString &text, const char *element)
{
    return integer(numberIn(element, [&] { return DocumentNumber::toLong(text, element); }), element);
}

// Makes a project the open project for as long as it lives, and puts the previous one back on
// every path out.
class InstalledProject
{
public:
    explicit InstalledProject(std::shared_ptr<SornProject> project) : previous_(gProject())
    {
        gProject() = std::move(project);
    }
    ~InstalledProject() { gProject() = std::move(previous_); }
    InstalledProject(const InstalledProject &) = delete;
    InstalledProject &operator=(const InstalledProject &) = delete;

private:
    std::shared_ptr<SornProject> previous_;
};

// The base's values with nothing of its content: no views, items, accessories, bill of materials
// or doors.
std::shared_ptr<SornProject> emptyCopyOf(const SornProject &base)
{
    auto project = std::make_shared<SornProject>(base);
    project->gViews.clear();
    project->gItemList.clear();
    project->gModelPreview.clear();
    project->gArticles.clear();
    project->gAccessories.clear();
    project->gDoors() = std::make_shared<CDoorContainer>();
    return project;
}

// Refuses a door count that no door style offers: no version of the program writes one.
void checkDoorCount(const CDoorContainer &doors)
{
    const bool folding = doors.gType == CatalogueFacts::FoldingDoorType;
    const int32_t most = folding ? CatalogueFacts::MostFoldingDoors : CatalogueFacts::MostSlidingDoors;
    if (doors.NumDoors() > most)
        throw Refused(SornError(SornError::OwnError, QStringLiteral("Doors: no door style offers %1 %2doors (NumDoors %1).")
                                                         .arg(doors.NumDoors())
                                                         .arg(folding ? QStringLiteral("folding ") : QString())),
                      {Refused::Record::Project, 0, "NumDoors"}, Refused::Rule::Range, QStringLiteral("0"),
                      QString::number(most));
}

// What of the door set opens otherwise than the document has it, for the user: sliding doors
// that the catalogue gave no door article (they are not priced), and the doors, fillings,
// profile and number of fillings that the set lacked or the catalogue no longer offers, put in by
// Validate.
QStringList doorSetNotes(SornProject &project, const DoorTypesSize &size, const std::vector<DoorSetRepair> &repairs)
{
    QStringList notes;
    if (const QString unpriced = CatalogueGaps::unpricedDoors(project, size.width); !unpriced.isEmpty())
        notes << unpriced;
    QStringList filled;
    for (const DoorSetRepair &repair : repairs) {
        const QString door = QString::number(repair.door + 1);
        switch (repair.kind) {
        case DoorSetRepair::Door:
            filled << modLanguage::FillPlaceholders(translated("OPEN_FILLED_DOOR"), {{"%D%", door}});
            break;
        case DoorSetRepair::Filling:
            filled << modLanguage::FillPlaceholders(translated("OPEN_FILLED_FILLING"),
                                                    {{"%D%", door}, {"%F%", QString::number(repair.filling + 1)}});
            break;
        case DoorSetRepair::Profile: filled << translated("OPEN_FILLED_PROFILE"); break;
        case DoorSetRepair::NumFillings:
            filled << modLanguage::FillPlaceholders(translated("OPEN_FILLED_NUM_FILLINGS"),
                                                    {{"%N%", QString::number(project.gDoors()->NumFillings())},
                                                     {"%O%", QString::number(repair.replaced)}});
            break;
        }
    }
    if (!filled.isEmpty())
        notes << modLanguage::FillPlaceholders(translated("OPEN_DOORS_FILLED_IN"),
                                               {{"%L%", filled.join(QStringLiteral(", "))}});
    return notes;
}

// The overlap the wizard proposes for the set's style; 0 when the catalogue no longer holds the
// style's limits (its doors then open unpriced, and the box says so).
int16_t proposedOverlap(const CDoorContainer &doors)
{
    try {
        return doors.ProposedOverlap();
    } catch (const SornError &error) {
        if (error.number() == ResultSet::NoCurrentRow || error.number() == ErrNo::InvalidNull)
            return 0;
        throw;
    }
}

// Whether doors that reopened made to measure are sold as the fixed-width doors the order was
// sent with: the wizard closes the opening with the set's number of doors of one fixed width,
// the reopened doors have that width, and each is the fixed-width door article of that width (so
// its price and cut length are those sent).
bool soldAsFixedWidths(const CDoorContainer &doors, const DoorTypesSize &size, double opening)
{
    CDoorContainer::FixedDoorFit fit;
    try {
        fit = CDoorContainer::FitFixedDoors(opening, modMain::FixedDoorWidths(doors.Style()), doors.MinOverlap(),
                                            doors.MaxOverlap());
    } catch (const SornError &error) {
        if (error.number() == ResultSet::NoCurrentRow || error.number() == ErrNo::InvalidNull)
            return false;
        throw;
    }
    if (!fit.closes || fit.doors != doors.NumDoors() || fit.doorWidth != size.width)
        return false;
    const float width = float(fit.doorWidth);
    for (int32_t i = 0; i < doors.NumDoors(); ++i) {
        const auto door = doors.gDoors.items(i);
        const auto article = door ? gDBArticles().items(door->gArtId) : nullptr;
        if (!article || article->gDimID == 0 || article->gCVMin[1] != width || article->gCVMax[1] != width)
            return false;
    }
    return true;
}

// What an archived order was sent with that the archive kept nothing of, for the user: the side
// panels, lighting, position stops and accessories it had, and fixed-width doors that came back
// made to measure; `kept` are the kinds the archive gave back after all. An order archived
// without that record may have had any of them.
QStringList notArchivedNotes(int32_t bits, int32_t kept, const CDoorContainer &doors, const DoorTypesSize &size,
                             double opening)
{
    const bool unrecorded = bits < 0;
    if (unrecorded) {
        bits = CSornDocument::SidePanels | CSornDocument::Lighting | CSornDocument::PositionStops
               | CSornDocument::Accessories;
        if (doors.NumDoors() > 0 && doors.OffersFixedAndFreeWidths())
            bits |= CSornDocument::FixedDoorWidths;
    }
    bits &= ~kept;
    static const std::pair<int32_t, const char *> kinds[] = {
        {CSornDocument::SidePanels, "OPEN_LACKS_SIDE_PANELS"},
        {CSornDocument::Lighting, "OPEN_LACKS_LIGHTING"},
        {CSornDocument::PositionStops, "OPEN_LACKS_POSITION_STOPS"},
        {CSornDocument::Accessories, "OPEN_LACKS_ACCESSORIES"},
        {CSornDocument::FixedDoorWidths, "OPEN_LACKS_FIXED_WIDTHS"},
    };
    QStringList lacks;
    for (const auto &[bit, key] : kinds) {
        // Doors that still came back at a fixed width, or as the doors of one, lost nothing.
        if ((bits & bit) == 0
            || (bit == CSornDocument::FixedDoorWidths && (size.fixedWidth || soldAsFixedWidths(doors, size, opening))))
            continue;
        lacks << translated(key);
    }
    if (lacks.isEmpty())
        return {};
    return {modLanguage::FillPlaceholders(translated(unrecorded ? "OPEN_ORDER_UNRECORDED" : "OPEN_ORDER_LACKS"),
                                          {{"%L%", lacks.join(QStringLiteral(", "))}})};
}

} // namespace

std::shared_ptr<SornProject> CSornDocument::BuildProject(const SornProject *base)
{
    checkBounds();
    checkCatalogueItems();
    std::shared_ptr<SornProject> project = base ? emptyCopyOf(*base) : std::make_shared<SornProject>();
    GetProject(project);
    InstalledProject installed(project);
    FillProjectWithItems();
    // Items placed while building are no steps of the user: the opened project starts without history.
    project->undoStack().Clear();
    return project;
}

std::shared_ptr<SornProject> CSornDocument::OpenProject(const SornProject *base, QStringList *notes)
{
    try {
        return openProject(base, notes);
    } catch (const RefusedValue &value) {
        // An archived order is refused naming the value as the archive holds it.
        if (mArchivedOrder)
            refuseArchived(value);
        throw;
    }
}

std::shared_ptr<SornProject> CSornDocument::openProject(const SornProject *base, QStringList *notes)
{
    checkOpenable();
    const CDSCollection<CDBDoorType> doorTypes = gDoorTypes();
    try {
        std::shared_ptr<SornProject> project = BuildProject(base);
        // The bill of materials counts with the project's own figures (its screw holes), which
        // the articles read from the open project.
        InstalledProject installed(project);
        CDoorContainer &doors = *project->gDoors();
        // As the wizard leaves the door set: the side panel the project's, no filling selected (a
        // filling picked on the door tab then goes to every door, not to the first door's top one).
        doors.gPanel = project->SidebarColor;
        doors.SetSelection(-1, -1);
        checkDoorCount(doors);
        // An order archived without its overlap: doors made to measure take the one the wizard
        // proposes for the style, so that they come back at the width they were sent with.
        if (mArchivedOrder && !mOverlapKept && project->Overlap <= 0 && doors.NumDoors() > 0 && !doors.FixedWidthsOnly())
            project->Overlap = proposedOverlap(doors);
        const DoorTypesSize size = doors.LoadDoorTypes(project->Width(), project->Overlap, project->Height());
        // Fixed-width doors overlap by what their width leaves over, as the wizard works it out,
        // where the source kept no overlap.
        if (size.fixedWidth && project->Overlap <= 0 && doors.NumDoors() > 1
            && double(size.width) * doors.NumDoors() > project->Width())
            project->Overlap =
                Conv::toInteger(double(CDoorContainer::FixedDoorOverlap(project->Width(), size.width, doors.NumDoors())));
        std::vector<DoorSetRepair> repairs;
        doors.Validate(&repairs);
        QStringList opened;
        if (mArchivedOrder)
            opened = notArchivedNotes(gNotArchived, mKeptKinds, doors, size, project->Width());
        opened << doorSetNotes(*project, size, repairs);
        // What else the catalogue no longer has: kept as the document has it, each line named.
        opened << CatalogueGaps::lines(*project);
        project->PostOpt();
        if (notes)
            *notes = opened;
        return project;
    } catch (...) {
        gDoorTypes() = doorTypes;
        throw;
    }
}

std::shared_ptr<SornProject> CSornDocument::GetProject(std::shared_ptr<SornProject> project)
{
    if (!project)
        project = std::make_shared<SornProject>();
    SornProject &p = *project;
    p.Name = gName;
    p.gProjectId = gProjectId;
    p.gInteriorModel = gInteriorModel;
    p.gWallType = gWallType;
    p.gColorTheme = gColorTheme;
    p.TotalViews = integer(gNumViews, "NumViews");

    p.t_PrintOverview = true;
    p.t_PrintList = true;
    p.t_PrintDesign = true;
    p.t_Discount = true;

    p.c_BatchOrderNo = gBatchOrderNo;
    p.c_Company = gCompany;
    p.c_Res_Adress = gResAdress;
    p.c_Res_City = gResCity;
    p.c_Res_zip = gResZip;
    p.c_Comp_Fax = gCompFax;
    p.c_Comp_Phone = gCompPhone;
    p.c_Conditions = gConditions;
    p.c_Cust_Name = gCustName;
    p.c_Cust_No = gCustNo;
    p.c_Cust_Phone = gCustPhone;
    p.c_Delivery_Date = gDeliveryDate;
    p.c_Dt_Date = gDtDate;
    p.c_Dt_Validity = gDtValidity;
    p.c_Goods_Address = gGoodsAddress;
    p.c_Goods_Address_Line2 = gGoodsAddressLine2;
    p.c_Goods_Address_Zip = gGoodsAddressZip;
    p.c_Goods_Address_City = gGoodsAddressCity;
    p.c_Goods_Address_Additional = gGoodsAddressAdditional;
    p.c_Goods_Mark = gGoodsMark;
    p.c_Order_Date = gOrderDate;
    p.c_OrderNo = gOrderNo;
    p.c_Other = gOther;
    p.c_ExtraText = gExtraText;

    for (QString *text : {&gExtraCost, &gRebate2, &gRebate3, &gRebate4, &gRebate1, &gShowTax, &gShowRabatt})
        if (text->isEmpty())
            *text = QStringLiteral("0");
    // A point or a comma as decimal separator, whatever the locale: files from either read alike.
    p.c_ExtraCost = numberIn("ExtraCost", [&] { return Currency(DocumentNumber::toDouble(gExtraCost, "ExtraCost")); });
    p.LetRebate(1, integer(gRebate1, "Rabatt1"));
    p.LetRebate(2, integer(gRebate2, "Rabatt2"));
    p.LetRebate(3, integer(gRebate3, "Rabatt3"));
    p.LetRebate(4, integer(gRebate4, "Rabatt4"));
    p.Showtax = numberIn("ShowTax", [&] { return DocumentNumber::toLong(gShowTax, "ShowTax"); });
    p.Showdiscount = numberIn("VisaRabatt", [&] { return DocumentNumber::toLong(gShowRabatt, "VisaRabatt"); });

    p.c_Salesman = gSalesman;
    p.c_DeliveryAdrIsCustomer = gDeliveryAddrIsCustomer;

    p.LetHeight(integer(gHeight, "Height"));
    p.LetCeilingHeight(integer(gCeilingHeight, "CeilingHeight"));
    p.LetTotalWidth(integer(gTotalWidth, "TotalWidth"));
    p.Sidebars = integer(gSideBars, "SideBars");
    p.SidebarColor = integer(gSideBarColor, "SideBarColor");
    p.Overlap = integer(gOverlap, "Overlap");
    return project;
}

void CSornDocument::FillProjectWithItems()
{
    if (!gProject())
        raiseError(ErrNo::ObjectNotSet);
    SornProject &project = *gProject();

    project.gViews.clear();
    const SornProject::UniqueIdCount uniqueIds(project);
    int32_t index = 0;
    for (const CEDView &source : mViews) {
        auto view = std::make_shared<CView>();
        view->gSetbackLeft = Conv::toLong(double(source.gSpacingLeft));
        view->gSetbackRight = Conv::toLong(double(source.gSpacingRight));
        project.SetWidth(index, float(source.gWidth));
        project.SetDepth(index, float(source.gDepth));
        project.gViews.push_back(view);
        GetItems(*view, nullptr, source, nullptr, project.gColorTheme, project.gWallType);
        ++index;
    }

    project.gAccessories.clear();
    for (const CEDArticle &source : gAccessories) {
        auto accessory = std::make_shared<CArticle>();
        accessory->gId = source.gId;
        accessory->gAmount = source.gAmount;
        accessory->gArticleId = source.gArticleId;
        accessory->gCutoffLength = source.gCutoffLength;
        accessory->gPriceFactor = 1.0;
        // Named and priced as when it was added, cut to its stored length.
        if (const auto article = gDBArticles().items(source.gId))
            SornProject::SetAccessoryArticle(*accessory, *article, source.gCutoffLength);
        else // kept with its number, and said to be unpriced wherever its name shows
            accessory->gName = translated("ACCESSORY_NOT_IN_CATALOGUE");
        project.gAccessories.push_back(accessory);
    }

    GetDoors(*project.gDoors(), gDoors);

    // Objects placed from now on take numbers after the saved ones (a file keeps no counter); after
    // an object with the largest 32-bit number the counter stays there (SornProject::AssignObjectId).
    int32_t highest = -1;
    const std::function<void(const cItem &)> visit = [&](const cItem &node) {
        highest = std::max(highest, node.gTrueObjectId);
        for (const auto &child : node.gChilds)
            visit(*child);
    };
    for (const auto &view : project.gViews)
        for (const auto &root : view->gItems)
            visit(*root);
    const int32_t next = highest < std::numeric_limits<int32_t>::max() ? highest + 1 : highest;
    project.gCurObjectId = std::max(project.gCurObjectId, next);
}

void CSornDocument::GetItems(CView &view, cItem *parent, const CEDView &sourceView, const CEDItem *sourceParent,
                             int32_t colorTheme, int32_t wallType)
{
    const std::vector<CEDItem> &sources = sourceParent ? sourceParent->gChilds : sourceView.gItems;
    std::vector<std::shared_ptr<cItem>> &targets = parent ? parent->gChilds : view.gItems;
    for (const CEDItem &source : sources) {
        auto item = std::make_shared<cItem>();
        item->gDescription = source.gDescription;
        item->gDrawingId = source.gDrawingId;
        item->gId = source.gId;
        item->gLinked = source.gLinked != 0;
        item->gMatId = source.gMatId;
        item->gMeshId = source.gMeshId;
        item->gModuleId = source.gModuleId;
        item->gModuleType = source.gModuleType;
        item->gName = source.gName;
        item->gShowObjectId = source.gShowObjectId;
        item->gTrueObjectId = source.gTrueObjectId;
        item->gUniqueId = source.gUniqueId;
        for (int axis = 1; axis <= 3; ++axis) {
            item->gV[axis] = source.gV[axis];
            item->gCV[axis] = source.gCV[axis];
        }
        item->LoadSnapPoints();
        // As when the item is placed, so that its linked children inherit the door-joint
        // behaviour.
        if (const auto definition = item->GetDefinition())
            item->gVariableZDepth = definition->gVariableZDepth;
        // The linked children the catalogue makes by itself, then those the document holds.
        AxisVector extent(item->gCV[1], item->gCV[2], 0.0f);
        item->LoadChilds(extent, colorTheme, wallType, 0, true);
        // They belong to the item's object, as when it was placed: the bill of materials numbers
        // the objects as they were saved.
        for (const auto &child : item->gChilds)
            gProject()->AssignObjectId(item.get(), *child);
        GetItems(view, item.get(), sourceView, &source, colorTheme, wallType);
        targets.push_back(item);
        if (!parent)
            gProject()->PlacedRootTree(*item);
    }
}

void CSornDocument::GetDoors(CDoorContainer &doors, const CEDDoorContainer &source)
{
    doors.LetStyle(source.gStyle);
    doors.gType = source.gType;
    doors.gFloor = source.gFloor;
    doors.LetNumDoors(source.gNumDoors);
    doors.LetNumFillings(source.gNumFillings);
    doors.gProfile = source.gProfile;
    doors.gWall = source.gWall;
    doors.gLightColor = source.gLightColor;
    doors.gLighting = source.gLighting;
    doors.gLightQty = source.gLightQty;
    doors.gPositionStopQty = source.gPositionStopQty;
    doors.gFoldingDoorMaterial = source.gFoldingDoorMaterial;
    doors.LetIsFixed(source.gIsFixed != 0);
    for (const CEDDoor &sourceDoor : source.gDoors) {
        auto door = std::make_shared<CDoor>();
        doors.gDoors.setItems(sourceDoor.gIndex, door);
        GetFillings(*door, sourceDoor);
    }
}

void CSornDocument::GetFillings(CDoor &door, const CEDDoor &source)
{
    for (const CEDFilling &sourceFilling : source.gFillings) {
        auto filling = std::make_shared<CFilling>();
        filling->gId = sourceFilling.gId;
        door.gFillings.setItems(sourceFilling.gIndex, filling);
    }
}
