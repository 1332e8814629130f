// The door-details step: the door tab's pickers, lighting and preview on the wizard's own door set.
// The handlers are the door settings (DoorSettings) with the wizard's differences: the light rule
// reads the opening width typed on the measurements step, every light bar (740 too) preselects the
// colour of the profile, a new colour list leaves the quantity alone, the profile refills the
// divider combo before the fillings, a wall shows its picture before it is stored, and the number
// of fillings and the side panel are kept in the wizard until Finish hands them to the project.
// Nothing here touches the open project or the main window.
#include "CDoorContainer.h"
#include "CatalogueFacts.h"
#include "ControlHost.h"
#include "Conversions.h"
#include "DoorChoices.h"
#include "DoorSettings.h"
#include "ErrorFrame.h"
#include "PicViewerWidget.h"
#include "PicturePaths.h"
#include "frmMain.h"
#include "frmNew.h"
#include "frmNew_boxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace {

class WizardDoorSettings : public DoorSettings
{
public:
    WizardDoorSettings(frmNew &wizard, const Controls &controls)
        : DoorSettings(QStringLiteral("frmNew"), controls, policy(), &wizard), wizard_(wizard)
    {
    }

    void pvProfiles_ItemClick(int32_t id) override
    {
        ErrorFrame frame(window_, QStringLiteral("pvProfiles_ItemClick"));
        frame.run([&] {
            CDoorContainer &set = doors();
            frame.step(100);
            set.gProfile = id;
            frame.step(200);
            set.Validate();
            frame.step(300);
            push();
            frame.step(400);
            FillLightingColor();
            frame.step(500);
            // The numbers of fillings of the new profile, the door set's selected (its handler runs).
            fillNumFillings();
            selectNumFillings();
            frame.step(600);
            modMain::PopulateFillingsViewer(*c_.pvFillings, set, 6);
        });
    }

    void pvWall_ItemClick(int32_t id) override
    {
        ErrorFrame frame(window_, QStringLiteral("pvWall_ItemClick"));
        frame.run([&] {
            frame.step(100);
            c_.Vantor->Invoke(VantorDispId::SetWallImage, DispatchObject::CallKind::Method, {modMain::GetWallImagePath(id)});
            frame.step(200);
            doors().gWall = id;
        });
    }

    using DoorSettings::fillFloors;
    using DoorSettings::fillWalls;

protected:
    CDoorContainer &doors() override { return wizard_.mDoors(); }
    // No project is involved (and none marked changed) before Finish.
    SornProject *project() override { return nullptr; }
    // The opening width typed on the measurements step, read as the quantity box is read.
    int32_t openingWidth() override { return Conv::toLong(Conv::val(wizard_.txtWidth[0]->text())); }
    void storeNumFillings(int16_t numFillings) override { wizard_.mNumFillings = numFillings; }
    // The door set's gPanel is the only place of the side panel until Finish.
    void storeSidePanel(int32_t) override {}

private:
    static Policy policy()
    {
        Policy p;
        p.preferredColourLighting = {740, 738, 132, 741}; // every light bar
        p.colourListSetsQuantity = false;
        p.colourNeedsOpenProject = false;
        p.colourListProcedure = QStringLiteral("FillLightColor");
        return p;
    }

    frmNew &wizard_;
};

WizardDoorSettings &settings(DoorSettings *doorSettings) { return static_cast<WizardDoorSettings &>(*doorSettings); }

} // namespace

void frmNew::connectDoorDetails()
{
    // The door preview; an empty place when the control cannot be created (logged by the host).
    Vantor->create(QString::fromLatin1(frmMain::VantorClassId));

    DoorSettings::Controls controls;
    controls.pvFillings = pvFillings;
    controls.pvProfiles = pvProfiles;
    controls.pvSidePanels = pvSidePanels;
    controls.pvWall = pvWall;
    controls.pvFloor = pvFloor;
    controls.pvFoldingMaterials = pvFoldingMaterials;
    controls.Vantor = Vantor;
    controls.cmbDivider = cmbDivider;
    controls.cmbLight = cmbLight;
    controls.cmbLightColor = cmbLightColor;
    controls.txtLightQty = txtLightQty;
    controls.chkPositionStop = chkPositionStop;
    controls.lblFillings = lblFillings;
    controls.lblProfiles = lblProfiles;
    controls.lblSidePanels = lblSidePanels;
    controls.lblWalls = lblWall;
    controls.lblFloors = lblFloor;
    controls.lblLight = lblLight;
    controls.lblLightQty = lblLightQty;
    controls.frmDivider = Frame6;
    controls.Frame7 = Frame7;
    doorSettings_ = new WizardDoorSettings(*this, controls);
}

void frmNew::FillPicViewers()
{
    ErrorFrame frame("frmNew", "FillPicViewers");
    frame.run([&] {
        frame.step(100);
        settings(doorSettings_).fillWalls(3);
        // The first wall, so that the door set starts with a real one.
        frmNewBoxes::selectFirst(*pvWall);
        frame.step(200);
        settings(doorSettings_).fillFloors(3);
        frmNewBoxes::selectFirst(*pvFloor);
    });
}

void frmNew::EnableDoorControls()
{
    ErrorFrame frame("frmNew", "EnableDoorControls");
    frame.run([&] {
        frame.step(100);
        const bool folding = mDoors().gType == CatalogueFacts::FoldingDoorType;
        for (QWidget *sliding : {Frame1, Frame2, Frame3, Frame4, Frame5, Frame6, frmPreview})
            sliding->setVisible(!folding);
        Frame7->setVisible(folding);
    });
}

void frmNew::FillLightColor() { doorSettings_->FillLightingColor(); }
void frmNew::SelectLightColor() { doorSettings_->SelectLightColor(); }
void frmNew::pvFillings_ItemClick(int32_t id) { doorSettings_->pvFillings_ItemClick(id); }
void frmNew::pvProfiles_ItemClick(int32_t id) { doorSettings_->pvProfiles_ItemClick(id); }
void frmNew::pvSidePanels_ItemClick(int32_t id) { doorSettings_->pvSidePanels_ItemClick(id); }
void frmNew::pvWall_ItemClick(int32_t id) { doorSettings_->pvWall_ItemClick(id); }
void frmNew::pvFloor_ItemClick(int32_t id) { doorSettings_->pvFloor_ItemClick(id); }
void frmNew::pvFoldingMaterials_ItemClick(int32_t id) { doorSettings_->pvFoldingMaterials_ItemClick(id); }
void frmNew::Vantor_OnSelectFilling(int32_t door, int32_t filling) { doorSettings_->Vantor_OnSelectFilling(door, filling); }
void frmNew::cmbDivider_Click() { doorSettings_->cmbDivider_Click(); }
void frmNew::cmbLight_Click() { doorSettings_->cmbLight_Click(); }
void frmNew::cmbLightColor_Click() { doorSettings_->cmbLightColor_Click(); }
void frmNew::chkPositionStop_Click() { doorSettings_->chkPositionStop_Click(); }
void frmNew::txtLightQty_Change() { doorSettings_->txtLightQty_Change(); }
void frmNew::txtLightQty_KeyPress(int16_t &keyAscii) { doorSettings_->txtLightQty_KeyPress(keyAscii); }
