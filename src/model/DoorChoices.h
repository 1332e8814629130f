#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class CDoorContainer;
class picViewer;

// What the door pickers of the door tab and the wizard's door step offer for a door set, from the
// catalogue and the door catalogue tree (gDoorTypes): the entries of the lighting and number-of-
// fillings combo boxes (filled by the windows, DoorPickers), and the picture lists, filled here
// through the picture-list control's interface. Nothing holds state; the windows decide when to
// fill and read the choice back from their controls. A failing query or a missing record raises
// SornError to the caller; the control keeps what was added before.
namespace modMain {

// The number of door position stops: 0 for style 3253, product concept 4 or an unticked box,
// else the number of doors, at most 6.
int16_t GetPositionStopCount(const CDoorContainer &doors, bool positionStopTicked);

// A lighting the door set's style offers: the item and its description.
struct LightingChoice
{
    int32_t itemId = 0;
    QString description;
};

// The style's lighting (sp_get_lighting for the program's language), in the database's order;
// error 91 when the query gives no result.
std::vector<LightingChoice> LightingChoices(const CDoorContainer &doors);

// The words the lighting list shows for a lighting item: the description the style's list
// (`offered`) gives it, else, for an item the style no longer offers, the item's text in the
// program's language or, without one, the catalogue's own name of it (as the list would word it);
// the id in decimal digits when the catalogue no longer has the item.
QString LightingName(const std::vector<LightingChoice> &offered, int32_t itemId);

// The lighting quantity box for the door set's lighting: light bars 738, 132 and 741 are fixed (1,
// or 2 above 4480 mm of `width`), other lighting counts one per door, none (0) shows 0; only the
// count of other lighting may be changed.
struct LightingQuantity
{
    bool enabled = false;
    int32_t count = 0;
};
LightingQuantity GetLightingQuantity(int32_t lighting, int32_t width, int32_t numDoors);
// The same box once the user has chosen a lighting: the light bar 740 is fixed like the others.
LightingQuantity GetChosenLightingQuantity(int32_t lighting, int32_t width, int32_t numDoors);

// A light colour of the door set's lighting: its material and the text "colour material-type".
struct LightColorChoice
{
    int32_t materialId = 0;
    QString text;
};

// The colours the style's lights of the door set's lighting come in (sp_get_light_color for the
// program's language), in the database's order; error 91 when the query gives no result.
std::vector<LightColorChoice> LightColorChoices(const CDoorContainer &doors);

// A name as the screen shows it (trimmed), or the id in decimal digits when the catalogue gives
// no name.
QString NameOrId(const QString &words, int32_t id);

// The words the material lists (light colours, side panels, folding doors) show for a material:
// its colour and material type, "colour material-type"; the id in decimal digits when the
// catalogue no longer has the material or gives it no name.
QString MaterialName(int32_t materialId);

// The light colour that goes with the door set's profile on its style
// (sp_get_light_preferred_color): the first row's material, 0 when there is none; error 91 when
// the query gives no result.
int32_t PreferredLightColor(const CDoorContainer &doors);

// The profiles of the door set's style, as 4 columns in group 1; nothing selected.
void PopulateProfilesViewer(picViewer &viewer, const CDoorContainer &doors);

// The side-panel materials for the height (sp_get_sidepanels), grouped by material group; the
// first material is selected.
void PopulateSidePanelsViewer(picViewer &viewer, int32_t height);

// An entry of the number-of-fillings box: its text and the number of fillings it stands for.
struct NumFillingsChoice
{
    QString text;
    int32_t numFillings = 0;
};

// The numbers of fillings of the door set's profile, in the tree's order: "HELP_NONE" translated
// for 1, else the number of dividers. None when the style or the profile is not in the tree.
std::vector<NumFillingsChoice> NumFillingsChoices(const CDoorContainer &doors);

// The materials of the folding doors of the door set's style that hold the size, as 6 columns in
// group 1; nothing selected.
void PopulateFoldingMaterialsViewer(picViewer &viewer, const CDoorContainer &doors, float width, float height);

// The fillings that may follow, in the tree, the fillings chosen above the selected position of
// the selected door, grouped by material group. A filling without article, material or material
// group is reported in a message box and left out.
void PopulateFillingsViewer(picViewer &viewer, const CDoorContainer &doors, int32_t columns);

} // namespace modMain
