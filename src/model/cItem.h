#pragma once

#include "CatalogueFacts.h"
#include "Conversions.h"
#include "ItemWarning.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CArticle;
class COptIntersect;
class CSnapPoint;
struct CDBItem;

class cItem;
using ItemList = std::vector<std::shared_ptr<cItem>>;

// A placed item and a node of an item tree: position and size, catalogue item, material,
// drawing or mesh, colour, selection, ids and its children. Items always live in shared
// pointers (views, parents and lists hold the same objects), so tree queries can hand out the
// nodes they visit. Trees are walked in pre-order: a node, then its children in order.
class cItem : public std::enable_shared_from_this<cItem>
{
public:
    // Drawing colours (red in the low byte).
    static constexpr int32_t NormalColor = 0;
    static constexpr int32_t SelectedColor = 16719904;
    static constexpr int32_t WarningColor = 2105599;
    // The catalogue item of the invisible root of a module or favourite.
    static constexpr int32_t ModuleRootItemId = CatalogueFacts::ModuleRootItem;

    int32_t gId = 0;            // catalogue item id
    int32_t gModuleId = 0;      // stored module a tree was inserted from (module roots)
    int32_t gTrueObjectId = 0;  // object number of the tree in the bill of materials
    int32_t gShowObjectId = 0;  // position number shown beside the item
    int32_t gUniqueId = 0;      // identity within the project
    int32_t gMatId = 0;         // material id
    int32_t gColor = 0;         // drawing colour
    ItemWarning gWarning;       // the rules the last warning-colour pass found it breaking
    QString gName;
    QString gDescription;
    std::shared_ptr<CArticle> gAssignedArticle; // the bill-of-materials line that counts the item
    bool gAssignedToArticle = false;            // the item has been through assignment
    bool gPostGenerated = false;
    int32_t gVariableZDepth = 0;
    bool gLinked = false;                       // created from the parent's linked items
    bool gDisabledByModSideOpt = false;         // hidden by a module side option: not drawn, not priced
    ItemList gChilds;
    std::vector<std::shared_ptr<CSnapPoint>> gSnapPoints;
    std::vector<std::shared_ptr<COptIntersect>> gOptIntersect;
    float gCutoffLength = 0.0f;                 // kept for the stored forms; nothing reads it
    bool gRecursivelyAdded = false;
    bool gIsVariableQuantity = false;
    int32_t gDrawingId = 0;                     // built-in drawing, -1 for none
    int32_t gMeshId = 0;                        // catalogue mesh, -1 for none
    AxisVector gV;                              // lower-left corner: x from the wall's left, y up from the floor, z depth
    AxisVector gCV;                             // size: width, height, depth
    bool gSelected = false;
    int32_t gModuleType = 0;                    // module roots: 1 module, 2 favourite

    // The catalogue item of gId, or none. Asked again on every call.
    std::shared_ptr<CDBItem> GetDefinition() const;

    // Visible unless both drawing and mesh are -1 or the width is exactly 0.
    bool IsVisible() const;
    bool IsTreeVisible() const;
    // The definition's wall need, 0 without a definition.
    int32_t IsWallNeeded() const;
    bool IsTreeAffectedByGravity() const;
    bool HasWarningColor() const;
    // True without a definition, else whether the definition allows the size on the axis.
    bool IsValidDim(int32_t axis, float size) const;
    // The definition's default size on the axis for the item's material; empty without a
    // definition (callers read it as 0).
    std::optional<float> GetDefaultDim(int32_t axis) const;
    bool ShouldSaveWithModule() const;

    void DeselectItems();
    void SelectItemTree();
    // Appends every selected node of the tree.
    void GetSelectedItems(ItemList &items);
    int32_t GetSelCount() const;

    bool IsSideOptItem() const;
    bool ContainsSideOptItem() const;
    void ContainsSideOptItemNode(bool &contains) const;
    // With the flag: every side-option node, visible or not; without: every visible node that
    // is not a side-option item.
    ItemList GetSideOptItemList(bool sideOpt);
    void GetSideOptItemListNode(ItemList &items, bool sideOpt);
    ItemList GetVisibleItemsList();
    void GetVisibleItemsListNode(ItemList &items);

    // Bounding box of the visible nodes (indices 1 and 2): the corner starts at x 100000 and the
    // open project's height, the extent at 0, and the corner never rises above its start.
    // Without an open project this fails with error 91.
    void GetMaxDim(AxisVector &corner, AxisVector &extent) const;
    void GetMaxDimNode1(AxisVector &corner) const;
    void GetMaxDimNode2(const AxisVector &corner, AxisVector &extent) const;
    void GetMaxSize(AxisVector &extent) const;
    float GetLeft() const;
    float GetRight() const;
    float GetTop() const;
    float GetWidth() const;

    // A new item with gId, gMatId, gLinked, gDrawingId, gIsVariableQuantity, gTrueObjectId,
    // gVariableZDepth, position and size copied; everything else starts afresh.
    std::shared_ptr<cItem> Copy() const;

    // Moves every node of the tree, then has the host refresh its free-floor label.
    void Move(const AxisVector &by);

    // The catalogue article that the item's size and material stand for, or -1. A size fits an
    // article's range when it lies above the lower end and not above the upper end, or when
    // both ends equal it. Among the fitting articles offered in the item's material the first
    // is taken, and a later one replaces it when it is no larger in maximum height and width.
    // An item without an article (other than a module root) is recorded as missing in the open
    // project.
    int32_t GetArticleId() const;

    // The cut length of the item for its bill-of-materials line: its height when no article
    // of its definition has that height as its largest height, else its width when none has
    // that width as its largest width (true); false, leaving `length`, when both match. Without
    // a definition: the height.
    bool GetCutoffLength(float &length) const;

    // Width changes and stretch queries (cItemWidth.cpp). A tree spans from its GetLeft to its
    // GetRight; a visible node is interior when neither its own left nor its own right edge is
    // the tree's edge (exact comparisons). Min-max pairs hold the least width at 0, the largest at 1.
    bool CanStretch() const;            // visible, and its article's width range is not one size
    bool TreeCanStretch() const;
    void TreeCanStretchNode(bool &canStretch) const;
    bool CanChangeWidth() const;        // every visible interior node can stretch
    bool CanChangeWidthNode(float left, float right) const;
    // Stretches the interior nodes and moves the nodes at the right edge by the difference; false
    // at the first interior node left without an article, the tree then stays partly changed.
    bool ChangeWidth(float newWidth);
    bool ChangeWidthNode(float oldWidth, float newWidth, float left, float right);
    void GetModMinMaxWidth(std::array<float, 2> &minMax) const;
    void GetModMinMaxWidthNode(std::array<float, 2> &minMax) const;
    // Whether ChangeWidth to `newWidth` would leave every stretched node with an article; the
    // tree is left as it was.
    bool AcceptsWidth(float newWidth);
    // The least whole width, not above the tree's own, that ChangeWidth takes: the tree's own
    // width when its width cannot change, or when no narrower width leaves it whole.
    float LeastWidth();
    // Shortens every visible stretchable node reaching past x to end there, never below width 0.
    void CutItems(float x);
    // Whether a visible node of this tree touches a visible node of `other` side by side (within
    // 10 mm); `connected` gets the node of `other` that it touches.
    bool IsTreeConnectedToTree(cItem &other, std::shared_ptr<cItem> &connected);
    bool IsTreeConnectedToTreeTest(const cItem &probe, std::shared_ptr<cItem> &connected);

    // --- Construction from the catalogue ------------------------------------------------------
    // Fills this new item from catalogue item `pId` and builds its linked children: size checked
    // (a width the item rejects becomes its default width), drawing or mesh (possibly asked in
    // the drawing picker), snap points, children. `pY` is the top of the tree; a tree with
    // gravity then stands on the floor. `pExtent` (x, y) starts at the width and height asked
    // for and grows to hold the children; `pMoveAxis` receives the item's cursor axis.
    // `pPlaceCount` above 0 skips links that come only with the first of several items placed
    // together; `pModuleLoad` (rebuilding a stored tree) asks nothing for item 846 and skips links
    // stored with modules. An id without a definition fails with error 91.
    void Load(int32_t pId, float pX, float pY, int32_t pMatId, int32_t pColorTheme, float pWidth, float pHeight,
              float pDepth, AxisVector &pExtent, int32_t &pMoveAxis, int32_t pWallType, int32_t pPlaceCount,
              bool pModuleLoad);
    // Adds the children the catalogue links to the item (one level), and for item 846 the
    // sections and lids the user picks. `pColorTheme` plays no part: children take the material
    // the colour theme of the item's own material gives them.
    void LoadChilds(AxisVector &pExtent, int32_t pColorTheme, int32_t pWallType, int32_t pPlaceCount, bool pModuleLoad);
    // Appends the snap points of the definition's groups that fit the item's width.
    void LoadSnapPoints();
    // Sets the drawing and mesh of `item` from `definition`, asking for a person's height
    // (drawing 13) or for one of several meshes.
    static void AssignDrawing(cItem &item, const CDBItem &definition);
    // Sets the size to the largest width, height and depth over all the item's articles in the
    // database; 0 without articles.
    void LoadDim();

private:
    // A size fits a range when both ends equal it, or when it lies above the lower end and not
    // above the upper one; adjoining ranges thus share their common end with the upper range's
    // predecessor.
    static bool fitsRange(float size, float lower, float upper);

    // Appends an invisible linked child of the catalogue item, counted only in the bill.
    void AddLinkedChild(int32_t itemId);
};
