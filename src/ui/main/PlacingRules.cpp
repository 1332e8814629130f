/*
 * Placing logic without widgets: the article size check, the auto width pick, the fill and repeat
 * loops, and the warning text. The run loops do no loading themselves; they move the caller's
 * marker and call back through measure, load and add.
 */
#include "PlacingRules.h"

#include "CDBArticle.h"
#include "CDBItem.h"
#include "MoneyFormat.h"
#include "SornProject.h"
#include "TextTranslator.h"
#include "cItem.h"
#include "modLanguage.h"

#include <cmath>
#include <map>

namespace PlacingRules {

namespace {

// An axis with min < max takes values in (min, max]: with min 300 and max 600, the value 300 fails
// and 600 fits.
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
    // Whenever w is 0, the current width replaces it. While w is below the spacing, a width above
    // the spacing or nearer to it replaces w; otherwise only a width between the spacing and w
    // does. With 400, 600, 800 and spacing 500, w goes 400, then 600, and stays 600.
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
        // When each load takes its full width, spacing 1000 from start 0 with width 400 gives
        // pieces of 400, 400, then 200 cut to the rest.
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
        // Progress is measured from passStart rather than the run's start. A load that returns 0
        // or moves the marker back therefore ends the run instead of looping forever.
        if (!joinable || markerX < passStart + MinProgress)
            return;
    }
}

void repeatRun(float &markerX, float wallWidth, float spacing, float width, bool alignRight, const Measure &measure,
               const std::function<RepeatPass(float markerX)> &load, const std::function<void()> &add)
{
    float extent = 0;
    bool firstSnapped = false;
    // Tests the marker plus the previous pass's extent, which is 0 before the first pass.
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
        // The step is the spacing or the extent, whichever is larger: spacing 600 with extent 450
        // steps 600, and with extent 800 steps 800.
        markerX += spacing >= extent ? spacing : extent;
        if (markerX < passStart + MinProgress)
            return;
    }
}

namespace {

// The items of the tree that carry the warning colour, in pre-order.
void warnedItems(const cItem &item, std::vector<const cItem *> &items)
{
    if (item.gColor == cItem::WarningColor)
        items.push_back(&item);
    for (const auto &child : item.gChilds)
        if (child)
            warnedItems(*child, items);
}

QString millimetres(double value) { return MoneyFormat::whole(value); }

// A translated text with its fields filled in.
QString filled(const char *key, const QList<std::pair<const char *, QString>> &fields)
{
    QString text = translated(key);
    for (const auto &[field, value] : fields)
        text = modLanguage::ReplaceAll(text, QString::fromLatin1(field), value);
    return text;
}

} // namespace

QString warningText(const std::vector<std::shared_ptr<cItem>> &trees, const SornProject &project)
{
    std::vector<const cItem *> items;
    for (const auto &tree : trees)
        if (tree)
            warnedItems(*tree, items);
    if (items.empty())
        return QString();

    // One list per rule, in the order the box names them; each line once.
    QStringList outside, deep, left, right, loose;
    // Keyed by door, so each door's line is written once and the lines come out in ascending door
    // order.
    std::map<int32_t, QString> joints; // by door, left to right
    const CView &view = project.currentView();
    const auto addOnce = [](QStringList &lines, const QString &line) {
        if (!lines.contains(line))
            lines.push_back(line);
    };
    for (const cItem *item : items) {
        const ItemWarning &warning = item->gWarning;
        if (warning.breaks(ItemWarning::OutsideWall))
            addOnce(outside, filled("PLACE_RULE_OUTSIDE_WALL",
                                    {{"%W%", millimetres(project.Width())}, {"%H%", millimetres(project.Height())}}));
        if (warning.breaks(ItemWarning::TooDeep))
            addOnce(deep, filled("PLACE_RULE_TOO_DEEP",
                                 {{"%D%", millimetres(item->gCV[3])}, {"%MAX%", millimetres(project.Depth())}}));
        // The first item naming a door writes that door's line; later items with other from/to
        // values for the same door are dropped.
        if (warning.breaks(ItemWarning::DoorJoint) && !joints.count(warning.jointDoor))
            joints[warning.jointDoor] = filled("PLACE_RULE_DOOR_JOINT", {{"%K%", QString::number(warning.jointDoor)},
                                                                         {"%K2%", QString::number(warning.jointDoor + 1)},
                                                                         {"%MIN%", millimetres(warning.jointFrom)},
                                                                         {"%MAX%", millimetres(warning.jointTo)}});
        if (warning.breaks(ItemWarning::LeftWallNeeded))
            addOnce(left, filled("PLACE_RULE_LEFT_WALL", {{"%MAX%", millimetres(view.gSetbackLeft)}}));
        if (warning.breaks(ItemWarning::RightWallNeeded))
            addOnce(right, filled("PLACE_RULE_RIGHT_WALL",
                                  {{"%MIN%", millimetres(double(project.Width()) - double(view.gSetbackRight))}}));
        if (warning.breaks(ItemWarning::BackLoose))
            addOnce(loose, translated("PLACE_RULE_BACK_LOOSE"));
    }
    // Each line is prefixed by CRLF and "- ", and the joined list replaces %S% in the translated
    // heading.
    QStringList lines = outside + deep;
    for (const auto &[door, line] : joints)
        lines.push_back(line);
    lines += left + right + loose;
    QString list;
    for (const QString &line : lines)
        list += QStringLiteral("\r\n- ") + line;
    return modLanguage::ReplaceAll(translated("PLACE_RULES_BROKEN"), QStringLiteral("%S%"), list);
}

} // namespace PlacingRules
