#include "frmMain.h"

#include "CConfiguration.h"
#include "CLanguage.h"
#include "CModule.h"
#include "Conversions.h"
#include "ErrorFrame.h"
#include "ModuleCatalogue.h"
#include "OpenProject.h"
#include "ProgramFolder.h"
#include "Twips.h"
#include "frmOrderList.h"
#include "frmRsrc.h"
#include "modLanguage.h"
#include "modMain.h"
#include "modSettings.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include <memory>

namespace {

std::unique_ptr<frmMain> &loaded()
{
    static std::unique_ptr<frmMain> window;
    return window;
}

int pixels(float twips) { return Twips::toPixels(Conv::toLong(double(twips))); }

void readDateFormat()
{
    gDateFormat() = modSettings::ReadIniSetting(QStringLiteral("General"), QStringLiteral("DateFormat"), QStringLiteral("YYMMDD"));
}

} // namespace

frmMain &frmMain::instance()
{
    if (!loaded()) {
        loaded().reset(new frmMain);
        loaded()->Form_Load();
    }
    return *loaded();
}

bool frmMain::exists() { return loaded() != nullptr; }

void frmMain::release() { loaded().reset(); }

frmMain::frmMain()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("TITLE"));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    resize(Twips::toPixels(DesignWidth), Twips::toPixels(DesignHeight));
    setWindowState(Qt::WindowMaximized);

    mnuFile = new QMenu(QStringLiteral("MNU_FILE"), this);
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileNew = mnuFile->addAction(QStringLiteral("MNU_FILE_NEW"));
    mnuFileNew->setObjectName(QStringLiteral("mnuFileNew"));
    mnuFileNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFileOpen = mnuFile->addAction(QStringLiteral("MNU_FILE_OPEN"));
    mnuFileOpen->setObjectName(QStringLiteral("mnuFileOpen"));
    mnuFileOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuModuleSaveDisk = mnuFile->addAction(QStringLiteral("MNU_MODULE_SAVE_DISK"));
    mnuModuleSaveDisk->setObjectName(QStringLiteral("mnuModuleSaveDisk"));
    mnuFavSaveDisk = mnuFile->addAction(QStringLiteral("MNU_FAV_SAVE_DISK"));
    mnuFavSaveDisk->setObjectName(QStringLiteral("mnuFavSaveDisk"));
    connect(mnuModuleSaveDisk, &QAction::triggered, this, [this] { mnuModuleSaveDisk_Click(); });
    connect(mnuFavSaveDisk, &QAction::triggered, this, [this] { mnuFavSaveDisk_Click(); });
    mnuModuleSaveDB = new QAction(QStringLiteral("MNU_MODULE_SAVE_DB"), mnuFile);
    mnuModuleSaveDB->setObjectName(QStringLiteral("mnuModuleSaveDB"));
    mnuFile->insertAction(mnuModuleSaveDisk, mnuModuleSaveDB);
    mnuFavSaveDB = new QAction(QStringLiteral("MNU_FAV_SAVE_DB"), mnuFile);
    mnuFavSaveDB->setObjectName(QStringLiteral("mnuFavSaveDB"));
    mnuFile->insertAction(mnuFavSaveDisk, mnuFavSaveDB);
    connect(mnuModuleSaveDB, &QAction::triggered, this, [this] { mnuModuleSaveDB_Click(); });
    connect(mnuFavSaveDB, &QAction::triggered, this, [this] { mnuFavSaveDB_Click(); });
    mnuFile->addSeparator();
    mnuOpenOrder = mnuFile->addAction(QStringLiteral("MNU_OPEN_ORDER"));
    mnuOpenOrder->setObjectName(QStringLiteral("mnuOpenOrder"));
    connect(mnuOpenOrder, &QAction::triggered, this, [this] { mnuOpenOrder_Click(); });
    mnuFile->addSeparator();
    mnuFileExit = mnuFile->addAction(QStringLiteral("MNU_FILE_EXIT"));
    mnuFileExit->setObjectName(QStringLiteral("mnuFileExit"));
    menuBar()->addMenu(mnuFile);
    connect(mnuFileNew, &QAction::triggered, this, [this] { MenuNew(); });
    connect(mnuFileOpen, &QAction::triggered, this, [this] { MenuOpen(); });
    connect(mnuFileExit, &QAction::triggered, this, [this] { close(); });

    picScreen = new QWidget(this);
    picScreen->setObjectName(QStringLiteral("picScreen"));
    picScreen->setPalette(white);
    picScreen->setAutoFillBackground(true);
    lblNoProject = new QLabel(QStringLiteral("MAIN_NO_PROJECT"), picScreen);
    lblNoProject->setObjectName(QStringLiteral("lblNoProject"));
    lblNoProject->setAlignment(Qt::AlignCenter);
    lblNoProject->setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(picScreen);
    layout->addWidget(lblNoProject);
    setCentralWidget(picScreen);
}

frmMain::~frmMain() { Form_Terminate(); }

void frmMain::Form_Load()
{
    // Each step logs its failure and the load goes on with the next one.
    ErrorFrame frame("frmMain", "Form_Load");
    frame.attempt(300, [&] { ActivateMenus(); });
    frame.attempt(400, [&] {
        const QString icon = ProgramFolder::file(QStringLiteral("\\img\\sorn") + QString::number(gProductConcept()) + QStringLiteral(".ico"));
        if (QFile::exists(icon))
            setWindowIcon(QIcon(icon));
    });
    frame.attempt(500, [&] { readDateFormat(); });
    frame.attempt(700, [&] { modLanguage::TranslateForm(this); });
    frame.attempt(900, [&] {
        setWindowTitle(gLanguage().TranslateControl(QStringLiteral("TITLE") + QString::number(gProductConcept())));
    });
    frame.attempt(1600, [&] { ZoomFactor = 9000; });
}

void frmMain::Form_Unload()
{
    ErrorFrame frame("frmMain", "Form_Unload");
    frame.run([&] {
        frame.step(100);
        const QString section = QStringLiteral("Window");
        if (isMaximized()) {
            modSettings::WriteIniSetting(section, QStringLiteral("WindowState"), QStringLiteral("Maximized"));
        } else {
            const QRect outer = frameGeometry();
            modSettings::WriteIniSetting(section, QStringLiteral("WindowState"), QStringLiteral("Normal"));
            modSettings::WriteIniSetting(section, QStringLiteral("WindowWidth"), QString::number(Twips::fromPixels(outer.width())));
            modSettings::WriteIniSetting(section, QStringLiteral("WindowHeight"), QString::number(Twips::fromPixels(outer.height())));
        }
        frame.step(200);
        frmRsrc::Unload();
    });
}

void frmMain::Form_Resize()
{
    ErrorFrame frame("frmMain", "Form_Resize");
    frame.run([&] {
        frame.step(100);
        if (windowState() & Qt::WindowMinimized)
            return;
        frame.step(200);
        if (!isNormalState() || !isVisible())
            return;
        const QSize least(Twips::toPixels(MinNormalWidth), Twips::toPixels(MinNormalHeight));
        if (width() < least.width() || height() < least.height())
            resize(std::max(width(), least.width()), std::max(height(), least.height()));
        restoredWidth_ = float(Twips::fromPixels(frameGeometry().width()));
        restoredHeight_ = float(Twips::fromPixels(frameGeometry().height()));
    });
}

void frmMain::Form_Terminate()
{
    ErrorFrame frame("frmMain", "Form_Terminate");
    frame.run([&] {
        frame.step(100);
        modMain::ReleaseGlobals();
    });
}

bool frmMain::isNormalState() const
{
    return !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

float frmMain::Width() const
{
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
    return isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
}

void frmMain::setWidth(float twips)
{
    const int w = pixels(twips) - frameExtra().width();
    restoredWidth_ = twips;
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

void frmMain::setMaximized() { setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized); }

void frmMain::MenuNew()
{
    ErrorFrame frame("frmMain", "MenuNew");
    frame.run([&] {
        frame.step(100);
        readDateFormat();
    });
}

void frmMain::MenuOpen()
{
    ErrorFrame frame("frmMain", "MenuOpen");
    frame.run([&] {
        frame.step(100);
        readDateFormat();
    });
}

void frmMain::mnuModuleSaveDisk_Click()
{
    ErrorFrame frame("frmMain", "mnuModuleSaveDisk_Click");
    frame.run([&] {
        frame.step(100);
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
        const bool enabled = gConfig().GetKeyValue(QStringLiteral("ModuleSave")).toUpper() == QLatin1String("TRUE");
        frame.step(200);
        mnuModuleSaveDB->setEnabled(enabled);
        mnuFavSaveDB->setEnabled(enabled);
    });
}

void frmMain::mnuOpenOrder_Click()
{
    ErrorFrame frame("frmMain", "mnuOpenOrder_Click");
    frame.run([&] {
        frame.step(100);
        frmOrderList window;
        window.exec();
    });
}

namespace {

// Saves the current view into the database and reloads the module catalogue, also after a
// cancelled dialog; a failure is logged and skips the reload.
void saveToDatabase(const char *procedure, int32_t type)
{
    ErrorFrame frame("frmMain", procedure);
    frame.run([&] {
        frame.step(100);
        CModule().Save(gProject(), type);
        frame.step(200);
        modMain::LoadModules();
    });
}

} // namespace

void frmMain::mnuModuleSaveDB_Click() { saveToDatabase("mnuModuleSaveDB_Click", CModule::ModuleType); }

void frmMain::mnuFavSaveDB_Click() { saveToDatabase("mnuFavSaveDB_Click", CModule::FavouriteType); }

void frmMain::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isVisible() || !isNormalState())
        return;
    // Back from maximised or minimised: the size it takes when restored.
    const auto *change = static_cast<QWindowStateChangeEvent *>(event);
    if (change->oldState() & Qt::WindowMaximized)
        resize(pixels(restoredWidth_) - frameExtra().width(), pixels(restoredHeight_) - frameExtra().height());
}
