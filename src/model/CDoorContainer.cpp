/*
 * Holds a sliding-door set's style limits, door-width rules, repairs, filling selection and
 * output. The style's size and overlap limits are read once from sp_get_door_dim into limitRow_,
 * and the fixed widths and free-width flag are read from modMain into their own caches. LetStyle
 * drops all three caches; LetIsFixed drops only the limits. DoorTypesSizeFor turns an opening and
 * an overlap into the door width the catalogue tree is loaded with. The static fitting helpers
 * share one rule, FitOfCount. Validate repairs doors and fillings against gDoorTypes; ShowInfo and
 * PopulateVantor raise when a door or filling they read is missing.
 */
#include "CDoorContainer.h"

#include "CDBCon.h"
#include "CatalogueFacts.h"
#include "CatalogueLists.h"
#include "Conversions.h"
#include "DispatchObject.h"
#include "DoorCatalogue.h"
#include "FileViewer.h"
#include "PicturePaths.h"
#include "ProgramFolder.h"
#include "SornError.h"
#include "TextFile.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// The object, or error 91 naming what is missing.
template <typename T>
std::shared_ptr<T> required(std::shared_ptr<T> object, const QString &what)
{
    // Callers use the returned pointer without a further check.
    if (!object)
        raiseError(ErrNo::ObjectNotSet, QStringLiteral("Missing ") + what);
    return object;
}

QString doorText(int32_t door) { return QStringLiteral("door %1").arg(door); }
QString fillingText(int32_t door, int32_t filling) { return QStringLiteral("filling %1 of door %2").arg(filling).arg(door); }

} // namespace

// --- Properties and limits ---------------------------------------------------------------------

void CDoorContainer::LetStyle(int32_t value)
{
    style_ = value;
    // The limits depend on both the style and the fixed flag, so the next limit() queries again.
    // The fixed widths and the free flag depend only on the style, which is why LetIsFixed keeps
    // them.
    limitsLoaded_ = false;
    limitRow_.reset();
    fixedWidths_.reset();
    offersFreeWidths_.reset();
}

void CDoorContainer::LetIsFixed(bool value)
{
    isFixed_ = value;
    limitsLoaded_ = false;
    limitRow_.reset();
}

void CDoorContainer::LoadDimLimits() const
{
    if (limitsLoaded_)
        return;
    // For example, style 12 with fixed doors builds the call "sp_get_door_dim 12, 1".
    ResultSet rows = gCon().GetRecordset(QStringLiteral("sp_get_door_dim ") + QString::number(style_) + QStringLiteral(", ")
                                         + (isFixed_ ? QStringLiteral("1") : QStringLiteral("0")));
    // An invalid result set raises. A valid one with no rows caches an empty row, which limit()
    // then reports as NoCurrentRow.
    if (!rows.isValid())
        rows.raiseNone(QStringLiteral("No door limits for style ") + QString::number(style_));
    std::optional<LimitRow> row;
    if (!rows.atEnd()) {
        // The column order must match the Limit enum, because index i fills the slot of that enum
        // value.
        static const char *const columns[LimitCount] = {"x_min", "x_max", "y_min", "y_max",
                                                         "overlap", "overlap_min", "overlap_max"};
        LimitRow values;
        for (int i = 0; i < LimitCount; ++i) {
            const QVariant value = rows.value(QString::fromLatin1(columns[i]));
            // A null column stays an empty optional, so limit() can tell a null apart from a 0.
            if (!value.isNull())
                values[size_t(i)] = Conv::toSingle(value);
        }
        row = values;
    }
    // The cache is set only after a full read, so a raise above leaves nothing cached and the next
    // call reads again.
    limitRow_ = row;
    limitsLoaded_ = true;
}

float CDoorContainer::limit(Limit which, bool nullIsZero) const
{
    LoadDimLimits();
    if (!limitRow_)
        raiseError(ResultSet::NoCurrentRow, QStringLiteral("No door limits for style ") + QString::number(style_));
    const std::optional<float> &value = (*limitRow_)[size_t(which)];
    if (value)
        return *value;
    // Only MinOverlap and MaxOverlap pass nullIsZero, so a null overlap bound reads 0. Any other
    // null limit raises InvalidNull.
    if (nullIsZero)
        return 0.0f;
    raiseError(ErrNo::InvalidNull);
}

float CDoorContainer::MaxDoorWidth() const { return limit(XMax, false); }
float CDoorContainer::MinDoorWidth() const { return limit(XMin, false); }
float CDoorContainer::MaxDoorHeight() const { return limit(YMax, false); }
float CDoorContainer::MinDoorHeight() const { return limit(YMin, false); }
float CDoorContainer::DefaultOverlap() const { return limit(Overlap, false); }
float CDoorContainer::MinOverlap() const { return limit(OverlapMin, true); }
float CDoorContainer::MaxOverlap() const { return limit(OverlapMax, true); }

int16_t CDoorContainer::ProposedOverlap() const
{
    // Folding doors propose 0 without touching the database.
    if (gType == CatalogueFacts::FoldingDoorType)
        return 0;
    // A default overlap of 30.0 gives 30; per the header, 22.5 gives 22 (half to even).
    return Conv::toInteger(double(DefaultOverlap()));
}

bool CDoorContainer::FixedWidthsOnly() const
{
    // When isFixed_ is set, the expression short-circuits, so a fixed set reads neither width
    // list.
    return isFixed_ || (!fixedWidths().empty() && !offersFreeWidths());
}

bool CDoorContainer::OffersFixedAndFreeWidths() const
{
    return !fixedWidths().empty() && offersFreeWidths();
}

// --- Door width ---------------------------------------------------------------------------------

double CDoorContainer::ExactDoorWidth(double width, double overlap) const
{
    // A zero or negative door count gives 0 instead of dividing by it.
    if (numDoors_ <= 0)
        return 0.0;
    // Example: an opening of 2000 with 3 doors overlapping 30 gives (2000 + 60) / 3 = 686.67.
    return (width + overlap * (numDoors_ - 1)) / numDoors_;
}

int32_t CDoorContainer::FixedDoorOverlap(double width, int32_t doorWidth, int32_t doors)
{
    // Example: 3 doors of 700 across 2000 leave 100 over two overlaps, 50 each. Callers pass 2 to
    // 6 doors, so the divisor is at least 1.
    return Conv::toLong((double(doors) * doorWidth - width) / (doors - 1));
}

std::optional<CDoorContainer::FixedDoorFit> CDoorContainer::FitOfCount(double width, int32_t doorWidth, int32_t doors,
                                                                       float minOverlap, float maxOverlap)
{
    // Doors not together wider than the opening give no fit. This includes an exact fit: 2 doors
    // of 900 across 1800 would overlap by 0.
    if (!(double(doors) * doorWidth > width))
        return std::nullopt;
    const int32_t overlap = FixedDoorOverlap(width, doorWidth, doors);
    // The negated comparisons count an overlap equal to either bound as within the range.
    return FixedDoorFit{doors, doorWidth, overlap, !(overlap < minOverlap) && !(overlap > maxOverlap)};
}

CDoorContainer::FixedDoorFit CDoorContainer::FitFixedDoors(double width, const std::vector<int32_t> &fixedWidths,
                                                            float minOverlap, float maxOverlap)
{
    std::optional<FixedDoorFit> inRange;
    std::optional<FixedDoorFit> least;
    // The count loop is outer and the width loop inner. A fit replaces the kept one only on a
    // strictly smaller overlap, so ties keep the fewest doors first, then the earlier listed
    // width.
    for (int32_t n = FewestFixedDoors; n <= MostFixedDoors; ++n)
        for (const int32_t doorWidth : fixedWidths) {
            const std::optional<FixedDoorFit> fit = FitOfCount(width, doorWidth, n, minOverlap, maxOverlap);
            if (!fit)
                continue;
            // The least overlap of any fit is kept regardless of the range, as the fallback.
            if (!least || fit->overlap < least->overlap)
                least = fit;
            if (fit->closes && (!inRange || fit->overlap < inRange->overlap))
                inRange = fit;
        }
    if (inRange)
        return *inRange;
    // With no fit at all, the default is returned: two doors of width 0, overlap 0, closes false.
    return least.value_or(FixedDoorFit{});
}

std::vector<CDoorContainer::OpeningBand> CDoorContainer::FixedWidthOpenings(const std::vector<int32_t> &fixedWidths,
                                                                            float minOverlap, float maxOverlap,
                                                                            int32_t low, int32_t high)
{
    // Each count and width closes the openings whose overlap rounds into the range: a window a
    // millimetre wider than that on each side is walked, each opening tested as the wizard fits it.
    std::vector<int32_t> closed;
    for (int32_t n = FewestFixedDoors; n <= MostFixedDoors; ++n)
        for (const int32_t doorWidth : fixedWidths) {
            const double all = double(n) * doorWidth;
            // The window runs from the opening with overlap maxOverlap + 1 to the one with overlap
            // minOverlap - 1, clamped to [low, high]. Example: 3 doors of 700 with the range
            // 20..50 give all = 2100, from = 2100 - 2 x 51 = 1998 and to = 2100 - 2 x 19 = 2062.
            // Every width is then tested with FitOfCount, because rounding decides the edges.
            const double from = std::max(double(low), std::floor(all - (n - 1) * (double(maxOverlap) + 1.0)));
            const double to = std::min(double(high), std::ceil(all - (n - 1) * (double(minOverlap) - 1.0)));
            for (double width = from; width <= to; ++width) {
                const std::optional<FixedDoorFit> fit = FitOfCount(width, doorWidth, n, minOverlap, maxOverlap);
                if (fit && fit->closes)
                    closed.push_back(int32_t(width));
            }
        }
    // Sorting and removing duplicates merges openings that several counts or widths close.
    std::sort(closed.begin(), closed.end());
    closed.erase(std::unique(closed.begin(), closed.end()), closed.end());
    std::vector<OpeningBand> bands;
    for (const int32_t width : closed) {
        // Adjacent millimetres join one run: a band 1998..2040 followed by 2041 becomes
        // 1998..2041. A gap starts a new band.
        if (!bands.empty() && bands.back().high + 1 == width)
            bands.back().high = width;
        else
            bands.push_back({width, width});
    }
    return bands;
}

std::vector<CDoorContainer::OpeningBand> CDoorContainer::NearestOpenings(const std::vector<OpeningBand> &bands,
                                                                         double width)
{
    std::vector<OpeningBand> nearest;
    // This finds the first band whose top reaches the width. The bands are ascending and disjoint,
    // so the band before it lies wholly below. For a width inside a band, that band is returned as
    // the upper one.
    const auto above = std::find_if(bands.cbegin(), bands.cend(), [width](const OpeningBand &b) { return b.high >= width; });
    if (above != bands.cbegin())
        nearest.push_back(*std::prev(above));
    if (above != bands.cend())
        nearest.push_back(*above);
    return nearest;
}

DoorTypesSize CDoorContainer::DoorTypesSizeFor(double width, double overlap) const
{
    const double exact = ExactDoorWidth(width, overlap);
    // Free widths round down: 686.67 gives 686.
    const int32_t free = Conv::toLong(std::floor(exact));
    const std::vector<int32_t> &fixed = fixedWidths();
    // Without fixed widths, or without doors, the free width is used and not flagged fixed.
    if (fixed.empty() || numDoors_ <= 0)
        return {free, false};
    // The overlap of fixed-width doors is worked out to whole millimetres: their exact width lies
    // within half a millimetre of the fixed width.
    const int32_t rounded = Conv::toLong(std::floor(exact + 0.5));
    const bool fixedOnly = FixedWidthsOnly();
    // Fixed-width doors always overlap: without an overlap (one the source did not keep) they
    // are the narrowest of which the doors are wider together than the opening.
    const bool overlapKnown = overlap > 0 || !fixedOnly;
    // A listed fixed width equal to the rounded exact width wins, both for fixed-only styles and
    // for styles offering fixed and free widths.
    if (overlapKnown && std::find(fixed.cbegin(), fixed.cend(), rounded) != fixed.cend())
        return {rounded, true};
    // A style that also offers free widths falls back to the free width when no fixed width
    // matches.
    if (!fixedOnly)
        return {free, false};
    // This takes the first listed width that fits. With the overlap unknown, the test is whether
    // numDoors_ doors exceed the opening: 3 doors across 2000 need a width above 666.67.
    const auto fits = [&](int32_t w) { return overlapKnown ? w >= rounded : double(w) * numDoors_ > width; };
    const auto narrowest = std::find_if(fixed.cbegin(), fixed.cend(), fits);
    // When no listed width fits, the rounded exact width is returned, still flagged fixed.
    return {narrowest != fixed.cend() ? *narrowest : rounded, true};
}

const std::vector<int32_t> &CDoorContainer::fixedWidths() const
{
    // A style of 0 caches an empty list without asking modMain.
    if (!fixedWidths_)
        fixedWidths_ = style_ != 0 ? modMain::FixedDoorWidths(style_) : std::vector<int32_t>();
    return *fixedWidths_;
}

bool CDoorContainer::offersFreeWidths() const
{
    // The value is read once and kept until LetStyle clears it.
    if (!offersFreeWidths_)
        offersFreeWidths_ = modMain::OffersFreeDoorWidths(style_);
    return *offersFreeWidths_;
}

DoorTypesSize CDoorContainer::LoadDoorTypes(double width, double overlap, int32_t height) const
{
    const DoorTypesSize size = DoorTypesSizeFor(width, overlap);
    // The tree is loaded with the same size that is returned, so callers work with the width the
    // tree was built for.
    modMain::LoadDoorTypes(style_, size.width, height, size.fixedWidth);
    return size;
}

// --- Validation and fillings ---------------------------------------------------------------------

bool CDoorContainer::Validate(std::vector<DoorSetRepair> *repairs)
{
    // The helper records a repair only when the caller passed a list.
    const auto repaired = [repairs](DoorSetRepair::Kind kind, int32_t door, int32_t filling) {
        if (repairs)
            repairs->push_back({kind, door, filling});
    };
    bool result = true;
    const CDSCollection<CDBDoorType> &types = gDoorTypes();
    std::shared_ptr<CDBDoorType> type = types.items(style_);
    // A style missing from gDoorTypes is replaced by the first type, and LetStyle also clears the
    // cached limits and widths. An empty gDoorTypes returns false before anything changes.
    if (!type) {
        type = types.GetFirstObject();
        if (!type)
            return false;
        LetStyle(type->gId);
        result = false;
    }

    std::shared_ptr<CDBDoorProfile> profile = type->gDoorProfiles.items(gProfile);
    if (!profile) {
        // required raises when the type offers no profile at all.
        profile = required(type->gDoorProfiles.GetFirstObject(), QStringLiteral("profile of door type ") + QString::number(type->gId));
        gProfile = profile->gId;
        repaired(DoorSetRepair::Profile, -1, -1);
        result = false;
    }

    std::shared_ptr<CDBDoorFilling> node; // the last node walked, kept from door to door
    for (int32_t i = 0; i < numDoors_; ++i) {
        std::shared_ptr<CDoor> door = gDoors.items(i);
        const bool newDoor = !door; // listed whole, not filling by filling
        if (!door) {
            door = std::make_shared<CDoor>();
            gDoors.setItems(i, door);
            repaired(DoorSetRepair::Door, i, -1);
            result = false;
        }

        // Taking another number of fillings does not set result to false, which keeps the header's
        // exception for the number of fillings.
        std::shared_ptr<CDBDoorNumFillings> count = profile->gDoorNumFillings.items(numFillings_);
        if (!count) {
            // Another number of fillings is not a fault of the set: the first one offered is taken.
            count = required(profile->gDoorNumFillings.GetFirstObject(),
                             QStringLiteral("number of fillings of profile ") + QString::number(profile->gId));
            // The old count is recorded in replaced before numFillings_ is overwritten below.
            if (repairs)
                repairs->push_back({DoorSetRepair::NumFillings, -1, -1, numFillings_});
            numFillings_ = count->gNumFillings;
        }

        // Each position's choices are the children of the node chosen at the position above it, so
        // position j is checked against the path leading to it.
        const CDSCollection<CDBDoorFilling> *children = &count->gDoorFillings;
        for (int32_t j = 0; j < numFillings_; ++j) {
            std::shared_ptr<CFilling> filling = door->gFillings.items(j);
            std::shared_ptr<CDBDoorFilling> child;
            if (!filling) {
                child = required(children->GetFirstObject(), fillingText(i, j) + QStringLiteral(" in the door catalogue"));
                filling = std::make_shared<CFilling>();
                filling->gId = child->gId;
                door->gFillings.setItems(j, filling);
                // A door that was just created is listed once as a Door repair, not once per
                // filling.
                if (!newDoor)
                    repaired(DoorSetRepair::Filling, i, j);
                result = false;
            } else {
                child = children->items(filling->gId);
                if (!child) {
                    child = required(children->GetFirstObject(), fillingText(i, j) + QStringLiteral(" in the door catalogue"));
                    filling->gId = child->gId;
                    repaired(DoorSetRepair::Filling, i, j);
                    result = false;
                }
            }
            // The path advances to this node's children for the next position.
            node = child;
            children = &child->gDoorFillings;
        }
        // The door's article is the article of the last node on its filling path.
        if (node)
            door->gArtId = node->gArtId;
    }
    return result;
}

void CDoorContainer::SetSelection(int32_t door, int32_t filling)
{
    gSelDoor = door;
    gSelFilling = filling;
}

int32_t CDoorContainer::GetFilling() const
{
    // When there is no door or filling at the selection, the result is -1.
    const auto door = gDoors.items(gSelDoor);
    if (!door)
        return -1;
    const auto filling = door->gFillings.items(gSelFilling);
    return filling ? filling->gId : -1;
}

void CDoorContainer::SetFilling(int32_t id)
{
    // With a selection, only that one position changes.
    if (HasSelection()) {
        SetFillingAt(gSelDoor, gSelFilling, id);
        return;
    }
    // Without a selection, every position up to the counts gets the id.
    for (int32_t i = 0; i < numDoors_; ++i) {
        for (int32_t j = 0; j < numFillings_; ++j)
            SetFillingAt(i, j, id);
    }
}

void CDoorContainer::SetFillingAt(int32_t door, int32_t filling, int32_t id)
{
    // Missing doors and fillings are created, so setting a position never fails for lack of one.
    std::shared_ptr<CDoor> target = gDoors.items(door);
    if (!target) {
        target = std::make_shared<CDoor>();
        gDoors.setItems(door, target);
    }
    std::shared_ptr<CFilling> position = target->gFillings.items(filling);
    if (!position) {
        position = std::make_shared<CFilling>();
        target->gFillings.setItems(filling, position);
    }
    position->gId = id;
}

// --- Door information ----------------------------------------------------------------------------

void CDoorContainer::ShowInfo() const
{
    const QString path = ProgramFolder::file(QStringLiteral("\\DoorInfo.txt"));
    QStringList lines;
    // What was gathered is written even when an entry fails, so the file shows how far it got.
    const auto write = [&] {
        QString text;
        for (const QString &line : lines)
            text += line + QStringLiteral("\r\n");
        TextFile::write(path, text);
    };
    try {
        const auto type = gDoorTypes().items(style_);
        if (type) {
            const QString style = QString::number(style_);
            lines << QStringLiteral("<config>");
            lines << QStringLiteral("  <style><id>") + style + QStringLiteral("</id></style>");
            if (type->gDoorProfiles.items(gProfile))
                lines << QStringLiteral("  <profile><id>") + QString::number(gProfile) + QStringLiteral("</id></profile>");
            for (int32_t i = 0; i < numDoors_; ++i) {
                // A missing door, filling or article raises here. The catch below still writes the
                // lines gathered so far.
                const auto door = required(gDoors.items(i), doorText(i));
                lines << QStringLiteral("  <door>");
                const auto doorArticle = required(gDBArticles().items(door->gArtId),
                                                   QStringLiteral("article ") + QString::number(door->gArtId) + QStringLiteral(" of ") + doorText(i));
                lines << QStringLiteral("    <article_id>") + doorArticle->gArticleId + QStringLiteral("</article_id>");
                lines << QStringLiteral("    <image>") + doorArticle->gImage + QStringLiteral("</image>");
                for (int32_t j = 0; j < numFillings_; ++j) {
                    const auto filling = required(door->gFillings.items(j), fillingText(i, j));
                    lines << QStringLiteral("    <filling>");
                    lines << QStringLiteral("      <id>") + QString::number(filling->gId) + QStringLiteral("</id>");
                    const auto article = required(gDBArticles().items(filling->gId),
                                                   QStringLiteral("article ") + QString::number(filling->gId) + QStringLiteral(" of ") + fillingText(i, j));
                    lines << QStringLiteral("      <article_id>") + article->gArticleId + QStringLiteral("</article_id>");
                    lines << QStringLiteral("      <image>") + article->gImage + QStringLiteral("</image>");
                    lines << QStringLiteral("    </filling>");
                }
                lines << QStringLiteral("  </door>");
            }
            lines << QStringLiteral("</config>");
        }
    } catch (...) {
        write();
        throw;
    }
    write();
    // The viewer opens only after a run that raised nothing.
    FileViewer::show(path);
}

// --- Door preview --------------------------------------------------------------------------------

void CDoorContainer::PopulateVantor(DispatchObject &control) const
{
    // Folding doors skip every call, including the final selection.
    if (gType == CatalogueFacts::FoldingDoorType)
        return;
    const auto call = [&control](int32_t dispId, const QVariantList &arguments) {
        control.Invoke(dispId, DispatchObject::CallKind::Method, arguments);
    };

    call(VantorDispId::SetNumDoors, {QVariant::fromValue(numDoors_)});
    call(VantorDispId::SetNumFillings, {QVariant::fromValue(numFillings_)});
    call(VantorDispId::SetWallImage, {modMain::GetWallImagePath(gWall)});
    call(VantorDispId::SetFloorImage, {modMain::GetFloorImagePath(gFloor)});
    call(VantorDispId::SetProfileImage, {modMain::GetProfileImagePath(gProfile)});
    call(VantorDispId::SetHorizProfileImage, {modMain::GetProfileHorizImagePath(gProfile)});
    call(VantorDispId::SetPanelImage, {modMain::GetSidePanelImagePath(gPanel)});

    // The profile heights are sent only when the profile article exists.
    if (const auto profile = gDBArticles().items(gProfile)) {
        call(VantorDispId::SetDividerProfileHeight, {QVariant::fromValue(profile->gDividerProfileHeight)});
        call(VantorDispId::SetTopProfileHeight, {QVariant::fromValue(profile->gTopProfileHeight)});
        call(VantorDispId::SetBottomProfileHeight, {QVariant::fromValue(profile->gBottomProfileHeight)});
        call(VantorDispId::SetRoofProfileHeight, {QVariant::fromValue(profile->gRoofProfileHeight)});
        call(VantorDispId::SetVerticalProfileWidth, {QVariant::fromValue(profile->gCVMax[1])});
    }

    const auto select = [&call](int32_t door, int32_t filling) {
        call(VantorDispId::SetSelection, {QVariant::fromValue(door), QVariant::fromValue(filling)});
    };
    const auto height = [&call](float share) { call(VantorDispId::SetFillingHeight, {QVariant::fromValue(share)}); };

    for (int32_t i = 0; i < numDoors_; ++i) {
        const auto door = required(gDoors.items(i), doorText(i));
        // A door image is sent only when the article's image is a plain name.
        if (const auto article = gDBArticles().items(door->gArtId); article && PicturePaths::isPlainName(article->gImage)) {
            call(VantorDispId::SetDoorImage,
                 {QVariant::fromValue(i), PicturePaths::folder(QStringLiteral("\\img\\Fillings\\")) + article->gImage});
        }
        for (int32_t j = 0; j < numFillings_; ++j) {
            const auto filling = required(door->gFillings.items(j), fillingText(i, j));
            // Each position is selected before its height and image are sent, because those calls
            // carry no door or filling of their own.
            select(i, j);
            // The fillings get an even share: with 3 fillings each gets 1/3.
            height(float(1.0 / numFillings_));
            call(VantorDispId::SetFillingImage, {modMain::GetFillingImagePath(filling->gId)});
        }
        // This overrides the even thirds sent above for this series.
        if (style_ == CatalogueFacts::SeriesLomira && numFillings_ == 3) {
            // This series' three-filling doors have two quarter-height fillings above a half one.
            select(i, 0);
            height(0.25f);
            select(i, 1);
            height(0.25f);
            select(i, 2);
            height(0.5f);
        }
    }
    // The loop selected each position in turn, so the set's own selection is restored last.
    select(gSelDoor, gSelFilling);
}
