/*
 * Checks that the program path is absolute, then starts the program through the installed starter
 * if there is one, else through QProcess, and turns a refused start into an error.
 */
#include "ProcessStarter.h"

#include "SornError.h"

#include <QDir>
#include <QProcess>

namespace ProcessStarter {

namespace {

Starter &installedStarter()
{
    // One starter for the whole program; it stays empty until install sets one.
    static Starter starter;
    return starter;
}

bool startReal(const QString &program, const QString &workingFolder)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments({});
    process.setWorkingDirectory(workingFolder);
    // All three standard streams go to the null device, so the detached program neither reads from
    // nor writes to this process's terminal.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace

void startDetached(const QString &program, const QString &workingFolder)
{
    if (!QDir::isAbsolutePath(program))
        raiseError(ErrNo::InvalidCall, QStringLiteral("Not an absolute program path: ") + program);
    const Starter &starter = installedStarter();
    const bool started = starter ? starter(program, workingFolder) : startReal(program, workingFolder);
    if (!started)
        raiseError(ErrNo::FileNotFound, QStringLiteral("The program could not be started: ") + program);
}

void install(Starter starter) { installedStarter() = std::move(starter); }

} // namespace ProcessStarter
