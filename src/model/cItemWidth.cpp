// Width changes and stretch queries of placed items.
#include "cItem.h"

#include "CatalogueLists.h"
#include "SornProject.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The bounding box of a node's visible subtree.
struct Edges
{
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};

// Index 1 is the horizontal axis and index 2 the vertical one: left/right come from corner[1] and
// extent[1], bottom/top from corner[2] and extent[2].
Edges edgesOf(const cItem &item)
{
    AxisVector corner, extent;
    item.GetMaxDim(corner, extent);
    return {corner[1], corner[2], corner[1] + extent[1], corner[2] + extent[2]};
}

// Pre-order walk over the visible nodes; stops when `visit` answers true.
template <typename Visit>
bool anyVisibleNode(cItem &item, Visit &&visit)
{
    // A hidden node is not offered to `visit`, but its children are still walked.
    if (item.IsVisible() && visit(item))
        return true;
    for (const auto &child : item.gChilds)
        if (anyVisibleNode(*child, visit))
            return true;
    return false;
}

} // namespace

bool cItem::CanStretch() const
{
    if (!IsVisible())
        return false;
    const auto article = gDBArticles().items(GetArticleId());
    if (!article)
        return false;
    // Stretchable means a found article whose minimum and maximum at index 1 differ.
    return article->gCVMin[1] != article->gCVMax[1];
}

bool cItem::TreeCanStretch() const
{
    bool canStretch = false;
    TreeCanStretchNode(canStretch);
    return canStretch;
}

void cItem::TreeCanStretchNode(bool &canStretch) const
{
    if (CanStretch())
        canStretch = true;
    for (const auto &child : gChilds)
        child->TreeCanStretchNode(canStretch);
}

bool cItem::CanChangeWidth() const
{
    return CanChangeWidthNode(GetLeft(), GetRight());
}

bool cItem::CanChangeWidthNode(float left, float right) const
{
    bool answer = true;
    if (IsVisible()) {
        const Edges own = edgesOf(*this);
        // Each node is compared with the root's edges, which are fixed before the walk. A visible
        // node touching neither edge must stretch. Children are visited even after a failure.
        if (own.left != left && own.right != right && !CanStretch())
            answer = false;
    }
    for (const auto &child : gChilds)
        if (!child->CanChangeWidthNode(left, right))
            answer = false;
    return answer;
}

bool cItem::ChangeWidth(float newWidth)
{
    return ChangeWidthNode(GetWidth(), newWidth, GetLeft(), GetRight());
}

bool cItem::ChangeWidthNode(float oldWidth, float newWidth, float left, float right)
{
    const float difference = newWidth - oldWidth;
    if (IsVisible()) {
        const Edges own = edgesOf(*this);
        // Every node is judged against the root's old edges. One touching neither edge takes the
        // whole difference, so going from 800 to 750 narrows it by 50.
        if (own.left != left && own.right != right) {
            gCV[1] += difference;
            // This leaves this node's width changed and the rest of the tree untouched;
            // AcceptsWidth puts a trial back.
            if (GetArticleId() == -1)
                return false;
        }
        // A node ending on the root's right edge shifts by the difference, following that edge.
        if (GetRight() == right)
            gV[1] += difference;
    }
    for (const auto &child : gChilds)
        if (!child->ChangeWidthNode(oldWidth, newWidth, left, right))
            return false;
    return true;
}

void cItem::GetModMinMaxWidth(std::array<float, 2> &minMax) const
{
    minMax[0] = 0.0f;
    minMax[1] = 10000.0f;
    GetModMinMaxWidthNode(minMax);
}

void cItem::GetModMinMaxWidthNode(std::array<float, 2> &minMax) const
{
    if (IsVisible()) {
        if (const auto definition = GetDefinition()) {
            float least = 10000.0f;
            float largest = 0.0f;
            bool stretchable = false;
            for (const auto &article : definition->gArticles) {
                if (!article || article->gCVMin[1] == article->gCVMax[1])
                    continue;
                stretchable = true;
                least = std::min(least, article->gCVMin[1]);
                largest = std::max(largest, article->gCVMax[1]);
            }
            // Each node's span runs from its stretchable articles' least minimum to their largest
            // maximum, and it narrows the range: articles 400..600 and 500..900 give 400..900, and
            // a later node of 450..800 leaves 450..800.
            if (stretchable) {
                if (least > minMax[0])
                    minMax[0] = least;
                if (largest < minMax[1])
                    minMax[1] = largest;
            }
        }
    }
    for (const auto &child : gChilds)
        child->GetModMinMaxWidthNode(minMax);
}

namespace {

// Every node of a tree with its x and width, to put a trial width change back.
void collectNodes(cItem &item, std::vector<std::pair<cItem *, std::pair<float, float>>> &nodes)
{
    nodes.push_back({&item, {item.gV[1], item.gCV[1]}});
    for (const auto &child : item.gChilds)
        collectNodes(*child, nodes);
}

} // namespace

bool cItem::AcceptsWidth(float newWidth)
{
    std::vector<std::pair<cItem *, std::pair<float, float>>> nodes;
    collectNodes(*this, nodes);
    // A trial that finds no article records nothing missing in the open project.
    const auto &project = gProject();
    const bool allFound = project ? project->FoundArticlesForAllItems : true;
    const QString missing = project ? project->MissingArticles : QString();
    // Node positions and widths are restored whether the trial succeeds or stops part way, so only
    // the answer remains.
    const bool accepted = ChangeWidth(newWidth);
    for (const auto &[node, was] : nodes) {
        node->gV[1] = was.first;
        node->gCV[1] = was.second;
    }
    if (project) {
        project->FoundArticlesForAllItems = allFound;
        project->MissingArticles = missing;
    }
    return accepted;
}

float cItem::LeastWidth()
{
    const float own = GetWidth();
    if (!CanChangeWidth() || !TreeCanStretch())
        return own;
    // The widths a tree takes run from its least up to its largest: halve the whole millimetres
    // between 1 and its own width down to the least of them.
    auto low = 1.0f;
    auto high = std::floor(own);
    if (high < low || !AcceptsWidth(high))
        return own;
    // Binary search, assuming every width above an accepted one is accepted: for 812.4, high
    // starts at 812; a middle of 406 that is accepted sets high to 406, one that is rejected sets
    // low to 407, until they meet.
    while (low < high) {
        const float middle = std::floor((low + high) / 2.0f);
        if (AcceptsWidth(middle))
            high = middle;
        else
            low = middle + 1.0f;
    }
    return high;
}

void cItem::CutItems(float x)
{
    // Cut at 450, a node at 100 that is 500 wide becomes 350 wide; one starting at 500 gets 0,
    // never a negative width.
    if (CanStretch() && gV[1] + gCV[1] > x)
        gCV[1] = std::max(0.0f, x - gV[1]);
    for (const auto &child : gChilds)
        child->CutItems(x);
}

bool cItem::IsTreeConnectedToTree(cItem &other, std::shared_ptr<cItem> &connected)
{
    // The first visible node of this tree that touches any node of `other` ends both walks,
    // leaving that node of `other` in `connected`.
    return anyVisibleNode(*this, [&](cItem &probe) { return other.IsTreeConnectedToTreeTest(probe, connected); });
}

bool cItem::IsTreeConnectedToTreeTest(const cItem &probe, std::shared_ptr<cItem> &connected)
{
    const Edges p = edgesOf(probe);
    return anyVisibleNode(*this, [&](cItem &node) {
        const Edges a = edgesOf(node);
        // Heights must overlap strictly. The probe either starts inside the node or within 10 past
        // its right end, or ends inside it or within 10 before its left end: node 0..600 meets a
        // probe starting at 605 but not one starting at 611.
        const bool overlapInHeight = p.top > a.bottom && a.top > p.bottom;
        const bool startsInside = p.left > a.left && a.right + 10.0f > p.left;
        const bool endsInside = a.right > p.right && a.left - 10.0f < p.right;
        if (!overlapInHeight || !(startsInside || endsInside))
            return false;
        connected = node.shared_from_this();
        return true;
    });
}
