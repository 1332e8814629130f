#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct CDBUCG;

// The new-project wizard's step table and the plain rules of its first steps, without a window.
namespace WizardSteps {

// Steps (frames of the window).
constexpr int16_t StepKindAndLayout = 0;
constexpr int16_t StepStyle = 1;
constexpr int16_t StepMeasurements = 2;
constexpr int16_t StepSolution = 3;
constexpr int16_t StepEnvironment = 4;
constexpr int16_t StepSummary = 5;
constexpr int16_t StepDoorDetails = 6;
constexpr int16_t StepDoorChooser = 7;
constexpr int16_t StepCount = 8;

// Door kinds (user choices of group 3) with a fixed meaning; every other id acts as sliding doors.
constexpr int32_t KindSliding = 12;
constexpr int32_t KindFolding = 14;
constexpr int32_t KindNone = 15;

// The environment place that stands for the own solution.
constexpr int32_t OwnSolution = 9;

// What Forward leads to instead of a step: building the project.
constexpr int16_t Finish = -1;

// The layouts without doors (one wall, three walls).
constexpr bool isDoorlessLayout(int16_t layout) { return layout == 0 || layout == 5; }

// Where Forward goes from `step` once its checks passed (Finish from the summary). On step 0 a
// layout must have been chosen; kind 14 needs none.
int16_t ForwardTarget(int16_t step, int32_t kind, int16_t layout, int32_t environmentIndex);

// Where Back goes from `step`; none on step 0 (and for a step outside 0..7).
std::optional<int16_t> BackTarget(int16_t step, int32_t kind, int16_t layout, int32_t environmentIndex);

// True when Back from `step` opens the door details and shows the chosen door's help.
bool BackShowsDoorHelp(int16_t step, int32_t kind, int16_t layout);

// A switch of the language ("SHOW_DOORS", "SHOW_FOLDING_DOORS"): off only when its text is a
// number equal to 0; a text that is not a number (the key itself, when the language lacks it)
// leaves it on.
bool SwitchIsOn(const QString &translation);

// One door kind the window offers: its option-button element (from 1, without gaps), its id and
// name, and its top in twips below the hidden template's top.
struct OfferedKind
{
    int16_t element = 0;
    int32_t id = 0;
    QString name;
    int topOffsetTwips = 0;
};
constexpr int KindSpacingTwips = 350;

// The kinds of the group (null: none) that the two switches let through, in the group's order.
std::vector<OfferedKind> OfferedDoorKinds(const CDBUCG *kinds, bool showDoors, bool showFoldingDoors);

// Millimetres the side panels add to the opening width for the total width.
int16_t SidePanelAllowance(int16_t layout);

// The caption of a style picture: two blanks and the description, which is cut to its first 18
// characters and "..." when longer than 20 characters.
QString StyleCaption(const QString &description);

} // namespace WizardSteps
