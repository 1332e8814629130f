// Selection by a click and the two-state mouse drag of the current view.

#include "SornProject.h"

#include "SornError.h"
#include "UndoRecord.h"
#include "modUndo.h"

namespace {

constexpr int16_t LeftButton = 1;
constexpr float HitMargin = 30.0f; // a click this close to an item's box still hits it

} // namespace

// Only the left button acts. The click selects first and then starts the drag, so the drag carries
// the trees that were just selected, and their colours are updated last.
void SornProject::MouseDown(int16_t button, int16_t shift, float x, float y)
{
    Q_UNUSED(shift);
    if (button != LeftButton)
        return;
    const int16_t xi = Conv::toInteger(double(x));
    const int16_t yi = Conv::toInteger(double(y));
    SelectItems(xi, yi);
    BeginMove(xi, yi);
    UpdateItemColors();
}

void SornProject::MouseMove(int16_t button, int16_t shift, float x, float y)
{
    Q_UNUSED(button);
    Q_UNUSED(shift);
    // gEditMode is 1 only between BeginMove and EndMove, so moves without a pressed drag leave the
    // offset alone.
    if (gEditMode == 1)
        UpdateMoveOffset(x, y);
}

void SornProject::MouseUp(int16_t button, int16_t shift, float x, float y)
{
    Q_UNUSED(button);
    Q_UNUSED(shift);
    EndMove(x, y);
    ModSideOpt(0);
}

void SornProject::BeginMove(int16_t x, int16_t y)
{
    gMCapX = x;
    gMCapY = y;
    gMoveOffset[1] = 0.0f;
    gMoveOffset[2] = 0.0f;
    gEditMode = 1;
}

void SornProject::UpdateMoveOffset(float x, float y)
{
    gMoveOffset[1] = x - gMCapX;
    gMoveOffset[2] = y - gMCapY;
}

// The pointer position is not read here. The vector comes from gMoveOffset through
// HandleItemMovements, which snaps it and holds it inside the wall, and only the selected roots
// are moved.
void SornProject::EndMove(float x, float y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    AxisVector allowed;
    HandleItemMovements(allowed);
    if (gEditMode == 1) {
        ItemList moved;
        for (const auto &root : currentView().gItems) {
            if (!root)
                raiseError(ErrNo::ObjectNotSet);
            if (root->gSelected)
                moved.push_back(root);
        }
        if (!moved.empty()) {
            UndoRecord record;
            record.mode = UndoRecord::Moved;
            record.items = moved;
            record.x = allowed[1];
            record.y = allowed[2];
            record.z = allowed[3];
            // The undo step is recorded before the move and is recorded even for a zero vector.
            // Only a non-zero vector marks the project as changed.
            modUndo::AddUndo(*this, record);
            for (const auto &root : moved)
                root->Move(allowed);
            if (allowed != AxisVector())
                Changed = true;
        }
    }
    // These are reset whether or not a drag was active, so a release without a press ends in the
    // idle state too.
    gMoveOffset[1] = 0.0f;
    gMoveOffset[2] = 0.0f;
    gEditMode = 0;
}

void SornProject::SelectItems(int16_t x, int16_t y)
{
    const CView &view = currentView();
    for (const auto &root : view.gItems) {
        if (!root)
            raiseError(ErrNo::ObjectNotSet);
        // SelectItemsNode clears and recomputes the selection of every node. The second pass then
        // selects every descendant of a selected root, so a click on any node selects its whole
        // tree.
        SelectItemsNode(x, y, *root, nullptr);
    }
    for (const auto &root : view.gItems)
        if (root->gSelected)
            SelectAll(*root);
}

// A node is hit when the point lies in its box grown by HitMargin on each side: a node at x 100
// with width 200 is hit from 70 to 330. A parent is selected when any child is, so the selection
// rises to the root. A node disabled by ModSideOpt is never hit itself but can still be selected
// through a child.
void SornProject::SelectItemsNode(int16_t x, int16_t y, cItem &node, const cItem *parent)
{
    Q_UNUSED(parent);
    const int16_t left = Conv::toInteger(double(node.gV[1] - HitMargin));
    const int16_t bottom = Conv::toInteger(double(node.gV[2] - HitMargin));
    const int16_t right = Conv::toInteger(double(node.gV[1] + node.gCV[1] + HitMargin));
    const int16_t top = Conv::toInteger(double(node.gV[2] + node.gCV[2] + HitMargin));
    node.gSelected = false;
    if (!node.gDisabledByModSideOpt && node.IsVisible() && left <= x && x <= right && bottom <= y && y <= top)
        node.gSelected = true;
    for (const auto &child : node.gChilds) {
        if (!child)
            raiseError(ErrNo::ObjectNotSet);
        SelectItemsNode(x, y, *child, &node);
        if (child->gSelected)
            node.gSelected = true;
    }
}

void SornProject::SelectAll(cItem &item)
{
    for (const auto &child : item.gChilds) {
        if (!child)
            raiseError(ErrNo::ObjectNotSet);
        child->gSelected = true;
        SelectAll(*child);
    }
}

void SornProject::DeselectItems()
{
    for (const auto &root : currentView().gItems) {
        if (!root)
            raiseError(ErrNo::ObjectNotSet);
        root->DeselectItems();
    }
}

// Each root adds the count from its own GetSelCount.
int32_t SornProject::GetSelCount() const
{
    int32_t count = 0;
    for (const auto &root : currentView().gItems) {
        if (!root)
            raiseError(ErrNo::ObjectNotSet);
        count += root->GetSelCount();
    }
    return count;
}

// Only roots are checked. A module nested inside another tree does not count.
bool SornProject::SelectedItemsIsModule() const
{
    for (const auto &root : currentView().gItems) {
        if (!root)
            raiseError(ErrNo::ObjectNotSet);
        if (root->gSelected && root->gModuleType > 0)
            return true;
    }
    return false;
}
