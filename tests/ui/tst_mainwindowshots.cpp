#include "../catalogue/CatalogueFixture.h"
#include "ControlHost.h"
#include "DemoProgram.h"
#include "DemoProject.h"
#include "DemoRun.h"
#include "MainWindowFixture.h"
#include "PictureBox.h"
#include "CModule.h"
#include "CSornDocument.h"
#include "CmnDlg.h"
#include "SornProject.h"
#include "cItem.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolBar>

using namespace MainWindowFixture;

namespace {

// Whether a pixel within one of the point has the colour.
bool near(const QImage &image, QPoint at, const std::function<bool(QColor)> &match)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (image.rect().contains(at + QPoint(dx, dy)) && match(image.pixelColor(at + QPoint(dx, dy))))
                return true;
    return false;
}

bool black(QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; }
bool blue(QColor c) { return c.blue() > 200 && c.red() < 80 && c.green() < 80; }

} // namespace

// The main window with a demo project, laid out and drawn at a normal size: a picture for a
// person to look at, and a few pixels a user relies on.
class MainWindowShotsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestSupport::resetHome();
        QVERIFY(DemoProgram::layOut()); // pictures and the registered door preview
        QVERIFY(CatalogueFixture::loadDemo());
        TextTranslator::install(&gLanguage());
    }
    void cleanupTestCase()
    {
        frmMain::release();
        ProgramState::reset();
    }

    // The staged demo project is the tests' demo project as the program saves it. With
    // SORN_WRITE_DEMO=1 in the environment the test writes it anew.
    void stagedDemoProject()
    {
        const auto project = DemoProject::build();
        QVERIFY(project);
        const QString written = ProgramFolder::file(QStringLiteral("\\Demo-written.xml"));
        CSornDocument document;
        document.CreateDocument(*project);
        QVERIFY(document.ExportDocument(written));
        gProject().reset();
        const QString staged = QStringLiteral(SORN_SOURCE_DIR "/data/stage/Projects/Demo.xml");
        if (qEnvironmentVariableIntValue("SORN_WRITE_DEMO") == 1) {
            QFile::remove(staged);
            QVERIFY(QFile::copy(written, staged));
        }
        QCOMPARE(TestSupport::readFile(staged), TestSupport::readFile(written));
    }

    void demoProject()
    {
        frmMain &w = frmMain::instance();
        QVERIFY(w.Vantor->hasControl());
        w.setWindowState(Qt::WindowNoState);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.resize(1280, 960);
        QTRY_COMPARE(w.size(), QSize(1280, 960));
        // The staged demo project through File > Open.
        auto dialogs = std::make_unique<CmnDlg::ScriptedService>();
        dialogs->answerFile(ProgramFolder::file(QStringLiteral("\\Projects\\Demo.xml")));
        CmnDlg::install(std::move(dialogs));
        w.mnuFileOpen->trigger();
        CmnDlg::install(std::make_unique<CmnDlg::ScriptedService>());
        const auto project = gProject();
        QVERIFY(project);
        const QStringList logged = loggedProcedures() + DemoProgram::loggedDescriptions();
        QVERIFY2(logged.isEmpty(), qPrintable(logged.join(u'|')));
        QCOMPARE(w.lblVWidth->text(), QStringLiteral("3000 mm"));
        w.MarkerX = 1500;
        w.MarkerY = 1200;
        w.MakeZoom();
        QCOMPARE(w.ZoomFactor, 3000.0f);
        w.Form_Resize();
        QCoreApplication::processEvents();

        QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("mainwindow-demo.png")).isEmpty());
        const QImage shot = w.grab().toImage();
        const auto onWindow = [&w](const PictureBox *box, QPointF user) {
            return box->mapTo(&w, box->surface().toDevice(user).toPoint());
        };
        QVERIFY2(near(shot, onWindow(w.picScreen, QPointF(0, 0)), black), "the wall's lower left corner");
        QVERIFY2(near(shot, onWindow(w.picScreen, QPointF(3000, 2400)), black), "the wall's upper right corner");
        QVERIFY2(near(shot, onWindow(w.picScreen, QPointF(1500, 1200)), blue), "the marker's cross");
        QVERIFY2(near(shot, onWindow(w.picDoors, QPointF(500, 15)), black), "the first door's rail");
        // The etched line under the toolbar.
        const QPoint etched = w.clientArea->mapTo(&w, QPoint(40, w.tlbToolbar->height()));
        QCOMPARE(shot.pixelColor(etched).rgb(), w.clientArea->palette().color(QPalette::Dark).rgb());
        QCOMPARE(shot.pixelColor(etched + QPoint(1, 1)).rgb(), w.clientArea->palette().color(QPalette::Light).rgb());
        QVERIFY(loggedProcedures().isEmpty());

        // The other tabs as the tab switch shows them, without the canvas.
        w.picScreen->hide();
        w.picDoors->hide();
        for (int tab = frmMain::DoorTab; tab < frmMain::TabCount; ++tab) {
            w.tabViews->setCurrentIndex(tab);
            w.Form_Resize();
            QCoreApplication::processEvents();
            QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("mainwindow-tab%1.png").arg(tab)).isEmpty());
        }
        w.tabViews->setCurrentIndex(0);
        w.picScreen->show();
        w.Form_Resize();

        // A redraw that fails leaves the canvas as it was.
        const QImage before = w.picScreen->surface().image();
        project->gViews.clear();
        w.RedrawDesign();
        QCOMPARE(w.picScreen->surface().image(), before);
        QCOMPARE(loggedProcedures(), QStringList{QStringLiteral("frmMain/RedrawDesign")});
    }
};

SORN_TEST_MAIN(MainWindowShotsTest)
#include "tst_mainwindowshots.moc"
