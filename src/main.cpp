#include "CatalogueProcedures.h"
#include "MessageService.h"
#include "ProgramStartup.h"
#include "WindowLook.h"
#include "modMain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    WindowLook::install();
    // On a platform that shows nothing, boxes are answered as closed instead of waiting for ever.
    Msg::installUnattendedWhereUnseen();
    // The embedded catalogue's stored procedures and functions, before the first query.
    CatalogueProcedures::install();
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();

    ProgramStartup steps;
    ProgramStartup::InstallHosts();
    StartupSteps::install(&steps);
    const modMain::Outcome outcome = modMain::Main(arguments);
    int status = outcome.exitStatus;
    if (outcome.runEventLoop)
        status = QApplication::exec();
    ProgramStartup::EndRun();
    StartupSteps::install(nullptr);
    ProgramStartup::RemoveHosts();
    return status;
}
