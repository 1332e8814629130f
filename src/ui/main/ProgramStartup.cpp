#include "ProgramStartup.h"

#include "AtomicFile.h"
#include "CDBCon.h"
#include "CLanguage.h"
#include "CModule.h"
#include "CXMLHandler.h"
#include "CatalogueLoader.h"
#include "CatalogueProcedures.h"
#include "ControlHost.h"
#include "ErrorFrame.h"
#include "ListPicker.h"
#include "MainOrderListHost.h"
#include "SornError.h"
#include "ModelHost.h"
#include "MessageService.h"
#include "ModuleSaveWindows.h"
#include "OpenProject.h"
#include "PrivateProfile.h"
#include "ProgramFolder.h"
#include "ProjectPrinter.h"
#include "TextTranslator.h"
#include "WindowPicker.h"
#include "NewProjectWizard.h"
#include "frmMain.h"
#include "frmNew.h"
#include "frmRsrc.h"
#include "frmSelectDrawing.h"
#include "frmSelectLink.h"
#include "frmStartup.h"
#include "modError.h"
#include "modMain.h"
#include "modPrint.h"

#include <QCheckBox>
#include <QFileInfo>

bool ProgramStartup::Connect()
{
    CatalogueProcedures::install();
    setConnectionConfiguration([] { return &gConfig(); });
    CDBCon &connection = gCon();
    modMain::AddReleaseHook([] {
        setConnectionConfiguration({});
        resetGCon();
    });
    return connection.Connect();
}

void ProgramStartup::FinishOrderSends()
{
    ErrorFrame frame("modMain", "FinishOrderSends");
    frame.run([] { CXMLHandler::FinishAndReportStaged(QStringLiteral("modMain"), QStringLiteral("FinishOrderSends")); });
}

void ProgramStartup::RemoveLeftSaves()
{
    // The folders the program itself saves into: its own folder (reseller and sellers files), the
    // projects folder and the module and favourite folders in it, and the preferences' folder. A
    // project saved elsewhere is cleared at its next save.
    const QStringList folders{ProgramFolder::path(), ProgramFolder::file(QStringLiteral("\\Projects")),
                              CModule::ModuleFolder(CModule::ModuleType), CModule::ModuleFolder(CModule::FavouriteType),
                              QFileInfo(PrivateProfile::filePath()).path()};
    for (const QString &folder : folders)
        AtomicFile::removeLeftSaves(folder);
}

QVariant ProgramStartup::QueryValue(const QString &sql, const QString &column)
{
    // A failed query gives no result set (after the connection's box): reading it raises.
    return gCon().GetRecordset(sql).value(column);
}

bool ProgramStartup::CreateLanguage(int32_t languageId)
{
    // The language is the program's translator from the start (InstallHosts).
    return gLanguage().Create(gCon(), languageId);
}

void ProgramStartup::LoadCatalogue()
{
    modMain::LoadCatalogue(CatalogueSelection{gProductConcept(), gRegionId(), gLanguage().LangId()});
}

void ProgramStartup::ClearProject() { gProject().reset(); }

void ProgramStartup::LoadResourceWindow() { frmRsrc::Load(); }

double ProgramStartup::MainWindowWidth() { return frmMain::instance().Width(); }

double ProgramStartup::MainWindowHeight() { return frmMain::instance().Height(); }

void ProgramStartup::SetMainWindowWidth(double twips) { frmMain::instance().setWidth(float(twips)); }

void ProgramStartup::SetMainWindowHeight(double twips) { frmMain::instance().setHeight(float(twips)); }

void ProgramStartup::MaximizeMainWindow() { frmMain::instance().setMaximized(); }

void ProgramStartup::ShowMainWindow() { frmMain::instance().show(); }

void ProgramStartup::UnloadMainWindow() { frmMain::instance().close(); }

void ProgramStartup::MenuNew() { frmMain::instance().MenuNew(); }

void ProgramStartup::MenuOpen() { frmMain::instance().MenuOpen(); }

void ProgramStartup::LoadStartWindow() { frmStartup::Load(); }

void ProgramStartup::ShowStartWindowCheckBox() { frmStartup::instance().chkAutoStartup->setVisible(true); }

int32_t ProgramStartup::StartWindowDoIt()
{
    // Nobody can choose on a screen that shows nothing: the start window counts as closed.
    if (Msg::unattended())
        return frmStartup::instance().EndsAtOnce() ? StartupSteps::EndAtOnce : 0;
    return frmStartup::instance().DoIt();
}

void ProgramStartup::UnloadStartWindow() { frmStartup::Unload(); }

void ProgramStartup::EndRun()
{
    frmStartup::Unload();
    frmMain::release();
    frmRsrc::Unload();
    // The main window's end has released the program-wide objects already; an end before it was
    // created (a failed start-up) releases them here. Either way they go while Qt's SQL and
    // window globals still exist.
    modMain::ReleaseGlobals();
}

namespace {

WindowPicker &drawingPicker()
{
    static WindowPicker picker([]() -> ListPicker & { return frmSelectDrawing::instance(); });
    return picker;
}

WindowPicker &linkPicker()
{
    static WindowPicker picker([]() -> ListPicker & { return frmSelectLink::instance(); });
    return picker;
}

// The control host's own report of a failed creation, before the program's log takes over.
const std::function<void(const SornError &)> &qtWarning()
{
    static const std::function<void(const SornError &)> original = ControlHost::failureLog;
    return original;
}

// The New command's wizard: one window per run, owned by the main window while it is shown.
class WizardRun : public NewProjectWizard
{
public:
    explicit WizardRun(frmMain &window) : window_(window) {}
    void showModal() override { frmNew::Run(window_.wizardHost(), &window_); }

private:
    frmMain &window_;
};

ModuleSaveWindows &moduleSaveWindows()
{
    static ModuleSaveWindows windows;
    return windows;
}

} // namespace

void ProgramStartup::InstallHosts()
{
    qtWarning(); // keeps the host's own report before it is replaced
    TextTranslator::install(&gLanguage());
    ListPicker::installDrawing(&drawingPicker());
    ListPicker::installLink(&linkPicker());
    ModuleSaveQuestions::install(&moduleSaveWindows());
    ProjectPrinter::install(&modPrint::PrintProject);
    // A control that cannot be created is recorded in the error log.
    ControlHost::failureLog = [](const SornError &error) {
        modError::LogError(error.number(), error.description(), error.source(), 0, QStringLiteral("ControlHost"),
                           QStringLiteral("create"));
    };
}

void ProgramStartup::RemoveHosts()
{
    TextTranslator::install(nullptr);
    ListPicker::installDrawing(nullptr);
    ListPicker::installLink(nullptr);
    ModuleSaveQuestions::install(nullptr);
    ProjectPrinter::install(nullptr);
    ControlHost::failureLog = qtWarning();
}

void ProgramStartup::InstallWindowHosts(frmMain &window)
{
    ModelHost::install(&window.modelHost());
    OrderListHost::install(&window.orderListHost());
    PrintHook::install(&window.printHook());
    ResellerLogo::install(&window.resellerLogo());
    NewProjectWizard::installFactory([&window] { return std::make_unique<WizardRun>(window); });
}

void ProgramStartup::RemoveWindowHosts(frmMain &window)
{
    if (ModelHost::installed() == &window.modelHost())
        ModelHost::install(nullptr);
    // A host of this window is removed; one a test installed in its place stays.
    const auto remove = [](auto &installed, auto *own, auto uninstall) {
        try {
            if (&installed() == own)
                uninstall();
        } catch (const SornError &) {
        }
    };
    remove(OrderListHost::installed, static_cast<OrderListHost *>(&window.orderListHost()), [] { OrderListHost::install(nullptr); });
    remove(PrintHook::installed, static_cast<PrintHook *>(&window.printHook()), [] { PrintHook::install(nullptr); });
    remove(ResellerLogo::installed, static_cast<ResellerLogo *>(&window.resellerLogo()), [] { ResellerLogo::install(nullptr); });
    NewProjectWizard::installFactory({});
}
