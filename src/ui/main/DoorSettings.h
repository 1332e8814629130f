#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class CDoorContainer;
class ControlHost;
class PicViewerWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
class SornProject;

// The door settings of a window: picture lists of fillings, profiles, side panels, walls, floors
// and folding-door materials, the number of fillings, the lighting with its colour and number of
// lights, the position stops and the door preview. Every choice goes straight into the door set
// and, where it changes the picture, to the preview (CDoorContainer::PopulateVantor, ending with
// the set's selection); a click in the preview selects a filling and lists its choices.
//
// The object connects the controls' signals to its handlers: a picture list's ItemClick, the
// preview's event 1 (door, filling), a combo's new current entry (never "none", index -1), a
// check box's new state, the quantity box's new text and its typed keys. A selection set from
// code runs the handler only when it changes the selection.
//
// Each procedure runs under an error frame of the window's name and logs its own failures; a
// procedure it calls logs its own and the caller goes on. Every handler that stores a choice
// marks the project changed, except while SelectSettings fills the tab, and when the outermost
// handler ends, the policy's afterDoorSetChange runs once (the figures that depend on the door set
// are rebuilt before the next paint, however many handlers one choice ran). The windows' procedures
// of the same names call these; the door set, the project and the opening width come from the
// virtual members, which the main window's form reads from the open project. A window whose
// rules differ (the wizard's door step) derives from this class and passes its own Policy.
class DoorSettings : public QObject
{
    Q_OBJECT

public:
    struct Controls
    {
        PicViewerWidget *pvFillings = nullptr;
        PicViewerWidget *pvProfiles = nullptr;
        PicViewerWidget *pvSidePanels = nullptr;
        PicViewerWidget *pvWall = nullptr;
        PicViewerWidget *pvFloor = nullptr;
        PicViewerWidget *pvFoldingMaterials = nullptr;
        ControlHost *Vantor = nullptr;
        QComboBox *cmbDivider = nullptr;
        QComboBox *cmbLight = nullptr;
        QComboBox *cmbLightColor = nullptr;
        QLineEdit *txtLightQty = nullptr;
        QCheckBox *chkPositionStop = nullptr;
        // Shown and hidden with them.
        QLabel *lblFillings = nullptr;
        QLabel *lblProfiles = nullptr;
        QLabel *lblSidePanels = nullptr;
        QLabel *lblWalls = nullptr;
        QLabel *lblFloors = nullptr;
        QLabel *lblLight = nullptr;
        QLabel *lblLightQty = nullptr;
        QWidget *fmeSidePanels = nullptr;
        QWidget *frmDivider = nullptr;
        QWidget *Frame7 = nullptr;
    };

    // Where the windows' rules differ; the defaults are the door tab's.
    struct Policy
    {
        // Lighting whose new colour list selects the colour that goes with the profile; other
        // lighting gets the first colour.
        std::vector<int32_t> preferredColourLighting;
        // A new colour list also sets the quantity box for the chosen lighting.
        bool colourListSetsQuantity = true;
        // A colour is stored only while a project is open.
        bool colourNeedsOpenProject = true;
        // The name the colour list's refill logs its failures under.
        QString colourListProcedure = QStringLiteral("FillLightingColor");
        // Runs after a choice has changed the open project's door set (none while the tab is
        // filled, none for a window without a project).
        std::function<void()> afterDoorSetChange;

        static Policy doorTab();
    };

    // `windowName` names the window in the error log ("frmMain").
    DoorSettings(const QString &windowName, const Controls &controls, QObject *parent = nullptr);
    DoorSettings(const QString &windowName, const Controls &controls, Policy policy, QObject *parent = nullptr);
    ~DoorSettings() override;

    // Fills the whole tab from the open project's door set. A saved lighting or light colour the
    // catalogue no longer offers stays the door set's, shown in its list as no longer offered.
    void SelectSettings();
    void FillPicViewers();
    void ShowDoorControls();

    virtual void pvFillings_ItemClick(int32_t id);
    virtual void pvProfiles_ItemClick(int32_t id);
    virtual void pvSidePanels_ItemClick(int32_t id);
    virtual void pvWall_ItemClick(int32_t id);
    virtual void pvFloor_ItemClick(int32_t id);
    virtual void pvFoldingMaterials_ItemClick(int32_t id);
    virtual void Vantor_OnSelectFilling(int32_t door, int32_t filling);
    virtual void cmbDivider_Click();
    virtual void chkPositionStop_Click();

    virtual void cmbLight_Click();
    virtual void cmbLightColor_Click();
    virtual void txtLightQty_Change();
    // Digits, the comma and Backspace pass; any other key is set to 0 (dropped).
    virtual void txtLightQty_KeyPress(int16_t &keyAscii);
    virtual void FillLightingColor();
    virtual void SelectLightColor();
    // Selects every entry of the colour list whose material is the id in turn (the last stays
    // selected); nothing changes when none is.
    void SetSelectedLightingColor(int32_t colorId);

    // True while SelectSettings fills the tab.
    bool isFilling() const { return filling_; }

protected:
    // The door set the choices go to; error 91 when there is none.
    virtual CDoorContainer &doors();
    // The open project, or none.
    virtual SornProject *project();
    // The opening width the light bars are fixed for (mm).
    virtual int32_t openingWidth();
    // Marks the project changed, unless the tab is being filled; the change is reported when the
    // outermost handler's ChangeScope ends.
    void markChanged();
    // Open for the run of one handler; the last to close reports a change that was marked.
    class ChangeScope
    {
    public:
        explicit ChangeScope(DoorSettings &settings);
        ~ChangeScope();
        ChangeScope(const ChangeScope &) = delete;
        ChangeScope &operator=(const ChangeScope &) = delete;

    private:
        DoorSettings &settings_;
    };
    // Sends the door set to the preview.
    void push();
    // The number-of-fillings combo for the door set (logged under the filler's own name).
    void fillNumFillings();
    // The wall and floor viewers: one group, `columns` to a row, every loaded wall (floor) by id.
    void fillWalls(int32_t columns);
    void fillFloors(int32_t columns);
    // Where the number of fillings and the side panel chosen are kept besides the door set.
    virtual void storeNumFillings(int16_t numFillings);
    virtual void storeSidePanel(int32_t materialId);
    // Selects the door set's number of fillings in the divider combo (its handler runs).
    void selectNumFillings();
    // The quantity box for the chosen lighting (its handler runs).
    void showChosenLightQuantity();

    bool eventFilter(QObject *watched, QEvent *event) override;

    const QString window_;
    const Controls c_;
    const Policy policy_;

private:
    void connectControls();

    bool filling_ = false;
    int openScopes_ = 0;
    bool changeMarked_ = false;
};
