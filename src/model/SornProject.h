#pragma once

#include "ArticleSlotIndex.h"
#include "CArticle.h"
#include "CDoorContainer.h"
#include "CView.h"
#include "Conversions.h"
#include "OpenProject.h"
#include "SornArticle.h"
#include "UndoStack.h"
#include "cItem.h"

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct CDBArticle;
class ResultSet;

// The open project: the room and its wall views with their item trees, the sliding-door set,
// the bill of materials and the loose accessories, the customer, reseller and order data, the
// print options and price settings, and the state of a mouse drag. Lengths are millimetres.
// Per-view members act on `CurrentView`; a view index outside 0 to 2 fails with error 9 and a
// value outside the 16-bit range with error 6, storing nothing.
class SornProject
{
public:
    QString Name;
    int16_t TotalViews = 0;
    int16_t CurrentView = 0;
    bool t_PrintOverview = false;
    bool t_PrintList = false;
    bool t_PrintDesign = false;
    bool t_Detailed = false;
    bool t_Landscape = false;
    bool t_Discount = false;
    int16_t Sidebars = 0;     // side panels: bits 1 and 2, 3 for both, 0 none
    int16_t SidebarColor = 0; // side-panel material
    float gMCapX = 0.0f;      // capture point of the mouse drag
    float gMCapY = 0.0f;
    int32_t gEditMode = 0;    // 1 while a drag is under way
    int16_t FirstTime = 0;
    int16_t LoadTime = 0; // 1 for an opened project, 0 for one the wizard made
    int32_t gWallType = 0;
    int32_t gInteriorModel = 0; // -1 for none
    QVariant tax;               // VAT factor
    int32_t Showtax = 0;
    int32_t Showdiscount = 0;
    int16_t Overlap = 0;        // overlap of neighbouring doors
    int16_t Divider = 0;        // fillings per door chosen
    QString c_Cust_No;
    QString c_Company;
    QString c_Res_Adress;
    QString c_Res_zip;
    QString c_Res_City;
    QString c_Comp_Phone;
    QString c_Comp_Fax;
    QString c_Salesman;
    QString c_Order_Date;
    QString c_Delivery_Date;
    QString c_Dt_Date;
    QString c_Dt_Validity;
    QString c_Cust_Name;
    QString c_Cust_Phone;
    QString c_Goods_Address;
    QString c_Goods_Address_Line2;
    QString c_Goods_Address_Zip;
    QString c_Goods_Address_City;
    QString c_Goods_Address_Additional;
    QString c_Goods_Mark;
    QString c_Other;
    QString c_Conditions;
    QString c_OrderNo;
    QString c_BatchOrderNo;
    int32_t c_DeliveryAdrIsCustomer = 0;
    QString c_ExtraText;
    Currency c_ExtraCost;
    std::vector<std::shared_ptr<CArticle>> gAccessories;
    std::vector<std::shared_ptr<CView>> gViews; // the view with index i at position i
    ItemList gItemList;                         // every item of every view, flattened
    std::vector<std::shared_ptr<CArticle>> gArticles; // the bill of materials
    int32_t gCurObjectId = 0;                   // next object number; never goes back (AssignObjectId)
    bool FoundArticlesForAllItems = false;
    QString MissingArticles;                    // "name(id)" entries joined by ", "
    ItemList gModelPreview;
    bool Changed = false;
    bool doors = false; // an opened project with doors
    bool HojdPris = false; // the height surcharge of a new project
    // The full path of the file last opened or saved as; empty for a project never in a file.
    // Known only while the program runs: documents carry the bare Name.
    QString filePath;
    int32_t gProjectId = 0;
    int32_t gColorTheme = 0;
    bool ShowMsgBoxMissingArticles = false;

    // The sliding-door set, created empty on first use; assignable.
    std::shared_ptr<CDoorContainer> &gDoors();

    // The steps undo can take back in this project, the last one on top. A new project has none;
    // the project's own operations record here, never in another project's history.
    UndoStack &undoStack() { return undoStack_; }
    const UndoStack &undoStack() const { return undoStack_; }

    // The door front (SornProjectDoors.cpp). The width of one door of the door set, as the door
    // catalogue is read for the set across the wall (CDoorContainer::DoorTypesSizeFor): a door of
    // a fixed catalogue width is that width; a door made to measure is
    // floor((Width + Overlap * (N - 1)) / N) for its N doors, so that N doors overlapping by
    // Overlap span the width. 0 when the set has no doors. Every door size the user sees or the
    // maker receives reads it.
    int16_t DoorWidth() const;
    // For an item along the wall (left edge x, width cx, from the wall's left edge): in `shift`
    // the move that takes it out of the first door joint from the left that it reaches into (the
    // smaller of the moves to either side of the joint, the positive one on a tie), else 0.
    void DoorOverlapCollision(float x, float cx, float &shift) const;
    // The first door joint from the left that the item reaches into, with that move; none when
    // it reaches into no joint (touching a joint's edge is not reaching in) or the set has one
    // door or none.
    std::optional<DoorJoint> DoorJointAt(float x, float cx) const;

    // Rebate percentage of a price group: 1 doors, 2 side panels, 3 furnishing, 4 accessories.
    int16_t Rebate(int32_t index) const;
    void LetRebate(int32_t index, int16_t value);

    int16_t Width() const;
    // Wall width and room depth of view 0 to 2; the setters round half to even.
    void SetWidth(int32_t pIndex, float pWidth);
    float GetWidth(int32_t pIndex) const;
    float GetDepth(int32_t pIndex) const;
    void SetDepth(int32_t pIndex, float pDepth);
    // Width less the current view's setbacks; the left setback.
    int16_t PlanWidth() const;
    int16_t PlanLeft() const;
    int16_t Depth() const;
    void LetWidth(int16_t value);
    void LetDepth(int16_t value);
    int16_t TotalWidth() const;
    void LetTotalWidth(int16_t value);
    // The height is the same in every view: setting it sets all three.
    int16_t Height() const;
    void LetHeight(int16_t value);
    int16_t CeilingHeight() const;
    void LetCeilingHeight(int16_t value);

    // Adds a loose accessory for the catalogue article with the amount. An article priced by
    // length takes `pLength`, or asks the user for the length when it is 0 or less; a length
    // that is not above 0 (an empty reply, Cancel) adds nothing and returns none. A reply that
    // is not a number fails with error 13, adding nothing.
    std::shared_ptr<CArticle> AddAccessory(int32_t pId, double pLength, int16_t pQty);
    // An accessory line of the catalogue article: its number, description and price, priced
    // whole; an article priced by length given a length above 0 is cut to it: priced by the
    // metre of that length, its name followed by the length in mm.
    static void SetAccessoryArticle(CArticle &accessory, const CDBArticle &article, double length);

    // Views and ids.
    void CreateViews();
    ItemList GetItemsList() const;
    static void GetItemsListNode(ItemList &items, const std::shared_ptr<cItem> &item);
    ItemList GetRootItemsListCurView() const;
    // One more than the largest unique id among the items of the views, 0 for none. When an
    // item carries the largest 32-bit number, which has no next, the lowest id from 0 up that no
    // item carries (error 6 only when every one is taken).
    int32_t GetNextUniqueId() const;
    // Raises `next` to one more than the largest unique id of the item and the nodes below it.
    static void GetNextUniqueIdNode(const cItem &item, int64_t &next);
    // Rebuilding a project from a stored form places root tree after root tree, and each linked
    // child the catalogue adds on the way asks for the next unique id. While a count lives,
    // GetNextUniqueId answers from it instead of walking every item already placed (a project of
    // n items is rebuilt in time linear in n, with the same ids); the builder reports each root
    // tree it places into a view with PlacedRootTree.
    class UniqueIdCount
    {
    public:
        explicit UniqueIdCount(SornProject &project);
        ~UniqueIdCount();
        UniqueIdCount(const UniqueIdCount &) = delete;
        UniqueIdCount &operator=(const UniqueIdCount &) = delete;

    private:
        SornProject &project_;
    };
    // A root tree just placed into a view: a living count passes the tree's ids.
    void PlacedRootTree(const cItem &root);
    // Numbers the tree's nodes: a root takes the counter gCurObjectId, which then grows by one,
    // up to the largest 32-bit number, where it stays: from then on a root takes that number
    // while no item of the views carries it, else the lowest number from 0 up that none carries
    // (error 6 only when every one is taken). The nodes below take their parent's number, a
    // node of variable quantity and the nodes below it -1.
    void AssignObjectId(const cItem *parent, cItem &item);
    // Adds the tree as a new root of the current view: object numbers, a new unique id, an undo
    // record, then its places in the bill of materials.
    void AddItem(const std::shared_ptr<cItem> &item);
    void GetMinPos(AxisVector &v) const;
    static void GetMinPosNode(const cItem &item, AxisVector &v);
    // Door type by index 0 to 6; another index fails with error 9.
    int16_t doorType(int32_t index) const;
    void LetDoorType(int32_t index, int16_t value);

    // The selected nodes of the current view, root by root, each tree in pre-order.
    ItemList GetSelectItems() const;

    // --- The older article model and the older project file (SornProjectObjects.cpp) -----------
    int16_t SidebarWidth = 0;
    ObjectCollection Objects;                // placed articles of the older model, keyed by IndexNo
    std::shared_ptr<SornArticle> LastPlaced; // the top-level article placed last, or none
    int16_t LastIndex = 0;                   // the last IndexNo handed out
    int16_t intHoleCount = 0;                // screw holes of the older model's track pieces
    int16_t HangError = 0;                   // 1 after a search of the object list found nothing
    int16_t DoorColor = 0;
    int16_t FrameColor = 0;
    int16_t DoorColorOpen = 0;
    int16_t FrameColorOpen = 0;
    int16_t CmbiVariant = 0;
    int16_t Light = 0;
    int16_t LightCol = 0;
    int16_t LightQuantity = 0;
    PackedHolesReset packedHolesReset_;
    // A new top-level article for the model under the next IndexNo, in the current view; it
    // becomes LastPlaced and the addition a step of undo. A key already present raises error 457
    // and adds nothing.
    std::shared_ptr<SornArticle> AddObject(const std::shared_ptr<ArticleModel> &model);
    // A new sub-article of `parent` under the next IndexNo; LastPlaced stays.
    std::shared_ptr<SornArticle> AddSubObject(const SornArticle &parent);
    // Adds a ready-made article under its own IndexNo; it becomes LastPlaced.
    std::shared_ptr<SornArticle> AddTemplated(std::shared_ptr<SornArticle> &object);
    // Adds ready-made articles as sub-articles of `parent`, in order; the last becomes LastPlaced.
    void AddTemplatedChildren(const SornArticle &parent, const std::vector<std::shared_ptr<SornArticle>> &objects);
    // The last top-level article of the type (with `restrictToView`, of the current view). None
    // found: a warning box, HangError of the open project 1, and none.
    std::shared_ptr<SornArticle> LastWithID(const QString &typeId, bool restrictToView);
    // Removes the article numbered `id` and its sub-articles, takes their screws off the open
    // project's hole count and, when it was LastPlaced, makes the top-level article before it
    // LastPlaced. Unless `noUndo`, the removal is a step of undo.
    void DeleteID(int16_t id, bool noUndo);
    // Puts deleted articles back under their numbers and their screws back into the hole count
    // (undo). A number taken since fails with error 457 before anything is put back.
    void RestoreObjects(const std::vector<std::shared_ptr<SornArticle>> &objects);
    // Sets outX, outY to (x, y), then to the snap point of the first top-level article that has
    // one within `threshold`.
    void SnapNear(int16_t x, int16_t y, int16_t &outX, int16_t &outY, int16_t threshold) const;

    // Bill of materials.
    void AssignUnassigned();
    void AssignItemToArticle(const std::shared_ptr<cItem> &item);
    bool FindAndAssignArticleSlot(int32_t articleId, const std::shared_ptr<cItem> &item);
    void AssignItemInfoToArticle(CArticle &line, const cItem &item);
    void AssignVisibleObjectIds();

    // --- Pricing: the rebuild of the bill of materials, the door-set lines, costs and totals ---
    // None has an error frame: a failed query (after the connection's error box) or a catalogue
    // record a rule needs and does not find ends the operation with the error; the list then
    // holds the lines made so far. Door-set lines carry object id 0 and no free place.
    void RebuildArticlesList();
    // The door-set rules in order: doors, side panels, lighting, rails, position stops.
    void AssignDoorArticles();
    void AssignDoor();
    void AssignSidePanel();
    void AssignLigthing();
    bool IsLightBarLighting(); // light kinds 132, 738, 740, 741
    bool IsSpotLighting();     // light kinds 138, 445
    void AssignRails();
    void AssignPositionStops();
    // The catalogue rows a door-set rule prices from, for the door set as it is (no row: the rule
    // adds no line): the folding-door articles of the style in the folding material that hold
    // the door size, the side-panel articles in the side-panel material for the height, the
    // light articles of the lighting in its colour.
    ResultSet FoldingDoorArticles();
    ResultSet SidePanelArticles();
    ResultSet LightArticles();
    // The light bars that span the current wall: the article of the first catalogue row (in the
    // order returned) whose lengths reach across it in the fewest bars, at most five, and that
    // number of bars; 0 bars when the door set's light kind and colour have no such row.
    struct LightBarFit
    {
        int32_t articleId = 0;
        int32_t bars = 0;
    };
    LightBarFit LightBars();
    // The name a door set's style goes by for its number of fillings, as the right panel and the
    // door lines show it: the series name where the style has one for that number, else the
    // style's description as the catalogue loaded it; empty when the catalogue lacks the style.
    static QString DoorStyleName(const CDoorContainer &doors);
    // Loads the line from the catalogue article (an unknown id leaves it empty) and sets its
    // amount and cut sizes; the number, text and price passed in are not used.
    void InitDoorArticle(CArticle &line, int32_t id, const QString &articleNo, const QString &description,
                         double price, int16_t amount, float cutLength, float cutHeight);
    // Regional prices of a filling by count, of a door by the project's door width, of a profile;
    // 0 without a row.
    double getPriceFilling(int32_t fillingId, int32_t count);
    double getPriceWidth(int32_t doorId, int32_t width);
    double getPriceProfile(int32_t profileId);
    // The price groups, each with its rebate unless `NoRebate`: door lines (item 814) and side
    // panels (815) at unit price, furnishing (every other line in the catalogue) at price times
    // factor, accessories at amount times price times factor. A sum beyond the currency's range
    // raises error 6.
    Currency DoorCost(bool NoRebate) const;
    Currency SidebarCost(bool NoRebate) const;
    Currency FurnishingCost(bool NoRebate) const;
    Currency AccessoryCost(bool NoRebate) const;
    Currency ProfileCost(bool NoRebate) const; // always 0
    // The five groups plus c_ExtraCost.
    Currency CalcTotal(bool NoRebate) const;

    // The view being edited; error 9 when `CurrentView` names no view.
    CView &currentView() const;

    // --- Mouse editing, movement limits, deleting and splitting, free spans ------------------
    // None has an error frame: failures reach the caller (the canvas handler or undo). Points
    // are millimetres of the current view, y up from the floor.
    // Left button (1) only: takes the point to whole millimetres (half to even; error 6 outside
    // the 16-bit range), selects by it, starts a drag there and recolours the items.
    void MouseDown(int16_t button, int16_t shift, float x, float y);
    // During a drag: the drag vector becomes the point less the capture point (not rounded).
    void MouseMove(int16_t button, int16_t shift, float x, float y);
    // Any button: ends the drag (a drag moves the selected roots by the allowed vector and records
    // the move), then applies the side options of modules.
    void MouseUp(int16_t button, int16_t shift, float x, float y);
    // Selects every tree of the current view with a node hit by the point (box grown by 30 mm,
    // visible and not hidden by a side option) as a whole; deselects everything else.
    void SelectItems(int16_t x, int16_t y);
    void SelectItemsNode(int16_t x, int16_t y, cItem &node, const cItem *parent);
    // Selects every node below the item (not the item itself).
    void SelectAll(cItem &item);
    void DeselectItems();
    int32_t GetSelCount() const;
    // True when a selected root of the current view is a module or favourite.
    bool SelectedItemsIsModule() const;
    // Limits the allowed vector for the selected visible nodes of the tree (setback lines, floor,
    // wall height; the node visited last wins) and raises `shift` to the largest door-joint move
    // of its selected variable-depth nodes with a built-in drawing.
    void LimitMovementNode(const cItem &node, AxisVector &v, const CView &view) const;
    void DoorOverlapCollisionNode(const cItem &node, float dx, float &shift) const;
    // Removes the first selected root of the current view (recorded for undo, also when none
    // is selected), then side options and the rebuild of the bill of materials.
    void DeleteSelected();
    // Makes the children of the first selected module (with `forceSplit`, of any selected root)
    // root items at the end of the current view and removes the module: one undo step.
    void SplitSelectedModules(bool forceSplit);
    // The free span at the point's height (p(1), p(2)): x1 the largest right edge left of the
    // point, x2 the smallest left edge right of it, within the setback lines.
    void HitLeftRight(const AxisVector &p, float &x1, float &x2) const;
    void HitLeftRightNode(const cItem &node, const AxisVector &p, float &x1, float &x2) const;
    // The free floor widths of the current view, left to right: "500 + 400 + 1000 mm".
    QString FloorWidthString() const;

private:
    void BeginMove(int16_t x, int16_t y);
    void UpdateMoveOffset(float x, float y);
    void EndMove(float x, float y);

public:

    // --- Snapping, warning colours, removal by unique id -------------------------------------
    // Snapping looks for a resting snap point (not of a back group) within 40 mm on x and on y
    // of a moving point or span, and keeps the shortest correction in `pST` (x at 1, y at 2; on
    // equal length the later candidate wins), setting `poSnapFound`. `pT1`/`pT2` are the lower
    // and upper ends of the moving point per axis (equal for a point; `pIgnoreAxis` 1 or 2 makes
    // that axis a span). A candidate is taken only when `pCat` is -1 or some resting point met
    // so far in the walk had a parent category of `pCat` (`poCatMatch`, never cleared within a
    // walk). With `pIgnoreSelection` false, selected trees are no targets. Trees are walked in
    // pre-order; the caller owns and first clears the three results.
    void SnapToTestNode(const cItem &pItemST, const AxisVector &pT1, const AxisVector &pT2, int32_t pCat,
                        int32_t pIgnoreAxis, bool pIgnoreSelection, AxisVector &pST, bool &poSnapFound,
                        bool &poCatMatch) const;
    // Tests against every root tree of the current view, in order.
    void SnapToTest(const AxisVector &pT1, const AxisVector &pT2, int32_t pCat, int32_t pIgnoreAxis,
                    bool pIgnoreSelection, AxisVector &pST, bool &poSnapFound, bool &poCatMatch) const;
    // Tests every back snap point of the moving tree, shifted by the drag vector; with
    // `pIgnoreSelection` false an unselected root tests nothing.
    void SnapNode(const cItem &pItem, AxisVector &pST, bool pIgnoreSelection, bool &pSnapFound) const;
    // Colours the item and its tree: selection colour or normal, then the warning colour for an
    // item outside the wall, deeper than the room, in a door joint, away from the wall it needs,
    // or with back snap points none of which is attached.
    void UpdateItemColorsNode(cItem &pItem);
    // Colours every tree of the current view.
    void UpdateItemColors();
    // Colours the trees of every view, each judged on its own view; the current view stays.
    void UpdateItemColorsAllViews();
    // Removes the root item with the unique id from whichever view holds it and rebuilds the bill
    // of materials; an id no root item carries changes nothing.
    void DeleteItemByObjectId(int32_t uniqueId);
    // The drag vector (x, y): pointer position less the capture point while a drag is under way.
    AxisVector &moveOffset() { return gMoveOffset; }
    const AxisVector &moveOffset() const { return gMoveOffset; }

    // --- Dragging ---
    // The displacement the selected items of the current view take when the drag ends, written
    // into elements 1 and 2 of `v`; the drawing shows them displaced by it.
    void HandleItemMovements(AxisVector &v) const;

    // --- Side options of modules, post-generation, colour themes ------------------------------
    // None has an error frame; each ends with RebuildArticlesList, which a failure skips.
    // Fits the last selected root of the current view that holds a side-option node to its
    // neighbours' side pieces and the setback lines (a gap below 100 mm on one side is closed by
    // moving; on both sides by stretching, when the module's main part can change its width),
    // then hides the lower of two different side pieces standing at the same x.
    // `sideChoice`: 0 the nearer side, 1 prefer left, 2 prefer right.
    void ModSideOpt(int32_t sideChoice);
    // Over the current view's trees in order: the side-option nodes, or without the flag the
    // visible nodes that are not side options.
    ItemList GetSideOptItemList(bool sideOpt) const;
    // Lowers `moveLeft`/`moveRight` to the distances of the side node from the setback lines and
    // from the unselected side nodes of the current view (left edges compared; may go negative).
    void SnapToSideOptItem(const cItem &side, float &moveLeft, float &moveRight) const;
    void SnapToSideOptItemNode(const cItem &side, const cItem &node, float &moveLeft, float &moveRight) const;
    // Removes every generated item, generates an item wherever a rule's owner meets an item of
    // the rule's kind in the same view, drops generated twins (same catalogue item, under 50 mm
    // apart on x and on y, same view), rebuilds the bill of materials.
    void PostOpt();
    void RemovePostGenItems();
    static void RemovePostGenItemsNode(cItem &item);
    void AddOptIntersectItems();
    void AddOptIntersectItemsNode(cItem &item, const CView &view);
    void CountIntersections(const CView &view, cItem &owner, const COptIntersect &rule);
    void CountIntersectionsRecursive(cItem &candidate, cItem &owner, const COptIntersect &rule);
    // 1 when the candidate's rectangle, edges rounded to whole mm, overlaps the given one
    // (touching edges do not), else 0.
    static int32_t RectangleCheck(int32_t left, int32_t right, int32_t top, int32_t bottom, const cItem &candidate);
    void OptOverlap();
    void OptOverlapNode(cItem &item, const CView &view);
    // Removes the twins of the kept generated item from the trees of its own view.
    void OptOverlapDelete(const cItem &kept, const CView &view);
    static void OptOverlapDeleteNode(cItem &item, const cItem &kept);
    // Appends the item's subtree to the root's children, each child's subtree before its parent.
    static int16_t flattenItemTree(cItem &root, cItem &item);
    // Gives every item whose material is not locked the first theme colour it accepts (the
    // templates of its rules too); tells the user once when some item accepts none.
    void ChangeCT(int32_t themeId);

private:
    // Next unique id of a generated item during a run, counted on while it stays above every id;
    // -1 outside a run and where GetNextUniqueId is asked instead.
    int32_t nextGeneratedId_ = -1;
    // One more than the largest unique id placed so far, while a UniqueIdCount lives.
    std::optional<int64_t> uniqueIdCount_;
    // One more than the largest unique id among the items of the views (0 for none), from the
    // living count or a walk; above the 32-bit range when an item carries its largest number.
    int64_t UniqueIdAfterLargest() const;
    // The ids in `field` of every item of the views.
    std::vector<int32_t> IdsInUse(int32_t cItem::*field) const;

private:
    // The per-view entry at `index`; error 9 outside 0 to 2.
    static int16_t &entry(std::array<int16_t, 3> &values, int32_t index);
    static int16_t entry(const std::array<int16_t, 3> &values, int32_t index);

    std::array<int16_t, 3> gViewWidth{};
    std::array<int16_t, 3> gViewDepth{};
    std::array<int16_t, 3> gViewTotalWidth{};
    std::array<int16_t, 3> gViewHeight{};
    std::array<int16_t, 3> gViewCeilingHeight{};
    AxisVector gMoveOffset;             // the drag vector
    std::array<int16_t, 4> gRebates{};  // behind Rebate(1) to Rebate(4)
    std::array<int16_t, 7> doorTypes_{};
    std::shared_ptr<CDoorContainer> doors_;
    ArticleSlotIndex slotIndex_; // free places of gArticles by article id
    UndoStack undoStack_;
};
