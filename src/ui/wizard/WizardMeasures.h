#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The measurement step of the new-project wizard without a window: the limits that follow from the
// door style, the live colouring and warnings, the door-count list, the door width and the tests
// made when the user leaves the step. The window reads its boxes into the plain records below and
// applies the results to its controls. Texts of boxes are read in three ways: the leading value
// (Conv::val), the strict value (Conv::strictNumber, error 13 for an empty or non-numeric text) and
// the whole value (half to even). Messages are composed with the installed translator.
namespace WizardMeasures {

// The door style's limits in millimetres, each read when first needed (a reading may raise).
enum class Limit { MinDoorWidth, MaxDoorWidth, MinOverlap, MaxOverlap, DefaultOverlap, MinDoorHeight, MaxDoorHeight };
using Limits = std::function<float(Limit)>;

// The same limits as plain numbers (tests, fixed tables).
struct StyleLimits
{
    float minDoorWidth = 0;
    float maxDoorWidth = 0;
    float minOverlap = 0;
    float maxOverlap = 0;
    float defaultOverlap = 0;
    float minDoorHeight = 0;
    float maxDoorHeight = 0;
};
Limits limitsOf(const StyleLimits &limits);

// The size range of a folding-door style: of one door.
struct FoldingLimits
{
    float minWidth = 0;
    float maxWidth = 0;
    float minHeight = 0;
    float maxHeight = 0;
};

// The text of a number in labels and messages: plain digits without grouping in the C locale,
// no decimals for a whole number, and the shortest text that reads back as the same number (a
// Single as a Single: 2055.5, 0.1).
QString numberText(float value);
QString numberText(double value);
QString numberText(int32_t value);

// "(low-high)".
QString rangeLabel(const QString &low, const QString &high);

// The overall width range of a style for two to six doors, single precision: from
// 2 x MinDoorWidth - MinOverlap to 6 x MaxDoorWidth - 5 x MaxOverlap.
struct WidthRange
{
    float low = 0;
    float high = 0;
};
WidthRange overallWidthRange(const Limits &limits);
// As the range label shows it: the low end raised to 400.
WidthRange shownWidthRange(const Limits &limits);
// The whole-number range of the live colouring (the low end raised to 400).
struct WholeRange
{
    int32_t low = 0;
    int32_t high = 0;
};
WholeRange colouringWidthRange(const Limits &limits);
// The opening that a number of folding doors fills: the doors stand side by side without
// overlap, each as narrow and as wide as the style's doors may be (fewer than one door counts
// as one).
WidthRange foldingWidthRange(const FoldingLimits &limits, int32_t doors);

// Doors of fixed widths: the style's widths (in the stored order) and its name.
struct FixedDoors
{
    std::vector<int32_t> widths;
    QString styleName;
};
// Whether fixed-width doors close the opening (the leading value of the width text) with an
// overlap inside the style's range, as the door-count list fits them.
bool FixedDoorsClose(const FixedDoors &doors, const Limits &limits, const QString &width);
// What the style's fixed-width doors close near the opening, for a user whose opening they do not
// close: "<style>'s doors close 2279–2361 mm or 2879–2961 mm." (WIZ_FIXED_CLOSE), or in a refusal
// that names the opening (WIZ_M_FAIL_FIXED, `refusal`). The openings named lie within the overall
// width range (any opening under product concept 5); where the style closes none there,
// WIZ_FIXED_NONE names that range.
QString FixedOpeningsText(const FixedDoors &doors, const Limits &limits, const QString &width, int16_t productConcept,
                          bool refusal);

// --- Live colouring ---------------------------------------------------------------------------------

struct ColouringInput
{
    bool doorLayout = true;
    Limits limits; // not read for folding doors
    // Folding doors: the widths and heights of the style's doors, and the number of doors.
    std::optional<FoldingLimits> folding;
    int32_t numDoors = 0;
    int16_t sidePanelAllowance = 0;
    int32_t style = 0;
    QString height;
    QString width;  // txtWidth(0)
    QString width2; // the total width
    QString overlap;
    // Sliding doors of fixed widths: an opening they do not close is red, and lblWarning names what
    // they close instead of the overlap they would need (which the user cannot change).
    std::optional<FixedDoors> fixedDoors;
    int16_t productConcept = 1;
};

// What FixColoring does: which boxes turn red and what lblWarning says. For the door-less layouts
// only the height and the two widths return to the text colour and both warning labels empty
// (`overlapColoured` false: the overlap box keeps its colour). An empty width or total width is
// not coloured: nothing typed is nothing wrong yet. Folding doors have no overlap: the box is
// never red for them.
struct Colouring
{
    bool heightRed = false;
    bool widthRed = false;
    bool width2Red = false;
    bool overlapRed = false;
    bool overlapColoured = true;
    bool clearsWarning2 = false;
    QString warning; // lblWarning
};
Colouring FixColoring(const ColouringInput &in);

// lblWarn after the down-build check: USE_DOWNBUILD with the difference when the ceiling is
// above the height; empty otherwise; nothing (no change) unless both boxes hold text.
std::optional<QString> DownBuildWarning(const QString &height, const QString &ceiling);

// The door-less layouts' largest height and widths.
constexpr int32_t DoorlessMaximum = 9999;

// A setback check of one side: the first view (view 1, then view 2 when switched on, then view 3
// when switched on) whose setback is above its width gives WIZ_M_WARN_MAX with that width's text;
// none passes. `viewOn` says whether views 2 and 3 are switched on (index 1 and 2; view 1 is).
std::optional<QString> SetbackWarning(const QString setbacks[3], const QString widths[3], const bool viewOn[3]);

// --- The door-count list -----------------------------------------------------------------------------

struct DoorQtyInput
{
    int32_t kind = 0;
    bool isFixed = false;
    std::vector<int32_t> fixedWidths; // in the stored order
    QString width;                    // txtWidth(0)
    QString overlap;                  // txtDoorOverlap
    Limits limits;                    // read for free widths with a width typed and for fixed widths
    int32_t selectedCount = 0;        // the count selected before the list is refilled, 0 none
    // Sliding doors: the count the user chose from the list (0 none), and the style's name.
    int32_t chosenCount = 0;
    QString styleName;
};

// The entries of cmbDoorNo (text and item data alike), the index of the one selected (-1 none),
// and, for fixed widths, the overlap text the box gets. Fixed widths with no width typed yet
// offer the counts and the overlap the style proposes, as free widths do, until a width gives
// the one count whose doors overlap least within the style's overlap range
// (CDoorContainer::FitFixedDoors; the least overlap of all where none lies in it). Folding doors offer 1 and 2 and select 2, or 1 when
// one door was selected before: their width range follows the count, so a width typed after the
// count was chosen keeps the count. Sliding doors keep the count the user chose while the list
// still offers it; where it does not, the list's own preselection stands and `notice` says which
// count was dropped, by which rule (the openings that count closes with the overlap, or the fixed
// doors that overlap least) and which counts are offered now. Raises error 13 for a non-numeric
// overlap and error 11 for a zero divisor (free widths with a width typed): the list then stays
// empty.
struct DoorQtyList
{
    std::vector<int16_t> counts;
    int selected = -1;
    std::optional<QString> overlapText;
    std::optional<QString> notice;
};
DoorQtyList FillDoorQty(const DoorQtyInput &in);

// The width of one door: (width + overlap x (count - 1)) / count when the list has entries, the
// count's text is a number other than 0 and the overlap and width texts are numbers; else 0.
double GetDoorWidth(bool listHasEntries, const QString &countText, const QString &overlapText, const QString &widthText);

// --- Interior models --------------------------------------------------------------------------------

// m of the depth rule: the smallest depth typed (strict value) plus 1, 10000 when none is below
// 9999; raises error 13 for a non-numeric depth that counts.
double DepthBound(const QString depths[3]);
// A model is offered when it is model 1 or its depth is below the bound.
bool ModelOffered(int32_t modelId, double modelDepth, double bound);

// --- Tests on leaving the step -----------------------------------------------------------------------

// A message box of the step: its key, its composed text and its icon (a Msg style).
struct Message
{
    QString key;
    QString text;
    int style = 0;
    bool logError = false; // a box that must hold a number does not: the error log hears of it too
};

struct StepInput
{
    int32_t kind = 0;
    bool doorlessOptionChosen = false; // optType(0) or optType(5) selected
    int16_t layoutType = 0;            // mLayoutType
    bool isFixed = false;
    int16_t productConcept = 1;
    Limits limits;                     // the style's (not read for kind 15 nor for kind 14)
    FoldingLimits folding;             // kind 14
    int16_t sidePanelAllowance = 0;    // mSidePanelAllowance: the total width is tested when set
    QString height;
    QString ceiling;
    QString width;   // txtWidth(0)
    QString totalWidth; // txtWidth2
    QString depth;   // txtDepth(0)
    QString overlap; // txtDoorOverlap
    int32_t numDoors = 0;                // item data of the selected cmbDoorNo entry, 0 for none
    std::optional<FixedDoors> fixedDoors; // sliding doors of fixed widths
    std::optional<int32_t> interiorModel; // item data of the selected cmbInteriorModel entry
    // The boxes the new project stores as 16-bit numbers: heights, widths of the views switched
    // on, the total width and their depths.
    std::vector<QString> storedBoxes;
};

struct StepResult
{
    // The first failed test (the step stays), or none.
    std::optional<Message> failure;
    // A stop without a message (concept 4 with no interior model selected).
    bool silentStop = false;
    // Shown on the way, before the failure if any; Forward goes on after them.
    std::vector<Message> warnings;
    // Door layouts: the width rounded and the height surcharge.
    int32_t w = 0;
    bool bolHojdPris = false;
    bool passed() const { return !failure && !silentStop; }
};

// The step's tests in their order; the first failure wins.
StepResult CheckStep(const StepInput &in);

// The largest value a box may hold for the new project.
constexpr int32_t StoredMaximum = 32767;

} // namespace WizardMeasures
