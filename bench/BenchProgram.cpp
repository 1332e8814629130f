/*
 * Prepares a benchmark process to run the program's own code. The environment variables and the
 * program folder are placed inside a temporary folder before the QApplication exists, and message
 * boxes without a scripted answer end the process. The demo catalogue is built, connected, loaded
 * and installed as the translator. Run owns the temporary folder and the application, and unload
 * clears the global project, the catalogue lists and the connection while the application still
 * exists.
 */
#include "BenchProgram.h"

#include "CDBCon.h"
#include "CLanguage.h"
#include "CatalogueLists.h"
#include "CatalogueLoader.h"
#include "CatalogueProcedures.h"
#include "MessageService.h"
#include "OpenProject.h"
#include "SyntheticCatalogue.h"
#include "TextTranslator.h"
#include "modMain.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>

namespace BenchProgram {

namespace {

void useTemporaryFolders(const QTemporaryDir &work)
{
    // A platform the caller already chose is kept; only an unset or empty variable becomes
    // offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SORN_HOME", QDir(work.path()).filePath(QStringLiteral("program")).toUtf8());
    qputenv("SORN_PREFS", QDir(work.path()).filePath(QStringLiteral("prefs/sorn.ini")).toUtf8());
    QDir().mkpath(QDir(work.path()).filePath(QStringLiteral("program")));
}

void endRunOnBoxes()
{
    auto messages = std::make_unique<Msg::ScriptedMessageService>();
    // Any box without a scripted answer prints its text and exits with status 1, so a run never
    // hangs waiting for a click.
    messages->onUnscripted = [](const Msg::ScriptedMessageService::Shown &shown) {
        std::fprintf(stderr, "unexpected box: %s\n", qPrintable(shown.box.text));
        std::exit(1);
    };
    Msg::install(std::move(messages));
}

bool loadDemoCatalogue(const QString &path)
{
    if (const auto error = SyntheticCatalogue::buildDemo(SORN_SOURCE_DIR, path.toStdString()); !error.empty()) {
        std::fprintf(stderr, "demo catalogue: %s\n", error.c_str());
        return false;
    }
    CatalogueLists::reset();
    CatalogueProcedures::install();
    if (!gCon().Connect(QStringLiteral("sqlite:") + path)) {
        std::fprintf(stderr, "cannot open the demo catalogue\n");
        return false;
    }
    // Concept and region are set to 1 before the load, alongside the selection of ones passed to
    // LoadCatalogue.
    gProductConcept() = 1;
    gRegionId() = 1;
    modMain::LoadCatalogue(CatalogueSelection{1, 1, 1});
    // The language record is created from the open connection; a catalogue without language 1
    // fails the set-up before the translator is installed.
    if (!gLanguage().Create(gCon(), 1)) {
        std::fprintf(stderr, "no language 1 in the demo catalogue\n");
        return false;
    }
    TextTranslator::install(&gLanguage());
    return true;
}

} // namespace

// m_work is declared before m_app, so the temporary folder already exists when withFolders runs in
// m_app's initializer and sets the environment before QApplication is constructed.
Run::Run(int &argc, char **argv) : m_app(withFolders(m_work, argc), argv)
{
    endRunOnBoxes();
}

int &Run::withFolders(const QTemporaryDir &work, int &argc)
{
    useTemporaryFolders(work);
    return argc;
}

QString Run::file(const QString &name) const
{
    return QDir(m_work.path()).filePath(name);
}

bool Run::loadDemoCatalogue() const
{
    return BenchProgram::loadDemoCatalogue(file(QStringLiteral("demo.db")));
}

void unload()
{
    gProject().reset();
    CatalogueLists::reset();
    resetGCon();
}

} // namespace BenchProgram
