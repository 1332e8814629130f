#include "modMain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    const modMain::Outcome outcome = modMain::Main(arguments);
    if (!outcome.runEventLoop)
        return outcome.exitStatus;
    return QApplication::exec();
}
