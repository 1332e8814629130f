/*
 * Builds the summary step's rows from the wizard's values. Each row goes to the caller's callback
 * as soon as its texts are looked up, so rows already handed out remain if a later look-up raises.
 * Door layouts 1 to 4 get the door rows first. Then come the height, ceiling, widths, depths and
 * setbacks in the form each layout uses, then the interior model or the wall type depending on the
 * product concept, and last the room row unless the doors are folding.
 */
#include "WizardSummary.h"

#include "Conversions.h"

namespace WizardSummary {

namespace {

QString millimetres(const QString &text) { return text + QStringLiteral(" mm"); }

} // namespace

QString DividerText(int16_t dividers, const QString &none)
{
    return dividers == 0 ? none : QString::number(dividers);
}

void AppendRows(const Values &v, const Lookups &look, const std::function<void(const Row &)> &add)
{
    // T translates a key. row adds one row whose header is the translated key, so each row calls
    // its look-ups before the callback runs.
    const auto T = [&](const char *key) { return look.translate(QString::fromLatin1(key)); };
    const auto row = [&](const char *key, const QString &value) { add(Row{T(key), value}); };

    if (hasDoorRows(v.layout)) {
        row("WIZ_SUM_DOOR", look.articleDesc(v.style));
        row("WIZ_DOOR_NO", QString::number(v.numDoors));
        row("WIZ_SUM_OVERLAP", millimetres(QString::number(v.overlap)));
        row("WIZ_DOOR_PROFILE", look.articleDesc(v.profile));
        // The dividers between the fillings of a door, a 16-bit count.
        row("WIZ_DOOR_DIVIDERS", look.dividerText(Conv::toInteger(double(v.numFillings) - 1)));
        row("WIZ_DOOR_SIDEPANEL", look.materialDesc(v.panel));
        // No lighting reads as the lighting list shows it, without a colour.
        if (v.lightingPriced)
            row("WIZ_DOOR_LIGHTING",
                v.lighting > 0 ? look.itemText(v.lighting) + u' ' + v.lightColour : T("NONE_SING"));
        row("WIZ_POSITIONSTOP", T(v.positionStop ? "WIZ_YES" : "WIZ_NO"));
    }
    row("WIZ_NEW_M_HEIGHT", millimetres(v.height));
    row("WIZ_NEW_M_CEILING", millimetres(v.ceiling));
    // Layout 5 shows the widths of all three views, layout 0 its one wall under a key of its own,
    // and the other layouts the opening width.
    if (v.layout == 5) {
        row("WIZ_NEW_M_WIDTH_V_1", millimetres(v.width[0]));
        row("WIZ_NEW_M_WIDTH_V_2", millimetres(v.width[1]));
        row("WIZ_NEW_M_WIDTH_V_3", millimetres(v.width[2]));
    } else if (v.layout == 0) {
        row("WIZ_NEW_M_WIDTH_2", millimetres(v.width[0]));
    } else {
        row("WIZ_NEW_M_WIDTH", millimetres(v.width[0]));
    }
    // Only layouts 1 to 3 have side panels that widen the opening, so only they show the total
    // width.
    if (v.layout >= 1 && v.layout <= 3)
        row("WIZ_NEW_M_T_WIDTH", millimetres(v.totalWidth));
    row("LBL_G_DEPTH", millimetres(v.depth[0]));
    // The depths of views 2 and 3 continue the depth row under an empty header, and only when
    // their boxes hold text.
    for (int view = 1; view < 3; ++view)
        if (!v.depth[view].isEmpty())
            add(Row{QString(), millimetres(v.depth[view])});
    // Layout 5 lists a left and a right setback for each of its three views. Every other layout
    // has one pair.
    if (v.layout == 5) {
        static const char *const keys[3][2] = {{"WIZ_SETBACK_LEFT_1", "WIZ_SETBACK_RIGHT_1"},
                                               {"WIZ_SETBACK_LEFT_2", "WIZ_SETBACK_RIGHT_2"},
                                               {"WIZ_SETBACK_LEFT_3", "WIZ_SETBACK_RIGHT_3"}};
        for (int view = 0; view < 3; ++view) {
            row(keys[view][0], millimetres(v.setbackLeft[view]));
            row(keys[view][1], millimetres(v.setbackRight[view]));
        }
    } else {
        row("WIZ_SETBACK_LEFT", millimetres(v.setbackLeft[0]));
        row("WIZ_SETBACK_RIGHT", millimetres(v.setbackRight[0]));
    }
    if (v.productConcept == 4)
        row("WIZ_INTERIOR_MODEL", v.interiorModel);
    else
        row("WIZ_WALL_TYPE", v.wallType);
    // Folding doors come to the summary without the room step: no room was chosen.
    if (v.layout < 0)
        return;
    // Places 0 to 8 hold environments. Place 9, or any index outside 0 to 8, reads as the own
    // solution. An environment caption is trimmed of the blanks its title bar adds.
    const bool ownSolution = v.environmentIndex < 0 || v.environmentIndex > 8;
    row("WIZ_SELECTED_ENVIRONMENT", ownSolution ? T("NEW_OWN_SOLUTION") : v.environmentCaption.trimmed());
}

} // namespace WizardSummary
