// Free room in the current view: the span at a point and the free floor widths.

#include "SornProject.h"

#include "CPlaceLeftRight.h"
#include "SornError.h"

#include <algorithm>

// Sets x1 and x2 to the free span around p at the height p[2]. It starts from the usable wall
// between the two setback lines, then each visible node of any tree moves x1 up to its right edge
// or x2 down to its left edge, whichever lies on the side of p. For example, with no setbacks on a
// 3000 wide wall, an item from 500 to 900 and p at 1200 give x1 = 900.
void SornProject::HitLeftRight(const AxisVector &p, float &x1, float &x2) const
{
    const CView &view = currentView();
    x1 = float(view.gSetbackLeft);
    x2 = float(Width()) - float(view.gSetbackRight);
    for (const auto &root : view.gItems) {
        if (!root)
            raiseError(ErrNo::ObjectNotSet);
        HitLeftRightNode(*root, p, x1, x2);
    }
}

void SornProject::HitLeftRightNode(const cItem &node, const AxisVector &p, float &x1, float &x2) const
{
    // The height test is strict, so a point exactly on a node's bottom or top edge is not blocked
    // by it. A node that spans p[1] itself narrows neither side.
    if (node.IsVisible() && node.gV[2] < p[2] && p[2] < node.gV[2] + node.gCV[2]) {
        const float right = node.gV[1] + node.gCV[1];
        if (right < p[1] && right > x1)
            x1 = right;
        if (node.gV[1] > p[1] && node.gV[1] < x2)
            x2 = node.gV[1];
    }
    for (const auto &child : node.gChilds) {
        if (!child)
            raiseError(ErrNo::ObjectNotSet);
        HitLeftRightNode(*child, p, x1, x2);
    }
}

// Builds a text such as "300 + 700 mm" listing the free floor widths, from the left setback line
// through the trees in the order GetSortedItemsList returns them, up to the right setback line.
// The view's own list only decides whether there are any trees.
QString SornProject::FloorWidthString() const
{
    const CView &view = currentView();
    QString text;
    int32_t pos = view.gSetbackLeft;
    const double end = double(Width()) - double(view.gSetbackRight);
    if (!view.gItems.empty()) {
        const CDSList<cItem> trees = CPlaceLeftRight().GetSortedItemsList();
        for (int32_t i = 0; i <= trees.GetLastIndex(); ++i) {
            const auto tree = trees.items(i);
            if (!tree)
                raiseError(ErrNo::ObjectNotSet);
            const double left = tree->gV[1];
            AxisVector extent;
            tree->GetMaxSize(extent);
            const int32_t gap = Conv::toLong(left - pos);
            // A gap is written only when it is positive after rounding. A tree that starts at or
            // before the current end adds no text.
            if (Conv::toLong(left) != pos && gap > 0)
                text += QString::number(gap) + QStringLiteral(" + ");
            // A tree standing in front of a wider one ends before it: the free floor starts
            // after the furthest end so far.
            pos = std::max(pos, Conv::toLong(left + double(extent[1])));
        }
        // With a tree from 300 to 1300 on a 2000 wall, the gaps are 300 and then 700. If the last
        // gap is zero, chop(3) removes the trailing " + ".
        const int32_t gap = Conv::toLong(end - pos);
        if (Conv::toLong(end) != pos && gap > 0)
            text += QString::number(gap);
        else if (!text.isEmpty())
            text.chop(3);
    } else {
        // With no trees, the whole span between the setback lines is the one free width.
        text = QString::number(Conv::toLong(end - double(view.gSetbackLeft)));
    }
    // A wall filled wall to wall leaves the text empty, so it reads "0 mm".
    if (text.isEmpty())
        text = QStringLiteral("0");
    return text + QStringLiteral(" mm");
}
