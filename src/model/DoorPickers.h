#pragma once

#include <cstdint>

class CDoorContainer;
class QComboBox;
class QLineEdit;
class picViewer;

// The door pickers of the door tab and the wizard's door step, filled from the catalogue and the
// door catalogue tree (gDoorTypes) for a door set. They hold no state; the windows decide when to
// fill and read the choice back from their controls. A failing query or a missing record raises
// SornError to the caller; the control keeps what was added before.
namespace modMain {

// The number of door position stops: 0 for style 3253, product concept 4 or an unticked box,
// else the number of doors, at most 6.
int16_t GetPositionStopCount(const CDoorContainer &doors, bool positionStopTicked);

// The style's lighting (sp_get_lighting) after a "none" entry (item data 0), selecting
// `lightingId`; the door set's gLighting becomes the selected entry's item data when the style
// offers any lighting. The quantity box follows gLighting: light bars 738, 132 and 741 are fixed
// (1, or 2 above 4480 mm of `width`), other lighting counts one per door, none shows 0.
void PopulateLightingCombo(QComboBox &combo, QLineEdit &quantity, int32_t width, CDoorContainer &doors, int32_t lightingId);

// The profiles of the door set's style, as 4 columns in group 1; nothing selected.
void PopulateProfilesViewer(picViewer &viewer, const CDoorContainer &doors);

// The side-panel materials for the height (sp_get_sidepanels), grouped by material group; the
// first material is selected.
void PopulateSidePanelsViewer(picViewer &viewer, int32_t height);

// The numbers of fillings of the door set's profile: "HELP_NONE" translated for 1, else the
// number of dividers; item data the number of fillings. The combo's "Tag" property reads
// "Updating" while it is filled. Nothing is selected.
void PopulateNumFillingsCombo(QComboBox &combo, const CDoorContainer &doors);

// The materials of the folding doors of the door set's style that hold the size, as 6 columns in
// group 1; nothing selected.
void PopulateFoldingMaterialsViewer(picViewer &viewer, const CDoorContainer &doors, float width, float height);

// The fillings that may follow, in the tree, the fillings chosen above the selected position of
// the selected door, grouped by material group. A filling without article, material or material
// group is reported in a message box and left out.
void PopulateFillingsViewer(picViewer &viewer, const CDoorContainer &doors, int32_t columns);

} // namespace modMain
