#include "CatalogueProcedures.h"
#include "modMain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The embedded catalogue's stored procedures and functions, before the first query.
    CatalogueProcedures::install();
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    const modMain::Outcome outcome = modMain::Main(arguments);
    if (!outcome.runEventLoop)
        return outcome.exitStatus;
    return QApplication::exec();
}
