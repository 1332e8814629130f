/*
 * Keeps a project's per-view measurements, accessories, item trees, ids and bill of materials.
 * Getters that work on the current view raise error 9 when CurrentView has no view. AddItem gives
 * a new item tree its object ids and a unique id, records an undo, appends the tree to the current
 * view, then rebuilds the flat item list and the article lines. Each unassigned item is matched to
 * a free slot of an existing line, or a new line is loaded for it, and lines then get display
 * numbers from runs of equal object ids. UniqueIdCount caches the next unique id for a scope, and
 * PlacedRootTree keeps that cache current.
 */
#include "SornProject.h"

#include "CatalogueLists.h"
#include "MessageService.h"
#include "SornError.h"
#include "TextTranslator.h"
#include "modLanguage.h"
#include "modUndo.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

// Ids at this value are not incremented past it; from here the lowest free id is used instead.
constexpr int32_t LastId = std::numeric_limits<int32_t>::max();

// The lowest number from 0 up that `used` does not hold; error 6 when it holds every one.
int32_t lowestFreeId(std::vector<int32_t> used)
{
    // Works on a sorted copy. Duplicates and negative ids are skipped by the `id < free` test: {0,
    // 1, 1, 3} gives 2.
    std::sort(used.begin(), used.end());
    int32_t free = 0;
    for (const int32_t id : used) {
        if (id < free)
            continue;
        if (id > free)
            break;
        // Reached only when every id from 0 to the top is held.
        if (free == LastId)
            raiseError(ErrNo::Overflow);
        ++free;
    }
    return free;
}

// A single-precision length as text, in its shortest form ("1200", "1200.3").
QString singleText(float value)
{
    char text[32];
    // to_chars with no format gives the shortest text that reads back as the same float; 32
    // characters is more than any float needs.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return QString::fromLatin1(text, int(result.ptr - text));
}

} // namespace

std::shared_ptr<CDoorContainer> &SornProject::gDoors()
{
    // Made on first use, so the reference returned is never empty.
    if (!doors_)
        doors_ = std::make_shared<CDoorContainer>();
    return doors_;
}

// --- Measurements -------------------------------------------------------------------------

int16_t &SornProject::entry(std::array<int16_t, 3> &values, int32_t index)
{
    // Views are indexed 0 to 2 here; anything else is error 9.
    if (index < 0 || index > 2)
        raiseError(ErrNo::Subscript);
    return values[size_t(index)];
}

int16_t SornProject::entry(const std::array<int16_t, 3> &values, int32_t index)
{
    if (index < 0 || index > 2)
        raiseError(ErrNo::Subscript);
    return values[size_t(index)];
}

int16_t SornProject::Rebate(int32_t index) const
{
    // Rebates are numbered 1 to 4 and stored from index 0.
    if (index < 1 || index > 4)
        raiseError(ErrNo::Subscript);
    return gRebates[size_t(index - 1)];
}

void SornProject::LetRebate(int32_t index, int16_t value)
{
    if (index < 1 || index > 4)
        raiseError(ErrNo::Subscript);
    gRebates[size_t(index - 1)] = value;
}

int16_t SornProject::Width() const { return entry(gViewWidth, CurrentView); }
void SornProject::LetWidth(int16_t value) { entry(gViewWidth, CurrentView) = value; }
int16_t SornProject::Depth() const { return entry(gViewDepth, CurrentView); }
void SornProject::LetDepth(int16_t value) { entry(gViewDepth, CurrentView) = value; }
int16_t SornProject::TotalWidth() const { return entry(gViewTotalWidth, CurrentView); }
void SornProject::LetTotalWidth(int16_t value) { entry(gViewTotalWidth, CurrentView) = value; }
int16_t SornProject::Height() const { return entry(gViewHeight, CurrentView); }
int16_t SornProject::CeilingHeight() const { return entry(gViewCeilingHeight, CurrentView); }
void SornProject::LetCeilingHeight(int16_t value) { entry(gViewCeilingHeight, CurrentView) = value; }

void SornProject::LetHeight(int16_t value)
{
    // Unlike the other setters, the height is set in all three views at once.
    gViewHeight.fill(value);
}

float SornProject::GetWidth(int32_t pIndex) const { return entry(gViewWidth, pIndex); }
float SornProject::GetDepth(int32_t pIndex) const { return entry(gViewDepth, pIndex); }

void SornProject::SetWidth(int32_t pIndex, float pWidth)
{
    int16_t &target = entry(gViewWidth, pIndex);
    // Rounded to whole millimetres; a width outside 16 bits raises error 6 and leaves the stored
    // value as it was.
    target = Conv::toInteger(double(pWidth));
}

void SornProject::SetDepth(int32_t pIndex, float pDepth)
{
    int16_t &target = entry(gViewDepth, pIndex);
    target = Conv::toInteger(double(pDepth));
}

int16_t SornProject::PlanWidth() const
{
    const CView &view = currentView();
    // Summed in 64 bits so the subtraction cannot wrap: width 3000 with setbacks 100 and 200 gives
    // 2700, and only the final value is checked against 16 bits.
    const int64_t plan = int64_t(Width()) - view.gSetbackLeft - view.gSetbackRight;
    return Conv::toInteger(double(plan));
}

int16_t SornProject::PlanLeft() const
{
    return Conv::toInteger(double(currentView().gSetbackLeft));
}

// --- Accessories --------------------------------------------------------------------------

std::shared_ptr<CArticle> SornProject::AddAccessory(int32_t pId, double pLength, int16_t pQty)
{
    // Made before the catalogue lookup; it is only kept when the function reaches the push below.
    auto accessory = std::make_shared<CArticle>();
    accessory->gId = pId;
    accessory->gAmount = pQty;

    const auto article = gDBArticles().items(pId);
    if (!article)
        raiseError(ErrNo::ObjectNotSet);

    double length = 0.0;
    if (article->gPriceType != 0) {
        const int32_t axis = article->gPriceType;
        // The maximum shown in the prompt is the catalogue's limit for the price axis, or 0 for an
        // axis outside 1 to 3.
        const float maximum = axis >= 1 && axis <= 3 ? article->gCVMax[axis] : 0.0f;
        if (pLength > 0.0) {
            length = pLength;
        } else {
            TextTranslator &language = TextTranslator::installed();
            const QString title = language.TranslateControl(QStringLiteral("SET_LENGTH"));
            const QString prompt = modLanguage::ReplaceAll(language.TranslateControl(QStringLiteral("SET_LENGTH_ON_ARTICLE")),
                                                           QStringLiteral("%max%"), singleText(maximum));
            const QString reply = Msg::inputBox(prompt, title);
            // A blank reply leaves the length at 0, so no accessory is added and null is returned.
            if (!reply.isEmpty())
                length = Conv::strictNumber(reply);
        }
        // A length of 0 or less would make a free or negative line.
        if (!(length > 0.0))
            return nullptr;
    }

    SetAccessoryArticle(*accessory, *article, length);
    gAccessories.push_back(accessory);
    return accessory;
}

void SornProject::SetAccessoryArticle(CArticle &accessory, const CDBArticle &article, double length)
{
    accessory.gArticleId = article.gArticleId;
    accessory.gName = article.gDesc;
    accessory.gPrice = article.gPrice;
    accessory.gPriceFactor = 1.0;
    // An article priced per piece, or no positive length, keeps factor 1 and the plain name.
    if (article.gPriceType == 0 || !(length > 0.0))
        return;
    accessory.gCutoffLength = float(length);
    // The factor comes from the float length: 1200 mm prices as 1.2 units, and the name gets "
    // (1200 " plus the translated unit and ")".
    accessory.gPriceFactor = double(accessory.gCutoffLength) / 1000.0;
    accessory.gName += QStringLiteral(" (") + singleText(accessory.gCutoffLength) + QStringLiteral(" ")
                       + TextTranslator::installed().TranslateControl(QStringLiteral("MM")) + QStringLiteral(")");
}

// --- Views, item lists and ids ------------------------------------------------------------

CView &SornProject::currentView() const
{
    // Checks both the range and an empty slot, so a view vector with a null entry also raises
    // error 9.
    if (CurrentView < 0 || CurrentView >= int32_t(gViews.size()) || !gViews[size_t(CurrentView)])
        raiseError(ErrNo::Subscript);
    return *gViews[size_t(CurrentView)];
}

void SornProject::CreateViews()
{
    // Appends TotalViews new views to any already present.
    for (int32_t i = 0; i < TotalViews; ++i)
        gViews.push_back(std::make_shared<CView>());
}

void SornProject::GetItemsListNode(ItemList &items, const std::shared_ptr<cItem> &item)
{
    // Depth first, parent before children, so the list is the tree in pre-order.
    items.push_back(item);
    for (const auto &child : item->gChilds)
        GetItemsListNode(items, child);
}

ItemList SornProject::GetItemsList() const
{
    ItemList items;
    for (const auto &view : gViews)
        for (const auto &root : view->gItems)
            GetItemsListNode(items, root);
    return items;
}

ItemList SornProject::GetRootItemsListCurView() const
{
    return currentView().gItems;
}

void SornProject::GetNextUniqueIdNode(const cItem &item, int64_t &next)
{
    // Leaves `next` one past the largest id met: ids 3, 9 and 4 give 10.
    if (item.gUniqueId >= next)
        next = int64_t(item.gUniqueId) + 1;
    for (const auto &child : item.gChilds)
        GetNextUniqueIdNode(*child, next);
}

int64_t SornProject::UniqueIdAfterLargest() const
{
    // Inside a UniqueIdCount scope the cached value is returned without walking the trees.
    if (uniqueIdCount_)
        return *uniqueIdCount_;
    int64_t next = 0;
    for (const auto &view : gViews)
        for (const auto &root : view->gItems)
            GetNextUniqueIdNode(*root, next);
    return next;
}

std::vector<int32_t> SornProject::IdsInUse(int32_t cItem::*field) const
{
    std::vector<int32_t> ids;
    for (const auto &item : GetItemsList())
        ids.push_back((*item).*field);
    return ids;
}

int32_t SornProject::GetNextUniqueId() const
{
    const int64_t next = UniqueIdAfterLargest();
    // Past the top of 32 bits the lowest id not in use is handed out instead of the count.
    if (next <= LastId)
        return int32_t(next);
    return lowestFreeId(IdsInUse(&cItem::gUniqueId));
}

SornProject::UniqueIdCount::UniqueIdCount(SornProject &project) : project_(project)
{
    // The cache is cleared first so the walk below runs instead of returning a stale value.
    project_.uniqueIdCount_.reset();
    project_.uniqueIdCount_ = project_.UniqueIdAfterLargest();
}

SornProject::UniqueIdCount::~UniqueIdCount() { project_.uniqueIdCount_.reset(); }

void SornProject::PlacedRootTree(const cItem &root)
{
    // Only counts while a UniqueIdCount scope is open; otherwise the next lookup walks the trees
    // anyway.
    if (uniqueIdCount_)
        GetNextUniqueIdNode(root, *uniqueIdCount_);
}

void SornProject::AssignObjectId(const cItem *parent, cItem &item)
{
    if (!parent) {
        if (gCurObjectId < LastId) {
            item.gTrueObjectId = gCurObjectId;
            gCurObjectId += 1;
        } else {
            const std::vector<int32_t> used = IdsInUse(&cItem::gTrueObjectId);
            // LastId itself is handed out once while free; after that the lowest free id is used.
            item.gTrueObjectId = std::find(used.begin(), used.end(), LastId) == used.end() ? LastId : lowestFreeId(used);
        }
    } else {
        // Children share their root's object id, so a whole tree forms one object on the bill.
        item.gTrueObjectId = parent->gTrueObjectId;
    }
    // A variable-quantity item gets -1, and because its children copy this value they get -1 too.
    if (item.gIsVariableQuantity)
        item.gTrueObjectId = -1;
    for (const auto &child : item.gChilds)
        AssignObjectId(&item, *child);
}

void SornProject::AddItem(const std::shared_ptr<cItem> &item)
{
    // The view is looked up first, so a project without a current view is left as it was.
    CView &view = currentView();
    AssignObjectId(nullptr, *item);
    item->gUniqueId = GetNextUniqueId();
    // The undo record is added before the item enters the view, carrying the unique id just given.
    UndoRecord record;
    record.mode = UndoRecord::Added;
    record.uniqueId = item->gUniqueId;
    modUndo::AddUndo(*this, record);
    view.gItems.push_back(item);
    Changed = true;
    // Rebuilding the flat list and the lines here keeps gItemList and the display numbers current
    // after each add.
    AssignUnassigned();
    AssignVisibleObjectIds();
}

void SornProject::GetMinPosNode(const cItem &item, AxisVector &v)
{
    // Compares axes 1 to 3 of this item only; its children are not visited.
    for (int axis = 1; axis <= 3; ++axis)
        if (item.gV[axis] < v[axis])
            v[axis] = item.gV[axis];
}

void SornProject::GetMinPos(AxisVector &v) const
{
    // Seeded from the first root of the first view; with no items v keeps whatever the caller
    // passed.
    if (!gViews.empty() && !gViews.front()->gItems.empty()) {
        const cItem &first = *gViews.front()->gItems.front();
        for (int axis = 1; axis <= 3; ++axis)
            v[axis] = first.gV[axis];
    }
    for (const auto &view : gViews)
        for (const auto &root : view->gItems)
            GetMinPosNode(*root, v);
}

int16_t SornProject::doorType(int32_t index) const
{
    // Seven door types, indexed 0 to 6.
    if (index < 0 || index > 6)
        raiseError(ErrNo::Subscript);
    return doorTypes_[size_t(index)];
}

void SornProject::LetDoorType(int32_t index, int16_t value)
{
    if (index < 0 || index > 6)
        raiseError(ErrNo::Subscript);
    doorTypes_[size_t(index)] = value;
}

ItemList SornProject::GetSelectItems() const
{
    ItemList selected;
    for (const auto &root : currentView().gItems)
        root->GetSelectedItems(selected);
    return selected;
}

// --- Bill of materials --------------------------------------------------------------------

void SornProject::AssignUnassigned()
{
    // The flat list is rebuilt on every call, and only items not yet assigned are matched.
    gItemList = GetItemsList();
    for (const auto &item : gItemList)
        if (!item->gAssignedToArticle)
            AssignItemToArticle(item);
}

void SornProject::AssignItemToArticle(const std::shared_ptr<cItem> &item)
{
    const int32_t articleId = item->GetArticleId();
    // A negative article id gets no line, and the item is still marked as assigned below.
    if (articleId >= 0 && !FindAndAssignArticleSlot(articleId, item)) {
        auto line = std::make_shared<CArticle>();
        line->LoadHier(articleId);
        // A line that loads no id is dropped; the item then has no line.
        if (line->gId > 0) {
            // Any negative object id is stored as -1.
            line->gTrueObjectId = item->gTrueObjectId < 0 ? -1 : item->gTrueObjectId;
            gArticles.push_back(line);
            // Retried now that the new line is in gArticles, so the item takes one of its slots.
            FindAndAssignArticleSlot(articleId, item);
        }
    }
    item->gAssignedToArticle = true;
}

bool SornProject::FindAndAssignArticleSlot(int32_t articleId, const std::shared_ptr<cItem> &item)
{
    // The index answers what a walk of gArticles from the start would find.
    slotIndex_.sync(gArticles);
    const ArticleSlotIndex::Place place = slotIndex_.find(articleId);
    if (!place.holder)
        return false;
    const std::shared_ptr<CArticle> &line = gArticles[place.line];
    // The slot is used up on the holder the index found.
    place.holder->gAvailSlots -= 1;
    // A line shared by items of different objects gets -1 and so no display number.
    if (line->gTrueObjectId != item->gTrueObjectId)
        line->gTrueObjectId = -1;
    item->gAssignedArticle = line;
    AssignItemInfoToArticle(*line, *item);
    return true;
}

void SornProject::AssignItemInfoToArticle(CArticle &line, const cItem &item)
{
    // Cleared first, so an item with no cutoff length leaves the line at 0.
    line.gCutoffLength = 0.0f;
    float length = 0.0f;
    if (item.GetCutoffLength(length))
        line.gCutoffLength = length;

    const auto article = gDBArticles().items(line.gId);
    if (!article)
        raiseError(ErrNo::ObjectNotSet);
    const int32_t priceType = article->gPriceType;
    // A per-piece article keeps its price factor as it was.
    if (priceType == 0)
        return;
    if (line.gCutoffLength != 0.0f) {
        line.gPriceFactor = double(line.gCutoffLength) / 1000.0;
        return;
    }
    if (priceType >= 1 && priceType <= 3)
        line.gPriceFactor = double(item.gCV[priceType]) / 1000.0;
}

void SornProject::AssignVisibleObjectIds()
{
    int32_t counter = 0;
    int32_t remembered = -1;
    for (const auto &line : gArticles) {
        if (line->gTrueObjectId == -1) {
            line->gShowObjectId = -1;
            continue;
        }
        // Numbers runs of consecutive equal object ids, so ids 7, 7, -1, 3, 7 show as 1, 1, -1, 2,
        // 3.
        if (line->gTrueObjectId != remembered) {
            counter += 1;
            remembered = line->gTrueObjectId;
        }
        line->gShowObjectId = counter;
    }
    // Items copy the number of their line; items with no line keep theirs.
    for (const auto &item : gItemList)
        if (item->gAssignedArticle)
            item->gShowObjectId = item->gAssignedArticle->gShowObjectId;
}
