// What Forward does when it leaves a step: the tests of the step and the preparation of the next
// one (ranges and presets of the measurements, the door catalogue and the door details, the
// environment). A failure raises to Forward, which logs it; the step stays.

#include "frmNew.h"

#include "CatalogueLists.h"
#include "CatalogueLookups.h"
#include "ControlHost.h"
#include "Conversions.h"
#include "DoorCatalogue.h"
#include "DoorChoices.h"
#include "DoorPickers.h"
#include "ErrorFrame.h"
#include "MessageService.h"
#include "OpenProject.h"
#include "PicViewerWidget.h"
#include "PictureBox.h"
#include "SornError.h"
#include "SornProject.h"
#include "TextTranslator.h"
#include "WaitCursor.h"
#include "WizardMeasures.h"
#include "WizardSteps.h"
#include "frmNew_boxes.h"
#include "modMain.h"
#include "modPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using frmNewBoxes::styleLimits;
using frmNewBoxes::switchBox;
using WizardMeasures::numberText;
using WizardMeasures::rangeLabel;
namespace Steps = WizardSteps;

// Each leave method prepares the next step from the one being left and chooses it through
// GotoStep. leaveKindAndLayout stores mLayoutType and sends door-less layouts straight to the
// measurements. leaveStyle presets the measurement boxes, the overlap and the range labels from
// the style's limits. leaveMeasurements passes every box text to WizardMeasures::CheckStep and, on
// success, prepares the folding or sliding door details or jumps to the environment. The state is
// kept in members: mLayoutType, mOverlap, foldingLimits_, bolHojdPris, and rebuiltDoorTypes_,
// which tells restoreOpenProjectDoorTypes whether prepareSlidingDoors reloaded the door catalogue.
void frmNew::leaveKindAndLayout()
{
    const int32_t kind = mDoors().gType;
    // Folding doors ignore the layout options and store layout -1.
    const bool folding = kind == Steps::KindFolding;
    if (folding) {
        mLayoutType = -1;
    } else {
        int16_t chosen = -1;
        // The first checked option of the six wins; with none checked, a message shows and the
        // step, and mLayoutType, stay as they were.
        for (int16_t i = 0; i < 6 && chosen < 0; ++i)
            if (optType[i]->isChecked())
                chosen = i;
        if (chosen < 0) {
            Msg::box(translated(QStringLiteral("NOTHING")));
            return;
        }
        mLayoutType = chosen;
    }

    const bool doorless = Steps::isDoorlessLayout(mLayoutType);
    // Door-less layouts switch off the total width, relabel the width box, hide the door choices
    // and skip the style step.
    if (doorless) {
        switchBox(txtWidth2, false);
        lblMWidth2->setEnabled(false);
        lblStatic[2]->setEnabled(false);
        lblMWidth[0]->setText(translated(QStringLiteral("WIZ_NEW_M_WIDTH_2")));
        frmDoorChoices->hide();
        showDoorNoNotice(QString());
        CheckForFixedDoorWidth();
        GotoStep(Steps::StepMeasurements);
        txtHeight->setFocus();
    } else {
        frmDoorChoices->show();
        GotoStep(Steps::StepStyle);
    }

    // Interior models are offered only for non-folding kinds when gProductConcept() is 4.
    const bool models = !folding && gProductConcept() == 4;
    cmbInteriorModel->setVisible(models);
    lblInteriorModel->setVisible(models);
    picDoorChoser->setVisible(!folding);
    picDoorChoser->setEnabled(!folding);

    // Folding doors stand without depth or setbacks.
    const bool noDepths = folding && gDBUCGroups().items(1);
    for (int v = 0; v < 3; ++v)
        for (QLineEdit *box : {txtDepth[v], txtSetbackLeft[v], txtSetbackRight[v]}) {
            // Boxes that are switched off are also emptied, so no stale value reaches the check.
            switchBox(box, !noDepths);
            if (noDepths)
                box->clear();
        }
    switchBox(txtDoorOverlap, !noDepths);
    // Where setbacks are open, both sides are preset to 5 in all three views; view 1's depth is
    // always emptied.
    if (!noDepths)
        for (int v = 0; v < 3; ++v) {
            txtSetbackLeft[v]->setText(QStringLiteral("5"));
            txtSetbackRight[v]->setText(QStringLiteral("5"));
        }
    txtDepth[0]->clear();

    if (doorless) {
        for (QLineEdit *box : {txtHeight, txtCeiling, txtWidth[0]})
            box->clear();
        txtWidth2->setText(numberText(Conv::val(txtWidth[0]->text())));
        lblWidthMinMax->hide();
        lblHeightMinMax->hide();
    } else {
        // The door-count combo is filled only for layouts that have doors.
        FillDoorQty();
    }
    // Runs last, after every box has its final state.
    EnableViewControls();
}

void frmNew::leaveStyle()
{
    CheckForFixedDoorWidth();
    // The total width can be typed only when the side-panel allowance is non-zero.
    const bool total = mSidePanelAllowance != 0;
    switchBox(txtWidth2, total);
    lblMWidth2->setEnabled(total);
    lblStatic[2]->setEnabled(total);
    lblMWidth[0]->setText(translated(QStringLiteral("WIZ_NEW_M_WIDTH")));
    GotoStep(Steps::StepMeasurements);

    CDoorContainer &doors = mDoors();
    // The door-less layouts hid the ranges; a style shows its own.
    const bool ranges = doors.gType == Steps::KindFolding || !Steps::isDoorlessLayout(mLayoutType);
    lblWidthMinMax->setVisible(ranges);
    lblHeightMinMax->setVisible(ranges);
    // Reset first, so a sliding style keeps no folding limits from an earlier pass.
    foldingLimits_.reset();
    if (doors.gType == Steps::KindFolding) {
        WizardMeasures::FoldingLimits limits;
        GetFoldingDoorLimits(doors.Style(), limits.minWidth, limits.maxWidth, limits.minHeight, limits.maxHeight);
        foldingLimits_ = limits;
        // Folding doors stand side by side: no overlap, each door a width of the style's doors.
        mOverlap = doors.ProposedOverlap();
        txtDoorOverlap->setText(QString::number(mOverlap));
        const QString highest = numberText(limits.maxHeight);
        // Height and ceiling both start at the highest allowed value; for example, a maximum of
        // 2400 fills both boxes with "2400" and ends the range label at 2400.
        txtHeight->setText(highest);
        txtCeiling->setText(highest);
        lblHeightMinMax->setText(rangeLabel(numberText(limits.minHeight), highest));
        showFoldingWidthRange();
    } else if (!Steps::isDoorlessLayout(mLayoutType)) {
        mOverlap = doors.ProposedOverlap();
        txtDoorOverlap->setText(QString::number(mOverlap));
        // gShowIds() also presets a width of 2000 and a depth of 1000.
        if (gShowIds()) {
            txtWidth[0]->setText(QStringLiteral("2000"));
            txtDepth[0]->setText(QStringLiteral("1000"));
        }
        const WizardMeasures::WidthRange range = WizardMeasures::shownWidthRange(styleLimits(doors));
        // The style's highest door is the proposed height.
        const QString highest = numberText(doors.MaxDoorHeight());
        txtHeight->setText(highest);
        txtCeiling->setText(highest);
        lblWidthMinMax->setText(rangeLabel(numberText(range.low), numberText(range.high)));
        lblHeightMinMax->setText(rangeLabel(numberText(doors.MinDoorHeight()), highest));
        const float minOverlap = doors.MinOverlap();
        const float maxOverlap = doors.MaxOverlap();
        // An overlap the user cannot change is shown on the button face, as the other boxes
        // that are switched off.
        const bool overlapTyped = !doors.IsFixed() && minOverlap != maxOverlap;
        switchBox(txtDoorOverlap, overlapTyped);
        if (overlapTyped)
            lblOverlapMaxMin->setText(rangeLabel(numberText(minOverlap), numberText(maxOverlap)));
        else
            lblOverlapMaxMin->clear();
    }
    // Focus goes to the height only when the box is enabled.
    if (txtHeight->isEnabled())
        txtHeight->setFocus();
    // Runs the width box's lost-focus handling for view 0 after the presets above are written.
    txtWidth_LostFocus(0);
}

void frmNew::leaveMeasurements()
{
    EnableDoorControls();
    // Lighting controls show when any of the three items has a priced article.
    const bool lighting = modMain::ItemHasPricedArticle(738) || modMain::ItemHasPricedArticle(741)
                          || modMain::ItemHasPricedArticle(132);
    for (QWidget *control : std::initializer_list<QWidget *>{cmbLight, lblLight, lblLightQty, cmbLightColor, txtLightQty})
        control->setVisible(lighting);

    CDoorContainer &doors = mDoors();
    WizardMeasures::StepInput in;
    in.kind = doors.gType;
    // Options 0 and 5 are the door-less choices passed to the check.
    in.doorlessOptionChosen = optType[0]->isChecked() || optType[5]->isChecked();
    in.layoutType = mLayoutType;
    in.isFixed = doors.IsFixed();
    in.productConcept = gProductConcept();
    in.limits = styleLimits(doors);
    if (in.kind == Steps::KindFolding)
        GetFoldingDoorLimits(doors.Style(), in.folding.minWidth, in.folding.maxWidth, in.folding.minHeight,
                             in.folding.maxHeight);
    in.sidePanelAllowance = mSidePanelAllowance;
    in.height = txtHeight->text();
    in.ceiling = txtCeiling->text();
    in.width = txtWidth[0]->text();
    in.totalWidth = txtWidth2->text();
    in.depth = txtDepth[0]->text();
    in.overlap = txtDoorOverlap->text();
    in.numDoors = selectedDoorCount();
    in.fixedDoors = fixedDoors();
    // The model is passed only when the combo has a current entry.
    if (cmbInteriorModel->currentIndex() >= 0)
        in.interiorModel = cmbInteriorModel->currentData().toInt();
    // What the new project stores as 16-bit numbers: view 1, and views 2 and 3 when switched on.
    in.storedBoxes = {txtHeight->text(), txtCeiling->text(), txtWidth2->text(), txtWidth[0]->text(), txtDepth[0]->text()};
    // View 2's boxes are added when chkExView[0] is checked, and view 3's when chkExView[1] is
    // checked too. With both checked, 9 texts are stored; with only the first, 7.
    for (int v = 1; v < 3 && chkExView[0]->isChecked(); ++v)
        if (v == 1 || chkExView[1]->isChecked())
            in.storedBoxes.insert(in.storedBoxes.end(), {txtWidth[v]->text(), txtDepth[v]->text()});

    const WizardMeasures::StepResult result = WizardMeasures::CheckStep(in);
    // Warnings are shown even when a failure follows.
    for (const WizardMeasures::Message &warning : result.warnings)
        Msg::box(warning.text, warning.style);
    if (result.failure) {
        // A failure that asks to be logged is logged as a type mismatch under Forward before its
        // message; either way the step stays.
        if (result.failure->logError)
            ErrorFrame("frmNew", "Forward")
                .logCurrent(std::make_exception_ptr(SornError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"))));
        Msg::box(result.failure->text, result.failure->style);
        return;
    }
    // A silent stop keeps the step and shows nothing more.
    if (result.silentStop)
        return;

    // Door-less layouts have no door details: the own solution is selected and the wizard goes
    // straight to the environment.
    if (Steps::isDoorlessLayout(mLayoutType)) {
        SelectEThumb(Steps::OwnSolution);
        reselectInteriorModel();
        GotoStep(Steps::StepEnvironment);
        return;
    }
    // bolHojdPris is stored only on the door path.
    bolHojdPris = result.bolHojdPris;
    if (doors.gType == Steps::KindFolding)
        prepareFoldingDoors();
    else
        prepareSlidingDoors();
}

void frmNew::prepareFoldingDoors()
{
    CDoorContainer &doors = mDoors();
    // The materials of the door articles as wide as each door. The one chosen before stays when it
    // is still offered, else the first is chosen: the door set is priced without a click.
    const int32_t chosen = doors.gFoldingDoorMaterial;
    modMain::PopulateFoldingMaterialsViewer(*pvFoldingMaterials, doors, float(GetDoorWidth()),
                                            float(Conv::strictNumber(txtHeight->text())));
    // The first entry is selected, then the earlier material if it is still listed. For example,
    // an earlier material 12 that is no longer offered leaves the first entry's id.
    frmNewBoxes::selectFirst(*pvFoldingMaterials);
    for (const PicViewerWidget::EntryInfo &entry : pvFoldingMaterials->entries())
        if (entry.id == chosen)
            pvFoldingMaterials->SelectItem(chosen);
    doors.gFoldingDoorMaterial = pvFoldingMaterials->SelectedId();
    FillSummary();
    lblMouseOverHelp->setText(translated(QStringLiteral("HELP_SELECTED_DOOR")) + QLatin1Char(' ')
                              + modPrint::GetArticleDesc(doors.Style()));
    GotoStep(Steps::StepDoorDetails);
}

void frmNew::prepareSlidingDoors()
{
    WaitCursor hourglass;
    CDoorContainer &doors = mDoors();
    const int32_t height = Conv::toLong(Conv::strictNumber(txtHeight->text()));

    // The door catalogue for this style and door size; the open project's comes back on Cancel.
    rebuiltDoorTypes_ = true;
    doors.LoadDoorTypes(Conv::toInteger(Conv::val(txtWidth[0]->text())), mOverlap, height);

    // Side panels apply only to layouts 1 to 3; otherwise the viewer is emptied before gPanel
    // reads its selection below.
    if (mLayoutType >= 1 && mLayoutType <= 3) {
        pvSidePanels->show();
        modMain::PopulateSidePanelsViewer(*pvSidePanels, height);
    } else {
        pvSidePanels->Clear();
        pvSidePanels->hide();
    }
    modMain::PopulateLightingCombo(*cmbLight, *txtLightQty, Conv::toLong(Conv::strictNumber(txtWidth[0]->text())), doors,
                                   0);
    FillPicViewers();

    Vantor->Invoke(VantorDispId::SetDoorHeight, DispatchObject::CallKind::Method, {float(height)});
    Vantor->Invoke(VantorDispId::SetDoorWidth, DispatchObject::CallKind::Method, {float(GetDoorWidth())});

    // The doors take the viewers' selections, are validated, and only then are pushed to Vantor.
    doors.SetSelection(-1, -1);
    doors.SetFilling(pvFillings->SelectedId());
    doors.gWall = pvWall->SelectedId();
    doors.gFloor = pvFloor->SelectedId();
    doors.gProfile = pvProfiles->SelectedId();
    doors.gPanel = pvSidePanels->SelectedId();
    doors.Validate();
    doors.PopulateVantor(*Vantor);

    // The viewers are refilled from the validated doors and set back to the doors' values, so they
    // show what Validate kept.
    modMain::PopulateProfilesViewer(*pvProfiles, doors);
    modMain::PopulateNumFillingsCombo(*cmbDivider, doors);
    modMain::PopulateFillingsViewer(*pvFillings, doors, 6);
    // Selects the divider entry whose data equals NumFillings(); if none matches, the current
    // entry stays.
    for (int i = 0; i < cmbDivider->count(); ++i)
        if (cmbDivider->itemData(i).toInt() == doors.NumFillings())
            cmbDivider->setCurrentIndex(i);
    pvFillings->SelectItem(doors.GetFilling());
    pvProfiles->SelectItem(doors.gProfile);
    pvSidePanels->SelectItem(doors.gPanel);
    // The light colour is emptied in both combo modes.
    if (cmbLightColor->isEditable())
        cmbLightColor->setEditText(QString());
    else
        cmbLightColor->setCurrentIndex(-1);
    lblMouseOverHelp->setText(translated(QStringLiteral("HELP_SELECTED_DOOR")) + QLatin1Char(' ')
                              + modPrint::GetArticleDesc(doors.Style()));
    GotoStep(Steps::StepDoorDetails);
}

void frmNew::leaveEnvironment()
{
    // The tree follows the environment before either branch is taken.
    selectEnvironmentGroup();
    // The own solution skips the solution step and goes to the summary with mSolutionIndex 0.
    if (mEnvironmentIndex == Steps::OwnSolution) {
        FillSummary();
        mSolutionIndex = 0;
        GotoStep(Steps::StepSummary);
    } else {
        PopulateSThumbs();
        GotoStep(Steps::StepSolution);
    }
}

void frmNew::reselectInteriorModel()
{
    if (gProductConcept() != 4)
        return;
    // Selects the entry whose data equals gFurModel, the last match winning; with no match, the
    // combo is unchanged.
    for (int i = 0; i < cmbInteriorModel->count(); ++i)
        if (cmbInteriorModel->itemData(i).toInt() == gFurModel)
            cmbInteriorModel->setCurrentIndex(i);
}

void frmNew::restoreOpenProjectDoorTypes()
{
    // Does nothing unless prepareSlidingDoors rebuilt the catalogue and a project is open.
    if (!rebuiltDoorTypes_ || !gProject())
        return;
    SornProject &project = *gProject();
    const std::shared_ptr<CDoorContainer> doors = project.gDoors();
    if (!doors)
        return;
    doors->LoadDoorTypes(project.Width(), project.Overlap, project.Height());
    // Cleared only after the reload, so a second call does nothing.
    rebuiltDoorTypes_ = false;
}
