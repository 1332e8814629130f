// The door chooser (step 7): option groups that narrow the styles and the row of matching styles;
// and the description file of the door set, shown from the door details' fillings header.

#include "frmNew.h"

#include "CDoorContainer.h"
#include "DoorChooserPanel.h"
#include "ErrorFrame.h"
#include "EventHook.h"

#include <QLabel>

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// Copies a fixed-size C array of control pointers into a std::array of the same length N, which is
// taken from the array's type, so each of the form's control arrays can be handed to the panel as
// a whole.
template <typename Control, size_t N>
std::array<Control *, N> controlsOf(Control *const (&elements)[N])
{
    std::array<Control *, N> controls{};
    // Every element is overwritten here, so the value-initialised nulls from the line above never
    // reach the panel.
    std::copy(std::begin(elements), std::end(elements), controls.begin());
    return controls;
}

} // namespace

void frmNew::connectDoorChooser()
{
    DoorChooserPanel::Controls controls;
    controls.fillings = controlsOf(optFillings);
    controls.profiles = controlsOf(optProfiles);
    controls.dividers = controlsOf(optDividers);
    controls.separate = controlsOf(optSeparateFillings);
    controls.styleLabels = controlsOf(lblDoorTypeSelect);
    controls.stylePictures = controlsOf(picDoorTypeSelect);
    // The door set is reached through a callback, not passed once, so the panel uses whatever
    // mDoors() returns each time it calls it.
    doorChooser_ = new DoorChooserPanel(controls, [this]() -> CDoorContainer & { return mDoors(); }, this);

    auto *header = new EventHook(this);
    // A double click on the fillings header opens the door set's description; the handler returns
    // false for every event it receives.
    header->attach(lblFillings, {QEvent::MouseButtonDblClick}, [this](QEvent *) {
        lblFillings_DblClick();
        return false;
    });
}

// The chooser's handlers forward to the panel; the option-click handlers drop their int16_t index,
// and only the style picture click passes its index on.
void frmNew::FillFillingChoices() { doorChooser_->FillFillingChoices(); }
void frmNew::FillProfileChoices() { doorChooser_->FillProfileChoices(); }
void frmNew::FillDividersChoices() { doorChooser_->FillDividersChoices(); }
QString frmNew::GetSelectedFillingTag() const { return doorChooser_->GetSelectedFillingTag(); }
QString frmNew::GetSelectedProfileTag() const { return doorChooser_->GetSelectedProfileTag(); }
QString frmNew::GetSelectedDividerTag() const { return doorChooser_->GetSelectedDividerTag(); }
QString frmNew::GetSelectedSeparateFillingsTag() const { return doorChooser_->GetSelectedSeparateFillingsTag(); }
void frmNew::FilterDoorTypes() { doorChooser_->FilterDoorTypes(); }
void frmNew::optFillings_Click(int16_t) { doorChooser_->optFillings_Click(); }
void frmNew::optProfiles_Click(int16_t) { doorChooser_->optProfiles_Click(); }
void frmNew::optDividers_Click(int16_t) { doorChooser_->optDividers_Click(); }
void frmNew::optSeparateFillings_Click(int16_t) { doorChooser_->optSeparateFillings_Click(); }
void frmNew::picDoorTypeSelect_Click(int16_t index) { doorChooser_->picDoorTypeSelect_Click(index); }

void frmNew::lblFillings_DblClick()
{
    ErrorFrame frame("frmNew", "lblFillings_DblClick");
    frame.run([&] {
        frame.step(100);
        // Shows the description of whatever door set mDoors() returns at the moment of the double
        // click.
        mDoors().ShowInfo();
    });
}
