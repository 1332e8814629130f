#include "CatalogueProcedures.h"
#include "ProgramStartup.h"
#include "modMain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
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
