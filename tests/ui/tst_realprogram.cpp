/*
 * Runs the staged program under xvfb-run on a 1280x1024, 24-bit virtual screen, started through
 * the program named by SORN_GRABPROGRAM with the program path, the picture path and 60000 as
 * arguments. The home is reset, the demo laid out and NewStartup set to No before the run. The
 * process must end normally with status 0, the saved picture must load and be mostly light, and
 * nothing may be logged.
 */
#include "DemoProgram.h"
#include "TestSupport.h"
#include "modSettings.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

// The staged program as a process on a virtual X server: its main window appears and is drawn.
class RealProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void mainWindowAppearsUnderX()
    {
        const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        QVERIFY2(!xvfbRun.isEmpty(), "xvfb-run is missing: scripts/install-deps installs it");
        TestSupport::resetHome();
        QVERIFY(DemoProgram::layOut());
        modSettings::WriteIniSetting(QStringLiteral("General"), QStringLiteral("NewStartup"), QStringLiteral("No"));

        const QString folder = TestSupport::programFolder();
        const QString picture = QDir(qEnvironmentVariable("SORN_BUILD_DIR")).filePath(QStringLiteral("mainwindow-xvfb.png"));
        // Removing an earlier picture keeps a stale file from passing the image checks.
        QFile::remove(picture);
        QProcess run;
        run.setProcessEnvironment(DemoProgram::environment(folder, QStringLiteral("xcb")));
        run.setProcessChannelMode(QProcess::MergedChannels);
        // -a lets xvfb-run pick a free server number; -s passes the screen size to the server.
        run.start(xvfbRun, {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"),
                            qEnvironmentVariable("SORN_GRABPROGRAM"), QDir(folder).filePath(QStringLiteral("sorn")), picture,
                            QStringLiteral("60000")});
        QVERIFY2(run.waitForFinished(120000), "no end within 120 s");
        const QString output = QString::fromLocal8Bit(run.readAll());
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, qPrintable(output));
        qInfo("screenshot: %s", qPrintable(picture));

        const QImage shot(picture);
        QVERIFY(!shot.isNull());
        // Not blank: a good part of the screen is the window's light surfaces.
        int light = 0;
        int samples = 0;
        for (int y = 0; y < shot.height(); y += 8)
            for (int x = 0; x < shot.width(); x += 8, ++samples)
                light += qGray(shot.pixel(x, y)) > 200 ? 1 : 0;
        // On a 1280x1024 shot, sampling every 8 pixels gives 160*128 = 20480 samples, so more than
        // 4096 must be light.
        QVERIFY2(light * 5 > samples, qPrintable(QStringLiteral("%1 of %2 samples light").arg(light).arg(samples)));
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }
};

SORN_TEST_MAIN(RealProgramTest)
#include "tst_realprogram.moc"
