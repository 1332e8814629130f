#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The demo program for tests: a program folder laid out from the build by scripts/stage, the way
// `make run` lays out build/stage, with its control library registered in the test's control
// registry (SORN_CONTROLS); and the built program run as a process on such a folder. Tests that
// use it depend on the CMake target `program` (everything the folder is made of).
namespace DemoProgram {

// Lays out `folder` (the test's program folder, SORN_HOME, when empty). A failure of the layout
// fails the running test and gives false.
bool layOut(const QString &folder = QString());

// How a run of the program ended.
struct Run
{
    bool finished = false; // false: still running at the time limit (it was killed)
    QProcess::ExitStatus exitStatus = QProcess::NormalExit; // CrashExit: ended by a signal
    int exitCode = -1;
    QString output; // standard output and standard error
};

// The environment the program of `folder` runs in: the test's own, with SORN_HOME set to `folder`
// and Qt's platform `platform`.
QProcessEnvironment environment(const QString &folder, const QString &platform = QStringLiteral("offscreen"));

// Runs the program of `folder` with the arguments on the offscreen platform, in the test's
// environment with SORN_HOME set to `folder`, and waits at most `timeoutMs` for its end. On the
// offscreen platform the program answers its boxes as closed and writes them to standard error.
Run run(const QString &folder, const QStringList &arguments, int timeoutMs = 60000);

// The descriptions of the records in the error log (error.xml) of `folder` (the test's program
// folder when empty), in order; empty when there is no log.
QStringList loggedDescriptions(const QString &folder = QString());

} // namespace DemoProgram
