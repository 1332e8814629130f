#pragma once

// The program started in this process on a demo program folder: the folder laid out from the
// build like the staged program (DemoProgram), its control registered in the test's registry,
// then the real start-up (modMain::Main with ProgramStartup) straight into the main window
// (General/NewStartup "No"). Tests that use it depend on the CMake target `program`.

#include "DemoProgram.h"
#include "ProgramStartup.h"
#include "StartupSteps.h"
#include "TestSupport.h"
#include "modMain.h"
#include "modSettings.h"

#include <QDir>
#include <QWidget>

namespace DemoRun {

inline ProgramStartup &steps()
{
    static ProgramStartup programSteps;
    return programSteps;
}

// A start-up on the folder and preference file as the last run left them, with the program's
// command-line arguments (product concept and order mode, or none).
inline bool startAgain(const QStringList &arguments = {})
{
    StartupSteps::install(&steps());
    ProgramStartup::InstallHosts();
    return modMain::Main(arguments).runEventLoop;
}

// Lays out the test's program folder and runs the start-up; true when it leaves the main window
// shown for the event loop. `newStartup` "Yes" asks through the start window first.
inline bool start(const QString &newStartup = QStringLiteral("No"), const QStringList &arguments = {})
{
    TestSupport::resetHome();
    if (!DemoProgram::layOut())
        return false;
    modSettings::WriteIniSetting(QStringLiteral("General"), QStringLiteral("NewStartup"), newStartup);
    return startAgain(arguments);
}

// The end of the run, as the program ends it.
inline void end()
{
    ProgramStartup::EndRun();
    ProgramStartup::RemoveHosts();
    StartupSteps::install(nullptr);
}

// A picture of the widget in the build folder, for a person to look at; its path is logged.
inline QString saveScreenshot(QWidget &widget, const QString &fileName)
{
    const QString path = QDir(qEnvironmentVariable("SORN_BUILD_DIR")).filePath(fileName);
    if (!widget.grab().save(path))
        return QString();
    qInfo("screenshot: %s", qPrintable(path));
    return path;
}

} // namespace DemoRun
