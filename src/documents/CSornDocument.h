#pragma once

#include "CEDRecords.h"
#include "SornError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class CArticle;
class CDoor;
class CDoorContainer;
class CView;
class ProjectXmlWriter;
class SornProject;
class cItem;
namespace pugi {
class xml_node;
}

// The project document: a flat copy of one project (order and customer fields, wall views with
// their item trees, the bill of materials grouped into lines, the loose accessories and the door
// set) that every store of a project reads and writes. A document is made new, filled once (from
// the live project, a project XML file or the order archive), used and dropped.
//
// The project XML file: a declaration and the root `Document`, elements only, UTF-8. Two entry
// points carry the format without touching files, windows or program-wide state (toXml and
// readXml); ExportDocument and ImportDocument put them on files. None of the operations catches
// errors except ExportDocument: failures reach the caller as SornError.
class CSornDocument
{
public:
    // Which child items the writer stores; a child it rejects is left out with its subtree.
    using ChildFilter = std::function<bool(const CEDItem &)>;

    // A value of the document that the checks below or GetProject refuse, with the record and
    // the element it lies in. Its description names it as a project file does; an archived
    // order is refused by OpenProject naming the table, the column and the value as stored.
    class RefusedValue : public SornError
    {
    public:
        enum class Record { Project, View, Item, Door, Filling };
        // What would have gone through: a value from `lowest` to `highest` (Range), a number
        // (Number), an item the catalogue holds, at least one view, as many views as NumViews
        // says, at most `highest` views.
        enum class Rule { Range, Number, CatalogueItem, NoView, ViewCount, TooManyViews };
        struct Where
        {
            Record record = Record::Project;
            int32_t rowId = 0;          // gRowId of the record (archived orders)
            const char *element = "";   // the element of the project file
            bool millimetres = false;   // the value is a length
        };
        RefusedValue(const SornError &failure, const Where &where, Rule rule, QString lowest = {}, QString highest = {})
            : SornError(failure.number(), failure.description(), failure.source()), where(where), rule(rule),
              lowest(std::move(lowest)), highest(std::move(highest))
        {
        }
        Where where;
        Rule rule;
        QString lowest;
        QString highest;
    };

    CEDDoorContainer gDoors;
    std::vector<CEDArticle> gArticles;    // grouped furnishing lines
    std::vector<CEDArticle> gAccessories; // loose accessories
    int32_t gProjectId = 0;               // archived order, 0 when never archived
    QString gGUID;
    QString gName;
    QString gCustNo;
    QString gCompany;
    QString gResCity;
    QString gResZip;
    QString gResAdress;
    QString gCompPhone;
    QString gCompFax;
    QString gSalesman;
    QString gOrderDate;
    QString gDeliveryDate;
    QString gDtDate;
    QString gDtValidity;
    QString gCustName;
    QString gCustAddress;
    QString gCustPhone;
    QString gCustPhoneDay;
    QString gGoodsAddress;
    QString gGoodsAddressLine2;
    QString gGoodsAddressZip;
    QString gGoodsAddressCity;
    QString gGoodsAddressAdditional;
    QString gGoodsMark;
    QString gOther;
    QString gExtraText;
    QString gExtraCost;  // currency amount as text
    QString gRebate1;    // the four rebates, whole percent as text
    QString gRebate2;
    QString gRebate3;
    QString gRebate4;
    QString gShowTax;    // check-box values as text
    QString gShowRabatt;
    QString gConditions;
    QString gOrderNo;
    QString gBatchOrderNo;
    int32_t gDeliveryAddrIsCustomer = 0;
    int32_t gSideBars = 0;
    int32_t gSideBarColor = 0;
    int32_t gOverlap = 0;
    QString gDateformat;
    int32_t gInteriorModel = 0;
    int32_t gWallType = 0;
    int32_t gColorTheme = 0;
    int32_t gNumViews = 0;
    int32_t gHeight = 0;
    int32_t gCeilingHeight = 0; // of the project's current view
    int32_t gTotalWidth = 0;    // of the project's current view

    // What a project has that the order archive keeps nothing of, one bit each. An archived
    // order keeps these bits alone, so that reopening it can say what it comes back without.
    enum NotArchived : int32_t {
        SidePanels = 1,
        Lighting = 2,
        PositionStops = 4,
        Accessories = 8,
        FixedDoorWidths = 16, // fixed-width doors of a style that also makes doors to measure
    };
    // Set from the project by CreateDocument and archived with the order; read back by
    // LoadDocument, NotArchivedUnknown for an order archived without it. The archive now keeps
    // each of these kinds in further rows of its own; the bits speak for an order archived
    // before, whose reopening names what it comes back without.
    int32_t gNotArchived = 0;
    static constexpr int32_t NotArchivedUnknown = -1;
    // The most accessories an archived order keeps (each takes four property numbers, which are
    // 16-bit).
    static constexpr int32_t MostArchivedAccessories = 8167;

    // The wall views in view order.
    const std::vector<CEDView> &views() const { return mViews; }
    std::vector<CEDView> &views() { return mViews; }

    // --- From the live project (CSornDocument.cpp) ---------------------------------------------
    // Runs the project's post-generation (which rebuilds its bill of materials), then copies the
    // project into this new document: fields, views with every item of every tree, the bill of
    // materials grouped by article and exact cut length (first-seen order, each line counting
    // 1), the accessories and the door set with its occupied slots.
    void CreateDocument(SornProject &project);
    // The grouped lines of a bill of materials: one per article id and exact cut length
    // (single-precision equality; the cut height is not compared), in the order of each group's
    // first line, which gives the group its values; every line counts 1 and is marked counted.
    static std::vector<CEDArticle> groupedArticles(const std::vector<std::shared_ptr<CArticle>> &lines);

    // --- Project XML file (CSornDocumentXml.cpp) -------------------------------------------------
    // The file's bytes: UTF-8 without byte-order mark, no whitespace between elements, line ends
    // in texts as LF.
    QByteArray toXml(const ChildFilter &keepChild) const;
    // Reads a file's bytes into this new document. Unknown elements, other nodes and attributes
    // are passed over. Fails (nothing to use) on bytes that are not UTF-8 (whatever the file's
    // declaration says), that are not well-formed XML (the parser's
    // message and offset), elements nested deeper than 64, no `Document` element, an `Item`
    // before its view's `Properties`, items nested deeper than the item-tree limit, or a number
    // element whose text is no number (13) or does not fit its field (6).
    void readXml(const QByteArray &bytes);

    // Writes the file through the platform's atomic write. A failure shows the error box
    // ("CSornDocument:ExportDocument at line " and the failing step, 9 for saving) and returns
    // false; the old file then stays as it was.
    bool ExportDocument(const QString &fileName, const ChildFilter &keepChild = &CEDItem::ShouldSaveWithModule);
    // Reads the file into this new document: error 53 when it does not exist, 75 when it cannot
    // be read, 1000 when it is larger than 32 MiB; then as readXml.
    void ImportDocument(const QString &fileName);

    // Refuses (SornError 1000 naming the element and its value) a document whose counts and
    // indexes are out of bounds: more than 3 views, NumViews outside 0 to 3, door and filling
    // indexes and counts outside 0 to 99, light and position-stop quantities outside 0 to 999.
    // Also every size and position: heights, widths and depths of the walls and the items are
    // sizes the model keeps (0 to 32767 mm), positions fit a Single, setbacks a Long (error 6
    // naming the element and its value).
    void checkBounds() const;
    // A document a window can show and work on: checkBounds, then at least one view, NumViews
    // given (a file without it is refused as such) and the number of views, walls of a height and
    // widths above 0 (SornError 1000 naming what is missing).
    void checkOpenable() const;
    // Refuses a document holding an item whose catalogue Id the loaded catalogue lacks (SornError
    // 1000 naming the item's place, its name and the Id).
    void checkCatalogueItems() const;

    // --- Into a live project (CSornDocumentProject.cpp) ------------------------------------------
    // The project the document describes, built apart from the open project, which stays as it
    // was whatever happens. With a base project it starts from the base's values with no views,
    // accessories, bill of materials or doors; without one from a new project. Runs checkBounds,
    // checkCatalogueItems, GetProject and FillProjectWithItems (with the new project installed as
    // the open project meanwhile, since the catalogue's construction of linked children draws its
    // unique ids there); the caller makes the result the open project.
    std::shared_ptr<SornProject> BuildProject(const SornProject *base);
    // The project an Open makes of this document, ready to replace the open project: checkOpenable,
    // BuildProject, then its door set set up (its side panel gPanel the project's SidebarColor, as
    // the wizard leaves it; a door count no door style offers is SornError
    // 1000; the catalogue's door types loaded for it into gDoorTypes by the one door-width rule,
    // an order archived without its overlap given the overlap the wizard proposes for doors
    // made to measure, fixed-width doors without an overlap given the overlap their width leaves
    // over, the set validated against them, each sliding door given its door article) and its
    // bill of materials rebuilt. Doors the catalogue has no article for open unpriced; they, the
    // doors, fillings and profile the set was given, and what an order archived before the
    // archive kept it had (side panels, lighting, position stops, accessories, a fixed-width
    // choice the reopened doors lost), and the accessories, lighting, light colour, item
    // materials, modules and drawings the catalogue no longer has (CatalogueGaps; kept as the
    // document has them, unpriced) are told in `notes` (translated lines, none when the
    // project opened as the document has it). Any failure reaches the caller with gDoorTypes
    // and the open project as they were; a value of an archived order that the project cannot
    // take is refused naming the order, the table and column or property it lies in and the
    // value as stored (the caller shows it with ReportOrderFailure).
    std::shared_ptr<SornProject> OpenProject(const SornProject *base, QStringList *notes = nullptr);

    // Copies the project, customer and order fields into the project (a new one when none is
    // given) and returns it. Empty extra cost, rebate and switch texts become "0" in this
    // document first. A text that is no number fails with 13, a value too large for its field 6.
    std::shared_ptr<SornProject> GetProject(std::shared_ptr<SornProject> project);
    // Rebuilds the views with their item trees, the accessories and the doors of the open
    // project (error 91 without one). Items get their snap points and their linked children from
    // the catalogue (those stored with modules come from the document, after them).
    void FillProjectWithItems();
    // Sets the door set's values from the document and stores a new door at each document
    // door's slot, with its fillings.
    void GetDoors(CDoorContainer &doors, const CEDDoorContainer &source);
    void GetFillings(CDoor &door, const CEDDoor &source);

    // --- Order archive in the catalogue database (CSornDocumentArchive.cpp) ---------------------
    // Writes this document as a new order: a `projects` row, its 27 `pp_values` rows and the
    // further ones that keep what those do not (CSornDocumentArchive.cpp lists them), the views
    // with their item trees (children only where ShouldSaveWithModule accepts them), the doors and
    // their fillings, every value bound, in one transaction. Each row keeps an id that fits a Long
    // and that no row of the archive names (ArchiveIds), moved there on SQLite when the database
    // gave it another; the rows of one table rise in the order written. Sets gProjectId and gGUID
    // from the row the database stored. A document already archived (gProjectId above 0), a refused row or
    // a guid that is no GUID writes nothing: the box (program title, OK) shows why, gProjectId
    // and gGUID are as before the call, and the result is false.
    // `beforeCommit`, when given, runs inside the transaction once every row is stored (gProjectId
    // and gGUID set), so that what belongs to the order outside the database is made before the
    // order exists. When it raises, the rows are rolled back, gProjectId and gGUID are restored,
    // no box is shown and its failure reaches the caller.
    bool SaveDocument(const std::function<void()> &beforeCommit = {});
    // Removes the archived order gProjectId (the rows SaveDocument wrote, in one transaction) and
    // sets gProjectId to 0 and gGUID empty. A document that names no order, or a failing
    // statement, removes nothing: the failure is logged, shown in the box unless `showBox` is false
    // (the caller tells the user), and the result is false. Without the box, the words that tell a
    // log that cannot be written go to `logNote`, when given, for the caller's box.
    bool RemoveDocument(bool showBox = true, QString *logNote = nullptr);
    // The steps of SaveDocument; they run inside its transaction and pass every failure up.
    void SaveView(const CEDView &view, int32_t position);
    void SaveItem(const CEDItem &item, int32_t parentRowId, int32_t viewRowId);
    void SaveDoor(const CEDDoor &door);
    void SaveFilling(const CEDFilling &filling, int32_t doorRowId);

    // Reads the archived order `orderId` into this new document (gGUID stays empty; the row ids go
    // into the records' gRowId); OpenProject then opens it as an archived order. Unknown order
    // ("Project Id not found!"), a NULL outside the texts of properties 1 to 27, a number that is
    // none or does not fit its field, a property row the send always writes that is missing (1 to
    // 27; 28 and the further rows when the order has any of them; an accessory's), rows of an
    // accessory past their count, items nested deeper than the item-tree limit, an item row met
    // twice, an item row of the order's views that their trees do not reach, an item row of another
    // view (another order's) under one of the order's items, or fewer or more item rows in the
    // trees than the order was archived with end the load: the box names the order,
    // where the damage lies and what it holds; the failure is logged and the result is false.
    bool LoadDocument(int32_t orderId);
    // One level of items below `parentRowId` (-1 or less: the view's top level) and, depth first,
    // the levels below each; `level` is the depth of the level read (the top level is 1) and
    // `seenRows` the item rows read so far in this load.
    void LoadItems(int32_t viewRowId, CEDView &view, int32_t parentRowId, CEDItem *parent, int level,
                   std::unordered_set<int32_t> &seenRows);
    void LoadFillings(int32_t doorRowId, CEDDoor &door);

    // The SQL condition that the row id `column` (of `projects` or another archive table) is one
    // the archive gives its rows: from 1 to the largest Long (SaveDocument moves a row the database
    // numbered past it). A `projects` row outside that range is no order of this program (another
    // program's, or damage) and cannot be opened or followed: the readers of the orders pass it over.
    static QString KeptIdCondition(const QString &column);

    // Whether the document was read from the order archive (LoadDocument).
    bool IsArchivedOrder() const { return mArchivedOrder; }
    // The one report of a failure to read or open an archived order: logged once under `procedure`,
    // then shown in the box of the program's title with an OK button.
    static void ReportOrderFailure(const char *procedure, std::exception_ptr failure);

private:
    std::shared_ptr<SornProject> openProject(const SornProject *base, QStringList *notes);
    // Refuses this archived order for a value its project cannot take: SornError with the
    // text of the damaged-order box, naming the order, the table and column (or property) the
    // value lies in, the value as stored and what would have gone through.
    [[noreturn]] void refuseArchived(const RefusedValue &value) const;

    void AddView(SornProject &project, int32_t viewNumber);
    void AddItem(CEDView &view, CEDItem *parent, const cItem &item);
    void AddDoors(CEDDoorContainer &target, const CDoorContainer &doors);
    void AddDoor(CEDDoorContainer &target, const CDoor &door, int32_t slot);
    void AddFilling(CEDDoor &target, int32_t fillingId, int32_t slot);

    // The writer's steps; `step` follows the steps of ExportDocument for its error box.
    QByteArray writeXml(const ChildFilter &keepChild, int32_t &step) const;
    void ExportView(ProjectXmlWriter &out, const CEDView &view, const ChildFilter &keepChild) const;
    void ExportItem(ProjectXmlWriter &out, const CEDItem &item, const ChildFilter &keepChild) const;
    void ExportAccessory(ProjectXmlWriter &out, const CEDArticle &accessory) const;
    void ExportDoors(ProjectXmlWriter &out, const CEDDoorContainer &doors) const;
    void ExportDoor(ProjectXmlWriter &out, const CEDDoor &door) const;
    void ExportFilling(ProjectXmlWriter &out, const CEDFilling &filling) const;

    // The readers, one per element kind, given the element and its nesting depth.
    void ImportProject(const pugi::xml_node &element, int depth);
    void ImportCustomerInfo(const pugi::xml_node &element, int depth);
    void ImportView(const pugi::xml_node &element, int depth);
    void ImportViewProperties(const pugi::xml_node &element, int depth, CEDView &view);
    void ImportItem(const pugi::xml_node &element, int depth, CEDView &view, CEDItem *parent, int level);
    void ImportAccessory(const pugi::xml_node &element, int depth);
    void ImportDoors(const pugi::xml_node &element, int depth, CEDDoorContainer &doors);
    void ImportDoor(const pugi::xml_node &element, int depth, CEDDoorContainer &doors);
    void ImportFilling(const pugi::xml_node &element, int depth, CEDDoor &door);

    void GetItems(CView &view, cItem *parent, const CEDView &sourceView, const CEDItem *sourceParent,
                  int32_t colorTheme, int32_t wallType);

    std::vector<CEDView> mViews;
    bool mNumViewsGiven = true; // false: read from a file without NumViews
    bool mArchivedOrder = false; // read from the order archive
    // Of an archived order: the NotArchived kinds whose every row the archive gave back, and
    // whether it gave back the overlap.
    int32_t mKeptKinds = 0;
    bool mOverlapKept = false;
};
