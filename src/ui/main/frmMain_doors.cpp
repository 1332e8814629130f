// The door tab: pickers, divider, lighting and position stop, and the door preview. The bodies are
// the door settings (DoorSettings), which the wizard's door step shares.
#include "CDoorContainer.h"
#include "ControlHost.h"
#include "DoorSettings.h"
#include "ErrorFrame.h"
#include "OpenProject.h"
#include "SornProject.h"
#include "frmMain.h"

#include <QFrame>

#include <utility>

// Builds the Controls set from this window's door-tab widgets and passes it to a DoorSettings
// object created with the door-tab policy. That object then handles every door-tab event. Every
// forwarder below dereferences doorSettings_, so each one needs connectDoorTab to have run first.
void frmMain::connectDoorTab()
{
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
    controls.lblWalls = lblWalls;
    controls.lblFloors = lblFloors;
    controls.lblLight = lblLight;
    controls.lblLightQty = lblLightQty;
    controls.fmeSidePanels = fmeSidePanels;
    controls.frmDivider = frmDivider;
    controls.Frame7 = Frame7;
    DoorSettings::Policy policy = DoorSettings::Policy::doorTab();
    // The door-tab policy is extended with one callback, so each door-set change made through
    // DoorSettings reaches DoorSetChanged in this window.
    policy.afterDoorSetChange = [this] { DoorSetChanged(); };
    doorSettings_ = new DoorSettings(QStringLiteral("frmMain"), controls, std::move(policy), this);
}

// Rebuilds the project's article list, then the total, then the door figures. Without an open
// project it returns after the first step and changes nothing.
void frmMain::DoorSetChanged()
{
    ErrorFrame frame("frmMain", "DoorSetChanged");
    frame.run([&] {
        frame.step(100);
        const auto project = gProject();
        if (!project)
            return;
        project->RebuildArticlesList();
        frame.step(200);
        RecalcTotal();
        // The rebuild names the style after its series for the number of fillings.
        ShowDoorFigures(*project);
    });
}

// Sends the project's height and door width to the Vantor control as two float method calls.
// Unlike DoorSetChanged, it takes the project from openProject() and does not test for one.
void frmMain::ShowDoorSize()
{
    ErrorFrame frame("frmMain", "ShowDoorSize");
    frame.run([&] {
        frame.step(100);
        const SornProject &project = openProject();
        Vantor->Invoke(VantorDispId::SetDoorHeight, DispatchObject::CallKind::Method, {float(project.Height())});
        frame.step(200);
        Vantor->Invoke(VantorDispId::SetDoorWidth, DispatchObject::CallKind::Method, {float(project.DoorWidth())});
    });
}

// Logs the call through logPanelCall before delegating. The forwarders after it delegate without
// logging.
void frmMain::SelectSettings()
{
    logPanelCall("SelectSettings");
    doorSettings_->SelectSettings();
}
// From here on, each frmMain handler keeps its own name and forwards its arguments unchanged to
// the DoorSettings method of the same name.
void frmMain::FillPicViewers() { doorSettings_->FillPicViewers(); }
void frmMain::ShowDoorControls() { doorSettings_->ShowDoorControls(); }
void frmMain::pvFillings_ItemClick(int32_t id) { doorSettings_->pvFillings_ItemClick(id); }
void frmMain::pvProfiles_ItemClick(int32_t id) { doorSettings_->pvProfiles_ItemClick(id); }
void frmMain::pvSidePanels_ItemClick(int32_t id) { doorSettings_->pvSidePanels_ItemClick(id); }
void frmMain::pvWall_ItemClick(int32_t id) { doorSettings_->pvWall_ItemClick(id); }
void frmMain::pvFloor_ItemClick(int32_t id) { doorSettings_->pvFloor_ItemClick(id); }
void frmMain::pvFoldingMaterials_ItemClick(int32_t id) { doorSettings_->pvFoldingMaterials_ItemClick(id); }
void frmMain::Vantor_OnSelectFilling(int32_t door, int32_t filling) { doorSettings_->Vantor_OnSelectFilling(door, filling); }
void frmMain::cmbDivider_Click() { doorSettings_->cmbDivider_Click(); }
void frmMain::chkPositionStop_Click() { doorSettings_->chkPositionStop_Click(); }
void frmMain::cmbLight_Click() { doorSettings_->cmbLight_Click(); }
void frmMain::cmbLightColor_Click() { doorSettings_->cmbLightColor_Click(); }
void frmMain::txtLightQty_Change() { doorSettings_->txtLightQty_Change(); }
// keyAscii is passed by reference, so any change DoorSettings makes to it goes back to the caller.
void frmMain::txtLightQty_KeyPress(int16_t &keyAscii) { doorSettings_->txtLightQty_KeyPress(keyAscii); }
void frmMain::FillLightingColor() { doorSettings_->FillLightingColor(); }
void frmMain::SelectLightColor() { doorSettings_->SelectLightColor(); }
void frmMain::SetSelectedLightingColor(int32_t colorId) { doorSettings_->SetSelectedLightingColor(colorId); }
