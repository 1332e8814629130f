// The module model: its root, the two fitting rules and the sorted node lists they use.
#include "CModule.h"

#include "CatalogueFacts.h"
#include "MessageService.h"
#include "OpenProject.h"
#include "SornError.h"
#include "SornProject.h"
#include "TextTranslator.h"
#include "modMain.h"

namespace {

// Builds a shift along the first axis only, so every Move in this file changes just the horizontal
// position and never height or depth.
AxisVector along(float x) { return AxisVector(x, 0.0f, 0.0f); }

// Every top-level item moves right by the plan's left setback.
void moveBySetback(cItem &root, const SornProject &project)
{
    // The setback is read once and added to each direct child of the root; the root itself is not
    // moved.
    const float setback = project.PlanLeft();
    for (const auto &item : root.gChilds)
        item->Move(along(setback));
}

// Collects the visible nodes of every top-level item in child order from index 0, then
// bubble-sorts them ascending by the edge the lambda returns. Only a strictly larger edge swaps,
// so equal edges keep their collected order. Example: edges 30, 10, 20 become 10, 30, 20, then 10,
// 20, 30; the next pass swaps nothing and ends the loop.
template <typename Edge>
CDSList<cItem> sortedNodes(const cItem &root, Edge edge)
{
    CDSList<cItem> list;
    int32_t next = 0;
    for (const auto &item : root.gChilds)
        for (const auto &node : item->GetVisibleItemsList())
            list.setItems(next++, node);
    const int32_t last = list.GetLastIndex();
    if (last > 0) {
        bool swapped = true;
        while (swapped) {
            swapped = false;
            for (int32_t i = 0; i < last; ++i) {
                const auto first = list.items(i);
                const auto second = list.items(i + 1);
                if (edge(*first) > edge(*second)) {
                    list.setItems(i, second);
                    list.setItems(i + 1, first);
                    swapped = true;
                }
            }
        }
    }
    return list;
}

} // namespace

// May return an empty pointer when no loader has set gpItem.
std::shared_ptr<cItem> CModule::GetRoot() const
{
    return gpItem;
}

void CModule::StretchModule()
{
    // The choice follows the current concept from gProductConcept(), not the gMProductConcept read
    // with the module.
    if (gProductConcept() == CatalogueFacts::SecondConcept)
        StretchModuleVira();
    else
        StretchModuleClassic();
}

CDSList<cItem> CModule::GetItemsSortedByRight() const
{
    // Checked before sorting because sortedNodes dereferences the root; GetItemsSortedByLeft does
    // the same.
    if (!gpItem)
        raiseError(ErrNo::ObjectNotSet);
    return sortedNodes(*gpItem, [](const cItem &node) { return node.GetRight(); });
}

CDSList<cItem> CModule::GetItemsSortedByLeft() const
{
    if (!gpItem)
        raiseError(ErrNo::ObjectNotSet);
    return sortedNodes(*gpItem, [](const cItem &node) { return node.GetLeft(); });
}

void CModule::StretchModuleClassic()
{
    SornProject &project = openProject();
    if (!gpItem)
        raiseError(ErrNo::ObjectNotSet);
    cItem &root = *gpItem;

    // 1. Stretchable and fixed top-level items; invisible trees take no part.
    ItemList stretchable, fixed;
    for (const auto &item : root.gChilds) {
        // An invisible tree goes into neither list, so it is neither scaled nor used as a
        // neighbour.
        if (!item->IsTreeVisible())
            continue;
        (item->TreeCanStretch() ? stretchable : fixed).push_back(item);
    }

    // 2. The fixed neighbours each stretchable item touches.
    std::vector<CStretchModEntry> entries;
    for (const auto &item : stretchable) {
        CStretchModEntry entry;
        entry.gItem = item;
        for (const auto &other : fixed) {
            std::shared_ptr<cItem> touching;
            // The touching node's left edge decides the side. When several fixed items touch on
            // one side, the last one in `fixed` overwrites the earlier ones.
            if (!item->IsTreeConnectedToTree(*other, touching))
                continue;
            const float touchingLeft = touching->GetLeft();
            if (touchingLeft >= item->GetLeft()) {
                entry.gItemConRight = touching;
                entry.gItemRightPos = touchingLeft;
            } else {
                entry.gItemConLeft = touching;
                entry.gItemLeftPos = touchingLeft;
            }
        }
        entries.push_back(entry);
    }

    // 3. Only a narrower wall changes the group.
    const double planWidth = project.PlanWidth();
    // With an equal or wider wall nothing is scaled or cut; only the setback of step 6 applies.
    if (planWidth < gProjectWidth) {
        // 4. Fixed items keep their distance to the nearest door joint, or scale with the wall.
        const float scale = float(planWidth / gProjectWidth);
        // Joints are used only with more than one door and the same door count as in the design.
        const bool sameDoors = gNumDoors > 1 && double(project.gDoors()->NumDoors()) == gNumDoors;
        for (const auto &item : fixed) {
            const float left = item->GetLeft();
            const float right = item->GetRight();
            if (sameDoors) {
                float toLeft = left;
                float toRight = float(gProjectWidth - double(right));
                // Joint i lies at i door widths less i-1 overlaps. Example: width 800, overlap 20
                // and 3 doors give joints at 800 and 1580.
                for (int32_t i = 1; double(i) <= gNumDoors - 1; ++i) {
                    const float joint = float(double(i) * gDoorWidth - double(i - 1) * gDoorOverlap);
                    // toLeft starts as the distance to the wall's left end and toRight as the
                    // distance to its right end. Each is replaced by a smaller gap to a joint on
                    // the matching side.
                    if (left - joint >= 0.0f && left - joint < toLeft)
                        toLeft = left - joint;
                    if (joint - right >= 0.0f && joint - right < toRight)
                        toRight = joint - right;
                }
                // The edge nearer its joint is scaled in place; a tie picks the right edge.
                // Example: right edge 2000 at scale 0.75 moves the item by -500, so that edge
                // lands at 1500.
                const float anchor = toLeft >= toRight ? right : left;
                item->Move(along(scale * anchor - anchor));
            } else {
                // Without matching doors the right edge is scaled. An item pushed past the wall's
                // left end is then moved back so its left edge is 0.
                item->Move(along(scale * right - right));
                const float movedLeft = item->GetLeft();
                if (movedLeft < 0.0f)
                    item->Move(along(-movedLeft));
            }
        }

        // 5. Stretchable items follow their left neighbour and lose what the gap lost.
        for (const auto &entry : entries) {
            cItem &item = *entry.gItem;
            // Without a fixed neighbour on both sides the item is not moved, only cut at its
            // scaled right edge.
            if (!entry.gItemConLeft || !entry.gItemConRight) {
                item.CutItems(scale * item.GetRight());
                continue;
            }
            const float left = item.GetLeft();
            const float right = item.GetRight();
            const float neighbourLeft = entry.gItemConLeft->GetLeft();
            const float neighbourRight = entry.gItemConRight->GetLeft();
            // Example: item 1000..1600, left neighbour moved from 400 to 300, right neighbour from
            // 1600 to 1200. Then moved is -100, and the gap went from 1200 to 900, so width is
            // 600-300=300. The item moves to 900 and is cut at 1200.
            const float moved = neighbourLeft - entry.gItemLeftPos;
            const float width = (right - left)
                - ((entry.gItemRightPos - entry.gItemLeftPos) - (neighbourRight - neighbourLeft));
            item.Move(along(moved));
            item.CutItems(left + moved + width);
        }
    }

    // 6. Whatever the wall, the group moves right by the left setback.
    moveBySetback(root, project);
}

void CModule::StretchModuleVira()
{
    SornProject &project = openProject();
    if (!gpItem)
        raiseError(ErrNo::ObjectNotSet);
    cItem &root = *gpItem;

    const CDSList<cItem> byRight = GetItemsSortedByRight();
    const int32_t last = byRight.GetLastIndex();
    // Nothing is narrowed unless the last index is above 0 and the rightmost right edge passes the
    // plan width.
    if (last > 0) {
        const float excess = byRight.items(last)->GetRight() - float(project.PlanWidth());
        if (excess > 0.0f) {
            // Sections: a node opens one; the nodes after it join while they start where it starts
            // or stand inside it and end before it ends.
            const CDSList<cItem> byLeft = GetItemsSortedByLeft();
            const int32_t lastByLeft = byLeft.GetLastIndex();
            std::vector<CStretchModSection> sections;
            int32_t i = 0;
            // Nodes come in left-edge order. Example: head 0..600, then 0..600 (same start) and
            // 100..500 (inside) join it. A node at 600..1200 ends the section and opens the next
            // one.
            while (i <= lastByLeft) {
                const auto head = byLeft.items(i++);
                CStretchModSection section;
                // One node that cannot stretch keeps its whole section fixed.
                section.gCanStretch = head->CanStretch();
                section.gItems.push_back(head);
                const float headLeft = head->GetLeft();
                const float headRight = head->GetRight();
                while (i <= lastByLeft) {
                    const auto node = byLeft.items(i);
                    const float nodeLeft = node->GetLeft();
                    if (!(nodeLeft == headLeft || (nodeLeft >= headLeft && node->GetRight() < headRight)))
                        break;
                    if (!node->CanStretch())
                        section.gCanStretch = false;
                    section.gItems.push_back(node);
                    ++i;
                }
                sections.push_back(std::move(section));
            }

            int32_t stretching = 0;
            for (const auto &section : sections)
                if (section.gCanStretch)
                    ++stretching;
            // When no section can stretch, the excess stays and only the setback applies.
            if (stretching > 0) {
                // Example: an excess of 300 over three stretching sections gives 100 each.
                const float share = excess / float(stretching);
                for (size_t s = 0; s < sections.size(); ++s) {
                    if (!sections[s].gCanStretch)
                        continue;
                    // Each item of the section loses the share from its width, and every later
                    // section moves left by it. Shifts add up: a section after two stretching ones
                    // moves by two shares.
                    for (const auto &item : sections[s].gItems)
                        item->gCV[1] = item->gCV[1] - share;
                    for (size_t later = s + 1; later < sections.size(); ++later)
                        for (const auto &item : sections[later].gItems)
                            item->Move(along(-share));
                }
            }
        }
    }

    moveBySetback(root, project);
}

// Only the current view's top-level items are checked. The first conflict shows its message and
// returns false.
bool CModule::CanSaveAsType(int32_t pType) const
{
    const SornProject &project = openProject();
    for (const auto &item : project.currentView().gItems) {
        if (pType == ModuleType && item->gModuleType > 0) {
            Msg::box(translated(QStringLiteral("Kan inte spara ett projekt som modul om det innehåller moduler/favoriter!")),
                     Msg::OkOnly);
            return false;
        }
        if (pType == FavouriteType && item->gModuleType == 2) {
            Msg::box(translated(QStringLiteral("Kan inte spara ett projekt som favorit om det innehåller favoriter!")),
                     Msg::OkOnly);
            return false;
        }
    }
    return true;
}
