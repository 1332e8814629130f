/*
 * Computes the ranges, colourings, door-count lists and step checks of the wizard's measurement
 * pages from box texts and a style's limits. Box texts are read leniently through Conv::val, or
 * through Conv::strictNumber where a malformed number must fail. Style limits reach the range
 * functions through the Limits callable that limitsOf builds. Every user-facing text is looked up
 * by key in the installed TextTranslator, and its placeholders are filled by nested replacements.
 * CheckStep runs its checks in a fixed order and stops at the first failure, returning that
 * message together with the warnings it has already gathered.
 */
#include "WizardMeasures.h"

#include "CDoorContainer.h"
#include "Conversions.h"
#include "MessageService.h"
#include "SornError.h"
#include "TextTranslator.h"
#include "WizardSteps.h"
#include "modConv.h"
#include "modExtra.h"
#include "modLanguage.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace WizardMeasures {

namespace {

QString T(const char *key) { return TextTranslator::installed().TranslateControl(QString::fromLatin1(key)); }

// Replaces every occurrence of one placeholder; calls are nested to fill several placeholders in
// one text.
QString R(const QString &text, const char *placeholder, const QString &value)
{
    return modLanguage::ReplaceAll(text, QString::fromLatin1(placeholder), value);
}

// std::to_chars in fixed format with no precision gives the shortest fixed text that reads back to
// the same value, so 0.1f prints as 0.1 rather than with float noise. The 400-byte buffer holds
// even the largest double written out in full.
template <typename Number> QString shortest(Number value)
{
    if (!std::isfinite(value))
        return QString::number(double(value));
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return QString::number(double(value), 'g', 17);
    QString text = QString::fromLatin1(buffer, int(result.ptr - buffer));
    // A negative zero would print with its sign, so it is shown as a plain 0.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

Message message(const char *key, const QString &text, int style, bool logError = false)
{
    return Message{QString::fromLatin1(key), text, style, logError};
}

Message exclaim(const char *key) { return message(key, T(key), Msg::Exclamation); }

// The whole value of a box: its leading value to the nearest whole number, halves to even.
int32_t wholeValue(const QString &text) { return Conv::toLong(Conv::val(text)); }

// The strict value, or none for an empty or non-numeric text.
std::optional<double> strictValue(const QString &text)
{
    try {
        return Conv::strictNumber(text);
    } catch (const SornError &) {
        return std::nullopt;
    }
}

} // namespace

// The lambda captures a copy of the limits, so the returned Limits stays usable after the
// StyleLimits is gone; an enumerator outside the switch yields 0.
Limits limitsOf(const StyleLimits &limits)
{
    return [limits](Limit which) {
        switch (which) {
        case Limit::MinDoorWidth:
            return limits.minDoorWidth;
        case Limit::MaxDoorWidth:
            return limits.maxDoorWidth;
        case Limit::MinOverlap:
            return limits.minOverlap;
        case Limit::MaxOverlap:
            return limits.maxOverlap;
        case Limit::DefaultOverlap:
            return limits.defaultOverlap;
        case Limit::MinDoorHeight:
            return limits.minDoorHeight;
        case Limit::MaxDoorHeight:
            return limits.maxDoorHeight;
        }
        return 0.0f;
    };
}

QString numberText(float value) { return shortest(value); }
QString numberText(double value) { return shortest(value); }
QString numberText(int32_t value) { return QString::number(value); }

QString rangeLabel(const QString &low, const QString &high)
{
    return QLatin1Char('(') + low + QLatin1Char('-') + high + QLatin1Char(')');
}

// The narrowest opening is two of the narrowest doors less one minimum overlap, and the widest is
// six of the widest doors less five maximum overlaps; for example, with doors of 500 to 1200 and
// overlaps of 50 to 80, the range is 950 to 6800.
WidthRange overallWidthRange(const Limits &limits)
{
    const float low = 2.0f * limits(Limit::MinDoorWidth) - limits(Limit::MinOverlap);
    const float high = 6.0f * limits(Limit::MaxDoorWidth) - 5.0f * limits(Limit::MaxOverlap);
    return {low, high};
}

WidthRange shownWidthRange(const Limits &limits)
{
    WidthRange range = overallWidthRange(limits);
    if (range.low < 400.0f)
        range.low = 400.0f;
    return range;
}

// Unlike shownWidthRange, this rounds both ends to whole numbers before raising the low end to
// 400, so colouring and the total-width check compare against whole values.
WholeRange colouringWidthRange(const Limits &limits)
{
    const WidthRange range = overallWidthRange(limits);
    WholeRange whole{Conv::toLong(double(range.low)), Conv::toLong(double(range.high))};
    if (whole.low < 400)
        whole.low = 400;
    return whole;
}

// A door count below 1 is treated as 1; with doors of 300 to 600, two doors give 600 to 1200.
WidthRange foldingWidthRange(const FoldingLimits &limits, int32_t doors)
{
    const float n = float(std::max(doors, int32_t(1)));
    return {n * limits.minWidth, n * limits.maxWidth};
}

bool FixedDoorsClose(const FixedDoors &doors, const Limits &limits, const QString &width)
{
    return CDoorContainer::FitFixedDoors(Conv::val(width), doors.widths, limits(Limit::MinOverlap),
                                         limits(Limit::MaxOverlap))
        .closes;
}

QString FixedOpeningsText(const FixedDoors &doors, const Limits &limits, const QString &width, int16_t productConcept,
                          bool refusal)
{
    // The openings Forward takes: within the overall range, which concept 5 does not test.
    int32_t low = 1;
    // The high end stays one below the largest int32, and concept 5 keeps these extreme bounds.
    // Otherwise the range is rounded inward, so only whole openings inside it count: 950.5 to
    // 6800.7 becomes 951 to 6800.
    int32_t high = std::numeric_limits<int32_t>::max() - 1;
    if (productConcept != 5) {
        const WidthRange range = overallWidthRange(limits);
        low = std::max(low, int32_t(std::ceil(std::clamp(double(range.low), double(low), double(high)))));
        high = int32_t(std::floor(std::clamp(double(range.high), 0.0, double(high))));
    }
    const std::vector<CDoorContainer::OpeningBand> bands = CDoorContainer::FixedWidthOpenings(
        doors.widths, limits(Limit::MinOverlap), limits(Limit::MaxOverlap), low, high);
    const std::vector<CDoorContainer::OpeningBand> nearest = CDoorContainer::NearestOpenings(bands, Conv::val(width));
    // When no band lies near the typed width, the text gives the style and the whole range
    // searched.
    if (nearest.empty())
        return R(R(R(T("WIZ_FIXED_NONE"), "%S%", doors.styleName), "%MIN%", numberText(low)), "%MAX%",
                 numberText(high));
    QStringList named;
    for (const CDoorContainer::OpeningBand &band : nearest)
        named << (band.low == band.high
                      ? R(T("WIZ_FIXED_ONE"), "%MW%", numberText(band.low))
                      : R(R(T("WIZ_FIXED_BAND"), "%MIN%", numberText(band.low)), "%MAX%", numberText(band.high)));
    // With more than one band, only the first two are named, joined as a lower and an upper
    // choice.
    const QString openings =
        named.size() == 1 ? named[0] : R(R(T("WIZ_FIXED_OR"), "%LOWER%", named[0]), "%UPPER%", named[1]);
    // The warning form omits the typed width; the refusal used by CheckStep also quotes it through
    // %MC%.
    if (!refusal)
        return R(R(T("WIZ_FIXED_CLOSE"), "%S%", doors.styleName), "%OPENINGS%", openings);
    return R(R(R(T("WIZ_M_FAIL_FIXED"), "%MC%", numberText(Conv::val(width))), "%S%", doors.styleName), "%OPENINGS%",
             openings);
}

Colouring FixColoring(const ColouringInput &in)
{
    Colouring out;
    // A layout without doors leaves every colour off and asks for warning 2 to be cleared.
    if (!in.doorLayout) {
        out.overlapColoured = false;
        out.clearsWarning2 = true;
        return out;
    }
    WholeRange widths;
    int32_t lowHeight = 0;
    int32_t highHeight = 0;
    if (in.folding) {
        const WidthRange range = foldingWidthRange(*in.folding, in.numDoors);
        widths = {Conv::toLong(double(range.low)), Conv::toLong(double(range.high))};
        lowHeight = Conv::toLong(double(in.folding->minHeight));
        highHeight = Conv::toLong(double(in.folding->maxHeight));
    } else {
        widths = colouringWidthRange(in.limits);
        lowHeight = Conv::toLong(double(in.limits(Limit::MinDoorHeight)));
        highHeight = Conv::toLong(double(in.limits(Limit::MaxDoorHeight)));
    }

    const double height = Conv::val(in.height);
    out.heightRed = height < lowHeight || height > highHeight;
    if (!in.width.isEmpty()) {
        const double width = Conv::val(in.width);
        out.widthRed = width < widths.low || width > widths.high;
    }
    if (!in.width2.isEmpty()) {
        const double width2 = Conv::val(in.width2);
        // The total width with side panels is judged against the door range shifted by the panel
        // allowance: a range of 950 to 6800 with an allowance of 100 accepts 1050 to 6900.
        out.width2Red =
            width2 < double(widths.low) + in.sidePanelAllowance || width2 > double(widths.high) + in.sidePanelAllowance;
    }
    // Folding doors get only width and height colouring; overlap plays no part for them.
    if (in.folding)
        return out;

    const float overlap = float(Conv::val(in.overlap));
    const float minOverlap = in.limits(Limit::MinOverlap);
    const float maxOverlap = in.limits(Limit::MaxOverlap);
    // Only one of these warnings is set: a fixed door set that does not close the width takes
    // precedence over either overlap bound.
    if (in.fixedDoors && !in.width.isEmpty() && !FixedDoorsClose(*in.fixedDoors, in.limits, in.width)) {
        // Fixed widths: the overlap is the doors' business; the width is what the user can change.
        out.widthRed = true;
        out.warning = FixedOpeningsText(*in.fixedDoors, in.limits, in.width, in.productConcept, false);
    } else if (overlap < minOverlap) {
        out.overlapRed = true;
        out.warning = R(T("WIZ_M_WARN_MIN"), "%MW%", numberText(minOverlap));
    } else if (overlap > maxOverlap) {
        out.overlapRed = true;
        out.warning = R(T("WIZ_M_WARN_MAX"), "%MW%", numberText(maxOverlap));
    }
    // This one style's own text replaces whatever warning was chosen above.
    if (in.style == 3252)
        out.warning = T("VESTRA_30_MM");
    return out;
}

std::optional<QString> DownBuildWarning(const QString &height, const QString &ceiling)
{
    // No value means the warning cannot be judged yet. An empty text means there is nothing to
    // warn about. Otherwise the text names the gap: a height of 2400 under a ceiling of 2500 gives
    // 100.
    if (height.isEmpty() || ceiling.isEmpty())
        return std::nullopt;
    const double h = Conv::val(height);
    const double c = Conv::val(ceiling);
    if (c > h)
        return R(T("USE_DOWNBUILD"), "%H%", numberText(c - h));
    return QString();
}

std::optional<QString> SetbackWarning(const QString setbacks[3], const QString widths[3], const bool viewOn[3])
{
    for (int v = 0; v < 3; ++v) {
        // The first view is always checked, and the others only when switched on; the first
        // setback wider than its view returns a warning quoting that view's width text as typed.
        if (v > 0 && !viewOn[v])
            continue;
        if (Conv::val(setbacks[v]) > Conv::val(widths[v]))
            return R(T("WIZ_M_WARN_MAX"), "%MW%", widths[v]);
    }
    return std::nullopt;
}

namespace {

// "Now 2–4 doors are offered." (the counts of a list run without gaps), or that none fits.
QString offeredCounts(const std::vector<int16_t> &counts)
{
    if (counts.empty())
        return T("WIZ_DOOR_NO_OFFERED_NONE");
    QString run = numberText(int32_t(counts.front()));
    // The list is taken to run without gaps, so only its first and last counts are shown; a single
    // count is shown alone.
    if (counts.size() > 1)
        run += QChar(0x2013) + numberText(int32_t(counts.back()));
    return R(T("WIZ_DOOR_NO_OFFERED"), "%COUNTS%", run);
}

// The count the user chose stays selected while the list offers it; otherwise the list's own
// preselection stands and the notice names the dropped count, the rule and what is offered now.
void keepChosenCount(DoorQtyList &out, int32_t chosen, const std::function<QString()> &rule)
{
    // A count of 0 or less means the user has chosen none, so the list's own selection stands and
    // no notice is made.
    if (chosen <= 0)
        return;
    const auto kept = std::find(out.counts.cbegin(), out.counts.cend(), chosen);
    if (kept != out.counts.cend()) {
        out.selected = int(kept - out.counts.cbegin());
        return;
    }
    // The rule text is built only here, when the chosen count has been dropped.
    out.notice = rule() + QLatin1Char(' ') + offeredCounts(out.counts);
}

} // namespace

DoorQtyList FillDoorQty(const DoorQtyInput &in)
{
    DoorQtyList out;
    // Folding doors always offer 1 and 2, selecting 1 only when 1 was chosen before.
    if (in.kind == WizardSteps::KindFolding) {
        out.counts = {1, 2};
        out.selected = in.selectedCount == 1 ? 0 : 1;
        return out;
    }
    if (in.kind == WizardSteps::KindNone)
        return out;

    const double width = Conv::val(in.width);
    // The counts list stays empty, so no count is offered until a width is typed.
    if (in.isFixed && in.width.isEmpty()) {
        // Nothing to fit yet: the counts of an empty width below, with the style's own overlap.
        out.overlapText = numberText(in.limits(Limit::DefaultOverlap));
    } else if (in.isFixed) {
        // The count whose doors overlap least within the style's range; where none does, the
        // least overlap of all, which Forward refuses.
        const CDoorContainer::FixedDoorFit fit = CDoorContainer::FitFixedDoors(
            width, in.fixedWidths, in.limits(Limit::MinOverlap), in.limits(Limit::MaxOverlap));
        // Fixed doors offer exactly the one count the fit found, with the overlap that fit
        // implies.
        out.counts = {int16_t(fit.doors)};
        out.selected = 0;
        out.overlapText = numberText(fit.overlap);
        keepChosenCount(out, in.chosenCount, [&] {
            return R(R(R(R(T("WIZ_DOOR_NO_DROPPED_FIXED"), "%COUNT%", numberText(in.chosenCount)), "%S%", in.styleName),
                       "%WIDTH%", numberText(width)),
                     "%MW%", numberText(fit.doorWidth));
        });
        return out;
    }

    // With no width typed, the full range of 2 to 6 doors is offered.
    int first = 2;
    int last = 6;
    double overlap = 0;
    double narrowest = 0;
    if (!in.width.isEmpty()) {
        // A non-numeric overlap makes Conv::strictNumber fail, and nothing here catches that
        // failure.
        overlap = Conv::strictNumber(in.overlap);
        const double widest = double(in.limits(Limit::MaxDoorWidth)) - overlap;
        if (widest == 0.0)
            raiseError(ErrNo::DivisionByZero);
        const double lowest = modExtra::RoundUp((width - overlap) / widest);
        // The count is raised to at least 2, and values above a million are capped before the
        // conversion to int.
        first = lowest < 2.0 ? 2 : int(std::min(lowest, 1.0e6));
        narrowest = in.limits(Limit::MinDoorWidth);
        if (narrowest < 200.0)
            narrowest = 200.0;
        if (narrowest - overlap == 0.0)
            raiseError(ErrNo::DivisionByZero);
        // The most doors is the width less one overlap, divided by the narrowest door's net width:
        // a width of 2400, an overlap of 50 and a narrowest door of 600 give floor(2350 / 550) =
        // 4.
        const double highest = std::floor((width - overlap) / (narrowest - overlap));
        // The count is capped at 6; the lower clamp only keeps the int conversion in range, and a
        // last count below the first leaves the list empty.
        last = highest > 6.0 ? 6 : int(std::max(highest, -1.0e6));
    }
    for (int n = first; n <= last; ++n)
        out.counts.push_back(int16_t(n));

    // The preselection is the smallest even count not below the first: a first of 3 gives 4 and a
    // first of 2 gives 2. If that count is not in the list, the default selection stays.
    int preselect = first % 2 == 0 ? first : first - 1;
    if (preselect < first)
        preselect += 2;
    for (size_t i = 0; i < out.counts.size(); ++i)
        if (out.counts[i] == preselect)
            out.selected = int(i);
    // Every count a user can choose lies within 2 to 6, so a count dropped is one whose doors do
    // not close the width: n doors close n x the narrowest door to n x the widest, less n - 1
    // overlaps.
    keepChosenCount(out, in.chosenCount, [&] {
        const double n = in.chosenCount;
        // For a chosen count of 3, a narrowest door of 600, a widest door of 1200 and an overlap
        // of 50, the notice gives 1700 to 3500.
        const double low = n * narrowest - (n - 1.0) * overlap;
        const double high = n * double(in.limits(Limit::MaxDoorWidth)) - (n - 1.0) * overlap;
        return R(R(R(R(R(T("WIZ_DOOR_NO_DROPPED"), "%COUNT%", numberText(in.chosenCount)), "%OVERLAP%", numberText(overlap)),
                     "%MIN%", numberText(low)),
                   "%MAX%", numberText(high)),
                 "%WIDTH%", numberText(width));
    });
    return out;
}

// Each door is the width plus the overlaps between doors, shared out: 2400 with an overlap of 50
// and 2 doors gives 1225. An empty list or any unusable text yields 0, and the non-zero count
// rules out division by zero.
double GetDoorWidth(bool listHasEntries, const QString &countText, const QString &overlapText, const QString &widthText)
{
    if (!listHasEntries || !modConv::IsNonZeroNumber(countText) || !modConv::IsNumber(overlapText)
        || !modConv::IsNumber(widthText))
        return 0.0;
    const double count = Conv::strictNumber(countText);
    return (Conv::strictNumber(widthText) + Conv::strictNumber(overlapText) * (count - 1.0)) / count;
}

double DepthBound(const QString depths[3])
{
    // Starts at 10000 and drops to the smallest non-empty depth plus 1: depths of 600, empty and
    // 550 give 551.
    double bound = 10000.0;
    for (int i = 0; i < 3; ++i)
        if (Conv::val(depths[i]) + 1.0 < bound && !depths[i].isEmpty())
            bound = Conv::strictNumber(depths[i]) + 1.0;
    return bound;
}

// Model 1 is offered at any depth; every other model only when it is strictly shallower than the
// bound, that is, no deeper than the smallest depth typed.
bool ModelOffered(int32_t modelId, double modelDepth, double bound) { return modelId == 1 || modelDepth < bound; }

StepResult CheckStep(const StepInput &in)
{
    StepResult out;
    // Returns a copy of the result, so warnings gathered before the failure travel with it.
    const auto fail = [&out](Message m) {
        out.failure = std::move(m);
        return out;
    };
    const bool folding = in.kind == WizardSteps::KindFolding;
    const bool noDoors = in.kind == WizardSteps::KindNone;

    // The door height.
    float lowHeight = 0;
    float highHeight = 0;
    if (folding) {
        lowHeight = in.folding.minHeight;
        highHeight = in.folding.maxHeight;
    } else if (!noDoors) {
        lowHeight = in.limits(Limit::MinDoorHeight);
        highHeight = in.limits(Limit::MaxDoorHeight);
    }
    if (!in.doorlessOptionChosen) {
        const std::optional<double> height = strictValue(in.height);
        if (!height)
            return fail(message("WIZ_M_FAIL_HEIGHT", T("WIZ_M_FAIL_HEIGHT"), Msg::Exclamation, true));
        // A limit of 0 means no bound on that side, so with no doors both sides go unchecked.
        if (highHeight != 0.0f && *height > highHeight)
            return fail(message("WIZ_DOOR_MAX", T("WIZ_DOOR_MAX") + numberText(highHeight), Msg::OkOnly));
        if (lowHeight != 0.0f && *height < lowHeight)
            return fail(message("WIZ_DOOR_MIN", T("WIZ_DOOR_MIN") + numberText(lowHeight), Msg::OkOnly));
    }

    // The interior model's height, a warning only.
    if (!folding && !noDoors && !in.height.isEmpty() && in.productConcept == 4) {
        // Concept 4 with no interior model stops the step without any message.
        if (!in.interiorModel) {
            out.silentStop = true;
            return out;
        }
        const std::optional<double> height = strictValue(in.height);
        if (!height)
            return fail(message("WIZ_M_FAIL_HEIGHT", T("WIZ_M_FAIL_HEIGHT"), Msg::Exclamation, true));
        // The height is cut to whole millimetres first: 2054.9 becomes 2054, which is still below
        // 2055 for models 2 and 3.
        const double whole = std::trunc(*height);
        const int32_t model = *in.interiorModel;
        int32_t wanted = 0;
        if ((model == 2 || model == 3) && whole < 2055)
            wanted = 2055;
        else if ((model == 4 || model == 5) && whole < 2098)
            wanted = 2098;
        if (wanted)
            out.warnings.push_back(message("WIZ_WARDROBE_MAX", T("WIZ_WARDROBE_MAX") + numberText(wanted), Msg::OkOnly));
    }

    // Depth and width against the overall range.
    if (!folding && in.interiorModel != 1) {
        WidthRange range{0.0f, 100000000.0f};
        if (!noDoors)
            range = overallWidthRange(in.limits);
        const double width = Conv::val(in.width);
        if (Conv::val(in.depth) == 0.0)
            return fail(exclaim("WIZ_M_FAIL_DEPTH"));
        if (width == 0.0)
            return fail(exclaim("WIZ_M_FAIL_WIDTH"));
        if ((width < range.low || width > range.high) && in.productConcept != 5)
            return fail(exclaim("WIZ_M_FAIL_WIDTH2"));
    }

    // The number of doors.
    const int32_t n = in.numDoors;
    // Folding doors need at least one door and sliding doors at least two; layouts without doors
    // skip this.
    if ((folding && n < 1) || (!folding && !noDoors && n < 2))
        return fail(exclaim("WIZ_INVALID_DOOR_QTY"));

    // Returns the first stored box whose value exceeds StoredMaximum.
    const auto tooLarge = [&in]() -> std::optional<Message> {
        for (const QString &box : in.storedBoxes)
            if (Conv::val(box) > StoredMaximum)
                return message("WIZ_M_WARN_MAX", R(T("WIZ_M_WARN_MAX"), "%MW%", numberText(StoredMaximum)),
                               Msg::Exclamation);
        return std::nullopt;
    };

    // Doorless layouts only need a non-zero height, ceiling and width within the stored maximum;
    // overlap and door ranges are never checked for them.
    if (WizardSteps::isDoorlessLayout(in.layoutType)) {
        if (Conv::val(in.height) == 0.0)
            return fail(exclaim("WIZ_M_FAIL_HEIGHT"));
        if (Conv::val(in.ceiling) == 0.0)
            return fail(exclaim("WIZ_M_FAIL_CEILING"));
        if (Conv::val(in.width) == 0.0)
            return fail(exclaim("WIZ_M_FAIL_WIDTH"));
        if (auto large = tooLarge())
            return fail(*large);
        return out;
    }

    // Door layouts: the width for the number of doors and the overlap.
    out.w = wholeValue(in.width);
    const bool freeSlidingWidths = !folding && !in.isFixed;
    double smallest = 0;
    double largest = 0;
    QString smallestText, largestText;
    const double overlap = Conv::val(in.overlap);
    if (freeSlidingWidths) {
        // The span of n doors is n doors less the n - 1 overlaps between them, raised to at least
        // 400: 3 doors of at least 600 with an overlap of 50 need 1700.
        smallest = double(in.limits(Limit::MinDoorWidth)) * n - (n - 1) * overlap;
        if (smallest < 400.0)
            smallest = 400.0;
        largest = double(in.limits(Limit::MaxDoorWidth)) * n - (n - 1) * overlap;
        smallestText = numberText(smallest);
        largestText = numberText(largest);
    } else if (folding) {
        // Each door must be one the style has: the range follows the number of doors.
        const WidthRange range = foldingWidthRange(in.folding, n);
        smallest = range.low;
        largest = range.high;
        smallestText = numberText(range.low);
        largestText = numberText(range.high);
    }
    // The comparisons use the rounded whole width. Fixed doors skip them because the fixed fit
    // below judges them instead.
    if (!in.isFixed) {
        const QString typed = numberText(out.w);
        if (smallest > out.w)
            return fail(message("WIZ_M_FAIL_MIN", R(R(T("WIZ_M_FAIL_MIN"), "%MC%", typed), "%MW%", smallestText),
                                Msg::Exclamation));
        if (out.w > largest)
            return fail(message("WIZ_M_FAIL_MAX", R(R(T("WIZ_M_FAIL_MAX"), "%MC%", typed), "%MW%", largestText),
                                Msg::Exclamation));
    }
    // Fixed-width doors that no count closes within the style's overlap range: the refusal names
    // the openings nearest the one typed that they do close.
    if (!folding && in.isFixed && in.fixedDoors && !FixedDoorsClose(*in.fixedDoors, in.limits, in.width))
        return fail(message("WIZ_M_FAIL_FIXED",
                            FixedOpeningsText(*in.fixedDoors, in.limits, in.width, in.productConcept, true),
                            Msg::Exclamation));
    // Sliding doors overlap within the style's range, also where fixed door widths decide the
    // overlap: a width that fixed doors only reach with too much overlap is refused.
    if (!folding) {
        const float minOverlap = in.limits(Limit::MinOverlap);
        const float maxOverlap = in.limits(Limit::MaxOverlap);
        if (overlap < minOverlap)
            return fail(message("WIZ_OVERLAP_MIN", T("WIZ_OVERLAP_MIN") + numberText(minOverlap), Msg::OkOnly));
        if (overlap > maxOverlap)
            return fail(message("WIZ_OVERLAP_MAX", T("WIZ_OVERLAP_MAX") + numberText(maxOverlap), Msg::OkOnly));
    }
    // The height surcharge flag is set before the later checks, so a failure returned below still
    // carries it.
    out.bolHojdPris = Conv::val(in.height) > 2485.0;

    // What the preparation of the next step reads strictly, and what the project can hold.
    if (!strictValue(in.width))
        return fail(message("WIZ_M_FAIL_WIDTH", T("WIZ_M_FAIL_WIDTH"), Msg::Exclamation, true));
    if (auto large = tooLarge())
        return fail(*large);
    // The total width with side panels, where the user may type it, in the range its colouring shows.
    if (!folding && in.sidePanelAllowance != 0 && !in.totalWidth.isEmpty() && in.productConcept != 5) {
        const WholeRange range = colouringWidthRange(in.limits);
        const double total = Conv::val(in.totalWidth);
        if (total < double(range.low) + in.sidePanelAllowance || total > double(range.high) + in.sidePanelAllowance)
            return fail(message("WIZ_M_FAIL_T_WIDTH",
                                R(R(T("WIZ_M_FAIL_T_WIDTH"), "%MIN%", numberText(range.low + in.sidePanelAllowance)),
                                  "%MAX%", numberText(range.high + in.sidePanelAllowance)),
                                Msg::Exclamation));
    }
    return out;
}

} // namespace WizardMeasures
