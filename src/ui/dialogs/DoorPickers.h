#pragma once

#include <cstdint>

class CDoorContainer;
class QComboBox;
class QLineEdit;
class QString;

// The combo boxes of the door pickers on the door tab and the wizard's door step, filled with what
// the door set's style offers (DoorChoices). The windows decide when to fill and read the choice
// back from their controls. A failing query or a missing record raises SornError to the caller;
// the control keeps what was added before.
namespace modMain {

// The style's lighting after a "none" entry (item data 0), selecting `lightingId`; a lighting the
// style no longer offers gets an entry of its own at the end (AddNotOfferedEntry), which is
// selected, so that it stays the door set's. The door set's gLighting becomes the selected
// entry's item data when the style offers any lighting. The quantity box follows gLighting
// (GetLightingQuantity).
void PopulateLightingCombo(QComboBox &combo, QLineEdit &quantity, int32_t width, CDoorContainer &doors, int32_t lightingId);

// Adds the entry of a saved choice the catalogue no longer offers at the end of the combo: its
// name as the list words it, marked as no longer offered, item data the id. Nothing is selected;
// gives the entry's index.
int AddNotOfferedEntry(QComboBox &combo, const QString &name, int32_t id);

// Shows whether the combo's current entry is such a saved choice: its text then stands in the
// entry's colour, and its whole wording, which a narrow combo cuts short, is the combo's tool tip.
// Any other entry, or none, shows as the combo's usual text without a tool tip.
void ShowNotOffered(QComboBox &combo);

// The numbers of fillings of the door set's profile, item data the number of fillings. The combo's
// "Tag" property reads "Updating" while it is filled (also while its selection goes to none at
// the end). Nothing is selected.
void PopulateNumFillingsCombo(QComboBox &combo, const CDoorContainer &doors);

} // namespace modMain
