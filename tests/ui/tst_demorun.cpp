/*
 * Drives the program's start-up inside the test process through DemoRun and checks the windows it
 * opens by reading their widgets, triggering their menu actions and sending mouse and key events.
 * Each test slot begins with DemoRun::start, and cleanup ends the run after every slot, so no slot
 * sees another's window. One slot ends the run midway and starts again with DemoRun::startAgain to
 * check what the preference file carries across. Modal windows are handled by callbacks registered
 * with whenShown before the action that opens them, and each test slot ends by checking that
 * nothing was logged.
 */
#include "ControlHost.h"
#include "DemoProject.h"
#include "DemoRun.h"
#include "MainWindowFixture.h"
#include "PictureBox.h"
#include "frmAbout.h"
#include "frmMain.h"
#include "frmSettings.h"
#include "frmStartup.h"
#include "modSettings.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

// The program's own start-up in this process on a demo program folder, straight into the main
// window: translated, with its door preview, and nothing logged.
class DemoRunTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt calls this after each test slot, also after a failed check has returned early, so a run
    // left open is still ended before the next slot.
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

    // The View switches are kept in the preference file across a restart; with the demo project
    // open a Ctrl+click moves the marker, and a drag moves the clicked shelf.
    void switchesAndCanvasEditing()
    {
        QVERIFY(DemoRun::start());
        {
            frmMain &w = frmMain::instance();
            // Each trigger flips the checked state, so the old state is read first and the written
            // setting must be its opposite: rulers on before gives "No".
            const bool rulers = w.mnuViewRulers->isChecked();
            const bool snap = w.mnuSnapArticle->isChecked();
            w.mnuViewRulers->trigger();
            w.mnuSnapArticle->trigger();
            QCOMPARE(modSettings::ReadIniSetting(QStringLiteral("View"), QStringLiteral("DrawRulers"), QString()),
                     rulers ? QStringLiteral("No") : QStringLiteral("Yes"));
            QCOMPARE(modSettings::ReadIniSetting(QStringLiteral("General"), QStringLiteral("SnapArticles"), QString()),
                     snap ? QStringLiteral("No") : QStringLiteral("Yes"));
            // Back on for the second start: a stored "No" reads as off, "Yes" as on.
            if (!rulers) {
                w.mnuViewRulers->trigger();
                w.mnuViewRulers->trigger();
            }
        }
        // Read just before the end, so after the restart these values must come back from the
        // preference file rather than from the window's defaults.
        const bool rulers = frmMain::instance().Opt_DrawRulers;
        const bool snap = frmMain::instance().Opt_SnapArt;
        DemoRun::end();
        QVERIFY(DemoRun::startAgain());
        frmMain &w = frmMain::instance();
        QCOMPARE(w.Opt_DrawRulers, rulers);
        QCOMPARE(w.mnuViewRulers->isChecked(), rulers);
        QCOMPARE(w.Opt_SnapArt, snap);
        QCOMPARE(w.mnuSnapArticle->isChecked(), snap);

        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Opt_SnapArt = false;
        QVERIFY(DemoProject::build());
        w.lblNoProject->hide();
        w.tabViews->setCurrentIndex(1);
        w.tabViews->setCurrentIndex(0); // the tab switch shows and draws the wall
        QCoreApplication::processEvents();
        PictureBox *canvas = w.findChild<PictureBox *>(QStringLiteral("picScreen"));
        QVERIFY(canvas && canvas->isVisible());
        // Maps a point of the drawing through the canvas surface to widget pixels, so the presses
        // below land on the same drawn items whatever size the window has.
        const auto at = [&](double x, double y) { return canvas->surface().toDevice(QPointF(x, y)).toPoint(); };
        QTest::mousePress(canvas, Qt::LeftButton, {}, at(700, 1510)); // the lower shelf
        QTest::mouseMove(canvas, at(700, 1310));
        // A move event carrying the held left button is sent directly, so the canvas receives a
        // drag step with that button state set.
        QMouseEvent drag(QEvent::MouseMove, at(700, 1310), canvas->mapToGlobal(at(700, 1310)), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(canvas, &drag);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, at(700, 1310));
        // The project counting as changed is the sign that the drag moved the shelf.
        QVERIFY(gProject()->Changed);
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::ControlModifier, at(2000, 600));
        // The click point is mapped back and rounded because the round trip through whole pixels
        // shifts it off exactly (2000, 600).
        const QPointF landed = canvas->surface().toUser(QPointF(at(2000, 600)));
        QCOMPARE(w.MarkerX, float(std::nearbyint(landed.x())));
        QCOMPARE(w.txtX->text(), QString::number(std::nearbyint(landed.x())));
        QCOMPARE(w.txtY->text(), QString::number(std::nearbyint(landed.y())));
        QTest::mouseMove(canvas, at(1250, 730));
        QCoreApplication::processEvents();
        QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("canvas-edit.png")).isEmpty());
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }

    // The start window, the preferences and the about box on the demo folder, each pictured.
    void startPreferencesAndAbout()
    {
        QStringList startTexts;
        QString startShot;
        // Registered before start because the start window appears while DemoRun::start runs;
        // Return closes it.
        MainWindowFixture::whenShown<frmStartup>(this, [&](frmStartup &w) {
            startTexts = {w.lblStartupVersion->text(), w.lblPriceListVersion->text(), w.lblBlank->text()};
            QVERIFY(!w.picture().isNull());
            startShot = DemoRun::saveScreenshot(w, QStringLiteral("startup-demo.png"));
            QTest::keyClick(&w, Qt::Key_Return);
        });
        QVERIFY(DemoRun::start(QStringLiteral("Yes")));
        QVERIFY(!startShot.isEmpty());
        QCOMPARE(startTexts.size(), 3);
        // A text beginning with STARTUP_ or ST_ would be a key shown as it stands instead of its
        // text.
        for (const QString &text : std::as_const(startTexts))
            QVERIFY2(!text.isEmpty() && !text.startsWith(QStringLiteral("STARTUP_")) && !text.startsWith(QStringLiteral("ST_")),
                     qPrintable(text));
        frmMain &main = frmMain::instance();
        QVERIFY(main.isVisible());

        QStringList settingsSeen;
        MainWindowFixture::whenShown<frmSettings>(this, [&](frmSettings &w) {
            // Collected inside the callback and compared only after the dialog has closed, since
            // the dialog is dismissed here with Cancel.
            settingsSeen << w.txtCustNo->text() << QString::number(w.lstSellers->count()) << w.lstSellers->item(0)->text();
            QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("settings-demo.png")).isEmpty());
            // Tab 0 is pictured above; tabs 1 to 3 follow, a count fixed here rather than read
            // from the tab widget.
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
            // Only the first line of the about text, split at "\r\n", carries the version.
            version = w.lblAbout2->text().section(QStringLiteral("\r\n"), 0, 0);
            QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("about-demo.png")).isEmpty());
            w.cmdClose->click();
        });
        main.mnuHelpAbout->trigger();
        // The blank after the closing parenthesis is part of the expected text.
        QVERIFY2(version.endsWith(QStringLiteral(" 1.0 (build 1) ")), qPrintable(version));
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }

};

SORN_TEST_MAIN(DemoRunTest)
#include "tst_demorun.moc"
