#pragma once

#include "CDSList.h"
#include "CDoor.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class DispatchObject;

// Dispatch ids of the door preview control's members that the program calls.
namespace VantorDispId {
constexpr int32_t SetNumDoors = 1;            // Long
constexpr int32_t SetDoorHeight = 2;          // Single door height (mm)
constexpr int32_t SetWallImage = 3;           // String path
constexpr int32_t SetFloorImage = 4;          // String path
constexpr int32_t SetNumFillings = 5;         // Long
constexpr int32_t SetFillingImage = 6;        // String path
constexpr int32_t SetProfileImage = 7;        // String path
constexpr int32_t SetPanelImage = 8;          // String path
constexpr int32_t SetSelection = 9;           // Long door, Long filling
constexpr int32_t SetDoorImage = 10;          // Long door, String path
constexpr int32_t SetHorizProfileImage = 11;  // String path
constexpr int32_t SetVerticalProfileWidth = 12; // Single
constexpr int32_t SetDividerProfileHeight = 13; // Single
constexpr int32_t SetRoofProfileHeight = 14;    // Single
constexpr int32_t SetTopProfileHeight = 15;     // Single
constexpr int32_t SetBottomProfileHeight = 16;  // Single
constexpr int32_t SetFillingHeight = 18;        // Single share of the door height
constexpr int32_t SetDoorWidth = 19;            // Single door width (mm)
} // namespace VantorDispId

// The door size the door catalogue tree is read with (modMain::LoadDoorTypes).
struct DoorTypesSize
{
    int32_t width = 0;       // one door, whole millimetres
    bool fixedWidth = false; // only door articles of exactly that width
};

// Something Validate put into the set: a door or filling the set lacked below the counts, or a
// filling, profile or number of fillings the catalogue does not offer there, replaced by the
// catalogue's first one.
struct DoorSetRepair
{
    enum Kind { Door, Filling, Profile, NumFillings };
    Kind kind = Door;
    int32_t door = -1;    // door index, -1 for the profile and the number of fillings
    int32_t filling = -1; // filling position, -1 for a door, the profile and the number of fillings
    int32_t replaced = 0; // the number of fillings the set had, for NumFillings
};

// The sliding-door set of a project: its doors from the left, the profile and the side data
// that the door settings edit with it. The style's size and overlap limits come from the
// catalogue database (cached until the style or the fixed flag is set); Validate repairs the set
// against the door catalogue tree gDoorTypes. Failures (a database error, a missing door or
// filling where one is read) raise SornError to the caller.
class CDoorContainer
{
public:
    CDSList<CDoor> gDoors;         // doors by index 0, 1, ... from the left
    int32_t gProfile = 0;          // profile article id
    int32_t gWall = 0;             // wall picture behind the doors in the preview
    int32_t gFloor = 0;            // floor picture of the preview
    int32_t gType = 0;             // door kind (a user choice; 14 folding doors or dividers, 15 none)
    int32_t gPanel = 0;            // side-panel material
    int32_t gFoldingDoorMaterial = 0;
    int32_t gLighting = 0;         // lighting item, 0 for none
    int32_t gLightColor = 0;
    int32_t gLightQty = 0;
    int32_t gPositionStopQty = 0;
    int32_t gSelDoor = 0;          // selected door, -1 for none
    int32_t gSelFilling = 0;       // selected filling position, -1 for none

    // The door style (a door-type article). Setting it, even to the same value, drops the limits.
    int32_t Style() const { return style_; }
    void LetStyle(int32_t value);
    // Doors of fixed catalogue widths instead of a custom width. Setting it drops the limits.
    bool IsFixed() const { return isFixed_; }
    void LetIsFixed(bool value);
    // Plain counts: setting them creates or removes no doors or fillings.
    int32_t NumDoors() const { return numDoors_; }
    void LetNumDoors(int32_t value) { numDoors_ = value; }
    int32_t NumFillings() const { return numFillings_; }
    void LetNumFillings(int32_t value) { numFillings_ = value; }

    // The style's limits in millimetres (sp_get_door_dim). A null value raises error 94, except
    // for the overlap range, which reads 0; a style without a row raises error 3021.
    float MaxDoorWidth() const;
    float MinDoorWidth() const;
    float MaxDoorHeight() const;
    float MinDoorHeight() const;
    float DefaultOverlap() const;
    float MinOverlap() const;
    float MaxOverlap() const;
    // The overlap the new-project wizard proposes for the style's doors until a width decides
    // otherwise: none for folding doors, else the style's default overlap in whole millimetres
    // (half to even).
    int16_t ProposedOverlap() const;
    // The doors take the style's fixed widths only: the set's IsFixed, or a style that has fixed
    // widths and no free ones.
    bool FixedWidthsOnly() const;
    // The style makes doors to measure and doors of fixed widths: the user chooses.
    bool OffersFixedAndFreeWidths() const;

    // The width of one of NumDoors doors across an opening `width` mm wide whose neighbours
    // overlap by `overlap` mm: the exact quotient (width + overlap x (NumDoors - 1)) / NumDoors,
    // 0 without doors.
    double ExactDoorWidth(double width, double overlap) const;
    // The overlap of `doors` (2 or more) doors of the fixed width `doorWidth` across an opening
    // `width` mm wide: what their width leaves over, shared by the places where neighbours
    // overlap, in whole millimetres (half to even).
    static int32_t FixedDoorOverlap(double width, int32_t doorWidth, int32_t doors);
    // The fewest and most doors a sliding-door set of fixed widths may have.
    static constexpr int32_t FewestFixedDoors = 2;
    static constexpr int32_t MostFixedDoors = 6;
    // How fixed-width doors close an opening: how many, of which width, overlapping by how much,
    // and whether that overlap lies within the style's range.
    struct FixedDoorFit
    {
        int32_t doors = FewestFixedDoors;
        int32_t doorWidth = 0; // 0: no count of any width is wider than the opening
        int32_t overlap = 0;
        bool closes = false;
    };
    // Among 2 to 6 doors of each fixed width (in the order given) that together are wider than the
    // opening, the first whose overlap (FixedDoorOverlap) is least within [minOverlap,
    // maxOverlap]. Where no count and width overlap within the range, the first whose overlap is
    // least of all, with `closes` false; where none is wider, two doors overlapping by 0.
    static FixedDoorFit FitFixedDoors(double width, const std::vector<int32_t> &fixedWidths, float minOverlap,
                                      float maxOverlap);
    // A run of openings, in whole millimetres, both ends included.
    struct OpeningBand
    {
        int32_t low = 0;
        int32_t high = 0;
        bool operator==(const OpeningBand &) const = default;
    };
    // The openings from `low` to `high` (whole millimetres) that FitFixedDoors closes, as runs in
    // ascending order.
    static std::vector<OpeningBand> FixedWidthOpenings(const std::vector<int32_t> &fixedWidths, float minOverlap,
                                                       float maxOverlap, int32_t low, int32_t high);
    // Of those runs, the ones nearest an opening that none of them holds: the last below it and
    // the first above it, where there are such.
    static std::vector<OpeningBand> NearestOpenings(const std::vector<OpeningBand> &bands, double width);
    // The one rule for the size every window reads the door catalogue with, for the set's doors
    // across that opening. The wizard works the overlap of fixed-width doors out to whole
    // millimetres, so a fixed width of the style within half a millimetre of the exact width
    // (rounded half up) is the doors' width. Otherwise doors of a free width are the exact width
    // rounded down, and doors of fixed widths (the set's IsFixed, or a style with fixed widths
    // only) the narrowest fixed width not below the rounded exact width. Fixed-width doors always
    // overlap: without an overlap (a source that did not keep it) they are the narrowest fixed
    // width of which NumDoors doors are wider than the opening, as the wizard chooses them.
    DoorTypesSize DoorTypesSizeFor(double width, double overlap) const;
    // Rebuilds gDoorTypes for the style and the size of DoorTypesSizeFor, `height` mm high.
    DoorTypesSize LoadDoorTypes(double width, double overlap, int32_t height) const;

    // Repairs the set against gDoorTypes: the style, the profile, the number of fillings, the
    // doors and fillings up to the counts and each door's filling path, setting each door's
    // article. True when nothing but the number of fillings needed repair; false at once, with
    // nothing changed, when gDoorTypes is empty. `repairs`, when given, receives the doors,
    // fillings and profile put in (the number of fillings is not listed).
    bool Validate(std::vector<DoorSetRepair> *repairs = nullptr);
    void SetSelection(int32_t door, int32_t filling);
    // The filling article at the selected position, -1 when there is no door or filling there.
    int32_t GetFilling() const;
    // Sets the filling at the selected position or, without a selection, at every position of
    // every door up to the counts, creating doors and fillings on the way.
    void SetFilling(int32_t id);
    // Writes "DoorInfo.txt" in the program folder (the set as its door articles and fillings;
    // empty when the style is not in gDoorTypes) and shows it to the user.
    void ShowInfo() const;
    // Hands the set to a door preview control through its dispatch interface. Nothing is sent
    // for folding doors (gType 14). A failing call stops the feeding and raises to the caller.
    void PopulateVantor(DispatchObject &control) const;

private:
    enum Limit { XMin, XMax, YMin, YMax, Overlap, OverlapMin, OverlapMax, LimitCount };
    using LimitRow = std::array<std::optional<float>, LimitCount>; // none for a null

    bool HasSelection() const { return gSelDoor >= 0 && gSelFilling >= 0; }
    void LoadDimLimits() const;
    // `doors` doors of `doorWidth` across an opening `width` mm wide: none where together they are
    // not wider than the opening, else their overlap and whether it lies within [minOverlap,
    // maxOverlap]. The one rule by which FitFixedDoors chooses and FixedWidthOpenings lists.
    static std::optional<FixedDoorFit> FitOfCount(double width, int32_t doorWidth, int32_t doors, float minOverlap,
                                                  float maxOverlap);
    float limit(Limit which, bool nullIsZero) const;
    // The style's fixed door widths and whether it offers free widths, read once per style (a
    // set without a style has no fixed widths): every door width of a project reads them.
    const std::vector<int32_t> &fixedWidths() const;
    bool offersFreeWidths() const;
    void SetFillingAt(int32_t door, int32_t filling, int32_t id);

    int32_t style_ = 0;
    bool isFixed_ = false;
    int32_t numDoors_ = 0;
    int32_t numFillings_ = 0;
    // The cached result of sp_get_door_dim: loaded or not, and its row's values (none when the
    // procedure gave no row).
    mutable bool limitsLoaded_ = false;
    mutable std::optional<LimitRow> limitRow_;
    // The style's door widths in the catalogue, none until first read.
    mutable std::optional<std::vector<int32_t>> fixedWidths_;
    mutable std::optional<bool> offersFreeWidths_;
};
