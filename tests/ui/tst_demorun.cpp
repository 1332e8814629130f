#include "ControlHost.h"
#include "DemoRun.h"
#include "MainWindowFixture.h"
#include "frmAbout.h"
#include "frmMain.h"
#include "frmSettings.h"
#include "frmStartup.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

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

    // The start window, the preferences and the about box on the demo folder, each pictured.
    void startPreferencesAndAbout()
    {
        QStringList startTexts;
        QString startShot;
        MainWindowFixture::whenShown<frmStartup>(this, [&](frmStartup &w) {
            startTexts = {w.lblStartupVersion->text(), w.lblPriceListVersion->text(), w.lblBlank->text()};
            QVERIFY(!w.picture().isNull());
            startShot = DemoRun::saveScreenshot(w, QStringLiteral("startup-demo.png"));
            QTest::keyClick(&w, Qt::Key_Return);
        });
        QVERIFY(DemoRun::start(QStringLiteral("Yes")));
        QVERIFY(!startShot.isEmpty());
        QCOMPARE(startTexts.size(), 3);
        for (const QString &text : std::as_const(startTexts))
            QVERIFY2(!text.isEmpty() && !text.startsWith(QStringLiteral("STARTUP_")) && !text.startsWith(QStringLiteral("ST_")),
                     qPrintable(text));
        frmMain &main = frmMain::instance();
        QVERIFY(main.isVisible());

        QStringList settingsSeen;
        MainWindowFixture::whenShown<frmSettings>(this, [&](frmSettings &w) {
            settingsSeen << w.txtCustNo->text() << QString::number(w.lstSellers->count()) << w.lstSellers->item(0)->text();
            QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("settings-demo.png")).isEmpty());
            for (int tab = 1; tab < 4; ++tab) {
                w.sstSettings->setCurrentIndex(tab);
                DemoRun::saveScreenshot(w, QStringLiteral("settings-demo-%1.png").arg(tab));
            }
            w.cmdCancel->click();
        });
        main.mnuViewPreferences->trigger();
        QCOMPARE(settingsSeen, (QStringList{QStringLiteral("100234"), QStringLiteral("3"), QStringLiteral("Anna Berg")}));

        QString version;
        MainWindowFixture::whenShown<frmAbout>(this, [&](frmAbout &w) {
            version = w.lblAbout2->text().section(QStringLiteral("\r\n"), 0, 0);
            QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("about-demo.png")).isEmpty());
            w.cmdClose->click();
        });
        main.mnuHelpAbout->trigger();
        QVERIFY2(version.endsWith(QStringLiteral(" 1.0 (build 1) ")), qPrintable(version));
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }

};

SORN_TEST_MAIN(DemoRunTest)
#include "tst_demorun.moc"
