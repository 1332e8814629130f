// The door tab in the program started on a demo program folder: a project with sliding doors,
// the tab filled as the status update fills it for a newly opened project, and the user's choices
// on the tab and in the door preview.
#include "ControlHost.h"
#include "DemoProgram.h"
#include "DemoRun.h"
#include "DoorProject.h"
#include "PicViewerWidget.h"
#include "frmMain.h"

#include <QTabWidget>

class DoorTabRunTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { DemoRun::end(); }

    void choicesChangeThePreview()
    {
        QVERIFY(DemoRun::start());
        frmMain &w = frmMain::instance();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.Vantor->hasControl());
        const auto project = DoorProject::open({});
        QCOMPARE(project->FirstTime, 1);
        w.SelectSettings();
        DoorProject::showDoorTab(w);

        // Every viewer of the sliding doors holds pictures that could be read.
        for (PicViewerWidget *viewer : {w.pvFillings, w.pvProfiles, w.pvSidePanels, w.pvWall, w.pvFloor}) {
            QVERIFY2(!viewer->entries().isEmpty(), qPrintable(viewer->objectName()));
            for (const PicViewerWidget::EntryInfo &entry : viewer->entries())
                QVERIFY2(entry.pictureRead, qPrintable(entry.picturePath));
            QVERIFY(viewer->isVisible());
        }
        QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("doortab-run.png")).isEmpty());

        QWidget *preview = w.Vantor->control()->Window();
        const auto shot = [preview] {
            QCoreApplication::processEvents();
            return preview->grab().toImage();
        };
        const auto doorX = [&w](int door) { return w.Vantor->Invoke(22, DispatchObject::CallKind::Method, {door}).toInt(); };

        // The wall and the floor.
        const QPoint onWall(3, preview->height() / 2);
        const QPoint onFloor(3, preview->height() - 3);
        QImage before = shot();
        QTest::mouseClick(w.pvWall->viewport(), Qt::LeftButton, {}, w.pvWall->entryRect(2).center());
        QImage after = shot();
        QVERIFY(after.pixelColor(onWall) != before.pixelColor(onWall));
        QTest::mouseClick(w.pvFloor->viewport(), Qt::LeftButton, {}, w.pvFloor->entryRect(1).center());
        before = after;
        after = shot();
        QVERIFY(after.pixelColor(onFloor) != before.pixelColor(onFloor));

        // A click on the first door's lower filling lists that position's fillings.
        QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(doorX(0) + 10, preview->height() / 2 + 10));
        QCOMPARE(project->gDoors()->gSelDoor, 0);
        QCOMPARE(project->gDoors()->gSelFilling, 1);
        QCOMPARE(w.pvFillings->entries().size(), 2);
        QCOMPARE(w.pvFillings->SelectedId(), 3310);

        // Choosing the other filling there changes its pixels.
        const QPoint lower(doorX(0) + 30, preview->height() * 3 / 4);
        before = shot();
        w.pvFillings->SelectItem(3313);
        QTest::mouseClick(w.pvFillings->viewport(), Qt::LeftButton, {}, w.pvFillings->entryRect(0).center());
        QCOMPARE(project->gDoors()->GetFilling(), 3313);
        after = shot();
        QVERIFY(after.pixelColor(lower) != before.pixelColor(lower));
        QVERIFY(project->Changed);
        QVERIFY(!DemoRun::saveScreenshot(w, QStringLiteral("doortab-run-chosen.png")).isEmpty());
        QCOMPARE(DemoProgram::loggedDescriptions(), QStringList());
    }
};

SORN_TEST_MAIN(DoorTabRunTest)
#include "tst_doortabrun.moc"
