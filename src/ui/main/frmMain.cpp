/*
 * Builds the main window's controls and connections in the constructor. Form_Load then fits the
 * window to the order mode, the door setting and the product concept, translates it, loads its
 * pictures and reads the preferences, each step logged on its own. Every resize feeds the current
 * sizes into MainLayout::compute and applies the plan it returns. Width, Height, setWidth and
 * setHeight keep a restored size in twips that survives maximising and minimising; changeEvent
 * reapplies it, and Form_Unload stores it. Menu handlers run inside ErrorFrame and open modal
 * dialogs on the stack.
 */
#include "frmMain.h"
#include "frmAbout.h"
#include "frmSettings.h"

#include "CConfiguration.h"
#include "CLanguage.h"
#include "CModule.h"
#include "ControlHost.h"
#include "Conversions.h"
#include "ErrorFrame.h"
#include "ListEditing.h"
#include "LoadedForm.h"
#include "LockKeys.h"
#include "MainOrderListHost.h"
#include "MainLayout.h"
#include "ModelHost.h"
#include "ModuleCatalogue.h"
#include "OpenProject.h"
#include "PainterSurface.h"
#include "PictureBox.h"
#include "ProgramStartup.h"
#include "ProgramFolder.h"
#include "SornError.h"
#include "SornProject.h"
#include "TaxRate.h"
#include "TextTranslator.h"
#include "Twips.h"
#include "frmOrderList.h"
#include "frmRsrc.h"
#include "modLanguage.h"
#include "modMain.h"
#include "modPrices.h"
#include "frmPrintSettings.h"
#include "modSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <cmath>
#include <memory>

// The client area: the window's inner area, on which the window paints its separator.
class frmMain::ClientArea : public QWidget
{
public:
    // The window's palette sets the white background; auto-fill paints it before Form_Paint draws
    // the separator.
    explicit ClientArea(frmMain &window) : QWidget(&window), window_(window)
    {
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The window's painting goes through the DrawSurface interface, so Form_Paint draws the
        // same way on any surface.
        PainterSurface surface(*this);
        window_.Form_Paint(surface);
    }

private:
    // The window is the parent, so it always outlives this widget.
    frmMain &window_;
};

// What the model asks of the main window: its snap switch and the floor-width label.
class frmMain::ModelHostAdapter : public ModelHost
{
public:
    explicit ModelHostAdapter(frmMain &window) : window_(window) {}

    // Without an open project, the label keeps its current text.
    void refreshFloorWidthLabel() override
    {
        if (gProject())
            window_.lblFloorWidth->setText(gProject()->FloorWidthString());
    }
    // Forwards the window's current snap flag, which ReloadPrefs sets from the settings.
    bool Opt_SnapArt() const override { return window_.Opt_SnapArt; }

private:
    frmMain &window_;
};

namespace {

// Float twips are rounded to whole twips before they are converted to pixels.
int pixels(float twips) { return Twips::toPixels(Conv::toLong(double(twips))); }

// A picture file of the program folder; a file that is missing or cannot be read raises error 53.
QImage pictureFile(const QString &backslashPath)
{
    // The backslash path is relative to the program folder and resolved by ProgramFolder.
    const QString path = ProgramFolder::file(backslashPath);
    QImageReader reader(path);
    QImage picture = reader.read();
    // A null image covers both a missing file and one the reader cannot decode.
    if (picture.isNull())
        raiseError(ErrNo::FileNotFound, QStringLiteral("File not found: %1").arg(path));
    return picture;
}

// Greys a box or option button the way disabled order controls look.
void buttonFace(QWidget *control)
{
    // Base and Window both take the button colour, so text boxes and option buttons show the grey
    // face instead of white.
    QPalette face = control->palette();
    const QColor button = face.color(QPalette::Button);
    face.setColor(QPalette::Base, button);
    face.setColor(QPalette::Window, button);
    control->setPalette(face);
    control->setAutoFillBackground(true);
}

} // namespace

// The one window is kept by LoadedForm; exists asks whether it is loaded and release unloads it.
frmMain &frmMain::instance() { return LoadedForm<frmMain>::instance(); }

bool frmMain::exists() { return LoadedForm<frmMain>::isLoaded(); }

void frmMain::release() { LoadedForm<frmMain>::unload(); }

// The host objects take the window by reference, so the controls they use are reached only after
// the constructor body has built them.
frmMain::frmMain()
    : modelHost_(std::make_unique<ModelHostAdapter>(*this)), orderListHost_(std::make_unique<MainOrderListHost>(*this)),
      printHook_(std::make_unique<MainPrintHook>(*this)), resellerLogo_(std::make_unique<MainResellerLogo>(*this)),
      wizardHost_(std::make_unique<MainWizardHost>(*this))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("TITLE"));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    // The design size is set before maximising, so the window has a size to return to.
    resize(Twips::toPixels(DesignWidth), Twips::toPixels(DesignHeight));
    setWindowState(Qt::WindowMaximized);

    clientArea = new ClientArea(*this);
    clientArea->setObjectName(QStringLiteral("clientArea"));
    setCentralWidget(clientArea);

    // Menus, bars and panels must exist before the tabs and the canvas, and every pointer must be
    // set before connectControls.
    declareMenus();
    declareBars();
    declarePlacementPanel();
    declareTabs();
    declareCanvas();
    declareRightPanel();
    // The canvas lies over the tab control's client area.
    picDesign->raise();
    picScreen->raise();
    picDoors->raise();
    // Connections come last, because they use every control declared above.
    connectControls();
}

frmMain::~frmMain()
{
    // The timer stops first, so no order tick runs while Form_Terminate releases the globals.
    timerSendOrder->stop();
    Form_Terminate();
    unhookEvents(this);
}

ModelHost &frmMain::modelHost() { return *modelHost_; }

// With the limit at 1000, a full list drops its oldest entry before appending, so it stays at
// 1000.
void frmMain::logPanelCall(const char *name)
{
    // The order timer ticks for the whole run: only the latest calls are kept.
    if (sidePanelCalls.size() >= 1000)
        sidePanelCalls.removeFirst();
    sidePanelCalls << QString::fromLatin1(name);
}

void frmMain::connectControls()
{
    connect(mnuFileNew, &QAction::triggered, this, [this] { MenuNew(); });
    connect(mnuFileOpen, &QAction::triggered, this, [this] { MenuOpen(); });
    connect(mnuFileExit, &QAction::triggered, this, [this] { close(); });
    connect(mnuModuleSaveDisk, &QAction::triggered, this, [this] { mnuModuleSaveDisk_Click(); });
    connect(mnuFavSaveDisk, &QAction::triggered, this, [this] { mnuFavSaveDisk_Click(); });
    connect(mnuModuleSaveDB, &QAction::triggered, this, [this] { mnuModuleSaveDB_Click(); });
    connect(mnuFavSaveDB, &QAction::triggered, this, [this] { mnuFavSaveDB_Click(); });
    connect(mnuOpenOrder, &QAction::triggered, this, [this] { mnuOpenOrder_Click(); });
    connect(mnuFilePageSetup, &QAction::triggered, this, [this] { mnuFilePageSetup_Click(); });
    connect(mnuViewPreferences, &QAction::triggered, this, [this] { mnuViewPreferences_Click(); });
    connect(mnuHelpAbout, &QAction::triggered, this, [this] { mnuHelpAbout_Click(); });
    connect(timerSendOrder, &QTimer::timeout, this, [this] { timerSendOrder_Timer(); });
    // The picture surface asks for a widget repaint on each refresh instead of painting at once.
    picScreen->surface().onRefresh = [this] { picScreen->update(); };
    connectEditing();
    connectFiles();
    connectCatalogue();
    connectModulePanel();
    connectCustomerTab();
    connectTotalsPanels();
}

void frmMain::Form_Load()
{
    // Each step logs its failure and the load goes on with the next one.
    ErrorFrame frame("frmMain", "Form_Load");
    // The hosts are installed before any step, and Form_Terminate removes them again.
    ProgramStartup::InstallWindowHosts(*this);
    frame.attempt(100, [&] {
        // Order mode 0 greys out and disables every order control; any other mode leaves them as
        // declared.
        if (gOrderMode() != 0)
            return;
        txtBatchOrderNo->setEnabled(false);
        buttonFace(txtBatchOrderNo);
        txtOrderNo->setEnabled(false);
        txtOrderNo->setReadOnly(true);
        buttonFace(txtOrderNo);
        cmdSendOrder->setEnabled(false);
        for (QRadioButton *address : optAddress) {
            buttonFace(address);
            address->setEnabled(false);
        }
        // The order group box and its labels are disabled as well, so the whole group looks
        // inactive.
        for (QWidget *control : std::initializer_list<QWidget *>{fraOrder, lblOrderNo, lblChoseAddress, lblBatchOrderNo})
            control->setEnabled(false);
    });
    frame.attempt(200, [&] {
        // Only the value 1 hides the door tab, the door calculation fields and the door figures.
        if (gHideDoors() != 1)
            return;
        tabViews->setTabVisible(DoorTab, false);
        for (QWidget *control : std::initializer_list<QWidget *>{
                 lblCalcDoors, txtCalcDoors, lblCalcSidebar, txtCalcSidebar, txtRebate[1], txtRebate[2], lblStatic[0],
                 lblStatic[1], lblGDoorWidth, lblVDoorWidth, lblGDoorType, lblVDoorType, lblGDoors, lblVDoors,
                 lblGOverlap, lblVOverlap, lblHDownbuild, lblDownbuild, lblHFloorWidth, lblFloorWidth})
            control->hide();
        mnuViewOverlap->setVisible(false);
    });
    frame.attempt(300, [&] {
        ActivateMenus();
        ActivateOrderControls();
    });
    frame.attempt(400, [&] {
        // For example, concept 2 reads "\img\sorn2.ico". A missing file raises error 53, which
        // this attempt logs, and the load goes on.
        const QImage icon = pictureFile(QStringLiteral("\\img\\sorn") + QString::number(gProductConcept()) + QStringLiteral(".ico"));
        setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    });
    frame.attempt(500, [&] { ReadDateFormat(); });
    frame.attempt(600, [&] {
        PopulatePlaceCats();
        PopulateIGTreeView(nullptr, QVariant());
        PopulateMGTreeView(1);
        PopulateMGTreeView(2);
        PopulateCT();
    });
    frame.attempt(700, [&] { modLanguage::TranslateForm(this); });
    frame.attempt(800, [&] {
        // The titles hold translation keys from the declarations; each is replaced by its
        // translation.
        for (QGroupBox *box : {fraPosMarker, fraCalculate, fraOrder, fraRightPanel, fraReseller, fraCustomer})
            box->setTitle(translated(box->title()));
        for (QCheckBox *box : {chkCalcNoMoms, chkRebates})
            box->setText(translated(box->text()));
        // Each tool keeps its tooltip key in the "tooltipKey" property, since the tooltip itself
        // holds the translated text.
        for (QAction *tool : tlbToolbar->actions())
            tool->setToolTip(translated(tool->property("tooltipKey").toString()));
        for (int i = 0; i < tabViews->count(); ++i)
            tabViews->setTabText(i, translated(tabViews->tabText(i)));
        // Only the first count header columns hold keys and are translated.
        const auto headers = [](QTreeWidget *list, int count) {
            QTreeWidgetItem *header = list->headerItem();
            for (int column = 0; column < count; ++column)
                header->setText(column, translated(header->text(column)));
        };
        headers(lvwItems, 5);
        headers(lvwAccessories, 4);
        headers(lvwAllAcc, 3);
    });
    frame.attempt(900, [&] { setWindowTitle(translated(QStringLiteral("TITLE") + QString::number(gProductConcept()))); });
    frame.attempt(1000, [&] {
        chkCalcNoMoms->setVisible(false);
        // The box shows only for a nonzero tax rate. A tax text that is no number raises inside
        // percent, so the box stays hidden after the line above.
        chkCalcNoMoms->setVisible(TaxRate::percent() != 0);
    });
    frame.attempt(1100, [&] {
        lblZipCode->setText(gLanguage().Translate(lblZipCode->text()));
        // The date format itself is appended after the translated label text.
        lblDateFormat->setText(gLanguage().Translate(lblDateFormat->text()) + gDateFormat());
    });
    frame.attempt(1200, [&] { optArticleFilter[0]->setChecked(true); });
    frame.attempt(1300, [&] {
        // Concept 4 hides and disables the position-stop option; every other concept shows it.
        const bool concept4 = gProductConcept() == 4;
        lblPositionStop->setVisible(!concept4);
        chkPositionStop->setVisible(!concept4);
        chkPositionStop->setEnabled(!concept4);
    });
    frame.attempt(1400, [&] {
        // A missing logo raises error 53, which this attempt logs, leaving the label empty.
        const QImage logo = pictureFile(QStringLiteral("\\img\\logo") + QString::number(gProductConcept()) + QStringLiteral(".jpg"));
        imgSornLogo->setPixmap(QPixmap::fromImage(logo));
    });
    frame.attempt(1500, [&] {
        EnableViews();
        ReloadPrefs();
        LoadAllArticles();
    });
    frame.attempt(1600, [&] {
        ZoomFactor = 9000;
        // The canvas is moved to 120 twips right of the tab control's left edge; its vertical
        // place is kept.
        const int left = tabViews->x() + Twips::toPixels(120);
        picDesign->move(left, picDesign->y());
        picScreen->move(left, picScreen->y());
    });
    frame.attempt(1700, [&] { loadCompanyLogo(); });
    frame.attempt(1800, [&] {
        // The door preview; an empty place when the control cannot be created (logged by the host).
        Vantor->create(QString::fromLatin1(VantorClassId));
        // The order timer is started in the same step, after the door preview is created.
        timerSendOrder->start();
    });
    frame.attempt(1900, [&] {
        // The callback is cleared again in Form_Terminate. The direct call shows the lock state as
        // it is at load.
        LockKeys::onChange() = [this] { refreshLockPanels(); };
        refreshLockPanels();
    });
}

void frmMain::refreshLockPanels()
{
    const LockKeys &keys = LockKeys::current();
    // A lock state that cannot be read (no value) shows its panel as disabled.
    sbrStatusPanels[2]->setEnabled(keys.numLock().value_or(false));
    sbrStatusPanels[3]->setEnabled(keys.capsLock().value_or(false));
}

void frmMain::ReloadPrefs()
{
    ErrorFrame frame("frmMain", "ReloadPrefs");
    frame.run([&] {
        // One preference: the flag it sets, the menu item that shows it as checked (null when
        // there is none), its settings section and key, and the text used when the key is missing.
        struct Switch
        {
            bool *flag;
            QAction *item;
            const char *section;
            const char *key;
            const char *missing;
        };
        const Switch switches[] = {
            {&Opt_DrawRulers, mnuViewRulers, "View", "DrawRulers", "Yes"},
            {&Opt_DrawGrid, mnuViewGrid, "View", "DrawGrid", "Yes"},
            {&Opt_DrawGuide, mnuViewGuide, "View", "DrawGuides", "Yes"},
            {&Opt_DrawAno, mnuViewAno, "View", "DrawObjNo", "No"},
            {&Opt_SnapArt, mnuSnapArticle, "General", "SnapArticles", "Yes"},
            {&Opt_DrawOverlap, mnuViewOverlap, "View", "DrawOverlap", "Yes"},
            {&Opt_ForceY, nullptr, "General", "ForceY", "Yes"},
            {&Opt_AutoIncrementX, nullptr, "General", "AutoIncrementX", "Yes"},
            {&Opt_YDown, nullptr, "General", "YDown", "Yes"},
        };
        // The step numbers run 100, 200 and so on up to 900 for the nine switches, so a failure
        // names the switch it happened on.
        int32_t line = 100;
        for (const Switch &s : switches) {
            frame.step(line);
            line += 100;
            const QString value = modSettings::ReadIniSetting(QString::fromLatin1(s.section), QString::fromLatin1(s.key),
                                                              QString::fromLatin1(s.missing));
            // Only the exact text "Yes" switches on; nothing here switches off.
            if (value != QLatin1String("Yes"))
                continue;
            *s.flag = true;
            if (s.item)
                s.item->setChecked(true);
        }
    });
}

void frmMain::EnableViews()
{
    ErrorFrame frame("frmMain", "EnableViews");
    frame.run([&] {
        frame.step(100);
        // Without a project, the tabs stay as they are.
        if (!gProject())
            return;
        const SornProject &project = *gProject();
        const bool interior1 = project.gInteriorModel == 1;
        // Interior model 1 disables the first three tabs.
        for (int tab = 0; tab < 3; ++tab)
            tabViews->setTabEnabled(tab, !interior1);
        frame.step(200);
        const int32_t kind = gProject()->gDoors()->gType;
        // Door types 12 and 14 show the door tab. With interior model 1 it also becomes current,
        // since the other tabs are then disabled.
        if (kind == 12 || kind == 14) {
            tabViews->setTabVisible(DoorTab, true);
            if (interior1)
                tabViews->setCurrentIndex(DoorTab);
        } else {
            frame.step(300);
            tabViews->setTabVisible(DoorTab, false);
        }
    });
}

void frmMain::Form_Paint(DrawSurface &surface)
{
    ErrorFrame frame("frmMain", "Form_Paint");
    frame.run([&] {
        frame.step(100);
        // The separator runs just below the toolbar; both the height and the width are in twips.
        const double y = Twips::fromPixels(tlbToolbar->y()) + Twips::fromPixels(tlbToolbar->height());
        modPrices::DrawEtchedLine(surface, 0, y, ScaleWidth());
    });
}

void frmMain::loadCompanyLogo()
{
    // The names are sorted, so with several files the first by name is used, for example
    // "logo.bmp" before "logo.png".
    const QStringList logos =
        QDir(ProgramFolder::path()).entryList({QStringLiteral("logo.*")}, QDir::Files, QDir::Name);
    if (logos.isEmpty())
        return;
    // A file that cannot be read as a picture counts as no logo.
    setCompanyLogo(QImageReader(QDir(ProgramFolder::path()).filePath(logos.first())).read());
}

void frmMain::setCompanyLogo(const QImage &picture)
{
    // The picture is stored before picCompanyLogo_Change runs, because the check there reads
    // companyLogo.
    companyLogo = picture;
    if (picture.isNull()) {
        picCompanyLogo->clear();
        // With no picture, the label shrinks to 1 pixel instead of keeping the last logo's size.
        picCompanyLogo->resize(1, 1);
    } else {
        picCompanyLogo->setPixmap(QPixmap::fromImage(picture));
        picCompanyLogo->resize(picture.size());
    }
    picCompanyLogo_Change();
}

void frmMain::picCompanyLogo_Change()
{
    ErrorFrame frame("frmMain", "picCompanyLogo_Change");
    frame.run([&] {
        frame.step(100);
        // A logo up to 150 by 60 pixels is kept; a 200 by 50 logo is dropped. Clearing it calls
        // back into this method, which then returns on the null picture, so the recursion ends
        // there.
        if (companyLogo.isNull() || (companyLogo.height() <= 60 && companyLogo.width() <= 150))
            return;
        frame.step(200);
        setCompanyLogo(QImage());
    });
}

// The client area's size in twips, the unit used by layout and drawing.
double frmMain::ScaleWidth() const { return Twips::fromPixels(clientArea->width()); }

double frmMain::ScaleHeight() const { return Twips::fromPixels(clientArea->height()); }

void frmMain::Form_Unload()
{
    ErrorFrame frame("frmMain", "Form_Unload");
    frame.run([&] {
        frame.step(100);
        const QString section = QStringLiteral("Window");
        // A minimised window keeps its maximised flag when it was maximised before: it is stored
        // as a normal window of its normal size all the same.
        if (isMaximized() && !isMinimized()) {
            modSettings::WriteIniSetting(section, QStringLiteral("WindowState"), QStringLiteral("Maximized"));
        } else {
            modSettings::WriteIniSetting(section, QStringLiteral("WindowState"), QStringLiteral("Normal"));
            // Width and Height give the stored restored size when the window is not in its normal
            // state.
            modSettings::WriteIniSetting(section, QStringLiteral("WindowWidth"), QString::number(qRound64(Width())));
            modSettings::WriteIniSetting(section, QStringLiteral("WindowHeight"), QString::number(qRound64(Height())));
        }
        frame.step(200);
        // frmRsrc is unloaded only after the window settings are written.
        frmRsrc::Unload();
    });
}

void frmMain::Form_Resize()
{
    ErrorFrame frame("frmMain", "Form_Resize");
    frame.run([&] {
        frame.step(100);
        // A minimised window keeps its layout untouched.
        if (windowState() & Qt::WindowMinimized)
            return;
        frame.step(200);
        // The minimum size is enforced only in the normal state. The resize here re-enters
        // resizeEvent and so this method, with a size that now passes. The restored size is
        // recorded here too.
        if (isNormalState() && isVisible()) {
            const QSize least(Twips::toPixels(MinNormalWidth), Twips::toPixels(MinNormalHeight));
            if (width() < least.width() || height() < least.height())
                resize(std::max(width(), least.width()), std::max(height(), least.height()));
            restoredWidth_ = float(Twips::fromPixels(frameGeometry().width()));
            restoredHeight_ = float(Twips::fromPixels(frameGeometry().height()));
        }
        frame.step(300);
        // All layout input is in twips, taken from the client area, the bars, the splitter's x
        // position and the current tab.
        MainLayout::Input input;
        input.innerWidth = ScaleWidth();
        input.innerHeight = ScaleHeight();
        input.toolbarHeight = Twips::fromPixels(tlbToolbar->height());
        input.statusHeight = Twips::fromPixels(sbrStatus->height());
        input.splitterLeft = Twips::fromPixels(picResizer->x());
        input.tab = tabViews->currentIndex();
        input.projectOpen = gProject() != nullptr;
        // The door count is filled in only when a project is open.
        if (input.projectOpen)
            input.numDoors = gProject()->gDoors()->NumDoors();
        const MainLayout::Plan plan = MainLayout::compute(input);
        frame.step(400);
        // The toolbar spans the client area at the top and the status bar at the bottom; both are
        // placed before the plan is applied.
        tlbToolbar->setGeometry(0, 0, clientArea->width(), tlbToolbar->height());
        sbrStatus->setGeometry(0, clientArea->height() - sbrStatus->height(), clientArea->width(), sbrStatus->height());
        placeTabControls();
        applyLayout(plan);
        frame.step(500);
        // Rescaling and redrawing the design run only when the plan asks for them.
        if (plan.scaleAndRedraw) {
            AdjustScale();
            RedrawDesign();
        }
    });
}

void frmMain::Form_Terminate()
{
    // The hosts and the lock callback go first, so nothing calls back into the window while the
    // globals are released.
    ProgramStartup::RemoveWindowHosts(*this);
    LockKeys::onChange() = nullptr;
    ErrorFrame frame("frmMain", "Form_Terminate");
    frame.run([&] {
        frame.step(100);
        modMain::ReleaseGlobals();
    });
}

bool frmMain::isNormalState() const
{
    // Normal means none of minimised, maximised or full screen.
    return !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

float frmMain::Width() const
{
    // The frame size counts only while the window is visible and normal; otherwise the last
    // restored width is returned.
    if (isVisible() && isNormalState())
        return float(Twips::fromPixels(frameGeometry().width()));
    return restoredWidth_;
}

float frmMain::Height() const
{
    if (isVisible() && isNormalState())
        return float(Twips::fromPixels(frameGeometry().height()));
    return restoredHeight_;
}

QSize frmMain::frameExtra() const
{
    // The frame's thickness is known only while the window is visible, so a hidden window counts
    // it as 0.
    return isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
}

void frmMain::setWidth(float twips)
{
    // The twips value includes the frame, so the frame's extra pixels are subtracted to get the
    // client width given to resize.
    const int w = pixels(twips) - frameExtra().width();
    restoredWidth_ = twips;
    // A visible maximised or minimised window only stores the size; changeEvent applies it on
    // return to the normal state.
    if (!isVisible() || isNormalState())
        resize(w, height());
}

void frmMain::setHeight(float twips)
{
    const int h = pixels(twips) - frameExtra().height();
    restoredHeight_ = twips;
    if (!isVisible() || isNormalState())
        resize(width(), h);
}

// Clears a minimised state while keeping the other flags, and maximises.
void frmMain::setMaximized() { setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized); }

void frmMain::mnuModuleSaveDisk_Click()
{
    ErrorFrame frame("frmMain", "mnuModuleSaveDisk_Click");
    frame.run([&] {
        frame.step(100);
        // Without a project, there is nothing to save.
        if (!gProject())
            return;
        frame.step(200);
        CModule().SaveModuleDisk(gProject(), CModule::ModuleType);
    });
}

void frmMain::mnuFavSaveDisk_Click()
{
    ErrorFrame frame("frmMain", "mnuFavSaveDisk_Click");
    frame.run([&] {
        frame.step(100);
        if (!gProject())
            return;
        frame.step(200);
        CModule().SaveModuleDisk(gProject(), CModule::FavouriteType);
    });
}

void frmMain::ActivateMenus()
{
    ErrorFrame frame("frmMain", "ActivateMenus");
    frame.run([&] {
        frame.step(100);
        // Only a "ModuleSave" value of "true", in any letter case, enables saving modules and
        // favourites to the database.
        const bool enabled = gConfig().GetKeyValue(QStringLiteral("ModuleSave")).toUpper() == QLatin1String("TRUE");
        frame.step(200);
        mnuModuleSaveDB->setEnabled(enabled);
        mnuFavSaveDB->setEnabled(enabled);
    });
}

namespace {

// Saves the current view into the database, reloads the module catalogue and refills the tree of
// the type, also after a cancelled dialog; a failure is logged and skips the reload.
void saveToDatabase(frmMain &window, const char *procedure, int32_t type)
{
    ErrorFrame frame("frmMain", procedure);
    frame.run([&] {
        frame.step(100);
        CModule().Save(gProject(), type);
        frame.step(200);
        modMain::LoadModules();
        frame.step(300);
        window.PopulateMGTreeView(type);
    });
}

} // namespace

void frmMain::mnuModuleSaveDB_Click() { saveToDatabase(*this, "mnuModuleSaveDB_Click", CModule::ModuleType); }

void frmMain::mnuFavSaveDB_Click() { saveToDatabase(*this, "mnuFavSaveDB_Click", CModule::FavouriteType); }

void frmMain::mnuOpenOrder_Click()
{
    ErrorFrame frame("frmMain", "mnuOpenOrder_Click");
    frame.run([&] {
        frame.step(100);
        // The order list runs modally and is destroyed when the handler ends.
        frmOrderList window;
        window.exec();
    });
}

void frmMain::mnuFilePageSetup_Click()
{
    ErrorFrame frame("frmMain", "mnuFilePageSetup_Click");
    frame.run([&] {
        frame.step(100);
        const auto project = gProject();
        // The page setup needs a project; without one the handler raises ObjectNotSet.
        if (!project)
            raiseError(ErrNo::ObjectNotSet);
        frmPrintSettings window(*project, this);
        window.exec();
    });
}

void frmMain::mnuViewPreferences_Click()
{
    ErrorFrame frame("frmMain", "mnuViewPreferences_Click");
    frame.run([&] {
        frame.step(100);
        {
            // The inner braces destroy the settings dialog before the preferences are read again.
            frmSettings window(this);
            window.exec();
        }
        frame.step(200);
        // ReloadPrefs only switches preferences on, so a preference turned off in the dialog stays
        // on until the program restarts.
        ReloadPrefs();
    });
}

void frmMain::mnuHelpAbout_Click()
{
    ErrorFrame frame("frmMain", "mnuHelpAbout_Click");
    frame.run([&] {
        frame.step(100);
        frmAbout window(this);
        window.exec();
    });
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // A nonzero cancel from Form_QueryUnload keeps the window open; the 0 passed in is the unload
    // mode.
    int16_t cancel = 0;
    Form_QueryUnload(cancel, 0);
    if (cancel != 0) {
        event->ignore();
        return;
    }
    // The window settings are saved only when the close goes ahead.
    Form_Unload();
    event->accept();
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    // The base class updates the geometry first, so the layout reads the new size.
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmMain::keyPressEvent(QKeyEvent *event)
{
    // The default button: Enter in a control that does not use the key (the key reaches the
    // window) clicks the search button when it is enabled.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget *focus = focusWidget();
    // Buttons and plain-text boxes use Enter themselves, so it is left to them.
    if (enter && cmdSearch->isEnabled() && !qobject_cast<QAbstractButton *>(focus)
        && !qobject_cast<QPlainTextEdit *>(focus)) {
        cmdSearch->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void frmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Only state changes that end in the visible normal state are handled.
    if (event->type() != QEvent::WindowStateChange || !isVisible() || !isNormalState())
        return;
    // Back from maximised or minimised: the size it takes when restored.
    const auto *change = static_cast<QWindowStateChangeEvent *>(event);
    // Leaving the maximised state resizes to the stored restored size less the frame. A window
    // restored from minimised alone keeps the size it has.
    if (change->oldState() & Qt::WindowMaximized)
        resize(pixels(restoredWidth_) - frameExtra().width(), pixels(restoredHeight_) - frameExtra().height());
}
