/*
 * Checks frmMain, the main window, as declared and after its load without a project, through the
 * instance() singleton that init() and cleanup() release so each test starts from a fresh window.
 * Table-driven tests check every control's kind and parent and every menu entry's design state.
 * Others check the menus, bars and tabs, the order of the side-panel calls at load, and how the
 * load reacts to order mode, hidden doors, product concept, tax, stored preferences and logo
 * files. Later tests drive EnableViews, the installed model host, resizing, the window state
 * written on close, layout inside the tab control, the lock-key panels and the default search
 * button, with a Translator from init supplying the few translated texts.
 */
#include "MainWindowFixture.h"
#include "../catalogue/CatalogueFixture.h"

#include "CConfiguration.h"
#include "ControlHost.h"
#include "LockKeys.h"
#include "ModelHost.h"
#include "SornProject.h"
#include "PictureBox.h"
#include "Twips.h"
#include "modLanguage.h"
#include "modSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

using namespace MainWindowFixture;

namespace {

// One row of the control table: name is the object name looked up, kind a class the control must
// inherit, and parent the object name of its parent, "pageN" for tab page N, or empty to skip the
// parent check.
struct Declared
{
    const char *name;
    const char *kind;
    const char *parent;
};

// Every control of the window: its kind and the control it lies in ("page3" for the tab's page).
const Declared declaredControls[] = {
    {"clientArea", "QWidget", "frmMain"},
    {"tlbToolbar", "QToolBar", "clientArea"},
    {"sbrStatus", "QStatusBar", "clientArea"},
    {"sbrStatus1", "QLabel", "sbrStatus"},
    {"sbrStatus2", "QLabel", "sbrStatus"},
    {"sbrStatus3", "QLabel", "sbrStatus"},
    {"sbrStatus4", "QLabel", "sbrStatus"},
    // Placement panel.
    {"cPlaceCat", "QComboBox", "clientArea"},
    {"frameArticles", "QFrame", "clientArea"},
    {"tvIG", "QTreeWidget", "frameArticles"},
    {"lvItems", "QListWidget", "frameArticles"},
    {"cMaterials", "QComboBox", "frameArticles"},
    {"Label6", "QLabel", "frameArticles"},
    {"cDim(0)", "QComboBox", "frameArticles"},
    {"cDim(1)", "QComboBox", "frameArticles"},
    {"cDim(2)", "QComboBox", "frameArticles"},
    {"Label1", "QLabel", "frameArticles"},
    {"Label2", "QLabel", "frameArticles"},
    {"Label3", "QLabel", "frameArticles"},
    {"Label4", "QLabel", "frameArticles"},
    {"chkOpt", "QCheckBox", "frameArticles"},
    {"Label5", "QLabel", "frameArticles"},
    {"cOpt", "QComboBox", "frameArticles"},
    {"Label8", "QLabel", "frameArticles"},
    {"cmdPlace", "QPushButton", "frameArticles"},
    {"cmdArtPlaceLeft", "QPushButton", "frameArticles"},
    {"cmdArtPlaceRight", "QPushButton", "frameArticles"},
    {"cmdPlaceFill", "QPushButton", "frameArticles"},
    {"picPreviewB", "QLabel", "frameArticles"},
    {"picResizer", "QFrame", "frameArticles"},
    {"frameModules", "QFrame", "clientArea"},
    {"tvMG", "QTreeWidget", "frameModules"},
    {"lvModules", "QListWidget", "frameModules"},
    {"Label7", "QLabel", "frameModules"},
    {"cmdPlaceLeft", "QPushButton", "frameModules"},
    {"Command1", "QPushButton", "frameModules"},
    {"cmdPlaceRight", "QPushButton", "frameModules"},
    {"cmdModFill", "QPushButton", "frameModules"},
    {"Label9", "QLabel", "frameModules"},
    {"txtModuleWidth", "QLineEdit", "frameModules"},
    {"lblModWidthMinMax", "QLabel", "frameModules"},
    {"Picture2", "QFrame", "frameModules"},
    {"frameFavourites", "QFrame", "clientArea"},
    {"tvFG", "QTreeWidget", "frameFavourites"},
    {"lvFav", "QListWidget", "frameFavourites"},
    {"cmdPlaceFav", "QPushButton", "frameFavourites"},
    {"Picture4", "QFrame", "frameFavourites"},
    {"fraPosMarker", "QGroupBox", "clientArea"},
    {"txtX", "QLineEdit", "fraPosMarker"},
    {"txtY", "QLineEdit", "fraPosMarker"},
    // Canvas.
    {"picScreen", "PictureBox", "clientArea"},
    {"lblNoProject", "QLabel", "picScreen"},
    {"linMarker(0)", "QFrame", "picScreen"},
    {"linMarker(1)", "QFrame", "picScreen"},
    {"picDesign", "PictureBox", "clientArea"},
    {"linXMarker", "QFrame", "picDesign"},
    {"linYMarker", "QFrame", "picDesign"},
    {"shpSnapMarker", "QFrame", "picDesign"},
    {"picDoors", "PictureBox", "clientArea"},
    {"tabViews", "QTabWidget", ""},
    // Door tab.
    {"pvFillings", "QFrame", "page3"},
    {"pvWall", "QFrame", "page3"},
    {"pvFloor", "QFrame", "page3"},
    {"lblFillings", "QLabel", "page3"},
    {"lblWalls", "QLabel", "page3"},
    {"lblFloors", "QLabel", "page3"},
    {"pvProfiles", "QFrame", "page3"},
    {"pvSidePanels", "QFrame", "page3"},
    {"lblProfiles", "QLabel", "page3"},
    {"lblSidePanels", "QLabel", "page3"},
    {"fmeSidePanels", "QFrame", "page3"},
    {"frmDivider", "QFrame", "page3"},
    {"lblDivLight", "QLabel", "frmDivider"},
    {"lblDiv", "QLabel", "frmDivider"},
    {"cmbDivider", "QComboBox", "frmDivider"},
    {"cmbLight", "QComboBox", "frmDivider"},
    {"cmbLightColor", "QComboBox", "frmDivider"},
    {"txtLightQty", "QLineEdit", "frmDivider"},
    {"chkPositionStop", "QCheckBox", "frmDivider"},
    {"lblPositionStop", "QLabel", "frmDivider"},
    {"Vantor", "ControlHost", "page3"},
    {"Frame7", "QFrame", "page3"},
    {"Label10", "QLabel", "Frame7"},
    {"pvFoldingMaterials", "QFrame", "Frame7"},
    // Accessories tab.
    {"optArticleFilter(0)", "QRadioButton", "page4"},
    {"optArticleFilter(1)", "QRadioButton", "page4"},
    {"txtSearch", "QLineEdit", "page4"},
    {"cmdSearch", "QPushButton", "page4"},
    {"cmdSearchNext", "QPushButton", "page4"},
    {"lvwAllAcc", "QTreeWidget", "page4"},
    {"cmdAddAcc", "QPushButton", "page4"},
    {"lblAccessories", "QLabel", "page4"},
    {"lvwAccessories", "QTreeWidget", "page4"},
    {"cmdDelAcc", "QPushButton", "page4"},
    {"lblAllAcc", "QLabel", "page4"},
    // Tender tab.
    {"lblFurnishing", "QLabel", "page5"},
    {"fraTenderMode", "QFrame", "page5"},
    {"optTenderMode(0)", "QRadioButton", "fraTenderMode"},
    {"optTenderMode(1)", "QRadioButton", "fraTenderMode"},
    {"lvwItems", "QTreeWidget", "page5"},
    {"cmdDelItem", "QPushButton", "page5"},
    {"lblInteriorColor", "QLabel", "page5"},
    {"cCT", "QComboBox", "page5"},
    {"cmdChangeCT", "QPushButton", "page5"},
    {"fraStatic(0)", "QFrame", "page5"},
    // Customer tab.
    {"fraReseller", "QGroupBox", "page6"},
    {"txtCustNo", "QLineEdit", "fraReseller"},
    {"txtCompany", "QPlainTextEdit", "fraReseller"},
    {"txtAdress", "QLineEdit", "fraReseller"},
    {"txtZip", "QLineEdit", "fraReseller"},
    {"txtCity", "QLineEdit", "fraReseller"},
    {"txtCompanyPhone", "QLineEdit", "fraReseller"},
    {"txtCompanyFax", "QLineEdit", "fraReseller"},
    {"cmbSalesMan", "QComboBox", "fraReseller"},
    {"txtOrderDate", "QLineEdit", "fraReseller"},
    {"txtDelivery", "QLineEdit", "fraReseller"},
    {"lblDateFormat", "QLabel", "fraReseller"},
    {"fraCustomer", "QGroupBox", "page6"},
    {"txtCustName", "QLineEdit", "fraCustomer"},
    {"txtCustPhone", "QLineEdit", "fraCustomer"},
    {"txtGoodsAddr", "QPlainTextEdit", "fraCustomer"},
    {"txtGoodsAddr1", "QLineEdit", "fraCustomer"},
    {"lblZipCode", "QLabel", "fraCustomer"},
    {"txtGoodsAddrZip", "QLineEdit", "fraCustomer"},
    {"txtGoodsAddr2", "QLineEdit", "fraCustomer"},
    {"txtGoodsAddr3", "QLineEdit", "fraCustomer"},
    {"txtGoodsMark", "QLineEdit", "fraCustomer"},
    {"txtCond", "QLineEdit", "fraCustomer"},
    {"txtValidity", "QLineEdit", "fraCustomer"},
    {"txtOther", "QPlainTextEdit", "fraCustomer"},
    {"lblRequired", "QLabel", "fraCustomer"},
    {"fraCalculate", "QGroupBox", "page6"},
    {"lblCalcDoors", "QLabel", "fraCalculate"},
    {"txtCalcDoors", "QLineEdit", "fraCalculate"},
    {"lblCalcSidebar", "QLabel", "fraCalculate"},
    {"txtCalcSidebar", "QLineEdit", "fraCalculate"},
    {"txtCalcFurn", "QLineEdit", "fraCalculate"},
    {"txtCalcAcc", "QLineEdit", "fraCalculate"},
    {"txtCalcTotal", "QLineEdit", "fraCalculate"},
    {"txtCalcEx", "QLineEdit", "fraCalculate"},
    {"txtCalcExText", "QPlainTextEdit", "fraCalculate"},
    {"chkCalcNoMoms", "QCheckBox", "fraCalculate"},
    {"chkRebates", "QCheckBox", "fraCalculate"},
    {"fraRebates", "QFrame", "fraCalculate"},
    {"txtRebate(1)", "QLineEdit", "fraRebates"},
    {"txtRebate(2)", "QLineEdit", "fraRebates"},
    {"txtRebate(3)", "QLineEdit", "fraRebates"},
    {"txtRebate(4)", "QLineEdit", "fraRebates"},
    {"lblStatic(0)", "QLabel", "fraRebates"},
    {"lblStatic(3)", "QLabel", "fraRebates"},
    {"lblCalcRebates", "QLabel", "fraRebates"},
    {"fraOrder", "QGroupBox", "page6"},
    {"txtOrderNo", "QLineEdit", "fraOrder"},
    {"lblOrderNo", "QLabel", "fraOrder"},
    {"lblChoseAddress", "QLabel", "fraOrder"},
    {"optAddress(0)", "QRadioButton", "fraOrder"},
    {"optAddress(1)", "QRadioButton", "fraOrder"},
    {"lblBatchOrderNo", "QLabel", "fraOrder"},
    {"txtBatchOrderNo", "QLineEdit", "fraOrder"},
    {"cmdSendOrder", "QPushButton", "fraOrder"},
    // Right panel and the rest.
    {"fraRightPanel", "QGroupBox", "clientArea"},
    {"fraRightHolder", "QFrame", "fraRightPanel"},
    {"lblVWidth", "QLabel", "fraRightHolder"},
    {"lblVHeight", "QLabel", "fraRightHolder"},
    {"lblVDepth", "QLabel", "fraRightHolder"},
    {"lblGDoorWidth", "QLabel", "fraRightHolder"},
    {"lblVDoorWidth", "QLabel", "fraRightHolder"},
    {"lblGDoorType", "QLabel", "fraRightHolder"},
    {"lblVDoorType", "QLabel", "fraRightHolder"},
    {"lblGDoors", "QLabel", "fraRightHolder"},
    {"lblVDoors", "QLabel", "fraRightHolder"},
    {"lblGOverlap", "QLabel", "fraRightHolder"},
    {"lblVOverlap", "QLabel", "fraRightHolder"},
    {"lblShelfColor", "QLabel", "fraRightHolder"},
    {"lblVFurnishingStyle", "QLabel", "fraRightHolder"},
    {"lblHDownbuild", "QLabel", "fraRightHolder"},
    {"lblDownbuild", "QLabel", "fraRightHolder"},
    {"lblHFloorWidth", "QLabel", "fraRightHolder"},
    {"lblFloorWidth", "QLabel", "fraRightHolder"},
    {"lblVCost", "QLabel", "fraRightHolder"},
    {"imgSornLogo", "QLabel", "fraRightPanel"},
    {"picCompanyLogo", "QLabel", "clientArea"},
    {"timerSendOrder", "QTimer", "frmMain"},
};

// Design state of one menu action: the menu whose action list must hold it, its shortcut, empty
// for none, and its enabled, visible and checkable flags once the window is built.
struct MenuEntry
{
    const char *name;
    const char *menu;
    QKeySequence shortcut;
    bool enabled;
    bool visible;
    bool checkable;
};

// Before the load: the design states.
const MenuEntry menuEntries[] = {
    {"mnuFileNew", "mnuFile", QKeySequence(QStringLiteral("Ctrl+N")), true, true, false},
    {"mnuFileOpen", "mnuFile", QKeySequence(QStringLiteral("Ctrl+O")), true, true, false},
    {"mnuFileSave", "mnuFile", QKeySequence(QStringLiteral("Ctrl+S")), false, true, false},
    {"mnuFileSaveas", "mnuFile", {}, false, true, false},
    {"mnuModuleSaveDB", "mnuFile", {}, true, true, false},
    {"mnuModuleSaveDisk", "mnuFile", {}, true, true, false},
    {"mnuFavSaveDB", "mnuFile", {}, true, true, false},
    {"mnuFavSaveDisk", "mnuFile", {}, true, true, false},
    {"mnuOpenOrder", "mnuFile", {}, true, true, false},
    {"mnuFilePageSetup", "mnuFile", {}, false, true, false},
    {"mnuFilePreview", "mnuFile", {}, false, true, false},
    {"mnuFilePrint", "mnuFile", QKeySequence(QStringLiteral("Ctrl+P")), false, true, false},
    {"mnuFileExit", "mnuFile", {}, true, true, false},
    {"mnuStorShelf", "mnuStorage", {}, true, true, false},
    {"mnuStorDrawer", "mnuStorage", {}, true, true, false},
    {"mnuStorAcc", "mnuStorage", {}, true, true, false},
    {"mnuViewRulers", "mnuView", QKeySequence(QStringLiteral("Ctrl+R")), true, true, true},
    {"mnuViewGrid", "mnuView", QKeySequence(QStringLiteral("Ctrl+G")), true, true, true},
    {"mnuViewGuide", "mnuView", {}, true, true, true},
    {"mnuViewAno", "mnuView", {}, true, true, true},
    {"mnuSnapArticle", "mnuView", {}, true, true, true},
    {"mnuViewOverlap", "mnuView", {}, true, true, true},
    {"mnuViewPreferences", "mnuView", {}, true, true, false},
    {"mnuHelpContents", "mnuHelp", QKeySequence(Qt::Key_F1), true, true, false},
    {"mnuHelpAbout", "mnuHelp", {}, true, true, false},
    {"mnuDesignPopupDelete", "mnuDesignPopup", {}, true, true, false},
    {"mnuDesignPopupSplit", "mnuDesignPopup", {}, true, true, false},
    {"mnuDesignPopupSpecialSplit", "mnuDesignPopupSpecial", {}, true, true, false},
};

// Maps actions to object names with "-" for each separator, so order and grouping compare as one
// list.
QStringList actionNames(const QList<QAction *> &actions)
{
    QStringList names;
    for (QAction *action : actions)
        names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    return names;
}

template <typename T>
T *control(const char *name)
{
    // Searches the whole window tree by object name; a miss logs the name and returns nullptr.
    T *found = frmMain::instance().findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qWarning("no control %s", name);
    return found;
}

// isHidden reads only the widget's own hide flag, so this works while the window has never been
// shown, where isVisible would be false for every control.
bool shown(QWidget *w) { return !w->isHidden(); }

// A box or option greyed like the button face.
bool buttonFaced(QWidget *w)
{
    // All three must hold: the background is filled automatically, and the Base and Window roles
    // both carry the Button colour.
    const QPalette p = w->palette();
    return w->autoFillBackground() && p.color(QPalette::Base) == p.color(QPalette::Button)
           && p.color(QPalette::Window) == p.color(QPalette::Button);
}

} // namespace

// The main window as it is declared and loaded, without a project.
class MainWindowTest : public QObject
{
    Q_OBJECT

    Translator translator_;

private slots:
    void initTestCase()
    {
        ControlHost::failureLog = nullptr; // no control registry here: the door preview stays empty
        QVERIFY(CatalogueFixture::openDemo()); // the side panels' lists read the catalogue database
        // Only these keys are translated; the tests expect any other key, such as TLB_TOOLTIP_UNDO
        // or TAB_DOORS, to come back as the key itself. The tax value is read at load and decides
        // whether the no-VAT box shows.
        translator_.texts = {
            {QStringLiteral("MNU_FILE"), QStringLiteral("File")},
            {QStringLiteral("MNU_VIEW"), QStringLiteral("View")},
            {QStringLiteral("MNU_FILE_NEW"), QStringLiteral("New")},
            {QStringLiteral("TAB_VIEW_1"), QStringLiteral("Wall 1")},
            {QStringLiteral("TAB_CUSTOMER"), QStringLiteral("Customer")},
            {QStringLiteral("TLB_TOOLTIP_SAVE"), QStringLiteral("Save the project")},
            {QStringLiteral("FRA_ORDER"), QStringLiteral("Order")},
            {QStringLiteral("CLC_NO_MOMS"), QStringLiteral("Without VAT")},
            {QStringLiteral("TENDER_NAME"), QStringLiteral("Name")},
            {QStringLiteral("RES_DATE_FORMAT"), QStringLiteral("Format: ")},
            {QStringLiteral("MAIN_NO_PROJECT"), QStringLiteral("No project")},
            {QStringLiteral("TITLE1"), QStringLiteral("Planner")},
            {QStringLiteral("TITLE4"), QStringLiteral("Planner Four")},
            {QStringLiteral("tax"), QStringLiteral("25")},
        };
    }

    void cleanupTestCase()
    {
        // Releases the window first, then resets the global program state.
        frmMain::release();
        ProgramState::reset();
    }
    void init()
    {
        // Releasing first makes the next instance() call build and load a new window under the
        // settings set below.
        frmMain::release();
        TestSupport::resetHome();
        ProgramState::resetSettings();
        // Concept 1 and order mode 1 are the baseline that loadVariants rows override.
        gProductConcept() = 1;
        gOrderMode() = 1;
        // Restores tax, which a loadVariants row may have changed or removed from the shared
        // translator.
        translator_.texts[QStringLiteral("tax")] = QStringLiteral("25");
        TextTranslator::install(&translator_);
        // Rewrites both concepts' pictures before each test, since the "no icon, no logo" row
        // deletes the concept 1 icon and logo.
        writeConceptPictures(1);
        writeConceptPictures(4);
    }

    void cleanup()
    {
        // Closes any project a test set through gProject and uninstalls the translator, a member
        // of this object.
        frmMain::release();
        ProgramState::closeProject();
        TextTranslator::install(nullptr);
    }

    // Later work finds every control by its name: kind and place.
    void declaredControls_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("parent");
        for (const Declared &d : ::declaredControls)
            QTest::newRow(d.name) << QString::fromLatin1(d.kind) << QString::fromLatin1(d.parent);
    }
    void declaredControls()
    {
        QFETCH(QString, kind);
        QFETCH(QString, parent);
        frmMain &window = frmMain::instance();
        // The row tag is the control's name, so currentDataTag serves as the lookup key; searching
        // for QObject also finds non-widgets such as the QTimer.
        QObject *found = window.findChild<QObject *>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY2(found, QTest::currentDataTag());
        // inherits accepts any subclass of kind; on failure the message gives the control's real
        // class.
        QVERIFY2(found->inherits(kind.toLatin1().constData()), found->metaObject()->className());
        if (parent.startsWith(QLatin1String("page"))) {
            // "page3" and the like compare against the tab control's page whose index is the
            // number after "page".
            QCOMPARE(found->parent(), window.tabPage(parent.mid(4).toInt()));
        } else if (!parent.isEmpty()) {
            // An empty parent, as for tabViews, skips the parent check.
            QVERIFY(found->parent());
            QCOMPARE(found->parent()->objectName(), parent);
        }
    }

    void menuEntries_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("checkable");
        for (const MenuEntry &e : ::menuEntries)
            QTest::newRow(e.name) << QString::fromLatin1(e.menu) << e.shortcut << e.enabled << e.visible << e.checkable;
    }
    void menuEntries()
    {
        QFETCH(QString, menu);
        QFETCH(QKeySequence, shortcut);
        QFETCH(bool, enabled);
        QFETCH(bool, visible);
        QFETCH(bool, checkable);
        // The state the load starts from: the database save entries follow the configuration.
        frmMain::release();
        TestSupport::writeFile(ProgramFolder::file(QStringLiteral("sorn.ini")), "ModuleSave = True\r\n");
        gConfig().LoadConfiguration(ProgramFolder::file(QStringLiteral("sorn.ini")));
        frmMain &window = frmMain::instance();
        auto *action = window.findChild<QAction *>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(action);
        auto *owner = window.findChild<QMenu *>(menu);
        QVERIFY(owner);
        // Checks that the named menu holds the action, so an entry moved to another menu fails
        // even when its flags match.
        QVERIFY(owner->actions().contains(action));
        QCOMPARE(action->shortcut(), shortcut);
        QCOMPARE(action->isEnabled(), enabled);
        QCOMPARE(action->isVisible(), visible);
        QCOMPARE(action->isCheckable(), checkable);
    }

    // The order of the menus and their separators; storage stays off the bar; the pop-ups are the
    // window's own.
    void menuStructure()
    {
        frmMain &window = frmMain::instance();
        QStringList bar;
        // Every menu-bar action is taken to carry a menu; hidden ones get a " hidden" suffix so
        // visibility is compared along with order.
        for (QAction *entry : window.menuBar()->actions())
            bar << entry->menu()->objectName() + (entry->isVisible() ? QString() : QStringLiteral(" hidden"));
        QCOMPARE(bar, QStringList({QStringLiteral("mnuFile"), QStringLiteral("mnuStorage hidden"), QStringLiteral("mnuView"),
                                   QStringLiteral("mnuHelp")}));
        // Separators show as "-", so this one string fixes both the order of the entries and where
        // the groups break.
        QCOMPARE(actionNames(window.mnuFile->actions()).join(u' '),
                 QStringLiteral("mnuFileNew mnuFileOpen mnuFileSave mnuFileSaveas mnuModuleSaveDB mnuModuleSaveDisk "
                                "mnuFavSaveDB mnuFavSaveDisk - mnuOpenOrder - mnuFilePageSetup mnuFilePreview "
                                "mnuFilePrint - mnuFileExit"));
        QCOMPARE(actionNames(window.mnuView->actions()).join(u' '),
                 QStringLiteral("mnuViewRulers mnuViewGrid mnuViewGuide mnuViewAno mnuSnapArticle mnuViewOverlap - "
                                "mnuViewPreferences"));
        QCOMPARE(actionNames(window.mnuHelp->actions()).join(u' '), QStringLiteral("mnuHelpContents - mnuHelpAbout"));
        // The design pop-up belongs to the window but is not an entry of the menu bar.
        QCOMPARE(window.mnuDesignPopup->parent(), &window);
        QVERIFY(!window.menuBar()->actions().contains(window.mnuDesignPopup->menuAction()));
        // Translated like the menus.
        QCOMPARE(window.mnuFile->title(), QStringLiteral("File"));
        QCOMPARE(window.mnuFileNew->text(), QStringLiteral("New"));
    }

    // Six buttons in order, named by their tags, tooltips translated from their keys; four status
    // panels; seven translated tabs.
    void barsAndTabs()
    {
        frmMain &window = frmMain::instance();
        QCOMPARE(actionNames(window.tlbToolbar->actions()),
                 QStringList({QStringLiteral("tlbNew"), QStringLiteral("tlbOpen"), QStringLiteral("tlbSave"),
                              QStringLiteral("tlbPrint"), QStringLiteral("tlbPreview"), QStringLiteral("tlbUndo")}));
        // Each button's data holds its tag, here tlbSave.
        QCOMPARE(window.tlbSave->data().toString(), QStringLiteral("tlbSave"));
        QCOMPARE(window.tlbSave->toolTip(), QStringLiteral("Save the project"));
        // No translation is given for this key, so the tooltip is the key itself.
        QCOMPARE(window.tlbUndo->toolTip(), QStringLiteral("TLB_TOOLTIP_UNDO"));
        // Print shows a printer: not the floppy disk of Save, nor the style's disk drive.
        const auto picture = [](const QIcon &icon) {
            // Every icon is rendered at 16 by 16 and converted to one format, so the comparisons
            // below depend on pixels only.
            return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
        };
        const QImage printer = picture(window.tlbPrint->icon());
        QVERIFY(!printer.isNull());
        QVERIFY(printer != picture(window.tlbSave->icon()));
        QVERIFY(printer != picture(window.style()->standardIcon(QStyle::SP_DriveFDIcon)));
        QVERIFY(printer != picture(window.style()->standardIcon(QStyle::SP_DialogSaveButton)));
        // The bundled print picture is expected only when the theme has no print icon; with one,
        // just the three inequalities above apply.
        if (!QIcon::hasThemeIcon(QStringLiteral("document-print")))
            QCOMPARE(printer, picture(QIcon(QStringLiteral(":/toolbar/tlb_print.png"))));
        // Bar heights are the frmMain twip constants converted to pixels.
        QCOMPARE(window.tlbToolbar->height(), Twips::toPixels(frmMain::ToolbarHeight));
        QCOMPARE(window.sbrStatus->height(), Twips::toPixels(frmMain::StatusHeight));
        QCOMPARE(control<QLabel>("sbrStatus3")->text(), QStringLiteral("NUM"));
        QCOMPARE(control<QLabel>("sbrStatus4")->text(), QStringLiteral("CAPS"));
        QCOMPARE(window.tabViews->count(), 7);
        QCOMPARE(window.tabViews->tabText(0), QStringLiteral("Wall 1"));
        QCOMPARE(window.tabViews->tabText(6), QStringLiteral("Customer"));
        // Tab 3 has no translation here and keeps its key.
        QCOMPARE(window.tabViews->tabText(3), QStringLiteral("TAB_DOORS"));
        QCOMPARE(window.lblNoProject->text(), QStringLiteral("No project"));
        QCOMPARE(window.fraOrder->title(), QStringLiteral("Order"));
        QCOMPARE(window.chkCalcNoMoms->text(), QStringLiteral("Without VAT"));
        // Headers 1 to 3 of the catalogue list; its fourth keeps its text.
        QCOMPARE(window.lvwAllAcc->headerItem()->text(1), QStringLiteral("Name"));
        QCOMPARE(window.lvwAllAcc->headerItem()->text(3), QStringLiteral("HIDDEN_PRICE"));
        QCOMPARE(window.lvwItems->headerItem()->text(2), QStringLiteral("Name"));
        // The send-order timer runs from the load at a 1000 ms interval, with its counter at zero.
        QVERIFY(window.timerSendOrder->isActive());
        QCOMPARE(window.timerSendOrder->interval(), 1000);
        QCOMPARE(window.gSendOrderTimerCounter, 0);
        QVERIFY(!window.cmdSearchNext->isEnabled());
        QVERIFY(!window.cmdDelAcc->isEnabled());
        // The delete-item button starts both hidden and disabled.
        QVERIFY(window.cmdDelItem->isHidden() && !window.cmdDelItem->isEnabled());
        QVERIFY(window.optTenderMode[0]->isChecked());
        QVERIFY(window.optAddress[0]->isChecked());
        QCOMPARE(window.txtOrderNo->maxLength(), 20);
        QVERIFY(window.cmbSalesMan->isEditable());
        QVERIFY(window.fraRightHolder->isHidden());
        QCOMPARE(window.lblVWidth->text(), QStringLiteral("---"));
        QCOMPARE(window.lblFloorWidth->text(), QStringLiteral("..."));
        QVERIFY(!window.picResizer->isEnabled());
    }

    // The side-panel procedures run at load in this order.
    void loadRunsTheSidePanelsInOrder()
    {
        QStringList calls = frmMain::instance().sidePanelCalls;
        calls.removeAll(QStringLiteral("ClearModulePreview")); // the articles frame shown without a preview
        // removeAll drops every ClearModulePreview, wherever and however often it occurs, before
        // the order is compared.
        QCOMPARE(calls,
                 QStringList({QStringLiteral("ActivateOrderControls"), QStringLiteral("PopulatePlaceCats"),
                              QStringLiteral("PopulateIGTreeView"), QStringLiteral("PopulateMGTreeView(1)"),
                              QStringLiteral("PopulateMGTreeView(2)"), QStringLiteral("PopulateCT"),
                              QStringLiteral("optArticleFilter_Click"), QStringLiteral("LoadAllArticles"),
                              QStringLiteral("LoadAllArticles")}));
    }

    void loadVariants_data()
    {
        QTest::addColumn<int>("orderMode");
        QTest::addColumn<int>("hideDoors");
        QTest::addColumn<int>("productConcept");
        QTest::addColumn<QString>("tax"); // null: the language has no such key
        QTest::addColumn<QByteArray>("prefs"); // null: no preference file
        QTest::addColumn<QSize>("resellerLogo"); // empty: no logo file
        QTest::addColumn<bool>("pictures");      // the concept's icon and logo exist
        // Expected.
        QTest::addColumn<bool>("noVatShown");
        QTest::addColumn<QString>("dateSuffix");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<bool>("logoKept");
        // Expected result of loggedProcedures() after the load, in order.
        QTest::addColumn<QStringList>("logged");

        const QString tax25 = QStringLiteral("25");
        // Default checked View entries: every switch except mnuViewAno.
        const QStringList defaults{QStringLiteral("mnuViewRulers"), QStringLiteral("mnuViewGrid"), QStringLiteral("mnuViewGuide"),
                                   QStringLiteral("mnuSnapArticle"), QStringLiteral("mnuViewOverlap")};
        const QStringList none;
        const QString load = QStringLiteral("frmMain/Form_Load");
        // Order mode 0 is the only row that greys and disables the order controls.
        QTest::newRow("order mode 0") << 0 << 0 << 1 << tax25 << QByteArray() << QSize() << true << true
                                      << QStringLiteral("YYMMDD") << defaults << false << none;
        QTest::newRow("order mode 1") << 1 << 0 << 1 << tax25 << QByteArray() << QSize() << true << true
                                      << QStringLiteral("YYMMDD") << defaults << false << none;
        QTest::newRow("doors hidden") << 1 << 1 << 1 << tax25 << QByteArray() << QSize() << true << true
                                      << QStringLiteral("YYMMDD") << defaults << false << none;
        QTest::newRow("concept 4") << 1 << 0 << 4 << tax25 << QByteArray() << QSize() << true << true
                                   << QStringLiteral("YYMMDD") << defaults << false << none;
        // The no-VAT box shows only when tax has a non-zero whole part: 25 shows it, while 0, 0.5
        // and a missing key hide it.
        QTest::newRow("tax 0") << 1 << 0 << 1 << QStringLiteral("0") << QByteArray() << QSize() << true << false
                               << QStringLiteral("YYMMDD") << defaults << false << none;
        QTest::newRow("tax 0.5: whole part 0") << 1 << 0 << 1 << QStringLiteral("0.5") << QByteArray() << QSize() << true
                                               << false << QStringLiteral("YYMMDD") << defaults << false << none;
        // A missing tax key is logged once under frmMain/Form_Load.
        QTest::newRow("tax missing") << 1 << 0 << 1 << QString() << QByteArray() << QSize() << true << false
                                     << QStringLiteral("YYMMDD") << defaults << false << QStringList{load};
        QTest::newRow("date format stored") << 1 << 0 << 1 << tax25 << QByteArray("[General]\r\nDateFormat=DDMMYY\r\n")
                                            << QSize() << true << true << QStringLiteral("DDMMYY") << defaults << false << none;
        // Only the exact spelling Yes turns a switch on in this row: yes and YES leave rulers and
        // snapping off just as No does for the grid, DrawObjNo=Yes checks mnuViewAno, and guide
        // and overlap, absent from the file, keep their defaults.
        QTest::newRow("switches stored") << 1 << 0 << 1 << tax25
                                         << QByteArray("[View]\r\nDrawRulers=yes\r\nDrawGrid=No\r\nDrawObjNo=Yes\r\n"
                                                       "[General]\r\nSnapArticles=YES\r\n")
                                         << QSize() << true << true << QStringLiteral("YYMMDD")
                                         << QStringList{QStringLiteral("mnuViewGuide"), QStringLiteral("mnuViewAno"),
                                                        QStringLiteral("mnuViewOverlap")}
                                         << false << none;
        // A logo of at most 150 by 60 pixels is kept; 151 wide or 61 high is dropped even when the
        // other side is small.
        QTest::newRow("logo 150 x 60 kept") << 1 << 0 << 1 << tax25 << QByteArray() << QSize(150, 60) << true << true
                                            << QStringLiteral("YYMMDD") << defaults << true << none;
        QTest::newRow("logo 151 x 10 dropped") << 1 << 0 << 1 << tax25 << QByteArray() << QSize(151, 10) << true << true
                                               << QStringLiteral("YYMMDD") << defaults << false << none;
        QTest::newRow("logo 10 x 61 dropped") << 1 << 0 << 1 << tax25 << QByteArray() << QSize(10, 61) << true << true
                                              << QStringLiteral("YYMMDD") << defaults << false << none;
        // Both missing pictures log under Form_Load, one entry each.
        QTest::newRow("no icon, no logo") << 1 << 0 << 1 << tax25 << QByteArray() << QSize() << false << true
                                          << QStringLiteral("YYMMDD") << defaults << false << QStringList{load, load};
    }
    void loadVariants()
    {
        QFETCH(int, orderMode);
        QFETCH(int, hideDoors);
        QFETCH(int, productConcept);
        QFETCH(QString, tax);
        QFETCH(QByteArray, prefs);
        QFETCH(QSize, resellerLogo);
        QFETCH(bool, pictures);
        QFETCH(bool, noVatShown);
        QFETCH(QString, dateSuffix);
        QFETCH(QStringList, checked);
        QFETCH(bool, logoKept);
        QFETCH(QStringList, logged);

        // Every input is set before reload(), which returns the window loaded under them.
        gOrderMode() = orderMode;
        gHideDoors() = int16_t(hideDoors);
        gProductConcept() = int16_t(productConcept);
        // A null tax removes the key altogether rather than storing an empty value.
        if (tax.isNull())
            translator_.texts.remove(QStringLiteral("tax"));
        else
            translator_.texts[QStringLiteral("tax")] = tax;
        if (!prefs.isNull())
            TestSupport::writeFile(TestSupport::prefsFile(), prefs);
        if (resellerLogo.isValid())
            writePicture(QStringLiteral("logo.png"), resellerLogo);
        if (!pictures) {
            // These are the concept 1 icon and logo files written in init.
            QVERIFY(QFile::remove(ProgramFolder::file(QStringLiteral("\\img\\sorn1.ico"))));
            QVERIFY(QFile::remove(ProgramFolder::file(QStringLiteral("\\img\\logo1.jpg"))));
        }

        frmMain &w = reload();

        // Order mode 0 greys and disables the order controls; 1 leaves them as designed.
        const bool orders = orderMode != 0;
        // The enabled state of all eight order controls follows order mode.
        for (QWidget *c : std::initializer_list<QWidget *>{w.fraOrder, w.lblOrderNo, w.lblChoseAddress, w.lblBatchOrderNo,
                                                            w.optAddress[0], w.optAddress[1], w.txtOrderNo, w.cmdSendOrder})
            QVERIFY2(c->isEnabled() == orders, qPrintable(c->objectName()));
        for (QWidget *c : std::initializer_list<QWidget *>{w.txtOrderNo, w.txtBatchOrderNo, w.optAddress[0], w.optAddress[1]})
            QVERIFY2(buttonFaced(c) == !orders, qPrintable(c->objectName()));
        QCOMPARE(w.txtOrderNo->isReadOnly(), !orders);
        QVERIFY(!w.txtBatchOrderNo->isEnabled()); // disabled in the design as well

        // Doors switched off: no door tab, no door prices, no overlap switch, no door figures.
        const bool doors = hideDoors != 1;
        // hideDoors 1 is the only value tested that hides the door parts; 0 keeps them.
        QCOMPARE(w.tabViews->isTabVisible(frmMain::DoorTab), doors);
        QCOMPARE(w.mnuViewOverlap->isVisible(), doors);
        for (QWidget *c : std::initializer_list<QWidget *>{w.lblCalcDoors, w.txtCalcDoors, w.lblCalcSidebar, w.txtCalcSidebar,
                                                            w.txtRebate[1], w.txtRebate[2], w.lblStatic[0], w.lblStatic[1],
                                                            w.lblGDoors, w.lblVDoors, w.lblGOverlap, w.lblVOverlap,
                                                            w.lblGDoorWidth, w.lblVDoorWidth, w.lblGDoorType, w.lblVDoorType,
                                                            w.lblHDownbuild, w.lblDownbuild, w.lblHFloorWidth, w.lblFloorWidth})
            QVERIFY2(shown(c) == doors, qPrintable(c->objectName()));
        // These stay shown in every row, so only the door-specific rebate, label and figure
        // controls follow hideDoors.
        QVERIFY(shown(w.txtRebate[3]) && shown(w.lblStatic[2]) && shown(w.lblVWidth) && shown(w.lblVCost));

        // Concept 4: its caption, icon and logo; no position stop.
        QCOMPARE(w.windowTitle(), productConcept == 4 ? QStringLiteral("Planner Four") : QStringLiteral("Planner"));
        // For concept 4 the position stop is hidden and disabled; any other concept keeps it shown
        // and enabled.
        QCOMPARE(shown(w.chkPositionStop), productConcept != 4);
        QCOMPARE(shown(w.lblPositionStop), productConcept != 4);
        QCOMPARE(w.chkPositionStop->isEnabled(), productConcept != 4);
        // Icon and logo are null exactly when their files were removed; otherwise the logo is 153
        // by 78 pixels.
        QCOMPARE(w.windowIcon().isNull(), !pictures);
        QCOMPARE(w.imgSornLogo->pixmap().isNull(), !pictures);
        if (pictures)
            QCOMPARE(w.imgSornLogo->pixmap().size(), QSize(153, 78));

        QCOMPARE(shown(w.chkCalcNoMoms), noVatShown);
        // The label is the translated RES_DATE_FORMAT text followed by the active date format,
        // YYMMDD unless the preferences store another.
        QVERIFY(w.lblDateFormat->text().endsWith(dateSuffix));
        QVERIFY(w.lblDateFormat->text().startsWith(QStringLiteral("Format: ")));
        QCOMPARE(gDateFormat(), dateSuffix);

        QStringList checkedNow;
        // Collects the checked View entries in menu order, so each row's list must follow that
        // order.
        for (QAction *item : w.mnuView->actions())
            if (item->isChecked())
                checkedNow << item->objectName();
        QCOMPARE(checkedNow, checked);
        // The Opt_ flags must agree with the menu checks; ForceY, AutoIncrementX and YDown are on
        // in every row.
        QCOMPARE(w.Opt_DrawRulers, checked.contains(QStringLiteral("mnuViewRulers")));
        QCOMPARE(w.Opt_DrawAno, checked.contains(QStringLiteral("mnuViewAno")));
        QCOMPARE(w.Opt_SnapArt, checked.contains(QStringLiteral("mnuSnapArticle")));
        QVERIFY(w.Opt_ForceY && w.Opt_AutoIncrementX && w.Opt_YDown);

        // companyLogo and the picture label are set or empty together, and a kept logo keeps its
        // file's size.
        QCOMPARE(!w.companyLogo.isNull(), logoKept);
        QCOMPARE(w.picCompanyLogo->pixmap().isNull(), !logoKept);
        if (logoKept)
            QCOMPARE(w.companyLogo.size(), resellerLogo);

        QVERIFY(w.optArticleFilter[0]->isChecked());
        // The zoom factor of 9000 and the canvas offset of 120 twips right of the tab control hold
        // in every row.
        QCOMPARE(w.ZoomFactor, 9000.0f);
        QCOMPARE(w.picScreen->x(), w.tabViews->x() + Twips::toPixels(120));
        QCOMPARE(w.picDesign->x(), w.tabViews->x() + Twips::toPixels(120));
        // Compares the procedures logged during the load with the row's list, in order.
        QCOMPARE(loggedProcedures(), logged);
    }

    // Of the files named "logo.*" the first by name is taken; one that is no picture counts as none.
    void resellerLogoFiles()
    {
        // Two valid logos: logo.bmp sorts before logo.png, so its 30 by 10 wins.
        writePicture(QStringLiteral("logo.png"), QSize(40, 20));
        writePicture(QStringLiteral("logo.bmp"), QSize(30, 10), "BMP");
        QCOMPARE(reload().companyLogo.size(), QSize(30, 10));
        // logo.aaa now sorts first and is no picture, so the window has no logo at all instead of
        // taking logo.bmp, and nothing is logged for it.
        TestSupport::writeFile(ProgramFolder::file(QStringLiteral("logo.aaa")), "no picture");
        QVERIFY(reload().companyLogo.isNull());
        QVERIFY(loggedProcedures().isEmpty());
    }

    void enableViews_data()
    {
        // Model 1 disables the three view tabs and model 2 keeps them; door kinds 13 and 15 hide
        // the door tab, while 12 and 14 keep it.
        QTest::addColumn<int>("interiorModel");
        QTest::addColumn<int>("doorKind");
        QTest::addColumn<bool>("viewsEnabled");
        QTest::addColumn<bool>("doorTabShown");
        QTest::addColumn<int>("chosenTab");
        // With the views disabled the selection moves from tab 0 to the door tab, 3, or to
        // accessories, 4, when the door tab is hidden.
        QTest::newRow("model 1, kind 12") << 1 << 12 << false << true << 3;
        QTest::newRow("model 1, kind 14") << 1 << 14 << false << true << 3;
        QTest::newRow("model 2, kind 12") << 2 << 12 << true << true << 0;
        // The chosen view tab, disabled now, gives way to the next tab the user can choose.
        QTest::newRow("model 1, kind 13") << 1 << 13 << false << false << 4;
        QTest::newRow("model 2, kind 15") << 2 << 15 << true << false << 0;
    }
    void enableViews()
    {
        QFETCH(int, interiorModel);
        QFETCH(int, doorKind);
        QFETCH(bool, viewsEnabled);
        QFETCH(bool, doorTabShown);
        QFETCH(int, chosenTab);
        frmMain &w = frmMain::instance();
        // Starting on view tab 0 makes any move of the selection show in chosenTab.
        w.tabViews->setCurrentIndex(0);
        auto project = std::make_shared<SornProject>();
        project->gInteriorModel = interiorModel;
        project->gDoors()->gType = doorKind;
        // EnableViews reads the global project, so it is set first.
        gProject() = project;
        w.EnableViews();
        // Tabs 0 to 2 are the view tabs, and all three are switched together.
        for (int tab = 0; tab < 3; ++tab)
            QCOMPARE(w.tabViews->isTabEnabled(tab), viewsEnabled);
        QCOMPARE(w.tabViews->isTabVisible(frmMain::DoorTab), doorTabShown);
        QCOMPARE(w.tabViews->currentIndex(), chosenTab);
    }
    void enableViewsWithoutProjectChangesNothing()
    {
        frmMain &w = frmMain::instance();
        // With no project set, EnableViews leaves this hand-disabled tab and every other tab as
        // they are and logs nothing.
        w.tabViews->setTabEnabled(1, false);
        w.EnableViews();
        QVERIFY(!w.tabViews->isTabEnabled(1));
        QVERIFY(w.tabViews->isTabEnabled(0));
        QVERIFY(w.tabViews->isTabVisible(frmMain::DoorTab));
        QVERIFY(loggedProcedures().isEmpty());
    }

    // The model reads the window's snap switch and writes its floor-width label through the host
    // the window installs at load and removes at its end.
    void modelHostIsTheWindow()
    {
        frmMain &w = frmMain::instance();
        // The window installs its own host at load, and installed() returns that object.
        ModelHost *host = ModelHost::installed();
        QCOMPARE(host, &w.modelHost());
        // The host reads Opt_SnapArt at each call, so every change shows without a reload.
        w.Opt_SnapArt = true;
        QVERIFY(host->Opt_SnapArt());
        w.Opt_SnapArt = false;
        QVERIFY(!host->Opt_SnapArt());
        // A one-view project 2000 wide gives FloorWidthString a non-empty text to compare.
        auto project = std::make_shared<SornProject>();
        project->TotalViews = 1;
        project->CreateViews();
        project->LetWidth(2000);
        gProject() = project;
        host->refreshFloorWidthLabel();
        QCOMPARE(w.lblFloorWidth->text(), project->FloorWidthString());
        QVERIFY(!w.lblFloorWidth->text().isEmpty());
        // Releasing the window removes the host, so installed() is null again.
        frmMain::release();
        QCOMPARE(ModelHost::installed(), nullptr);
    }

    // A normal window springs back to its least size; a maximised one is laid out as it is;
    // minimising lays out nothing.
    void windowSizes()
    {
        frmMain &w = frmMain::instance();
        w.setWindowState(Qt::WindowNoState);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.resize(Twips::toPixels(12000), Twips::toPixels(9000));
        // 12000 by 9000 twips is below the least size, so the window springs back to 15400 by
        // 11500; QTRY waits because that correction arrives through events.
        QTRY_COMPARE(w.size(), QSize(Twips::toPixels(15400), Twips::toPixels(11500)));
        const int innerWidth = w.clientArea->width();
        // The rule MainLayout applies: the inner width less the tab control's left, 160 and 2535
        // twips.
        QCOMPARE(w.tabViews->width(), innerWidth - w.tabViews->x() - Twips::toPixels(160 + 2535));
        // The right panel starts 100 twips past the tab control's right edge.
        QCOMPARE(w.fraRightPanel->x(), w.tabViews->x() + w.tabViews->width() + Twips::toPixels(100));

        const QRect before = w.tabViews->geometry();
        // Minimising must not lay out, so the tab control's geometry stays as it was.
        w.showMinimized();
        QCoreApplication::processEvents();
        QCOMPARE(w.tabViews->geometry(), before);

        w.showMaximized();
        QTRY_VERIFY(w.isMaximized());
        QCoreApplication::processEvents();
        const QSize screen = w.screen()->availableGeometry().size();
        // A maximised window fits the available screen and is laid out down to the client area's
        // last row: QRect's bottom is inclusive, hence height less one.
        QVERIFY(w.width() <= screen.width() && w.height() <= screen.height());
        QCOMPARE(w.tabViews->width(), w.clientArea->width() - w.tabViews->x() - Twips::toPixels(160 + 2535));
        QCOMPARE(w.sbrStatus->geometry().bottom(), w.clientArea->height() - 1);

        // Closing while maximised writes the state only: the last normal size stays stored.
        w.close();
        // The file's contents serve as the failure message.
        const QByteArray prefs = TestSupport::readFile(TestSupport::prefsFile());
        QVERIFY2(prefs.contains("WindowState=Maximized"), prefs.constData());
        QVERIFY(!prefs.contains("WindowWidth") && !prefs.contains("WindowHeight"));
    }

    // Closing while minimised stores a normal window of its normal size, also when it was
    // maximised before it was minimised.
    void closedWhileMinimised_data()
    {
        QTest::addColumn<bool>("maximisedFirst");
        QTest::newRow("minimised from normal") << false;
        QTest::newRow("minimised from maximised") << true;
    }
    void closedWhileMinimised()
    {
        QFETCH(bool, maximisedFirst);
        // Removing the preferences first keeps a width or height stored by an earlier test from
        // passing the checks.
        QFile::remove(TestSupport::prefsFile());
        frmMain &w = frmMain::instance();
        w.setWindowState(Qt::WindowNoState);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // 16000 by 12000 twips is above the least size, so the size holds.
        w.resize(Twips::toPixels(16000), Twips::toPixels(12000));
        QTRY_COMPARE(w.size(), QSize(Twips::toPixels(16000), Twips::toPixels(12000)));
        // The outer frame size is taken before maximising; it is the normal size that must be
        // stored.
        const QSize outer = w.frameGeometry().size();
        if (maximisedFirst) {
            w.showMaximized();
            QTRY_VERIFY(w.isMaximized());
        }
        w.showMinimized();
        QTRY_VERIFY(w.isMinimized());
        w.close();
        const auto pref = [](const char *key) {
            return modSettings::ReadIniSetting(QStringLiteral("Window"), QString::fromLatin1(key), QString());
        };
        QCOMPARE(pref("WindowState"), QStringLiteral("Normal"));
        // Width and height are stored in twips, converted from the frame's pixel size.
        QCOMPARE(pref("WindowWidth"), QString::number(Twips::fromPixels(outer.width())));
        QCOMPARE(pref("WindowHeight"), QString::number(Twips::fromPixels(outer.height())));
    }

    // Tab controls lie in the tab control's coordinates; the accessory lists follow its height.
    void tabControlsInTabCoordinates()
    {
        frmMain &w = frmMain::instance();
        w.setWindowState(Qt::WindowNoState);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The accessories tab's layout is the one that places these lists; Form_Resize is called
        // directly so the layout follows the switch.
        w.tabViews->setCurrentIndex(frmMain::AccessoriesTab);
        w.Form_Resize();
        // The catalogue list sits 120 by 840 twips inside the tab control.
        QCOMPARE(w.lvwAllAcc->mapTo(w.tabViews, QPoint(0, 0)), QPoint(Twips::toPixels(120), Twips::toPixels(840)));
        const QPoint add = w.cmdAddAcc->mapTo(w.tabViews, QPoint(0, 0));
        // The add button's right edge ends 80 twips inside the tab control's right edge.
        QCOMPARE(add.x() + w.cmdAddAcc->width() + Twips::toPixels(80), w.tabViews->width());
        // The add button lies below the catalogue list's bottom, and the delete button's bottom
        // stays within the tab control's height.
        QVERIFY(add.y() > w.lvwAllAcc->mapTo(w.tabViews, QPoint(0, w.lvwAllAcc->height())).y());
        QVERIFY(w.cmdDelAcc->mapTo(w.tabViews, QPoint(0, w.cmdDelAcc->height())).y() <= w.tabViews->height());
    }

    // "NUM" and "CAPS" read normally while their lock is on, greyed while off or unknown.
    void lockPanels_data()
    {
        QTest::addColumn<int>("num");  // -1 unknown, 0 off, 1 on
        QTest::addColumn<int>("caps");
        QTest::newRow("num on, caps off") << 1 << 0;
        QTest::newRow("num off, caps on") << 0 << 1;
        QTest::newRow("unknown") << -1 << -1;
    }
    void lockPanels()
    {
        QFETCH(int, num);
        QFETCH(int, caps);
        // Reports the lock states it holds; an empty optional means the state cannot be read.
        struct FakeLocks : LockKeys
        {
            std::optional<bool> num, caps;
            std::optional<bool> numLock() const override { return num; }
            std::optional<bool> capsLock() const override { return caps; }
        } locks;
        // -1 maps to no value, 0 to off and 1 to on.
        const auto state = [](int v) { return v < 0 ? std::nullopt : std::optional<bool>(v == 1); };
        locks.num = state(num);
        locks.caps = state(caps);
        // Installed before reload so the window reads these locks during its load.
        LockKeys::install(&locks);
        frmMain &w = reload();
        // Panel 2 is NUM and panel 3 is CAPS; each is enabled only while its lock is known to be
        // on.
        QCOMPARE(w.sbrStatusPanels[2]->isEnabled(), num == 1);
        QCOMPARE(w.sbrStatusPanels[3]->isEnabled(), caps == 1);
        // Flips num: 1 becomes 0, and 0 or unknown becomes 1, so afterwards NUM is enabled exactly
        // when it was not on before.
        locks.num = state(1 - std::max(num, 0)); // the lock changes: a key event tells the window
        // onChange() returns the callback the window registered; calling it tells the window what
        // a key event would.
        LockKeys::onChange()();
        QCOMPARE(w.sbrStatusPanels[2]->isEnabled(), num != 1);
        // Uninstalled before locks leaves scope; releasing the window then clears the callback, as
        // the last check shows.
        LockKeys::install(nullptr);
        frmMain::release();
        QVERIFY(!LockKeys::onChange());
    }

    // Enter in a box that does not use it clicks the search button while it is enabled; a
    // multi-line box keeps its Enter.
    void searchIsTheDefaultButton()
    {
        frmMain &w = frmMain::instance();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Counts clicks through the signal, so any way of clicking the button is counted.
        int clicks = 0;
        connect(w.cmdSearch, &QPushButton::clicked, this, [&clicks] { ++clicks; });
        w.tabViews->setCurrentIndex(frmMain::AccessoriesTab);
        w.activateWindow();
        w.txtSearch->setFocus();
        TestSupport::messages().answer(Msg::Ok); // the search finds nothing in an empty language
        // Return in the one-line search box clicks the enabled search button once.
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        QCOMPARE(clicks, 1);
        w.cmdSearch->setEnabled(false);
        // Once disabled, the button is not clicked by Return.
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        QCOMPARE(clicks, 1);
        w.cmdSearch->setEnabled(true);
        w.tabViews->setCurrentIndex(frmMain::CustomerTab);
        w.txtOther->setFocus();
        // The multi-line box keeps Return for itself: a newline is typed and nothing is clicked.
        QTest::keyClick(w.txtOther, Qt::Key_Return);
        QCOMPARE(clicks, 1);
        QCOMPARE(w.txtOther->toPlainText(), QStringLiteral("\n"));
    }
};

SORN_TEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
