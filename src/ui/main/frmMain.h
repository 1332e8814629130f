#pragma once

#include <QHash>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

class AxisVector;
class CModule;
class CSornDocument;
class ControlHost;
class DoorSettings;
class DrawSurface;
class ErrorFrame;
class MainOrderListHost;
class MainPrintHook;
class MainResellerLogo;
class MainWizardHost;
class ModelHost;
class PicViewerWidget;
class PictureBox;
class cItem;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class SornProject;

namespace MainLayout {
struct Plan;
}
namespace ModulePanel {
enum class Command;
}

template <class Form>
class LoadedForm;

// The program's main window. It is created and loaded by the first touch of frmMain::instance()
// (the start-up sizes it then), always shown maximised, and lives until the end of the run: closing
// it writes its placement to the preferences, releasing it releases the program-wide objects.
//
// Every control is a member under its own name, which is also its objectName ("cDim(0)" for a
// member of a control array). The client area has no layout manager: Form_Resize places the
// controls in twips (MainLayout). The toolbar and the status bar are children of the client area.
class frmMain : public QMainWindow
{
    Q_OBJECT

public:
    // The one instance: created and loaded on first use.
    static frmMain &instance();
    static bool exists();
    // The end of the run: the window object is destroyed and its terminate handling runs.
    static void release();

    ~frmMain() override;

    // The size the window takes when restored from maximised, in twips. Set before the window is
    // shown, it is the size the user gets back from maximised.
    float Width() const;
    float Height() const;
    void setWidth(float twips);
    void setHeight(float twips);
    // Maximises the window (it is designed maximised).
    void setMaximized();
    // The client area's inner size in twips.
    double ScaleWidth() const;
    double ScaleHeight() const;

    // --- Public procedures -----------------------------------------------------------------------

    // The File menu's New and Open commands.
    void MenuNew();
    void MenuOpen();
    void ActivateMenus();
    // Reads the display and snap switches from the preferences: a key that reads exactly "Yes"
    // switches its flag (and menu check mark) on; nothing switches one off.
    void ReloadPrefs();
    // The view tabs and the door tab for the open project's interior model and door kind.
    void EnableViews();
    // Lays the window out for its size and the chosen tab.
    void Form_Resize();
    // The design canvas: extent, scale and the full redraw into the back buffer, copied to the
    // visible canvas in one piece.
    void MakeZoom();
    void AdjustScale();
    void RedrawDesign();
    // True when the rectangle lies inside the current view; else a warning and false.
    bool VerifySize(double x, double y, double w, double h);

    // Saving the current wall view as a module or favourite file.
    void mnuModuleSaveDisk_Click();
    void mnuFavSaveDisk_Click();
    // Saving it as a module or favourite into the catalogue database, then reloading the module
    // catalogue; enabled by ActivateMenus when the configuration's "ModuleSave" reads TRUE.
    void mnuModuleSaveDB_Click();
    void mnuFavSaveDB_Click();
    // Lists the archived orders and opens the chosen one as the open project.
    void mnuOpenOrder_Click();
    // Shows the print options of the open project.
    void mnuFilePageSetup_Click();

    // --- File commands and project status (frmMain_files.cpp) -----------------------------------

    // How a save ended: the file written, the file dialog cancelled (or nothing to save), or the
    // write failed (the document showed why).
    enum class SaveResult { Saved, Cancelled, Failed };
    SaveResult MenuSave();
    SaveResult MenuSaveAs();
    // Makes a document read from a file or the order archive the open project, for File › Open
    // and File › Open order alike: the project is built apart (from `base`'s values when one is
    // given), refused when no window can show it, its door set is set up against the catalogue
    // and its bill of materials rebuilt; only then does it replace the open project, and the
    // window is rebuilt for it. `filePath` is the file it belongs to, empty for an archived
    // order (Save then goes through Save as). A refusal shows a box naming `source`, is logged
    // under `procedure` and leaves the open project, the window and the door types as they were;
    // the result is then false.
    bool OpenDocument(CSornDocument &document, const SornProject *base, const QString &filePath,
                      const QString &source, const char *procedure);
    void MenuPrint();
    void MenuPreview();
    // Offers to save a changed project; false when the user asked for a save that was cancelled
    // or failed, and what was about to replace the project must stop.
    bool SaveChanges();
    // Before the window closes: cancel becomes 1 to keep it open.
    void Form_QueryUnload(int16_t &cancel, int16_t unloadMode);
    // Runs the command of the clicked toolbar button's Tag.
    void tlbToolbar_ButtonClick(QAction *button);
    // Refreshes the accessory, tender and customer tabs from the open project.
    void UpdateMainGUI();
    void FixDesign();
    void mnuHelpContents_Click();
    // The user's date format from the preferences into gDateFormat.
    void ReadDateFormat();
    // The window's answers to the lower layers, installed while it exists.
    MainOrderListHost &orderListHost() { return *orderListHost_; }
    MainPrintHook &printHook() { return *printHook_; }
    MainResellerLogo &resellerLogo() { return *resellerLogo_; }
    MainWizardHost &wizardHost() { return *wizardHost_; }

    // --- Editing on the canvas (frmMain_edit.cpp) -------------------------------------------------

    // Mouse on the canvas: button 1 left, 2 right, 4 middle; shift a mask of 1 Shift, 2 Ctrl,
    // 4 Alt; x and y in millimetres of the current view.
    void picScreen_MouseDown(int16_t button, int16_t shift, float x, float y);
    void picScreen_MouseMove(int16_t button, int16_t shift, float x, float y);
    void picScreen_MouseUp(int16_t button, int16_t shift, float x, float y);
    void picScreen_DblClick();
    // A key on the focused canvas (keyCode 46 is Delete), and any key in the window before the
    // control that has the focus sees it (Ctrl+Z undoes).
    void picScreen_KeyDown(int16_t keyCode, int16_t shift);
    void Form_KeyDown(int16_t keyCode, int16_t shift);
    // The insertion marker: the point clamped to the free wall and snapped like an item.
    void GetMarkerPosition(float x, float y, AxisVector &result);
    // Moves the marker, writes it into the two boxes when labels is true, and clears the module
    // preview. Does not redraw.
    void SetMarker(float x, float y, bool labels);
    void txtX_Change();
    void txtY_Change();
    // A typed character (keyAscii); set to 0 when the box must not take it.
    void txtX_KeyPress(int16_t &keyAscii);
    void txtY_KeyPress(int16_t &keyAscii);
    void mnuDesignPopupDelete_Click();
    void mnuDesignPopupSplit_Click();
    void mnuDesignPopupSpecialSplit_Click();
    // The chosen tab of tabViews: a wall view shows the canvas, the other tabs refresh their page.
    void tabViews_Click();
    // The splitter of the left panel (disabled: it takes no mouse input); x in twips.
    void picResizer_MouseDown(int16_t button, int16_t shift, float x, float y);
    void picResizer_MouseMove(int16_t button, int16_t shift, float x, float y);
    void picResizer_MouseUp(int16_t button, int16_t shift, float x, float y);
    // The View menu's switches: flag, check mark and preference value follow the item's check.
    void mnuViewRulers_Click();
    void mnuViewGrid_Click();
    void mnuViewGuide_Click();
    void mnuViewAno_Click();
    void mnuSnapArticle_Click();
    void mnuViewOverlap_Click();
    // Caption, project commands and right panel for the open project (or none); the first time
    // after New or Open also the salesman list and the door tab; then the layout
    // (frmMain_files.cpp; records its call in sidePanelCalls).
    void UpdateProjectStatus();
    // The preferences dialog, then the reload of the placement switches; the about box.
    void mnuViewPreferences_Click();
    void mnuHelpAbout_Click();

    // --- Side-panel procedures (one file per panel) ----------------------------------------------
    // Each records its name in sidePanelCalls when it runs.
    void ActivateOrderControls();                                                // order
    void RefreshTab6();                                                          // order
    void optAddress_Click(int16_t index);                                        // order
    void timerSendOrder_Timer();                                                 // order
    void PopulatePlaceCats();                                                    // catalogue
    void PopulateIGTreeView(QTreeWidgetItem *parentNode, const QVariant &parentId); // catalogue
    void FilterIGTreeView();                                                     // catalogue
    void tvIG_NodeClick(QTreeWidgetItem *node);                                  // catalogue
    void PopulateMGTreeView(int32_t type);                                       // modules
    void tvMG_NodeClick(QTreeWidgetItem *node);                                  // modules
    void tvFG_NodeClick(QTreeWidgetItem *node);                                  // modules
    void ClearModulePreview();                                                   // modules
    void SelectSettings();                                                       // doors
    void SetSelectedLightingColor(int32_t colorId);                              // doors
    void LoadAllArticles();                                                      // accessories
    void optArticleFilter_Click(int16_t index);                                  // accessories
    void RefreshTab4();                                                          // accessories
    void RefreshTenderList();                                                    // tender
    void PopulateCT();                                                           // tender
    void RecalcTotal();                                                          // totals
    void chkCalcNoMoms_Click();                                                  // totals
    void chkRebates_Click();                                                     // totals
    QStringList sidePanelCalls;

    // --- Door tab (frmMain_doors.cpp) ------------------------------------------------------------
    // The tab's procedures beside SelectSettings and SetSelectedLightingColor (which record
    // nothing in sidePanelCalls); their bodies are the door settings' (DoorSettings), which also
    // connect the tab's controls to them.
    void FillPicViewers();
    void ShowDoorControls();
    void pvFillings_ItemClick(int32_t id);
    void pvProfiles_ItemClick(int32_t id);
    void pvSidePanels_ItemClick(int32_t id);
    void pvWall_ItemClick(int32_t id);
    void pvFloor_ItemClick(int32_t id);
    void pvFoldingMaterials_ItemClick(int32_t id);
    void Vantor_OnSelectFilling(int32_t door, int32_t filling);
    void cmbDivider_Click();
    void chkPositionStop_Click();
    void cmbLight_Click();
    void cmbLightColor_Click();
    void txtLightQty_Change();
    void txtLightQty_KeyPress(int16_t &keyAscii);
    void FillLightingColor();
    void SelectLightColor();
    // After a choice on the tab changed the door set: the bill of materials is rebuilt (the
    // rebuild that prices a new project) and the right panel's total and door figures follow it.
    void DoorSetChanged();
    // The right panel's door figures (door width, style, doors, overlap) of the project; left as
    // they are for a project without doors, whose status update hides them (frmMain_files.cpp).
    void ShowDoorFigures(SornProject &project);
    // Print, Preview and Send of a project holding lines the catalogue cannot price: the command's
    // words (`refusalKey`) and the lines, in a message box, logged under the frame; true when
    // refused (frmMain_files.cpp).
    static bool RefuseUnpriced(const ErrorFrame &frame, SornProject &project, const char *refusalKey);
    // The door preview is given the open project's door height and the width of one of its doors
    // (SornProject::DoorWidth), which its scale and its legend's millimetres follow; the door set
    // itself reaches it through CDoorContainer::PopulateVantor, which sends neither. Run wherever
    // a project with another height or door width comes into the window (the wizard's Finish,
    // Open, Open order).
    void ShowDoorSize();
    DoorSettings &doorSettings() { return *doorSettings_; }

private:
    void connectDoorTab(); // creates doorSettings_ over the declared controls
    DoorSettings *doorSettings_ = nullptr;

public:
    // --- Catalogue browser and item panel (frmMain_catalogue.cpp) --------------------------------
    // List keys: "IG" and the group id in tvIG, "K" and the item id in lvItems (item data).
    void cPlaceCat_Click();
    void ListItems(int32_t pIGID);
    void ListItemsGroup(int32_t pIGID);
    bool ListItemExists(const QString &key) const;
    void lvItems_ItemClick(QListWidgetItem *entry);
    void ListItemProperties(int32_t itemId);
    void ListMaterials(int32_t itemId);
    void ListDim(int32_t itemId);
    void DimChanged(int32_t itemId, int16_t changedAxis, const QString &widthText, const QString &heightText);
    void cMaterials_Click();
    void cDim_Click(int16_t index);
    void chkOpt_Click();
    // The position of the first entry whose text is `text` (exact) or starts with it, ignoring
    // case; -1 when none.
    static int FindComboItemIndex(const QComboBox *combo, const QString &text, bool exact);
    // The key of an entry of lvItems or a node of tvIG ("" for none).
    static QString entryKey(const QListWidgetItem *entry);
    static QString nodeKey(const QTreeWidgetItem *node);
    // Selects an entry from code; its handler runs, also when the entry was selected already.
    void chooseEntry(QComboBox *combo, int index);

    // --- Placing catalogue items (frmMain_place.cpp) ---------------------------------------------
    void PlaceItem(int32_t pForceSide, bool pAlignRight);
    void cmdPlace_Click();
    void cmdArtPlaceLeft_Click();
    void cmdArtPlaceRight_Click();
    void cmdPlaceFill_Click();
    // --- Modules and favourites panel (frmMain_modules.cpp) --------------------------------------
    // Panel type 1: the modules (tvMG, lvModules, folder Projects/Modules); 2: the favourites
    // (tvFG, lvFav, folder Projects/Favourites). Each tree node and list entry keeps its key in
    // its data: "MG" and the group id; "E" and a module id of the catalogue, or "U" and the name
    // of a file of the panel's folder.
    void PopulateMGTreeViewNode(int32_t type, QTreeWidgetItem *parentNode, const QVariant &parentId);
    // Refills the panel's list for the tree's selected group, then previews the selected entry.
    void PopulateModules(int32_t type);
    void lvModules_ItemClick(QListWidgetItem *item);
    void lvFav_ItemClick(QListWidgetItem *item);
    // Previews the selected module and sets the width box, its range label and cmdModFill.
    void ListModuleProperties();
    // The module selected in lvModules, in grey at the marker (a floor-standing one at its stored
    // height); returns the previewed root, or none.
    std::shared_ptr<cItem> LoadModulePreview();
    // The favourite selected in lvFav, in grey where it will stand.
    void LoadFavouritePreview();
    void txtModuleWidth_LostFocus();
    // Clamps a numeric width box to the previewed module's width range; other texts stay.
    void FixModuleWidth();
    // A new module loaded from a list key; none (logged) when loading fails. A favourite (type 2)
    // is fitted to the open project's plan width unless only its information is loaded.
    std::shared_ptr<CModule> loadModule(int32_t pType, const QString &pKey, bool pInfoOnly);
    // The placing commands: at the marker, at the left or right end of the row of standing items,
    // stretched into the free gap around the marker, and the favourite across the plan width.
    void Command1_Click();
    void cmdPlaceLeft_Click();
    void cmdPlaceRight_Click();
    void cmdModFill_Click();
    void cmdPlaceFav_Click();
    // Drops a tree affected by gravity onto the floor; failures go to the caller.
    void ApplyGravity(cItem &pItem);
    // --- Totals, tender list, colour themes and accessories (frmMain_totals.cpp, frmMain_tender.cpp,
    // frmMain_accessories.cpp) -------------------------------------------------------------------
    // The calculation frame: VAT factor into the project, every box filled, the total written.
    void CalculateVAT();
    void txtRebate_Change(int16_t index); // 1 to 4
    void txtCalcEx_GotFocus();
    void txtCalcEx_LostFocus();
    void txtCalcEx_Change();
    void txtCalcExText_Change();
    void optTenderMode_Click(int16_t index);
    void cCT_Click();
    // Selects the open project's own colour theme in cCT when it is listed, without applying it;
    // the Open command calls it after PopulateCT.
    void SelectProjectCT();
    void lvwItems_ItemClick();
    void lvwItems_DblClick();
    void lvwItems_MouseUp();
    // A committed in-place edit of the selected row's first column.
    void lvwItems_AfterLabelEdit(bool &cancel, const QString &newString);
    void txtSearch_Change();
    void cmdSearch_Click();
    void cmdSearchNext_Click();
    void lvwAllAcc_ColumnClick(int column); // 1 to 4
    void lvwAllAcc_DblClick();
    void lvwAllAcc_KeyPress(int16_t keyAscii);
    void cmdAddAcc_Click();
    void cmdDelAcc_Click();
    void lvwAccessories_ItemClick();
    void lvwAccessories_MouseUp();
    void lvwAccessories_AfterLabelEdit(bool &cancel, const QString &newString);

    // Status panels 3 and 4: "NUM" and "CAPS" in normal text while the lock is on, greyed otherwise.
    void refreshLockPanels();

    // --- Public variables ------------------------------------------------------------------------

    bool KeyPreview = true; // the window sees every key before the focused control
    bool Opt_DrawRulers = false;
    bool Opt_DrawGrid = false;
    bool Opt_DrawGuide = false;
    bool Opt_DrawAno = false;
    bool Opt_DrawOverlap = false;
    bool Opt_SnapArt = false;
    bool Opt_SnapArticle = false; // read by nothing
    bool Opt_ForceY = false;
    bool Opt_AutoIncrementX = false;
    bool Opt_YDown = false;
    int32_t gSendOrderTimerCounter = 0;
    float ZoomFactor = 0; // extent of the drawing on the canvas, mm
    float MarkerX = 0;
    float MarkerY = 0;
    int16_t CursorX = 0;
    int16_t CursorY = 0;
    int32_t selItemID = 0;
    bool isLoad = false;
    bool gPopulatingCT = false;
    bool txtCalcExChangeEnable = false;

    // --- Canvas surfaces -------------------------------------------------------------------------

    // The surfaces the canvas draws on: the picture boxes' own, or those a test put in their place.
    DrawSurface &designSurface();
    DrawSurface &screenSurface();
    DrawSurface &doorsSurface();
    void setCanvasSurfaces(DrawSurface *design, DrawSurface *screen, DrawSurface *doors);

    // --- Controls --------------------------------------------------------------------------------

    QWidget *clientArea = nullptr; // the inner area of the window
    QToolBar *tlbToolbar = nullptr;
    QAction *tlbNew = nullptr;
    QAction *tlbOpen = nullptr;
    QAction *tlbSave = nullptr;
    QAction *tlbPrint = nullptr;
    QAction *tlbPreview = nullptr;
    QAction *tlbUndo = nullptr;
    QStatusBar *sbrStatus = nullptr;
    std::array<QLabel *, 4> sbrStatusPanels{}; // "sbrStatus1" to "sbrStatus4"

    // Left placement panel.
    QComboBox *cPlaceCat = nullptr;
    QFrame *frameArticles = nullptr;
    QTreeWidget *tvIG = nullptr;
    QListWidget *lvItems = nullptr;
    QComboBox *cMaterials = nullptr;
    QLabel *Label6 = nullptr;
    std::array<QComboBox *, 3> cDim{};
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QCheckBox *chkOpt = nullptr;
    QLabel *Label5 = nullptr;
    QComboBox *cOpt = nullptr;
    QLabel *Label8 = nullptr;
    QPushButton *cmdPlace = nullptr;
    QPushButton *cmdArtPlaceLeft = nullptr;
    QPushButton *cmdArtPlaceRight = nullptr;
    QPushButton *cmdPlaceFill = nullptr;
    QLabel *picPreviewB = nullptr;
    QFrame *picResizer = nullptr;
    QFrame *frameModules = nullptr;
    QTreeWidget *tvMG = nullptr;
    QListWidget *lvModules = nullptr;
    QLabel *Label7 = nullptr;
    QPushButton *cmdPlaceLeft = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *cmdPlaceRight = nullptr;
    QPushButton *cmdModFill = nullptr;
    QLabel *Label9 = nullptr;
    QLineEdit *txtModuleWidth = nullptr;
    QLabel *lblModWidthMinMax = nullptr;
    QFrame *Picture2 = nullptr;
    QFrame *frameFavourites = nullptr;
    QTreeWidget *tvFG = nullptr;
    QListWidget *lvFav = nullptr;
    QPushButton *cmdPlaceFav = nullptr;
    QFrame *Picture4 = nullptr;
    QGroupBox *fraPosMarker = nullptr;
    QLabel *lblMarkerX = nullptr;
    QLineEdit *txtX = nullptr;
    QLabel *lblMarkerY = nullptr;
    QLineEdit *txtY = nullptr;

    // Canvas.
    PictureBox *picScreen = nullptr;
    QLabel *lblNoProject = nullptr;
    std::array<QFrame *, 2> linMarker{};
    PictureBox *picDesign = nullptr;
    QFrame *linXMarker = nullptr;
    QFrame *linYMarker = nullptr;
    QFrame *shpSnapMarker = nullptr;
    PictureBox *picDoors = nullptr;

    // Tabs.
    QTabWidget *tabViews = nullptr;
    static constexpr int TabCount = 7;
    static constexpr int DoorTab = 3;
    static constexpr int AccessoriesTab = 4;
    static constexpr int TenderTab = 5;
    static constexpr int CustomerTab = 6;

    // Door tab.
    PicViewerWidget *pvFillings = nullptr;
    PicViewerWidget *pvWall = nullptr;
    PicViewerWidget *pvFloor = nullptr;
    QLabel *lblFillings = nullptr;
    QLabel *lblWalls = nullptr;
    QLabel *lblFloors = nullptr;
    PicViewerWidget *pvProfiles = nullptr;
    PicViewerWidget *pvSidePanels = nullptr;
    QLabel *lblProfiles = nullptr;
    QLabel *lblSidePanels = nullptr;
    QFrame *fmeSidePanels = nullptr;
    QFrame *frmDivider = nullptr;
    QLabel *lblDivLight = nullptr;
    QLabel *lblDiv = nullptr;
    QComboBox *cmbDivider = nullptr;
    QLabel *lblLight = nullptr;
    QComboBox *cmbLight = nullptr;
    QComboBox *cmbLightColor = nullptr;
    QLabel *lblLightQty = nullptr;
    QLineEdit *txtLightQty = nullptr;
    QCheckBox *chkPositionStop = nullptr;
    QLabel *lblPositionStop = nullptr;
    ControlHost *Vantor = nullptr;
    QFrame *Frame7 = nullptr;
    QLabel *Label10 = nullptr;
    PicViewerWidget *pvFoldingMaterials = nullptr;

    // Accessories tab.
    std::array<QRadioButton *, 2> optArticleFilter{};
    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    QPushButton *cmdSearchNext = nullptr;
    QTreeWidget *lvwAllAcc = nullptr;
    QPushButton *cmdAddAcc = nullptr;
    QLabel *lblAccessories = nullptr;
    QTreeWidget *lvwAccessories = nullptr;
    QPushButton *cmdDelAcc = nullptr;
    QLabel *lblAllAcc = nullptr;

    // Tender tab.
    QLabel *lblFurnishing = nullptr;
    QFrame *fraTenderMode = nullptr;
    std::array<QRadioButton *, 2> optTenderMode{};
    QTreeWidget *lvwItems = nullptr;
    QPushButton *cmdDelItem = nullptr;
    QLabel *lblInteriorColor = nullptr;
    QComboBox *cCT = nullptr;
    QPushButton *cmdChangeCT = nullptr;
    std::array<QFrame *, 1> fraStatic{};

    // Customer tab.
    QGroupBox *fraReseller = nullptr;
    QLineEdit *txtCustNo = nullptr;
    QPlainTextEdit *txtCompany = nullptr;
    QLineEdit *txtAdress = nullptr;
    QLineEdit *txtZip = nullptr;
    QLineEdit *txtCity = nullptr;
    QLineEdit *txtCompanyPhone = nullptr;
    QLineEdit *txtCompanyFax = nullptr;
    QComboBox *cmbSalesMan = nullptr;
    QLineEdit *txtOrderDate = nullptr;
    QLineEdit *txtDelivery = nullptr;
    QLabel *lblDateFormat = nullptr;
    QGroupBox *fraCustomer = nullptr;
    QLineEdit *txtCustName = nullptr;
    QLineEdit *txtCustPhone = nullptr;
    QPlainTextEdit *txtGoodsAddr = nullptr;
    QLineEdit *txtGoodsAddr1 = nullptr;
    QLabel *lblZipCode = nullptr;
    QLineEdit *txtGoodsAddrZip = nullptr;
    QLineEdit *txtGoodsAddr2 = nullptr;
    QLineEdit *txtGoodsAddr3 = nullptr;
    QLineEdit *txtGoodsMark = nullptr;
    QLineEdit *txtCond = nullptr;
    QLineEdit *txtValidity = nullptr;
    QPlainTextEdit *txtOther = nullptr;
    QLabel *lblRequired = nullptr;
    QGroupBox *fraCalculate = nullptr;
    QLabel *lblCalcDoors = nullptr;
    QLineEdit *txtCalcDoors = nullptr;
    QLabel *lblCalcSidebar = nullptr;
    QLineEdit *txtCalcSidebar = nullptr;
    QLabel *lblCalcFurn = nullptr;
    QLineEdit *txtCalcFurn = nullptr;
    QLabel *lblCalcAcc = nullptr;
    QLineEdit *txtCalcAcc = nullptr;
    QLabel *lblCalcEx = nullptr;
    QLineEdit *txtCalcEx = nullptr;
    QLabel *lblCalcExText = nullptr;
    QLabel *lblExtraOrderText = nullptr;
    QPlainTextEdit *txtCalcExText = nullptr;
    QLabel *lblCalcTotal = nullptr;
    QLineEdit *txtCalcTotal = nullptr;
    QCheckBox *chkCalcNoMoms = nullptr;
    QCheckBox *chkRebates = nullptr;
    QFrame *fraRebates = nullptr;
    std::array<QLineEdit *, 5> txtRebate{}; // 1 to 4
    std::array<QLabel *, 4> lblStatic{};
    QLabel *lblCalcRebates = nullptr;
    QGroupBox *fraOrder = nullptr;
    QLabel *lblOrderNo = nullptr;
    QLineEdit *txtOrderNo = nullptr;
    QLabel *lblChoseAddress = nullptr;
    std::array<QRadioButton *, 2> optAddress{};
    QLabel *lblBatchOrderNo = nullptr;
    QLineEdit *txtBatchOrderNo = nullptr;
    QPushButton *cmdSendOrder = nullptr;

    // --- Customer and order data (frmMain_customer.cpp, frmMain_order.cpp) -----------------------

    QLabel *Label13 = nullptr; // required-field star of the delivery address
    QLabel *Label20 = nullptr; // required-field star of the delivery zip code and city
    // The six-digit date check in the date format in force.
    bool IsValidDate(const QString &text) const;
    // Does nothing: the delivery address is typed into its boxes.
    void SetGoodsAddress();
    // The salesman combo: its text (unless it is the prompt) becomes the project's salesman.
    void cmbSalesMan_Click();
    void cmbSalesMan_KeyUp();
    void cmbSalesMan_LostFocus();
    // The date boxes losing the focus: red text for a date the check refuses.
    void txtOrderDate_LostFocus();
    void txtDelivery_LostFocus();
    // Checks the compulsory values, asks, and sends the open project as an order.
    void cmdSendOrder_Click();
    // True when everything an order needs is there; else one message, the focus on the box
    // concerned, and false.
    bool CheckCompulsoryValues();
    // Shows the order sender's error text, once per run of the program.
    void ReadSendOrderMessage();

private:
    void connectCustomerTab();
    void storeCustomerText(const char *handler, QString SornProject::*field, const QString &text);
    void storeSalesman(const char *handler);
    void markDate(const char *handler, QLineEdit *box);
    // One run of the order timer over the waiting orders.
    void followOrders();
    bool followingOrders_ = false;  // a run is under way (its message box may be open)
    QSet<int32_t> badGuidsLogged_;  // archived orders whose guid was refused, logged once each
    QSet<QString> setAsideFailed_;  // guids of orders whose answer could not be set aside, reported once each
    bool catalogueLockTold_ = false; // a locked catalogue has been told; no run has met it free since

public:

    // Right panel and the rest.
    QGroupBox *fraRightPanel = nullptr;
    QFrame *fraRightHolder = nullptr;
    QLabel *lblGWidth = nullptr;
    QLabel *lblVWidth = nullptr;
    QLabel *lblGHeight = nullptr;
    QLabel *lblVHeight = nullptr;
    QLabel *lblGDepth = nullptr;
    QLabel *lblVDepth = nullptr;
    QLabel *lblGDoorWidth = nullptr;
    QLabel *lblVDoorWidth = nullptr;
    QLabel *lblGDoorType = nullptr;
    QLabel *lblVDoorType = nullptr;
    QLabel *lblGDoors = nullptr;
    QLabel *lblVDoors = nullptr;
    QLabel *lblGOverlap = nullptr;
    QLabel *lblVOverlap = nullptr;
    QLabel *lblShelfColor = nullptr;
    QLabel *lblVFurnishingStyle = nullptr;
    QLabel *lblHDownbuild = nullptr;
    QLabel *lblDownbuild = nullptr;
    QLabel *lblHFloorWidth = nullptr;
    QLabel *lblFloorWidth = nullptr;
    QLabel *lblGCost = nullptr;
    QLabel *lblVCost = nullptr;
    QLabel *imgSornLogo = nullptr;
    QLabel *picCompanyLogo = nullptr;
    QImage companyLogo; // the reseller's logo picCompanyLogo shows; null when none
    QTimer *timerSendOrder = nullptr;

    // Menus.
    QMenu *mnuFile = nullptr;
    QAction *mnuFileNew = nullptr;
    QAction *mnuFileOpen = nullptr;
    QAction *mnuFileSave = nullptr;
    QAction *mnuFileSaveas = nullptr;
    QAction *mnuModuleSaveDB = nullptr;
    QAction *mnuModuleSaveDisk = nullptr;
    QAction *mnuFavSaveDB = nullptr;
    QAction *mnuFavSaveDisk = nullptr;
    QAction *mnuOpenOrder = nullptr;
    QAction *mnuFilePageSetup = nullptr;
    QAction *mnuFilePreview = nullptr;
    QAction *mnuFilePrint = nullptr;
    QAction *mnuFileExit = nullptr;
    QMenu *mnuStorage = nullptr;
    QAction *mnuStorShelf = nullptr;
    QAction *mnuStorDrawer = nullptr;
    QAction *mnuStorAcc = nullptr;
    QMenu *mnuView = nullptr;
    QAction *mnuViewRulers = nullptr;
    QAction *mnuViewGrid = nullptr;
    QAction *mnuViewGuide = nullptr;
    QAction *mnuViewAno = nullptr;
    QAction *mnuSnapArticle = nullptr;
    QAction *mnuViewOverlap = nullptr;
    QAction *mnuViewPreferences = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuHelpContents = nullptr;
    QAction *mnuHelpAbout = nullptr;
    QMenu *mnuDesignPopup = nullptr;
    QAction *mnuDesignPopupDelete = nullptr;
    QAction *mnuDesignPopupSplit = nullptr;
    QMenu *mnuDesignPopupSpecial = nullptr;
    QAction *mnuDesignPopupSpecialSplit = nullptr;

    // The page of a tab and the offset of its pages inside tabViews, in pixels.
    QWidget *tabPage(int index) const;
    QPoint tabPageOffset() const;

    static constexpr int DesignWidth = 15240;   // twips
    static constexpr int DesignHeight = 10710;
    static constexpr int MinNormalWidth = 15400;
    static constexpr int MinNormalHeight = 11500;
    static constexpr int ToolbarHeight = 360;
    static constexpr int StatusHeight = 315;
    // The class id of the door preview control.
    static const char *const VantorClassId;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class LoadedForm<frmMain>;
    frmMain();
    // Building the window's controls (frmMain_controls.cpp).
    void declareMenus();
    void declareBars();
    void declarePlacementPanel();
    void declareCanvas();
    void declareTabs();
    void declareDoorTab(QWidget *page);
    void declareAccessoriesTab(QWidget *page);
    void declareTenderTab(QWidget *page);
    void declareCustomerTab(QWidget *page);
    void declareRightPanel();
    void connectControls();
    void connectEditing(); // frmMain_edit.cpp
    void connectCatalogue(); // frmMain_catalogue.cpp
    void populateIGTree(QTreeWidgetItem *parentNode, const QVariant &parentId, QList<int32_t> &path);
    void clearItemList();
    QListWidgetItem *addItemEntry(const QString &key, const QString &text);
    QHash<QString, QListWidgetItem *> itemEntries_; // lvItems by key
    // The signals of the totals, tender and accessory panels (frmMain_totals.cpp).
    void connectTotalsPanels();
    void connectAccessories(); // frmMain_accessories.cpp
    QStringList mSearchHits;     // keys of the accessory search's hits, in the order found
    int16_t mSearchHitIndex = 0; // the hit shown last, 1-based; 0 after a new search
    int mAllAccSortColumn = -1;  // lvwAllAcc's sort column (0-based), -1 before the first sort
    void toggleViewSwitch(const char *handler, QAction *item, bool &flag, const char *section, const char *key);
    void txtMarker_Change(QLineEdit *box, bool xBox);
    // The marker in the status bar, and in its two boxes when it has moved since they were last
    // written or read (a placing command moves it directly); the boxes' own handlers do not run,
    // so the module preview stays and a red value the user typed stays until the marker moves.
    void showMarker();
    void splitSelected(const char *handler, bool anyRoot); // a module only, or any selected root
    void placeTabControls(); // design places of the tab controls on their pages
    // The modules and favourites panel (frmMain_modules.cpp).
    struct GroupPath;
    void connectModulePanel();
    void populateMGTreeViewNode(int32_t type, QTreeWidgetItem *parentNode, const QVariant &parentId, GroupPath &path);
    void placeModule(const char *handler, ModulePanel::Command command);
    void finishPlacing(int32_t sideOption, bool postGeneration, bool colours);
    // Placing while a wall view tab beyond the project's views is chosen: a box says that the
    // project has no such view, and the caller places nothing (true).
    bool refusedForMissingView();

    void Form_Load();
    void Form_Unload();
    void Form_Terminate();
    void Form_Paint(DrawSurface &surface);
    // The logo size rule: a picture over 150 x 60 pixels is dropped.
    void picCompanyLogo_Change();
    void setCompanyLogo(const QImage &picture);
    void loadCompanyLogo();
    void applyLayout(const MainLayout::Plan &plan);
    void copyBufferToCanvas();
    void logPanelCall(const char *name);
    bool isNormalState() const;
    QSize frameExtra() const; // the outer size less the inner size, once shown

    float restoredWidth_ = DesignWidth;
    float restoredHeight_ = DesignHeight;
    bool resizing_ = false;
    QPoint popupAt_;                      // the global position of the last canvas press
    float boxedMarkerX_ = 0; // the marker as the boxes show it (SetMarker, showMarker)
    float boxedMarkerY_ = 0;
    const QEvent *previewedKey_ = nullptr; // the key event the window previewed last, and where
    QPointer<QObject> previewedAt_; // cleared when that receiver is destroyed
    DrawSurface *designOverride_ = nullptr;
    DrawSurface *screenOverride_ = nullptr;
    DrawSurface *doorsOverride_ = nullptr;
    class ClientArea;
    class ModelHostAdapter;
    std::unique_ptr<ModelHostAdapter> modelHost_;
    // File commands and project status (frmMain_files.cpp).
    void connectFiles();
    void setProjectCommands(bool enabled);
    void applyVatDivisor(SornProject &project);
    std::unique_ptr<MainOrderListHost> orderListHost_;
    std::unique_ptr<MainPrintHook> printHook_;
    std::unique_ptr<MainResellerLogo> resellerLogo_;
    std::unique_ptr<MainWizardHost> wizardHost_;
    friend class ProgramStartup;

public:
    // The window's host of the model (its snap switch and floor-width label).
    ModelHost &modelHost();
};
