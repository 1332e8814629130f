/*
 * Lays out the demo program folder and runs the staged program as a child process. layOut runs the
 * stage script from the source tree with the build and target folders, then runs the registration
 * tool on libvantor.so, stopping at the first step that fails. run starts the staged sorn binary
 * in the environment that environment() builds and collects its merged output and exit state.
 * loggedDescriptions reads back the DESCRIPTION texts of error.xml.
 */
#include "DemoProgram.h"

#include "TestSupport.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace DemoProgram {

namespace {

// Runs a helper program to its end; false, with its output in the failure, when it fails.
bool runStep(const QString &program, const QStringList &arguments)
{
    QProcess step;
    // Merged channels put the helper's error text into the failure report too.
    step.setProcessChannelMode(QProcess::MergedChannels);
    step.start(program, arguments);
    // The wait ends after 120000 ms; ended is false when the step is still running then.
    const bool ended = step.waitForFinished(120000);
    if (ended && step.exitStatus() == QProcess::NormalExit && step.exitCode() == 0)
        return true;
    const QString report = program + u' ' + arguments.join(u' ') + QStringLiteral(" failed: ")
                           + (ended ? QString::fromLocal8Bit(step.readAll()) : QStringLiteral("no end within 120 s"));
    QTest::qFail(qPrintable(report), __FILE__, __LINE__);
    return false;
}

} // namespace

bool layOut(const QString &folder)
{
    const QString target = folder.isEmpty() ? TestSupport::programFolder() : folder;
    const QString build = qEnvironmentVariable("SORN_BUILD_DIR");
    const QString regcontrol = qEnvironmentVariable("SORN_REGCONTROL");
    if (build.isEmpty() || regcontrol.isEmpty()) {
        QTest::qFail("SORN_BUILD_DIR and SORN_REGCONTROL are not set: run the tests through ctest", __FILE__, __LINE__);
        return false;
    }
    // The && skips registration when staging fails; only the first failure is reported.
    return runStep(QStringLiteral(SORN_SOURCE_DIR "/scripts/stage"), {build, target})
           && runStep(regcontrol, {QDir(target).filePath(QStringLiteral("libvantor.so"))});
}

QProcessEnvironment environment(const QString &folder, const QString &platform)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    environment.insert(QStringLiteral("SORN_HOME"), folder);
    return environment;
}

Run run(const QString &folder, const QStringList &arguments, int timeoutMs)
{
    QProcess program;
    program.setProcessEnvironment(environment(folder));
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QDir(folder).filePath(QStringLiteral("sorn")), arguments);
    Run result;
    // If the program never started, the result keeps finished false and exitCode -1, and the
    // output holds Qt's error text.
    if (!program.waitForStarted()) {
        result.output = program.errorString();
        return result;
    }
    result.finished = program.waitForFinished(timeoutMs);
    // A timed-out program is killed and waited for, so its status and output are read only once it
    // has ended.
    if (!result.finished) {
        program.kill();
        program.waitForFinished();
    }
    result.exitStatus = program.exitStatus();
    result.exitCode = program.exitCode();
    result.output = QString::fromLocal8Bit(program.readAll());
    return result;
}

QStringList loggedDescriptions(const QString &folder)
{
    const QString target = folder.isEmpty() ? TestSupport::programFolder() : folder;
    const QString log = QString::fromUtf8(TestSupport::readFile(QDir(target).filePath(QStringLiteral("error.xml"))));
    static const QRegularExpression description(QStringLiteral("<DESCRIPTION>(.*)</DESCRIPTION>"));
    QStringList descriptions;
    // Collects each match's first capture in file order.
    for (auto it = description.globalMatch(log); it.hasNext();)
        descriptions << it.next().captured(1);
    return descriptions;
}

} // namespace DemoProgram
