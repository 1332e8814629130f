#pragma once

#include "Conversions.h"

#include <QString>

#include <cstdint>
#include <optional>

// The rules of the modules and favourites panel that do not need its controls: which modules a
// list shows, how the width box is read and clamped, and where each placing command puts a module.
namespace ModulePanel {

// Panel types: the type of the module groups a tree shows and of the files a list adds.
constexpr int32_t Modules = 1;
constexpr int32_t Favourites = 2;
// Groups that also list every file of their panel's folder.
constexpr int32_t ModuleFilesGroup = 10;
constexpr int32_t FavouriteFilesGroup = 13;

// Whether a module bound to `moduleConcept` and `moduleModel` (each 0 or less: not bound) is
// listed under `productConcept` for the open project's interior model; with no project open
// (`projectModel` empty) a module bound to an interior model is not listed.
bool isListed(int32_t moduleConcept, int32_t moduleModel, int32_t productConcept, std::optional<int32_t> projectModel);

// The width box's text as a width: empty for an empty text or one that is no number in the
// user's number format.
std::optional<float> wantedWidth(const QString &text);

// The width the box shows after the user leaves it: the number clamped to the range (below the
// least: the least; else above the largest: the largest); empty when the text stays as it is.
std::optional<float> clampedWidth(const QString &text, float least, float largest);

// A width as the box and the range label write it: plain decimal text ("450", "737.5").
QString widthText(float width);
// The range label: "(450-1200)".
QString rangeText(float least, float largest);

// The five placing commands.
enum class Command { AtMarker, Left, Right, Fill, Favourite };

// Where a command's width comes from: the width box (only for a module whose width can change),
// the free gap at the marker (required), or the plan width, stretched while the favourite loads.
enum class WidthSource { Wanted, Gap, PlanWidth };
WidthSource widthSource(Command command);

// What a command knows when it places the tree: the marker, the insert points at the ends of the
// row of standing items, the free gap's left end and the tree's width after any width change.
struct Situation
{
    float markerX = 0.0f;
    float markerY = 0.0f;
    float leftInsert = 0.0f;
    float rightInsert = 0.0f;
    float gapLeft = 0.0f;
    float width = 0.0f;
};

// What it does with the tree: the move (none for a favourite, which stays where loading put it),
// whether the tree then drops onto the floor, the marker's x afterwards and the side option.
struct Placement
{
    bool moves = false;
    AxisVector move;
    bool gravity = false;
    float markerX = 0.0f;
    int32_t sideOption = 0; // 0 none, 1 forced to the left, 2 forced to the right
};
Placement placement(Command command, const Situation &at);

} // namespace ModulePanel
