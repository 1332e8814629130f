#pragma once

#include "WizardMeasures.h"
#include "WizardSolutions.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QSet>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CComboMouseHandler;
class CDoorContainer;
class DoorChooserPanel;
class ControlHost;
class DoorSettings;
class KOVAPictureBox;
class PicViewerWidget;
class PictureBox;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidgetItem;
class SornProject;
class QTreeWidget;
class WizardHost;

// The new-project wizard: a modal window that leads through eight steps, each a frame of the
// window (door kind and layout, door style, measurements, solution, environment, summary, door
// details, door chooser). Back follows the step table; Cancel, the close box and Escape end the
// run as cancelled (gNewProjectCancelled true) and leave the open project as it was. Until the
// run finishes, the wizard changes nothing of the open project or the main window; what it asks of
// the main window then goes through its WizardHost.
//
// Every control is a member under its own name, which is also its objectName ("txtWidth(0)" for
// an element of a control array); tags are the dynamic property "Tag". The window is built and
// loaded (Form_Load) by its constructor; one object serves one run.
class frmNew : public QDialog
{
    Q_OBJECT

public:
    explicit frmNew(WizardHost &host, QWidget *owner = nullptr);
    ~frmNew() override;

    // One run of the wizard: a new window, shown modally, released afterwards. gNewProjectCancelled
    // then tells whether the user cancelled.
    static void Run(WizardHost &host, QWidget *owner = nullptr);

    // True when a window of the program with that object name is open (letter case ignored).
    static bool IsFormLoaded(const QString &formName);

    // --- The step machine --------------------------------------------------------------------------

    // Shows the step's frame and its help text; the only writer of mCurrentStep.
    void GotoStep(int16_t step);
    void Back();
    void Forward();
    void Cancel();
    // Builds the new project and, only when it is whole, makes it the open project, tells the main
    // window and ends the run; on a failure an error box names it and the wizard stays as it was.
    void Finish();

    // --- Door kind, layout and style ---------------------------------------------------------------

    void optDoorType_Click(int16_t index);
    void optType_Click(int16_t index);
    void picLayout_Click(int16_t index);
    void FillDoorPictures();
    void picDoorType_Click(int16_t index);
    void SelectDoorType(int16_t place);
    // Reads whether the chosen style has fixed door widths, asking the user when it has both.
    void CheckForFixedDoorWidth();
    // The wizard's colours and navigation pictures of product concept 4.
    void SetColor();
    // Attaches the mouse-event handler to the edit part of cmbDoorNo.
    void SetComboForMouseMove();

    // Fillers of later steps, run by the set-up and by Forward; empty until those steps are built
    // (frmNew_later.cpp holds the empty ones).
    void PopulateSGTreeView();
    void PopulateEPreviews();
    void FillPicViewers();
    void EnableDoorControls();
    void SelectEThumb(int16_t place);
    void PopulateSThumbs();
    void FillSummary();

    // --- Door chooser (step 7) ---------------------------------------------------------------------

    // The option groups, each filled from the catalogue for the choices above it and left on
    // "don't know", which narrows the groups below it and the styles again.
    void FillFillingChoices();
    void FillProfileChoices();
    void FillDividersChoices();
    // A group's selected tag; empty when none of its options is selected.
    QString GetSelectedFillingTag() const;
    QString GetSelectedProfileTag() const;
    QString GetSelectedDividerTag() const;
    QString GetSelectedSeparateFillingsTag() const;
    // The row of styles for the current choices; the first one becomes the door style.
    void FilterDoorTypes();
    // Reactions to a choice in a group (the element index is not used).
    void optFillings_Click(int16_t index);
    void optProfiles_Click(int16_t index);
    void optDividers_Click(int16_t index);
    void optSeparateFillings_Click(int16_t index);
    // The style of that place becomes the door style.
    void picDoorTypeSelect_Click(int16_t index);
    // Writes DoorInfo.txt for the wizard's door set and shows it in the file viewer.
    void lblFillings_DblClick();
    // Connects the chooser's controls and the fillings header of the door details (window build).
    void connectDoorChooser();

    // --- Summary -----------------------------------------------------------------------------------

    // The translation of "HELP_NONE" for no dividers, else the number; empty when it fails.
    QString GetDividerText(int16_t dividers);
    // The catalogue item's description in the current language; empty when it has none or the
    // query fails.
    QString GetItemText(int16_t itemId);

    // --- Environment and solution steps, creating the project --------------------------------------

    void picEThumb_Click(int16_t index);
    // Adds the solution groups whose parent is the group (a null id: the top level) under the node
    // (none: at the root), each followed by its own subtree.
    void PopulateSGTreeViewNode(QTreeWidgetItem *parentNode, const QVariant &parentId);
    void tvSolGroups_NodeClick();
    void SelectSThumb(int16_t place);
    void picSThumb_Click(int16_t index);
    void ShowSPreview();
    // Puts the solution of the marked thumbnail into the current view of the project being built,
    // fitted to its plan width; false when no thumbnail is marked. Failures go to the caller.
    bool SetFavourite(const std::shared_ptr<SornProject> &project);
    // The node of the solution tree keyed "SG" and the group's id; none when the tree lacks it.
    QTreeWidgetItem *solutionGroupNode(int32_t groupId) const;
    // The marked place of a row of pictures (border style 1), -1 when none is marked.
    static int16_t markedPlace(PictureBox *const *boxes, int count);
    // The clicks of the two steps' pictures and tree, attached once when the window is built.
    void connectEnvironmentStep();
    void connectSolutionStep();

    // The groups behind the environment places and the solutions behind the thumbnail places.
    CDSList<CDBMG> mEnvironmentGroups;
    CDSList<CMPreview> mSolutionThumbs;
    // The module of the thumbnail the user clicked (0: none); a refill of the row marks it again
    // while the row offers it, and the first solution offered otherwise.
    int32_t mChosenSolutionId = 0;

    // --- Door details ------------------------------------------------------------------------------

    // The wizard's own light-colour list for the door set's lighting, and its preselected colour.
    void FillLightColor();
    void SelectLightColor();
    // The door step's handlers: the door tab's rules on the wizard's door set (DoorSettings), with
    // the wizard's differences.
    void pvFillings_ItemClick(int32_t id);
    void pvProfiles_ItemClick(int32_t id);
    void pvSidePanels_ItemClick(int32_t id);
    void pvWall_ItemClick(int32_t id);
    void pvFloor_ItemClick(int32_t id);
    void pvFoldingMaterials_ItemClick(int32_t id);
    void Vantor_OnSelectFilling(int32_t door, int32_t filling);
    void cmbDivider_Click();
    void cmbLight_Click();
    void cmbLightColor_Click();
    void chkPositionStop_Click();
    void txtLightQty_Change();
    void txtLightQty_KeyPress(int16_t &keyAscii);

    // --- Measurements and their limits (step 2) ----------------------------------------------------

    // The live colouring of the height, width, total width and overlap boxes and lblWarning.
    void FixColoring();
    // Switches the boxes of views 2 and 3 on or off by chkExView.
    void EnableViewControls();
    // Refills cmbDoorNo with the door counts that fit the width, selecting the preselection.
    void FillDoorQty();
    // The width of one door from the boxes; 0 when they do not say.
    double GetDoorWidth();
    // The size range of a folding-door style; the outputs keep their values when it has none.
    void GetFoldingDoorLimits(int32_t style, float &minWidth, float &maxWidth, float &minHeight, float &maxHeight);
    // Handlers; each works on every element of its array. Lost focus is the box's focus-out.
    void txtHeight_LostFocus();
    void txtCeiling_Change();
    void txtWidth_LostFocus(int16_t index);
    void txtDepth_LostFocus(int16_t index);
    void txtDoorOverlap_LostFocus();
    void txtSetbackLeft_Change(int16_t index);
    void txtSetbackRight_Change(int16_t index);
    void chkExView_Click(int16_t index);
    void cmbDoorNo_Click();
    void cmbInteriorModel_Change();
    void cmbInteriorModel_LostFocus();
    // The count of the selected cmbDoorNo entry: the current entry while the edit text is its
    // text; 0 for none.
    int32_t selectedDoorCount() const;

    // --- State of the run --------------------------------------------------------------------------

    int16_t mCurrentStep = 0;
    int16_t mLayoutType = 0;
    int16_t mOverlap = 0;
    int16_t mSidePanelAllowance = 0;
    int16_t mNumFillings = 0;
    QList<int32_t> mFixedWidths; // the style's fixed door widths, in the database's order
    int32_t mEnvironmentIndex = 0;
    int32_t mSolutionIndex = 0;
    bool bolHojdPris = false;
    int16_t gFurModel = 0;
    // The wizard's door set, created on first use; one object for the whole run.
    CDoorContainer &mDoors();
    std::shared_ptr<CDoorContainer> doorSet();

    // --- Controls ----------------------------------------------------------------------------------

    QFrame *frmStep[8] = {};
    PictureBox *picBack = nullptr;
    PictureBox *picForward = nullptr;
    PictureBox *picCancel = nullptr;
    QPushButton *cmdBack = nullptr;
    QPushButton *cmdForward = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdFinish = nullptr;
    QFrame *frmHelp = nullptr;
    QLabel *lblHelp = nullptr;
    QLabel *lblStepHelp = nullptr;
    QFrame *linHelp = nullptr;
    QLabel *lblMouseOverHelp = nullptr;
    QLabel *imgSornLogo = nullptr;

    // Step 0: door kind and layout.
    QLabel *lblDesignType = nullptr;
    QFrame *frmDoors = nullptr;
    std::vector<QRadioButton *> optDoorType; // element 0 is the hidden template
    QFrame *frmLayout = nullptr;
    QFrame *fraStatic = nullptr;
    QRadioButton *optType[6] = {};
    PictureBox *picLayout[6] = {};

    // Step 1: door style.
    QLabel *lblDoorType = nullptr;
    KOVAPictureBox *picDoorType[8] = {};
    QLabel *lblDoor[8] = {};
    PictureBox *picDoorChoser = nullptr;

    // Step 2: measurements.
    QLabel *lblMeasures = nullptr;
    PictureBox *picMeasure = nullptr;
    QFrame *fraMeasurements[3] = {};
    QLabel *lblMHeight = nullptr;
    QLineEdit *txtHeight = nullptr;
    QLabel *lblMCeiling = nullptr;
    QLineEdit *txtCeiling = nullptr;
    QLabel *lblMWidth[3] = {};
    QLineEdit *txtWidth[3] = {};
    QLabel *lblMWidth2 = nullptr;
    QLineEdit *txtWidth2 = nullptr;
    QLabel *lblMDepth[3] = {};
    QLineEdit *txtDepth[3] = {};
    QLabel *lblSetbackLeft[3] = {};
    QLineEdit *txtSetbackLeft[3] = {};
    QLabel *lblSetbackRight[3] = {};
    QLineEdit *txtSetbackRight[3] = {};
    QLabel *lblStatic[15] = {}; // the "mm" unit labels
    QLabel *lblHeightMinMax = nullptr;
    QLabel *lblWidthMinMax = nullptr;
    QCheckBox *chkExView[2] = {};
    QFrame *frmDoorChoices = nullptr;
    QLabel *lblDoorOverlap = nullptr;
    QLineEdit *txtDoorOverlap = nullptr;
    QLabel *lblOverlapMaxMin = nullptr;
    QLabel *lblDoorNo = nullptr;
    QComboBox *cmbDoorNo = nullptr;
    QLabel *lblViraExplanation = nullptr;
    QLabel *lblWarning = nullptr;
    QLabel *lblWarning2 = nullptr;
    QLabel *lblWarn = nullptr;
    // Says which door count the user chose was dropped when the list was rebuilt, and why; shown
    // only while it has something to say.
    QLabel *lblDoorNoNotice = nullptr;

    // Step 3: ready-made solution.
    QLabel *lblFavourites = nullptr;
    QTreeWidget *tvSolGroups = nullptr;
    PictureBox *picSThumb[8] = {};
    PictureBox *picSPreview = nullptr;
    QLabel *lblNoSolution = nullptr; // over the preview while the row offers no solution

    // Step 4: environment, wall type and interior model.
    PictureBox *picEThumb[10] = {};
    QLabel *lblEnv[9] = {};
    QLabel *lblOwnSolution = nullptr;
    QLabel *lblWallType = nullptr;
    QComboBox *cmbWallType = nullptr;
    QLabel *lblInteriorModel = nullptr;
    QComboBox *cmbInteriorModel = nullptr;

    // Step 5: summary.
    QLabel *lblSummary = nullptr;
    QFrame *frmSummary = nullptr;
    QLabel *lblLayoutType = nullptr;
    QTreeWidget *lvSummary = nullptr;

    // Step 6: door details.
    QFrame *Frame1 = nullptr;
    QLabel *lblFillings = nullptr;
    PicViewerWidget *pvFillings = nullptr;
    QFrame *Frame2 = nullptr;
    QLabel *lblProfiles = nullptr;
    PicViewerWidget *pvProfiles = nullptr;
    QFrame *Frame3 = nullptr;
    QLabel *lblSidePanels = nullptr;
    PicViewerWidget *pvSidePanels = nullptr;
    QFrame *Frame4 = nullptr;
    QLabel *lblWall = nullptr;
    PicViewerWidget *pvWall = nullptr;
    QFrame *Frame5 = nullptr;
    QLabel *lblFloor = nullptr;
    PicViewerWidget *pvFloor = nullptr;
    QFrame *Frame6 = nullptr;
    QLabel *lblDivLight = nullptr;
    QLabel *lblDivider = nullptr;
    QComboBox *cmbDivider = nullptr;
    QLabel *lblLight = nullptr;
    QComboBox *cmbLight = nullptr;
    QLabel *lblLightQty = nullptr;
    QLineEdit *txtLightQty = nullptr;
    QComboBox *cmbLightColor = nullptr;
    QCheckBox *chkPositionStop = nullptr;
    QFrame *Frame7 = nullptr;
    QLabel *lblFoldingMaterials = nullptr;
    PicViewerWidget *pvFoldingMaterials = nullptr;
    QFrame *frmPreview = nullptr;
    QLabel *lblPreview = nullptr;
    ControlHost *Vantor = nullptr;

    // Step 7: door chooser.
    QLabel *lblHelpStep = nullptr;
    QFrame *fraFillings = nullptr;
    QLabel *lblFillingsSelect = nullptr;
    QRadioButton *optFillings[7] = {};
    QFrame *fraProfiles = nullptr;
    QLabel *lblProfileSelect = nullptr;
    QRadioButton *optProfiles[5] = {};
    QFrame *fraDividers = nullptr;
    QLabel *lblDividers = nullptr;
    QRadioButton *optDividers[6] = {};
    QFrame *fraSeparateFillings = nullptr;
    QLabel *lblSeparateFillings = nullptr;
    QRadioButton *optSeparateFillings[2] = {};
    QLabel *lblDoorTypeSelect[8] = {};
    PictureBox *picDoorTypeSelect[8] = {};

    // The door-count combo box's mouse events.
    CComboMouseHandler *mobjDoorNo = nullptr;

    // Escape and the close box: Cancel.
    void reject() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildDesign();
    void buildStepKindAndLayout();
    void buildStepStyle();
    void buildStepMeasurements();
    void buildStepSolution();
    void buildStepEnvironment();
    void buildStepSummary();
    void buildStepDoorDetails();
    void buildStepDoorChooser();
    void buildHelpTexts();

    void Form_Load();
    void Form_Paint();
    void Form_Terminate() {}
    void cmdBack_Click();
    void picBack_Click();
    void cmdForward_Click();
    void picForward_Click();
    void cmdCancel_Click();
    void picCancel_Click();
    void cmdFinish_Click();
    void picDoorChoser_Click();
    // The door kind: what optDoorType_Click does once it knows the kind's id.
    void chooseDoorKind(int32_t kind);
    void fillInteriorModels(bool withModelOne);
    void mobjDoorNo_MouseMove(int16_t button, int16_t shift, float x, float y);

    WizardHost &host_;
    std::shared_ptr<CDoorContainer> doors_;
    QString doorKindTextAtLoad_;
    bool finishing_ = false;
    // The measurement step's wiring and Forward's preparations (frmNew_measures.cpp,
    // frmNew_steps.cpp).
    void connectMeasurements();
    void leaveKindAndLayout();
    void leaveStyle();
    void leaveMeasurements();
    void prepareFoldingDoors();
    void prepareSlidingDoors();
    void leaveEnvironment();
    // Under product concept 4: every interior model whose id is gFurModel selected in turn.
    void reselectInteriorModel();
    // The solution tree's node of the module group behind the chosen environment, selected (which
    // shows its thumbnails) and expanded.
    void selectEnvironmentGroup();
    void warnOfDoorlessMaximum(bool tooLarge, const char *key);
    // The door tree for the open project again, when this run rebuilt it for the wizard's doors.
    void restoreOpenProjectDoorTypes();
    // The door catalogue tree (gDoorTypes) as built for the open project, when a Forward of this
    // run rebuilt it: Cancel builds it again for the open project.
    bool rebuiltDoorTypes_ = false;
    // True while code fills cmbDoorNo: its selection handler does not run.
    bool fillingDoorNo_ = false;
    // The count of sliding doors the user chose from cmbDoorNo, 0 none: a rebuilt list keeps it
    // selected while it offers it. Forgotten once a rebuild drops it (lblDoorNoNotice says so).
    int32_t chosenDoorCount_ = 0;
    void showDoorNoNotice(const QString &notice);
    // The door sizes of the folding-door style chosen, read when the measurements open for it;
    // none for sliding doors and no doors.
    std::optional<WizardMeasures::FoldingLimits> foldingLimits_;
    // Folding doors: the width range shown follows the number of doors.
    void showFoldingWidthRange();
    // Sliding doors of fixed widths: the style's widths and name; none for other doors.
    std::optional<WizardMeasures::FixedDoors> fixedDoors();
    // Position stops are offered only where the door set can have them; a box not offered is
    // never left ticked.
    void offerPositionStops();
    // Help texts by the control the mouse moves over; frames whose background clears the text.
    QHash<QObject *, QString> helpKeys_;
    QSet<QObject *> helpClearingFrames_;

    // Door chooser (step 7): its option groups and style row.
    DoorChooserPanel *doorChooser_ = nullptr;
    // Door details: the door preview's control and the handlers on the step's controls.
    void connectDoorDetails();
    DoorSettings *doorSettings_ = nullptr;
};
