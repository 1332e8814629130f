#include "ControlHost.h"
#include "DemoRun.h"
#include "frmMain.h"

#include <QMenu>
#include <QTabWidget>

// The program's own start-up in this process on a demo program folder, straight into the main
// window: translated, with its door preview, and nothing logged.
class DemoRunTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { DemoRun::end(); }

    void startShowsTheMainWindow()
    {
        QVERIFY(DemoRun::start());
        frmMain &w = frmMain::instance();
        QVERIFY(w.isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.mnuFile->title(), QStringLiteral("&File"));
        QCOMPARE(w.tabViews->tabText(0), QStringLiteral("Wall 1"));
        QCOMPARE(w.tabViews->tabText(3), QStringLiteral("Doors"));
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("Sorn")));
        QVERIFY(w.Vantor->hasControl());
        QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("mainwindow-start.png")).isEmpty());
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }
};

SORN_TEST_MAIN(DemoRunTest)
#include "tst_demorun.moc"
