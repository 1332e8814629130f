#include "PlacingRules.h"

#include "CDBArticle.h"
#include "CDBItem.h"

#include <cmath>

namespace PlacingRules {

namespace {

bool fitsAxis(float min, float max, float value) { return (min < value && value <= max) || (min == max && max == value); }

// A pass must carry the marker at least this far to the right, or the run ends.
constexpr float MinProgress = 1.0f;

} // namespace

bool sizeAccepted(const CDBItem &item, float width, float height, float depth)
{
    if (item.gArticles.empty())
        return true;
    for (const auto &article : item.gArticles) {
        if (article && fitsAxis(article->gCVMin[1], article->gCVMax[1], width)
            && fitsAxis(article->gCVMin[2], article->gCVMax[2], height)
            && fitsAxis(article->gCVMin[3], article->gCVMax[3], depth))
            return true;
    }
    return false;
}

float autoWidth(const QList<float> &listed, float spacing)
{
    float w = 0;
    for (const float c : listed) {
        if (w == 0)
            w = c;
        else if (spacing > w) {
            if (c > spacing || std::fabs(c - spacing) < std::fabs(w - spacing))
                w = c;
        } else if (spacing <= c && c < w) {
            w = c;
        }
    }
    return w;
}

bool isWholeLength(int32_t itemId)
{
    return itemId == 669 || itemId == 670 || itemId == 671 || itemId == 672 || itemId == 715;
}

void fillRun(float &markerX, float wallWidth, float spacing, float width, bool wholeLength, bool joinable,
             bool alignRight, const Measure &measure, const Measure &load)
{
    const float start = markerX;
    if (width == 0 || wholeLength)
        width = spacing;
    for (int32_t i = 0;; ++i) {
        if (markerX - start >= spacing || markerX > wallWidth)
            return;
        if (markerX - start + width > spacing)
            width = spacing - (markerX - start);
        if (width < 10)
            return;
        const float passStart = markerX;
        if (alignRight)
            markerX -= measure(markerX, width, i);
        markerX += load(markerX, width, i);
        if (!joinable || markerX < passStart + MinProgress)
            return;
    }
}

void repeatRun(float &markerX, float wallWidth, float spacing, float width, bool alignRight, const Measure &measure,
               const std::function<RepeatPass(float markerX)> &load, const std::function<void()> &add)
{
    float extent = 0;
    bool firstSnapped = false;
    for (int32_t i = 0; wallWidth > markerX + extent; ++i) {
        const float passStart = markerX;
        if (alignRight)
            markerX -= measure(markerX, width, 0);
        const RepeatPass pass = load(markerX);
        extent = pass.extent;
        if (i == 0)
            firstSnapped = pass.snapped;
        else if (firstSnapped && !pass.snapped)
            return;
        add();
        markerX += spacing >= extent ? spacing : extent;
        if (markerX < passStart + MinProgress)
            return;
    }
}

} // namespace PlacingRules
