/*
 * Routes the wizard's Forward and Back buttons from the current step, the door kind, the layout
 * and the chosen environment place. It also holds small rules of the first steps: the language
 * switches, the door kinds that are shown, the side-panel allowance and the style caption.
 * BackTarget and BackShowsDoorHelp agree on the environment step: Back goes to the door details
 * exactly when that step's help is shown.
 */
#include "WizardSteps.h"

#include "CDBUC.h"

namespace WizardSteps {

int16_t ForwardTarget(int16_t step, int32_t kind, int16_t layout, int32_t environmentIndex)
{
    const bool folding = kind == KindFolding;
    switch (step) {
    case StepKindAndLayout:
        // Folding doors (kind 14) always pass through the style step, even with a door-less layout
        // selected.
        return !folding && isDoorlessLayout(layout) ? StepMeasurements : StepStyle;
    case StepStyle:
    case StepDoorChooser:
        return StepMeasurements;
    case StepMeasurements:
        // Door-less layouts have no door details and go straight to the environment step. Folding
        // doors go to the door details on any layout.
        return !folding && isDoorlessLayout(layout) ? StepEnvironment : StepDoorDetails;
    case StepDoorDetails:
        // Folding doors skip both the environment and solution steps.
        return folding ? StepSummary : StepEnvironment;
    case StepEnvironment:
        // The own solution (place 9) has no modules to choose from, so the solution step is
        // skipped.
        return environmentIndex == OwnSolution ? StepSummary : StepSolution;
    case StepSolution:
        return StepSummary;
    case StepSummary:
    default:
        return Finish;
    }
}

std::optional<int16_t> BackTarget(int16_t step, int32_t kind, int16_t layout, int32_t environmentIndex)
{
    switch (step) {
    case StepStyle:
        return StepKindAndLayout;
    case StepMeasurements:
        return isDoorlessLayout(layout) ? StepKindAndLayout : StepStyle;
    case StepSolution:
        return StepEnvironment;
    case StepEnvironment:
        return BackShowsDoorHelp(step, kind, layout) ? StepDoorDetails : StepMeasurements;
    case StepSummary:
        if (kind == KindFolding)
            return StepDoorDetails;
        // Back mirrors Forward: the own solution skipped the solution step on the way in.
        return environmentIndex == OwnSolution ? StepEnvironment : StepSolution;
    case StepDoorDetails:
        return StepMeasurements;
    case StepDoorChooser:
        return StepStyle;
    default:
        return std::nullopt;
    }
}

bool BackShowsDoorHelp(int16_t step, int32_t kind, int16_t layout)
{
    return step == StepEnvironment && kind != KindFolding && !isDoorlessLayout(layout);
}

bool SwitchIsOn(const QString &translation)
{
    bool isNumber = false;
    const double value = translation.trimmed().toDouble(&isNumber);
    // Example: "0" and " 0.0 " switch it off. "1", "2.5", an empty text or the untranslated key
    // leave it on, because a failed conversion is read as on.
    return !isNumber || value != 0.0;
}

std::vector<OfferedKind> OfferedDoorKinds(const CDBUCG *kinds, bool showDoors, bool showFoldingDoors)
{
    std::vector<OfferedKind> offered;
    if (!kinds)
        return offered;
    // Elements count from 1 and advance only for kinds that are shown. Hidden kinds leave no gap:
    // the third kind shown is element 3 and sits 3 × 350 = 1050 twips down.
    int16_t element = 1;
    for (const auto &choice : kinds->gUCItems) {
        if (!choice)
            continue;
        bool shown = true;
        // With doors switched off, only kind 15 (no doors) can remain. The folding switch can drop
        // kind 14 on its own.
        if (!showDoors && choice->gId != KindNone)
            shown = false;
        if (!showFoldingDoors && choice->gId == KindFolding)
            shown = false;
        if (!shown)
            continue;
        offered.push_back({element, choice->gId, choice->gName, element * KindSpacingTwips});
        ++element;
    }
    return offered;
}

int16_t SidePanelAllowance(int16_t layout)
{
    // Layout 1 adds 40 mm and layouts 2 and 3 add 20 mm to the opening for the total width. Every
    // other layout adds nothing.
    switch (layout) {
    case 1:
        return 40;
    case 2:
    case 3:
        return 20;
    default:
        return 0;
    }
}

QString StyleCaption(const QString &description)
{
    // Example: a 25-character description shows as its first 18 characters plus "...", 21
    // characters in all. A description of 20 characters or fewer stays whole.
    const QString shown = description.size() > 20 ? description.left(18) + QStringLiteral("...") : description;
    return QStringLiteral("  ") + shown;
}

} // namespace WizardSteps
